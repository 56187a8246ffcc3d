// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/StatusMessageBox.h"
#include "notify/BoxStatusHandler.h"
#include "notify/NotificationStarter.h"
#include "support/PlainText.h"
#include "support/StatusHandlerFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

// The status message: non-modal boxes on the main thread, one per monitor at a time, from a copy.
class tst_StatusMessageBox : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void opensNonModalBoxFromCopy();
    void manyOpenAtOnce();
    void closedBoxIsDeleted();
    void oneBoxPerMonitor();
    void textShownAsItStands_data();
    void textShownAsItStands();

private:
    // Only visible top-level QMessageBoxes are counted, so hidden boxes and boxes already deleted
    // drop out.
    static QList<QMessageBox*> Boxes();
};

QList<QMessageBox*> tst_StatusMessageBox::Boxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes << box;
    return boxes;
}

// Deleting every top-level widget after each test keeps boxes from one test out of the next test's
// counts.
void tst_StatusMessageBox::cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        delete w;
}

void tst_StatusMessageBox::opensNonModalBoxFromCopy() {
    CStatusHandlerFixture f("/nonexistent/data", "/nonexistent/prog", &ShowStatusMessage);
    CMonitorTable& table = f.Table;
    CBoxStatusHandler& handler = f.Handler;
    CMonitorBox& box = f.AddMonitor("Web Server", "10.0.0.5", MethodTcp, MonitorStatus::Open);
    box.Port = 443;
    // MsgBox 4 asks for a message on the Close status, which is the status reported next for box
    // index 0.
    box.MsgBox = 4;

    handler.OnBoxStatus(MakeBoxStatusWParam(MonitorStatus::Close, 0), -1);
    // Queued: the report returned before any window exists.
    QVERIFY(Boxes().isEmpty());
    // The record is gone before the box opens.
    table.Slots[0].reset();
    table.NumBox = 0;
    // Runs the queued call that builds the box.
    QCoreApplication::processEvents();

    const QList<QMessageBox*> boxes = Boxes();
    QCOMPARE(boxes.size(), 1);
    QMessageBox* shown = boxes.first();
    QCOMPARE(shown->windowTitle(), QString("Pylarix"));
    QCOMPARE(shown->icon(), QMessageBox::Information);
    QVERIFY(shown->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(shown->windowModality(), Qt::NonModal);
    QVERIFY(shown->testAttribute(Qt::WA_DeleteOnClose));
    // No modal widget is active, so the box blocks no other window.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    const QString text = shown->text();
    QVERIFY2(text.startsWith("Date="), qPrintable(text));
    QVERIFY2(text.endsWith("\nText=Web Server\nIP=10.0.0.5\nPort=443\nStatus=Port is Close\r\n"),
             qPrintable(text));
}

void tst_StatusMessageBox::manyOpenAtOnce() {
    CNotificationStarter starter(&ShowStatusMessage);
    // None of these messages names a monitor, so each of the five opens its own box.
    for (int i = 0; i < 5; ++i)
        starter.StartStatusMessage(
            {"10.0.0.1", MonitorStatus::Down, MethodPing, 0, QString("Host %1").arg(i)});
    QCoreApplication::processEvents();
    const QList<QMessageBox*> boxes = Boxes();
    QCOMPARE(boxes.size(), 5);
    QStringList labels;
    for (QMessageBox* b : boxes)
        labels << b->text().section('\n', 2, 2);
    labels.sort();
    QCOMPARE(labels,
             QStringList({"Text=Host 0", "Text=Host 1", "Text=Host 2", "Text=Host 3", "Text=Host 4"}));
}

void tst_StatusMessageBox::closedBoxIsDeleted() {
    // A direct ShowStatusMessage call opens its box at once, with no processEvents needed.
    ShowStatusMessage({"h", MonitorStatus::Up, MethodPing, 0, "A"});
    ShowStatusMessage({"h", MonitorStatus::CHECKING, MethodPing, 0, "B"});
    QList<QMessageBox*> boxes = Boxes();
    QCOMPARE(boxes.size(), 2);
    // Any other combination shows an empty box.
    int empty = 0;
    for (QMessageBox* b : boxes)
        empty += b->text().isEmpty();
    QCOMPARE(empty, 1);
    QPointer<QMessageBox> first = boxes.first();
    first->button(QMessageBox::Ok)->click();
    // The box deletes itself when closed; QTRY waits for the deferred delete to clear the
    // QPointer.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(Boxes().size(), 1);
}

// A flapping host must not bury the desktop: each monitor keeps one box, which shows its newest
// message; a message that names no monitor still opens a box of its own.
void tst_StatusMessageBox::oneBoxPerMonitor() {
    CStatusHandlerFixture f("/nonexistent/data", "/nonexistent/prog", &ShowStatusMessage);
    for (int i = 0; i < 2; ++i) {
        CMonitorBox& box =
            f.AddMonitor(QString("Host %1").arg(i), "127.0.0.1", MethodTcp, MonitorStatus::Open);
        box.Port = 80 + i;
        box.MsgBox = 1 | 4; // Open and Close
    }
    // Even n reports Close with -1 and odd n reports Open with 1. Five calls end on Close and four
    // end on Open, which gives the statuses compared below.
    const auto flap = [&](int index, int times) {
        for (int n = 0; n < times; ++n)
            f.Handler.OnBoxStatus(
                MakeBoxStatusWParam(n % 2 ? MonitorStatus::Open : MonitorStatus::Close, index),
                n % 2 ? 1 : -1);
    };
    flap(0, 5);
    flap(1, 4);
    f.Starter.StartStatusMessage({"10.0.0.9", MonitorStatus::Down, MethodPing, 0, "No monitor"});
    QCoreApplication::processEvents();
    // Nine reports for two monitors plus one message without a monitor give three boxes: one per
    // monitor and one for the extra message.
    QCOMPARE(Boxes().size(), 3);

    // Returns the first line that starts with key, trimmed so that the last line loses its
    // trailing \r.
    const auto line = [](const QString& text, const QString& key) {
        for (const QString& l : text.split('\n'))
            if (l.startsWith(key))
                return l.trimmed();
        return QString();
    };
    QMap<QString, QString> statusByText;
    for (QMessageBox* b : Boxes())
        statusByText.insert(line(b->text(), "Text="), line(b->text(), "Status="));
    QCOMPARE(statusByText.keys(), QStringList({"Text=Host 0", "Text=Host 1", "Text=No monitor"}));
    // The newest message of each: host 0 ended closed, host 1 open again.
    QCOMPARE(statusByText.value("Text=Host 0"), QString("Status=Port is Close"));
    QCOMPARE(statusByText.value("Text=Host 1"), QString("Status=Port is Open"));

    // Once the user closes a monitor's box, its next message opens a new one.
    QPointer<QMessageBox> first;
    for (QMessageBox* b : Boxes())
        if (b->text().contains("Text=Host 0"))
            first = b;
    QVERIFY(first);
    first->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(Boxes().size(), 2);
    // Host 0's box is gone, so its next Close message opens a new box and the count is back to
    // three.
    flap(0, 2);
    QCoreApplication::processEvents();
    QCOMPARE(Boxes().size(), 3);
}

void tst_StatusMessageBox::textShownAsItStands_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asStatus"); // a status message with the text as the monitor's Text and address
    // Each markup sample is shown twice: once as a plain message, and once as a status message
    // whose Text and IP both hold the sample.
    for (const QString& text : MarkupTexts) {
        QTest::newRow(qPrintable("message " + text)) << text << false;
        QTest::newRow(qPrintable("status " + text)) << text << true;
    }
}

void tst_StatusMessageBox::textShownAsItStands() {
    QFETCH(QString, text);
    QFETCH(bool, asStatus);
    QMessageBox* box = asStatus ? ShowStatusMessage({text, MonitorStatus::Down, MethodPing, 0, text})
                                : ShowInformationMessage(text);
    QVERIFY(box);
    QCOMPARE(Boxes(), QList<QMessageBox*>{box});
    const QString shown = box->text();
    if (asStatus)
        QVERIFY2(shown.endsWith(QString("\nText=%1\nIP=%1\nStatus=IP is Down\r\n").arg(text)),
                 qPrintable(shown));
    else
        QCOMPARE(shown, text);
    // The box and its label must both show the sample literally in their text formats, and what
    // ReadAloud gives for the label must equal the box's text.
    QVERIFY(ShownAsItStands(box->textFormat(), shown));
    QLabel* label = MessageLabel(*box);
    QVERIFY(label);
    QVERIFY(ShownAsItStands(label->textFormat(), label->text()));
    QCOMPARE(ReadAloud(label), shown);
}

QTEST_MAIN(tst_StatusMessageBox)
#include "tst_StatusMessageBox.moc"
