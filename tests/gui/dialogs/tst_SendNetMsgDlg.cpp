// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ControlNames.h"
#include "support/PlainText.h"
#include "support/RecordingProgram.h"
#include "support/TestFiles.h"

#include "config/ConfigFile.h"
#include "dialogs/SendNetMsgDlg.h"
#include "dialogs/SendNetMsgSetting.h"
#include "notify/NetMessage.h"
#include "platform/linux/LinuxPlatform.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The net message dialogs driven as a user drives them, on a real configuration file, with the
// command started through the Linux backend.
class tst_SendNetMsgDlg : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests: the dialog starts its commands through the Linux backend
    // installed here.
    void initTestCase() { InstallPlatform(LinuxPlatform()); }
    void init();
    void cleanup();

    void opensForTheBox();
    void targetShownAsItStands_data();
    void targetShownAsItStands();
    void messageDecidesSend_data();
    void messageDecidesSend();
    void emptyMessageSendsNothing();
    void userNameStoredAsTyped();
    void failedStartIsReported_data();
    void failedStartIsReported();
    void sendStartsTheCommand_data();
    void sendStartsTheCommand();
    void settingsDefaultAndOk();
    void settingsCancelKeepsTheFile();
    void settingsFileChoice();
    void helpExplainsMsg();
    void everyControlHasItsOwnName();

private:
    // Inside the temporary directory, so each test starts with no configuration file; every read
    // builds a new CIniFile from it.
    QString ConfigPath() const { return Dir->filePath("PylarixA.ini"); }
    // Opens the dialog as the strip window does; script runs while it is shown, Cancel closes it.
    void OpenAndRun(const std::function<void()>& script, const QString& ipAdress = "10.0.0.7");
    // Sends the text key by key, so the edit's rules run after each character, unlike insert,
    // which stands for pasting.
    void Type(QLineEdit* edit, const QString& text) { QTest::keyClicks(edit, text); }

    // One message the dialog asked to show, with its icon, recorded in place of a real message
    // box.
    struct Shown {
        QString Text;
        QMessageBox::Icon Icon;
    };

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<CSendNetMsgDlg> Dlg;
    QList<Shown> Messages;
    // Runs the settings dialog when it opens; its result is the dialog's result.
    std::function<int(CSendNetMsgSetting&)> Settings;
    // The working directory before the test; init changes it to the temporary directory and
    // cleanup restores it.
    QString SavedCurrent;
};

