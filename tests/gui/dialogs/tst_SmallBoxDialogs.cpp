// SPDX-License-Identifier: GPL-3.0-or-later
// CExecFile, CSkinName and CColorButton on their own.
#include "support/ControlNames.h"

#include "dialogs/AboutDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ExecFile.h"
#include "dialogs/PlaySoundSettings.h"
#include "dialogs/SkinName.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Each slot builds its own dialog or button, so no state passes between tests; the file, process
// and colour calls are std::function members that the tests replace with lambdas recording their
// arguments.
class tst_SmallBoxDialogs : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a VerifyMetod value with the expected up-box caption and close-box state: 1
    // gives "Up" with the close box disabled, 2 gives "Open" with it enabled.
    void execFileCaptions_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("up");
        QTest::addColumn<bool>("close");
        QTest::newRow("ping") << 1 << "Up" << false;
        QTest::newRow("tcp") << 2 << "Open" << true;
    }
    void execFileCaptions() {
        QFETCH(int, method);
        QFETCH(QString, up);
        QFETCH(bool, close);
        CExecFile dlg;
        dlg.VerifyMetod = method;
        // Opening runs after VerifyMetod is set, since the captions compared below depend on the
        // method.
        dlg.Opening();
        QCOMPARE(dlg.UpBox()->text(), up);
        QCOMPARE(dlg.CloseBox()->isEnabled(), close);
        QVERIFY(!dlg.OkButton()->icon().isNull());
        QVERIFY(!dlg.CancelButton()->icon().isNull());
        QCOMPARE(dlg.windowTitle(), QString("File Settings"));
    }

    // A screen reader user hears what a sighted user reads on each button.
    void everyCaptionIsInItsName_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("File Settings, Ping") << 0;
        QTest::newRow("File Settings, TCP") << 1;
        QTest::newRow("Skin name") << 2;
        QTest::newRow("Play Sound Settings") << 3;
        QTest::newRow("About") << 4;
    }
    void everyCaptionIsInItsName() {
        QFETCH(int, which);
        std::unique_ptr<QDialog> dlg;
        // Rows 0 and 1 open CExecFile with VerifyMetod 1 and 2 (which + 1), so the caption names
        // are checked for both method layouts.
        if (which <= 1) {
            auto* exec = new CExecFile;
            exec->VerifyMetod = which + 1;
            exec->Opening();
            dlg.reset(exec);
        } else if (which == 2) {
            auto* name = new CSkinName;
            name->Opening();
            dlg.reset(name);
        } else if (which == 3) {
            auto* sound = new CPlaySoundSettings;
            sound->Opening();
            dlg.reset(sound);
        } else {
            // The about dialog is checked without an Opening call.
            dlg = std::make_unique<CAboutDlg>();
        }
        // Without this, a dialog with no buttons would pass, because NamesLackingCaption would
        // have nothing to report.
        QVERIFY(!dlg->findChildren<QAbstractButton*>().isEmpty());
        {
            const QStringList lacking = NamesLackingCaption(*dlg);
            QVERIFY2(lacking.isEmpty(), qPrintable(lacking.join("; ")));
        }
    }

    void execFileTestExpands() {
        CExecFile dlg;
        QList<CShellCommand> commands;
        // RunFile only appends each command to the list, so the expanded parameters can be read
        // without running anything.
        dlg.RunFile = [&](const CShellCommand& c) { commands << c; };
        dlg.VerifyMetod = 2;
        dlg.Port = 8080;
        dlg.IPAdress = "h";
        dlg.Text = "My Box";
        dlg.ExecFilePath = "/bin/x";
        dlg.Opening();
        // Traced for VerifyMetod 2: %ip becomes "h", %port "8080", %method "TCP" and %text
        // "My-Box", with the space turned into a dash; %status and the upper-case %IP stay as
        // typed.
        dlg.ParametersEdit()->setText("%ip:%port %status %method %text %IP");
        dlg.TestButton()->click();
        QCOMPARE(commands.size(), 1);
        QCOMPARE(commands[0].Parameters, QString("h:8080 %status TCP My-Box %IP"));
        QCOMPARE(commands[0].File, QString("/bin/x"));
    }

    void execFileBrowseOffersAllFilesFirst() {
        CExecFile dlg;
        QString filter;
        // OpenFileName keeps the filter it receives and returns a fixed path, as if the user had
        // picked that file.
        dlg.OpenFileName = [&](QWidget*, const QString& f) {
            filter = f;
            return QString("/usr/local/bin/alert");
        };
        dlg.Opening();
        dlg.ParametersEdit()->setText("%ip");
        dlg.BrowseButton()->click();
        QVERIFY(filter.startsWith("All Files (*)"));
        QVERIFY(filter.contains("EXE, BAT File (*.exe *.bat)"));
        QCOMPARE(dlg.FileEdit()->text(), QString("/usr/local/bin/alert"));
        // Browsing replaces only the file path; the parameters typed before the click are kept.
        QCOMPARE(dlg.ParametersEdit()->text(), QString("%ip"));
    }

    void skinNameRules() {
        CSkinName dlg;
        dlg.Opening();
        dlg.show();
        // OK stays disabled while the name is empty or exactly "Custom". Adding "1" enables it,
        // and lower-case "custom" is accepted, so only that exact spelling is refused.
        QVERIFY(!dlg.OkButton()->isEnabled());
        QTest::keyClicks(dlg.NameEdit(), "Custom");
        QVERIFY(!dlg.OkButton()->isEnabled());
        QTest::keyClicks(dlg.NameEdit(), "1");
        QVERIFY(dlg.OkButton()->isEnabled());
        dlg.NameEdit()->setText("custom");
        QVERIFY(dlg.OkButton()->isEnabled());
        dlg.NameEdit()->clear();
        // A space typed into an empty name is dropped, so the text stays empty and OK stays
        // disabled.
        QTest::keyClick(dlg.NameEdit(), Qt::Key_Space);
        QCOMPARE(dlg.NameEdit()->text(), QString());
        QVERIFY(!dlg.OkButton()->isEnabled());
        QTest::keyClicks(dlg.NameEdit(), "Blue");
        dlg.OkButton()->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.SkinName, QString("Blue"));
        QCOMPARE(dlg.windowTitle(), QString("Add Skin"));
        QCOMPARE(dlg.NameEdit()->accessibleName(), QString("Skin Name:"));
    }

    void colorButtonStartsFromItsColourAndCancels() {
        CColorButton button;
        // The colour is held with red in the low byte: 0x00332211 is red 0x11, green 0x22, blue
        // 0x33, and the chooser receives that as its start colour.
        button.SetColor(0x00332211);
        QColor start;
        int chosen = 0;
        QObject::connect(&button, &CColorButton::ColorChosen, [&] { ++chosen; });
        button.ChooseColor = [&](QWidget*, const QColor& s) -> std::optional<QColor> {
            start = s;
            // nullopt plays the part of a cancelled chooser: the colour is kept and ColorChosen is
            // not emitted.
            return std::nullopt;
        };
        button.click();
        QCOMPARE(start, QColor(0x11, 0x22, 0x33));
        QCOMPARE(button.Color(), 0x00332211u);
        QCOMPARE(chosen, 0);
        button.ChooseColor = [](QWidget*, const QColor&) -> std::optional<QColor> { return QColor(1, 2, 3); };
        button.click();
        // QColor(1, 2, 3) is stored as 0x00030201, and the signal fires once.
        QCOMPARE(button.Color(), 0x00030201u);
        QCOMPARE(chosen, 1);
        QCOMPARE(CColorButton::RefFromColor(QColor(255, 0, 0)), 0x000000FFu);
    }

    void colorButtonFace() {
        CColorButton button;
        button.resize(60, 30);
        button.SetColor(0x000000FF);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QImage shot = button.grab().toImage();
        // The centre pixel of the 60 x 30 button shows the face colour; 0x000000FF is pure red in
        // this byte order.
        QCOMPARE(shot.pixelColor(30, 15), QColor(255, 0, 0));
    }
};

QTEST_MAIN(tst_SmallBoxDialogs)
#include "tst_SmallBoxDialogs.moc"
