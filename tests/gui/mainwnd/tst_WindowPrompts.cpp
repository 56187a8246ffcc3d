// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwnd/WindowPrompts.h"
#include "support/PlainText.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

// Each prompt of the program is modal to the window it is given and to nothing else: another
// window of the program (here a stand-in for the tray icon's window) keeps taking real clicks,
// delivered through the window system, while the prompt is open.
class tst_WindowPrompts : public QObject {
    Q_OBJECT
private slots:
    void modalToTheOwnerOnly_data();
    void modalToTheOwnerOnly();
    void textShownAsItStands_data();
    void textShownAsItStands();
};

// Every prompt kind runs twice, once owned by the strip button and once with no owner, giving
// eight rows.
void tst_WindowPrompts::modalToTheOwnerOnly_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("owned");
    for (const char* kind : {"question", "message", "save", "open"}) {
        QTest::newRow(qPrintable(QString("%1 owned by the strip").arg(kind))) << QString(kind) << true;
        QTest::newRow(qPrintable(QString("%1 owned by nobody").arg(kind))) << QString(kind) << false;
    }
}

void tst_WindowPrompts::modalToTheOwnerOnly() {
    QFETCH(QString, kind);
    QFETCH(bool, owned);
    QPushButton owner("strip");
    QPushButton bystander("tray icon");
    int ownerClicks = 0, bystanderClicks = 0;
    connect(&owner, &QPushButton::clicked, [&] { ++ownerClicks; });
    connect(&bystander, &QPushButton::clicked, [&] { ++bystanderClicks; });
    // The two buttons sit apart in separate top-level windows, so a click on one cannot land on
    // the other. The click point (50, 15) lies inside each 100 x 30 button.
    owner.setGeometry(10, 10, 100, 30);
    bystander.setGeometry(200, 10, 100, 30);
    owner.show();
    bystander.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QVERIFY(QTest::qWaitForWindowExposed(&bystander));

    Qt::WindowModality modality = Qt::NonModal;
    QWidget* parent = nullptr;
    bool seen = false;
    // Each prompt call below blocks in its own event loop, so this zero timer fires only once the
    // prompt is open. It records the dialog's modality and parent, clicks both windows, then
    // rejects the dialog so the call returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // If no modal dialog is open, seen stays false and the check after the call fails with its
        // message.
        if (!dialog)
            return;
        seen = true;
        modality = dialog->windowModality();
        parent = dialog->parentWidget();
        // The clicks go to the QWindow handles rather than the widgets, so they pass through the
        // window system's input path, where modal blocking applies.
        QTest::mouseClick(bystander.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
        QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 15));
        // Rejecting answers the question with no and gives the file prompts an empty name, which
        // is what the calls below compare against.
        dialog->reject();
    });
    CWindowPrompts prompts;
    QWidget* given = owned ? &owner : nullptr;
    if (kind == "question")
        QVERIFY(!prompts.AskYesNo(given, "Pylarix", "Are you sure?"));
    else if (kind == "message")
        prompts.ShowMessage(given, "Pylarix", "Done.");
    else if (kind == "save")
        QCOMPARE(prompts.SaveFileName(given, "INI File (*.ini)", "ini"), QString());
    else
        QCOMPARE(prompts.OpenFileName(given, "INI File (*.ini)"), QString());

    QVERIFY2(seen, "no modal dialog was open");
    // The other window keeps working in every row.
    QCOMPARE(bystanderClicks, 1);
    // The owner itself is what the prompt keeps from being used.
    QCOMPARE(ownerClicks, owned ? 0 : 1);
    // Window modality is asked for even without an owner. With no parent it blocks no window, so
    // the owner's click counts in the unowned rows.
    QCOMPARE(modality, Qt::WindowModal);
    QCOMPARE(parent, given);
}

// There is one row for each prompt kind and each text of MarkupTexts, with the text itself in the
// row name.
void tst_WindowPrompts::textShownAsItStands_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    for (const char* kind : {"question", "message"})
        for (const QString& text : MarkupTexts)
            QTest::newRow(qPrintable(QString("%1 %2").arg(kind, text))) << QString(kind) << text;
}

void tst_WindowPrompts::textShownAsItStands() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // The watch is set before the prompt opens, because the prompt call returns only after its box
    // is closed, and the checks below read what was seen while it was open.
    const auto seen = WatchNextModalMessage(text);
    CWindowPrompts prompts;
    if (kind == "question")
        prompts.AskYesNo(&owner, "Pylarix", text);
    else
        prompts.ShowMessage(&owner, "Pylarix", text);
    QVERIFY2(seen->Seen, "no message box was open");
    // The box must show the text as it stands, and the text read back must match the input
    // exactly.
    QVERIFY(seen->AsItStands);
    QCOMPARE(seen->ReadAloud, text);
}

QTEST_MAIN(tst_WindowPrompts)
#include "tst_WindowPrompts.moc"