void tst_SendNetMsgDlg::init() {
    Dir = std::make_unique<QTemporaryDir>();
    SavedCurrent = QDir::currentPath();
    // The working directory becomes the temporary directory, so any file a started command creates
    // by a relative name lands where the tests look for it.
    QVERIFY(QDir::setCurrent(Dir->path()));
    Dlg = std::make_unique<CSendNetMsgDlg>();
    Messages.clear();
    Settings = nullptr;
    Dlg->ShowMessage = [this](const QString& text, QMessageBox::Icon icon) { Messages << Shown{text, icon}; };
    // Runs every modal dialog in place of a real exec. The settings dialog is shown and driven by
    // the Settings hook, or rejected when no hook is set. Any other dialog is rejected without
    // being shown. Settings is read at call time, so a test can replace the hook even while the
    // net message dialog is open.
    Dlg->RunDialog = [this](QDialog& dialog) {
        if (auto* settings = qobject_cast<CSendNetMsgSetting*>(&dialog)) {
            settings->show();
            return Settings ? Settings(*settings) : int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    };
}

void tst_SendNetMsgDlg::cleanup() {
    Dlg.reset();
    // The previous working directory is restored before the temporary directory is removed.
    QDir::setCurrent(SavedCurrent);
    Dir.reset();
}

void tst_SendNetMsgDlg::OpenAndRun(const std::function<void()>& script, const QString& ipAdress) {
    // Copied so the lambda can still pass the settings dialog to the earlier runner after
    // RunDialog is replaced. The lambda captures locals by reference, and it is swapped back
    // before this function returns.
    const auto settingsRun = Dlg->RunDialog;
    bool ran = false;
    Dlg->RunDialog = [&](QDialog& dialog) {
        if (&dialog != Dlg.get())
            return settingsRun(dialog);
        Dlg->show();
        // If the window never becomes active, the script is skipped, ran stays false and the check
        // at the end fails.
        if (!QTest::qWaitForWindowActive(Dlg.get()))
            return int(QDialog::Rejected);
        script();
        ran = true;
        // Cancel ends the dialog as a user would, and its result becomes the result Open receives.
        Dlg->CancelButton()->click();
        return Dlg->result();
    };
    // The name passed to Open is read from the configuration as the strip window would read it.
    const CIniFile ini(ConfigPath());
    Dlg->Open(ConfigPath(), NetUserNameToShow(ini), ipAdress, "File Server");
    Dlg->RunDialog = settingsRun;
    QVERIFY(ran);
}

void tst_SendNetMsgDlg::opensForTheBox() {
    OpenAndRun([this] {
        // A fresh configuration shows "console" as the user name; the message starts empty, so
        // Send starts disabled, and focus starts on the message edit.
        QCOMPARE(Dlg->TargetLabel()->text(), QString("To IP: 10.0.0.7"));
        QCOMPARE(Dlg->UserNameEdit()->text(), QString("console"));
        QCOMPARE(Dlg->MessageEdit()->text(), QString());
        QVERIFY(!Dlg->SendButton()->isEnabled());
        QVERIFY(Dlg->MessageEdit()->hasFocus());
        // A window of its own with a taskbar button, not a tool window of the strip.
        QCOMPARE(Dlg->windowType(), Qt::Window);
        QVERIFY(!Dlg->windowFlags().testFlag(Qt::Tool));
        Type(Dlg->MessageEdit(), "left over");
    });
    // The name shown is not stored by the opening.
    QCOMPARE(ReadBytes(ConfigPath()), QByteArray("<missing>"));
    // The dialog is reused: the next opening starts with an empty message.
    OpenAndRun([this] {
        // The same dialog object is opened again, and the typed "left over" is gone.
        QCOMPARE(Dlg->MessageEdit()->text(), QString());
        QVERIFY(!Dlg->SendButton()->isEnabled());
    });
}

void tst_SendNetMsgDlg::targetShownAsItStands_data() {
    QTest::addColumn<QString>("ipAdress");
    // Each markup sample becomes its own row, named by its text; the last row is a link-local IPv6
    // address with a zone suffix.
    for (const QString& text : MarkupTexts)
        QTest::newRow(qPrintable(text)) << text;
    QTest::newRow("plain address") << "fe80::1%eth0";
}

void tst_SendNetMsgDlg::targetShownAsItStands() {
    QFETCH(QString, ipAdress);
    OpenAndRun(
        [&] {
            // The label must show "To IP: " and the address exactly as given, must not treat it as
            // markup, and must read aloud the same string.
            const QString shown = "To IP: " + ipAdress;
            QLabel* target = Dlg->TargetLabel();
            QCOMPARE(target->text(), shown);
            QVERIFY(ShownAsItStands(target->textFormat(), target->text()));
            QCOMPARE(ReadAloud(target), shown);
        },
        ipAdress);
}

void tst_SendNetMsgDlg::messageDecidesSend_data() {
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("pasted"); // else typed key by key
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("canSend");
    // Worked rows: a text made of exactly one blank is emptied, however it arrives. Typing two
    // blanks empties the first before the second arrives, so the result is empty again. Pasting
    // two blanks at once keeps both and enables Send. Typing " x" empties the space, then adds
    // "x".
    QTest::newRow("text") << "Backup done" << false << "Backup done" << true;
    QTest::newRow("one space is emptied") << " " << false << "" << false;
    QTest::newRow("one space pasted") << " " << true << "" << false;
    // Typed, each first blank is emptied before the next comes.
    QTest::newRow("two spaces typed") << "  " << false << "" << false;
    QTest::newRow("two spaces pasted") << "  " << true << "  " << true;
    QTest::newRow("space then text") << " x" << false << "x" << true;
}

// The text is pasted or typed as the row says, then the shown text and Send's state are compared.
// Select-all and Backspace then empty the edit, which must disable Send again.
void tst_SendNetMsgDlg::messageDecidesSend() {
    QFETCH(QString, entered);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    QFETCH(bool, canSend);
    OpenAndRun([&] {
        if (pasted)
            Dlg->MessageEdit()->insert(entered);
        else
            Type(Dlg->MessageEdit(), entered);
        QCOMPARE(Dlg->MessageEdit()->text(), shown);
        QCOMPARE(Dlg->SendButton()->isEnabled(), canSend);
        // Erased again, nothing can be sent.
        Dlg->MessageEdit()->selectAll();
        QTest::keyClick(Dlg->MessageEdit(), Qt::Key_Backspace);
        QVERIFY(!Dlg->SendButton()->isEnabled());
    });
}

void tst_SendNetMsgDlg::emptyMessageSendsNothing() {
    // A recording program is stored as the command, so any send attempt would leave a trace.
    const QString program = Dir->filePath("msg");
    QVERIFY(WriteRecordingProgram(program));
    CIniFile ini(ConfigPath());
    QVERIFY(WriteNetMsgCommand(ini, program, "%ip %message"));
    OpenAndRun([&] {
        // Return on an empty edit, a click on the disabled Send, and Return after a single blank,
        // which is emptied, must all send nothing and keep the dialog open.
        QTest::keyClick(Dlg->MessageEdit(), Qt::Key_Return);
        QTest::mouseClick(Dlg->SendButton(), Qt::LeftButton);
        Type(Dlg->MessageEdit(), " ");
        QTest::keyClick(Dlg->MessageEdit(), Qt::Key_Return);
        QVERIFY(Dlg->isVisible());
    });
    // Gives a wrongly started program time to record before checking that it never ran and that no
    // message was shown.
    QTest::qWait(300);
    QVERIFY(!RecordingProgramRan(program));
    QVERIFY(Messages.isEmpty());
}

// The user name is stored on each edit, not on closing. Emptying stores an empty name, and a
// trailing blank is stored as typed.
void tst_SendNetMsgDlg::userNameStoredAsTyped() {
    OpenAndRun([this] {
        Dlg->UserNameEdit()->selectAll();
        QTest::keyClick(Dlg->UserNameEdit(), Qt::Key_Backspace);
        QCOMPARE(ReadNetUserName(CIniFile(ConfigPath())), QString());
        Type(Dlg->UserNameEdit(), "Ad");
        QCOMPARE(ReadNetUserName(CIniFile(ConfigPath())), QString("Ad"));
        Type(Dlg->UserNameEdit(), "min ");
        // Its trailing blank too.
        QCOMPARE(ReadNetUserName(CIniFile(ConfigPath())), QString("Admin "));
    });
    // The stored name, blank included, is shown at the next opening.
    OpenAndRun([this] { QCOMPARE(Dlg->UserNameEdit()->text(), QString("Admin ")); });
    // Cleared, the next opening shows "console" again.
    OpenAndRun([this] {
        Dlg->UserNameEdit()->selectAll();
        QTest::keyClick(Dlg->UserNameEdit(), Qt::Key_Delete);
    });
    // Emptied with Delete, the stored name is empty, and the next opening falls back to "console".
    QCOMPARE(ReadNetUserName(CIniFile(ConfigPath())), QString());
    OpenAndRun([this] { QCOMPARE(Dlg->UserNameEdit()->text(), QString("console")); });
}

void tst_SendNetMsgDlg::failedStartIsReported_data() {
    QTest::addColumn<QString>("command");
    // An empty command leaves the configuration unwritten. The other rows store the default
    // command or a path that does not exist. Each must fail to start.
    QTest::newRow("fresh configuration") << "";
    QTest::newRow("default command, not on this system") << DefaultSendNetMsgComm;
    QTest::newRow("missing program") << "/nonexistent/pylarix/msg";
}

void tst_SendNetMsgDlg::failedStartIsReported() {
    QFETCH(QString, command);
    if (!command.isEmpty()) {
        CIniFile ini(ConfigPath());
        QVERIFY(WriteNetMsgCommand(ini, command, DefaultSendNetMsgParam));
    }
    OpenAndRun([this] {
        Type(Dlg->MessageEdit(), "Backup done");
        QTest::mouseClick(Dlg->SendButton(), Qt::LeftButton);
        // A failed start shows exactly one message without an icon. The dialog then stays open
        // with the message cleared, ready for the next one.
        QCOMPARE(Messages.size(), 1);
        QCOMPARE(Messages[0].Text, QString("ERROR_FILE_NOT_FOUND."));
        QCOMPARE(Messages[0].Icon, QMessageBox::NoIcon);
        // Ready for the next message.
        QVERIFY(Dlg->isVisible());
        QCOMPARE(Dlg->MessageEdit()->text(), QString());
        QVERIFY(!Dlg->SendButton()->isEnabled());
    });
}

void tst_SendNetMsgDlg::sendStartsTheCommand_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("arguments");
    // Rows give the arguments the recording program receives. The message is split on blanks into
    // separate arguments, and the user and address are filled in.
    QTest::newRow("default template")
        << "Backup done" << QStringList{"/K",   "echo", "msg", "/V", "/SERVER:10.0.0.7", "console", "Backup",
                                        "done", "&",    "msg", "/V", "/SERVER:10.0.0.7", "console", "Backup",
                                        "done"};
    // Shell syntax in a message is plain text: nothing runs it.
    QTest::newRow("hostile message")
        << "$(touch x);touch y"
        << QStringList{"/K", "echo", "msg", "/V", "/SERVER:10.0.0.7", "console", "$(touch", "x);touch",
                       "y",  "&",    "msg", "/V", "/SERVER:10.0.0.7", "console", "$(touch", "x);touch",
                       "y"};
}

