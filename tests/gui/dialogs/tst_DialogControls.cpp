// SPDX-License-Identifier: GPL-3.0-or-later
// The button row and the named edit every dialog is built from.
#include "dialogs/DialogControls.h"
#include "dialogs/TypingLimit.h"

#include <QAccessible>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// What the row shows from left to right: button captions, "|" for the stretch, "note" for a label.
QStringList RowItems(const QHBoxLayout& row) {
    // Builds the list by walking the row's layout items in order. Items that are neither a spacer,
    // a push button nor a label add nothing, so they cannot show up in a comparison.
    QStringList items;
    for (int i = 0; i < row.count(); ++i) {
        QLayoutItem* item = row.itemAt(i);
        // A stretch has no widget, so it has to be recognised before the widget casts are tried.
        if (item->spacerItem())
            items << QStringLiteral("|");
        else if (auto* button = qobject_cast<QPushButton*>(item->widget()))
            items << button->text();
        else if (qobject_cast<QLabel*>(item->widget()))
            items << QStringLiteral("note");
    }
    return items;
}

// The captions of the dialog's buttons in the order Tab visits them.
QStringList TabOrder(QDialog& dialog) {
    QStringList captions;
    // Starts at the widget after the dialog and follows the focus chain until it comes back round
    // to the dialog. Labels and other widgets are skipped, so only button captions are compared.
    for (QWidget* w = dialog.nextInFocusChain(); w && w != &dialog; w = w->nextInFocusChain()) {
        if (auto* button = qobject_cast<QPushButton*>(w))
            captions << button->text();
    }
    return captions;
}

} // namespace

// Lets CButtonRowKind be stored in a data column and read back with QFETCH.
Q_DECLARE_METATYPE(CButtonRowKind)

class tst_DialogControls : public QObject {
    Q_OBJECT
private slots:
    void buttonRow_data() {
        QTest::addColumn<CButtonRowKind>("kind");
        QTest::addColumn<bool>("leading");
        QTest::addColumn<QStringList>("items");
        // Designated initializers override only the named fields; every other field keeps its
        // default. The default kind gives a stretch, then OK and Cancel, and ".Cancel = false"
        // drops Cancel.
        QTest::newRow("OK and Cancel") << CButtonRowKind{} << false << QStringList{"|", "OK", "Cancel"};
        QTest::newRow("OK alone") << CButtonRowKind{.Cancel = false} << false << QStringList{"|", "OK"};
        QTest::newRow("Default and Apply") << CButtonRowKind{.Default = true, .Apply = true} << false
                                           << QStringList{"Default", "|", "OK", "Cancel", "Apply"};
        // With leading set, the extra widgets come before the stretch in the order they were
        // passed. The Accept caption "Send" takes the place of "OK".
        QTest::newRow("a note and a button on the left, Send")
            << CButtonRowKind{.Accept = "Send", .AcceptPicture = ArtPicture::SendButton} << true
            << QStringList{"note", "Test", "|", "Send", "Cancel"};
    }
    void buttonRow() {
        QFETCH(CButtonRowKind, kind);
        QFETCH(bool, leading);
        QFETCH(QStringList, items);
        QDialog dialog;
        const CButtonRow row =
            leading ? ButtonRow(&dialog, kind,
                                {new QLabel(QStringLiteral("A note"), &dialog),
                                 IconButton(QStringLiteral("Test"), ArtPicture::None, QString(), &dialog)})
                    : ButtonRow(&dialog, kind);
        (new QVBoxLayout(&dialog))->addLayout(row.Layout);

        QCOMPARE(RowItems(*row.Layout), items);
        // Tab goes along the row as it is read.
        QStringList buttons = items;
        buttons.removeAll(QStringLiteral("|"));
        buttons.removeAll(QStringLiteral("note"));
        QCOMPARE(TabOrder(dialog), buttons);

        // Each optional button pointer is set exactly when its flag was requested.
        QCOMPARE(row.Default != nullptr, kind.Default);
        QCOMPARE(row.Cancel != nullptr, kind.Cancel);
        QCOMPARE(row.Apply != nullptr, kind.Apply);
        QVERIFY(!row.Ok->icon().isNull());
        // Enter presses the accept button wherever the focus is; no other button takes that over.
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            QCOMPARE(button->isDefault(), button == row.Ok);
            QVERIFY(!button->autoDefault());
            // A screen reader hears each caption.
            const QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
            QVERIFY2(a->text(QAccessible::Name).contains(button->text()), qPrintable(button->text()));
        }
    }

    // Cancel closes the dialog as rejected; the accept button is left to the dialog to wire.
    void cancelRejectsAcceptIsTheDialogs() {
        QDialog dialog;
        const CButtonRow row = ButtonRow(&dialog, {.Default = true, .Apply = true});
        (new QVBoxLayout(&dialog))->addLayout(row.Layout);
        dialog.show();
        // Clicking OK, Default or Apply leaves the dialog open, which shows the row connects none
        // of them to accept.
        for (QPushButton* other : {row.Ok, row.Default, row.Apply}) {
            other->click();
            QVERIFY(dialog.isVisible());
        }
        // A fresh dialog's result already equals Rejected, so Accepted is set first to make the
        // final check prove that Cancel changed it.
        dialog.setResult(QDialog::Accepted);
        row.Cancel->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void namedEditTyping_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // A limit of 0 puts no cap on what is typed.
        QTest::newRow("no limit") << 0 << QString() << "12a34567"
                                  << "12a34567";
        QTest::newRow("a length limit") << 5 << QString() << "12a34567"
                                        << "12a34";
        // The pattern drops the "a", and the limit refuses "6" and "7" once five digits are in,
        // giving "12345".
        QTest::newRow("digits up to five") << 5 << "[0-9]*"
                                           << "12a34567"
                                           << "12345";
    }
    void namedEditTyping() {
        QFETCH(int, limit);
        QFETCH(QString, accepted);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QWidget window;
        QLineEdit* edit = NamedEdit(QStringLiteral("Port:"), &window,
                                    {.TypingLimit = limit, .Accepted = QRegularExpression(accepted)});
        QCOMPARE(edit->accessibleName(), QString("Port:"));
        // Each character arrives as its own key event, so the limit and the pattern act per
        // keystroke.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);

        CTypingLimit* typingLimit = TypingLimitOf(edit);
        // A typing limit object exists only when a positive limit was asked for.
        QCOMPARE(typingLimit != nullptr, limit > 0);
        if (typingLimit) {
            // A text the program puts in is shown whole, however long.
            typingLimit->ShowText(QStringLiteral("1234567890"));
            QCOMPARE(edit->text(), QString("1234567890"));
        }
    }

    void namedEditLooks() {
        QWidget window;
        QLineEdit* plain = NamedEdit(QStringLiteral("Message:"), &window);
        QLineEdit* dressed = NamedEdit(QStringLiteral("Parameters:"), &window,
                                       {.Placeholder = QStringLiteral("Use %ip"), .MinimumWidth = 320});
        QVERIFY(plain->placeholderText().isEmpty());
        // Without options the edit keeps an empty placeholder and a minimum width of 0.
        QCOMPARE(plain->minimumWidth(), 0);
        QCOMPARE(dressed->placeholderText(), QString("Use %ip"));
        QCOMPARE(dressed->minimumWidth(), 320);
        QCOMPARE(dressed->accessibleName(), QString("Parameters:"));
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_DialogControls)
#include "tst_DialogControls.moc"