void tst_SendNetMsgDlg::sendStartsTheCommand() {
    QFETCH(QString, message);
    QFETCH(QStringList, arguments);
    // The recording program is stored with the default parameter template, so the recorded
    // arguments show how that template expands.
    const QString program = Dir->filePath("msg");
    QVERIFY(WriteRecordingProgram(program));
    CIniFile ini(ConfigPath());
    QVERIFY(WriteNetMsgCommand(ini, program, DefaultSendNetMsgParam));
    OpenAndRun([&] {
        Type(Dlg->MessageEdit(), message);
        // Enter sends, as the Send button does; the dialog stays open.
        QTest::keyClick(Dlg->MessageEdit(), Qt::Key_Return);
        QVERIFY(Dlg->isVisible());
        QCOMPARE(Dlg->MessageEdit()->text(), QString());
        QVERIFY(!Dlg->SendButton()->isEnabled());
    });
    QCOMPARE(RecordedArguments(program), arguments);
    QVERIFY(Messages.isEmpty());
    // The working directory is the temporary directory, so if a shell ran the message, x and y
    // would appear here.
    QVERIFY(!QFile::exists(Dir->filePath("x")));
    QVERIFY(!QFile::exists(Dir->filePath("y")));
}

void tst_SendNetMsgDlg::settingsDefaultAndOk() {
    const QString program = Dir->filePath("msg");
    QVERIFY(WriteRecordingProgram(program));
    QStringList shownAtOpening;
    // On a fresh configuration the settings dialog opens with empty edits. Default must fill in
    // the default command and parameters, or the hook rejects. The edits are then typed over and
    // OK is clicked, so OK must store what the edits hold.
    Settings = [&](CSendNetMsgSetting& settings) {
        shownAtOpening << settings.CommandEdit()->text() << settings.ParametersEdit()->text();
        QTest::mouseClick(settings.DefaultButton(), Qt::LeftButton);
        if (settings.CommandEdit()->text() != DefaultSendNetMsgComm ||
            settings.ParametersEdit()->text() != DefaultSendNetMsgParam)
            return int(QDialog::Rejected);
        // Typed over the defaults: OK takes what the edits hold.
        settings.CommandEdit()->setText(program);
        settings.ParametersEdit()->clear();
        QTest::keyClicks(settings.ParametersEdit(), "-u %user %ip %message");
        QTest::mouseClick(settings.OkButton(), Qt::LeftButton);
        return settings.result();
    };
    OpenAndRun([&] {
        QTest::mouseClick(Dlg->SettingsButton(), Qt::LeftButton);
        QCOMPARE(shownAtOpening, QStringList({"", ""}));
        // Read back while the net message dialog is still open, so OK writes the configuration at
        // once.
        const CNetMessageSettings stored = ReadNetMessageSettings(CIniFile(ConfigPath()));
        QCOMPARE(stored.SendNetMsgComm, program);
        QCOMPARE(stored.SendNetMsgParam, QString("-u %user %ip %message"));
        // The new command serves the next message at once.
        Type(Dlg->MessageEdit(), "hi there");
        QTest::mouseClick(Dlg->SendButton(), Qt::LeftButton);
    });
    // The new template expanded: %user became console, %ip became the address, and %message became
    // its words, one argument each.
    QCOMPARE(RecordedArguments(program), QStringList({"-u", "console", "10.0.0.7", "hi", "there"}));
    // The settings dialog opens with what is stored.
    OpenAndRun([&] {
        shownAtOpening.clear();
        // Replacing the hook inside the script works because the runner installed in init reads
        // Settings at call time.
        Settings = [&](CSendNetMsgSetting& settings) {
            shownAtOpening << settings.CommandEdit()->text() << settings.ParametersEdit()->text();
            QTest::mouseClick(settings.CancelButton(), Qt::LeftButton);
            return settings.result();
        };
        QTest::mouseClick(Dlg->SettingsButton(), Qt::LeftButton);
        QCOMPARE(shownAtOpening, QStringList({program, "-u %user %ip %message"}));
    });
}

void tst_SendNetMsgDlg::settingsCancelKeepsTheFile() {
    CIniFile ini(ConfigPath());
    // A non-default command is stored, and the file's bytes are kept to compare after.
    QVERIFY(WriteNetMsgCommand(ini, "/usr/local/bin/notify-host", "%ip %message"));
    const QByteArray before = ReadBytes(ConfigPath());
    // Default fills the edits, but Cancel must discard them, so the file stays byte for byte as it
    // was.
    Settings = [](CSendNetMsgSetting& settings) {
        QTest::mouseClick(settings.DefaultButton(), Qt::LeftButton);
        QTest::mouseClick(settings.CancelButton(), Qt::LeftButton);
        return settings.result();
    };
    OpenAndRun([&] { QTest::mouseClick(Dlg->SettingsButton(), Qt::LeftButton); });
    QCOMPARE(ReadBytes(ConfigPath()), before);
}

void tst_SendNetMsgDlg::settingsFileChoice() {
    QStringList filters;
    QString answer = "/usr/bin/wall";
    // The chooser answers only when its owner is the settings dialog, so a chooser opened with the
    // wrong owner would leave the command unchanged.
    Dlg->OpenFileName = [&](QWidget* owner, const QString& filter) {
        filters << filter;
        return qobject_cast<CSendNetMsgSetting*>(owner) ? answer : QString();
    };
    QStringList chosen;
    // Browsing fills the command and leaves the parameters alone. An empty answer, standing for a
    // cancelled choice, keeps the command chosen before. OK then stores it.
    Settings = [&](CSendNetMsgSetting& settings) {
        settings.ParametersEdit()->setText("%message");
        QTest::mouseClick(settings.BrowseButton(), Qt::LeftButton);
        chosen << settings.CommandEdit()->text() << settings.ParametersEdit()->text();
        answer.clear(); // cancelled: the command stays
        QTest::mouseClick(settings.BrowseButton(), Qt::LeftButton);
        chosen << settings.CommandEdit()->text();
        QTest::mouseClick(settings.OkButton(), Qt::LeftButton);
        return settings.result();
    };
    OpenAndRun([&] { QTest::mouseClick(Dlg->SettingsButton(), Qt::LeftButton); });
    QCOMPARE(chosen, QStringList({"/usr/bin/wall", "%message", "/usr/bin/wall"}));
    QCOMPARE(filters.value(0), QString("All Files (*);;EXE, BAT File (*.exe *.bat)"));
    QCOMPARE(ReadNetMessageSettings(CIniFile(ConfigPath())).SendNetMsgComm, QString("/usr/bin/wall"));
}

void tst_SendNetMsgDlg::helpExplainsMsg() {
    // Help shows exactly one message, with the Information icon and a fixed text.
    OpenAndRun([this] { QTest::mouseClick(Dlg->HelpButton(), Qt::LeftButton); });
    QCOMPARE(Messages.size(), 1);
    QCOMPARE(Messages[0].Icon, QMessageBox::Information);
    QCOMPARE(
        Messages[0].Text,
        QString("The following registry key must be activated on remote MS Windows machine if you can use "
                "msg.exe: \nHKLM\\SYSTEM\\CurrentControlSet\\Control\\Terminal Server\\ \nName : "
                "AllowRemoteRPC\nType : REG_DWORD\nValue : 1"));
}

void tst_SendNetMsgDlg::everyControlHasItsOwnName() {
    // A separate settings dialog is built and opened so its controls can be named without going
    // through the Settings button.
    CSendNetMsgSetting settings;
    settings.Opening();
    settings.show();
    Dlg->Opening();
    Dlg->show();
    const struct {
        QDialog* Dialog;
        QStringList Names;
    } dialogs[] = {
        {Dlg.get(), {"User Name:", "Message:", "Settings..", "Send", "Cancel", "Help"}},
        {&settings,
         {"Custom Application:", "Choose Custom Application...", "Parameters:", "Default", "OK", "Cancel"}},
    };
    // Both lists are sorted before comparing, so control order does not matter, but a missing,
    // extra or repeated name does.
    for (const auto& d : dialogs) {
        QStringList names = ControlAccessibleNames(*d.Dialog);
        names.sort();
        QStringList expected = d.Names;
        expected.sort();
        QCOMPARE(names, expected);
        {
            const QStringList lacking = NamesLackingCaption(*d.Dialog);
            QVERIFY2(lacking.isEmpty(), qPrintable(lacking.join("; ")));
        }
    }
}

QTEST_MAIN(tst_SendNetMsgDlg)
#include "tst_SendNetMsgDlg.moc"
