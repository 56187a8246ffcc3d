// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/BoxStatusHandler.h"
#include "notify/NetMessage.h"
#include "platform/ShellStart.h"
#include "platform/linux/LinuxPlatform.h"

#include "support/StatusHandlerFixture.h"
#include "support/ThreadLimit.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Registers ShellTargetKind with Qt's meta-type system, so that classify_data can use it as a
// column type and classify can read it back with QFETCH.
Q_DECLARE_METATYPE(ShellTargetKind)

// Real starts of a script that records the arguments it receives, one per line.
class tst_FileStart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void statusChangeRunsScript();
    void parametersNeverReachAShell_data();
    void parametersNeverReachAShell();
    void doubleClickFillsPathAndChecking();
    void testButtonKeepsStatus();
    void missingFileStartsNothing();
    void classify_data();
    void classify();
    void netMessageStarts();
    void netMessageMissingCommand_data();
    void netMessageMissingCommand();
    void threadLimitEndsTheStartQuietly();

private:
    // Writes an executable script into folder that records its arguments beside itself.
    QString MakeScript(const QString& folder);
    // The arguments the script recorded, waiting for it to run.
    QStringList RecordedArguments(const QString& script);

    // Replaced in init() before every test. Assigning a new folder deletes the previous one along
    // with its script, its args file and any trap files.
    std::unique_ptr<QTemporaryDir> Dir;
};

void tst_FileStart::initTestCase() {
    InstallPlatform(LinuxPlatform());
}

void tst_FileStart::init() {
    // A fresh folder per test and per data row means an args or trap file left by an earlier row
    // can never make a later row pass.
    Dir = std::make_unique<QTemporaryDir>();
}

QString tst_FileStart::MakeScript(const QString& folder) {
    QDir().mkpath(folder);
    const QString path = folder + "/record-args.sh";
    QFile f(path);
    // On failure this returns an empty path, which callers such as statusChangeRunsScript check
    // with QVERIFY.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The script writes one line per argument, so an argument that holds spaces stays on one line.
    // It writes to args.tmp and then renames it to args, so RecordedArguments, which waits for
    // args to exist, never reads a half-written file.
    f.write("#!/bin/sh\n"
            "out=\"$(dirname \"$0\")/args\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
            "mv \"$out.tmp\" \"$out\"\n");
    f.close();
    // Without ExeOwner the file could not be started as a program.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QStringList tst_FileStart::RecordedArguments(const QString& script) {
    const QString out = QFileInfo(script).absolutePath() + "/args";
    // The starts under test do not wait for the script, so this polls up to 100 times at 50 ms
    // each, about 5 s. qWait keeps processing events meanwhile.
    for (int i = 0; i < 100 && !QFile::exists(out); ++i)
        QTest::qWait(50);
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return {"<not run>"};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    // Every line ends in a newline, so split leaves one trailing empty string. For example,
    // "a\nb\n" becomes {"a","b"}, and an empty file becomes {""} and then {}.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void tst_FileStart::statusChangeRunsScript() {
    const QString script = MakeScript(Dir->path() + "/bin");
    QVERIFY(!script.isEmpty());
    CStatusHandlerFixture f(Dir->path() + "/data", Dir->path());
    CBoxStatusHandler& handler = f.Handler;
    CMonitorBox& box = f.AddMonitor("Web Server", "10.0.0.5", MethodTcp, MonitorStatus::Open);
    box.Port = 443;
    box.ExecFileCheck = 1;
    box.ExecFileStatusCheck = 4;
    box.ExecFilePath = script;
    // The monitor moves from Open to Close. With these settings the status handler is expected to
    // start the script with these parameters expanded.
    box.ExecFileParam = "%ip %status %method %port %text";
    handler.OnBoxStatus(MakeBoxStatusWParam(MonitorStatus::Close, 0), -1);
    const QStringList args = RecordedArguments(script);
    // The text "Web Server" arrives as "Web-Server". The size check confirms five arguments, so
    // the name was not split.
    QCOMPARE(args.join(' '), QString("10.0.0.5 Close TCP 443 Web-Server"));
    QCOMPARE(args.size(), 5);
}

void tst_FileStart::parametersNeverReachAShell_data() {
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("trap"); // a file a shell would have made
    // Each '@' is later replaced by the test folder. trap names the file a shell would create if
    // it ran the parameters.
    QTest::newRow("semicolon") << "%ip;touch @/trap1" << QStringList{"10.0.0.5;touch", "@/trap1"} << "trap1";
    QTest::newRow("command substitution")
        << "$(touch @/trap2)" << QStringList{"$(touch", "@/trap2)"} << "trap2";
    QTest::newRow("backticks") << "`touch @/trap3`" << QStringList{"`touch", "@/trap3`"} << "trap3";
    QTest::newRow("redirection") << "x > @/trap4" << QStringList{"x", ">", "@/trap4"} << "trap4";
    QTest::newRow("and list") << "a && touch @/trap5 &" << QStringList{"a", "&&", "touch", "@/trap5", "&"}
                              << "trap5";
    // An empty trap skips the file check. $-variables and * must reach the script unchanged.
    QTest::newRow("variables stay text") << "$HOME ${PATH} *" << QStringList{"$HOME", "${PATH}", "*"} << "";
    // Double quotes group words into one argument, and %text is still expanded inside them.
    QTest::newRow("quotes group") << "\"%text is down\" x" << QStringList{"Web-Server is down", "x"} << "";
    QTest::newRow("no parameters") << "" << QStringList{} << "";
}

void tst_FileStart::parametersNeverReachAShell() {
    QFETCH(QString, parameters);
    QFETCH(QStringList, expected);
    QFETCH(QString, trap);
    const QString script = MakeScript(Dir->path() + "/bin");
    // The same replacement is made in parameters and in expected, so both hold the same absolute
    // paths.
    parameters.replace('@', Dir->path());
    for (QString& e : expected)
        e.replace('@', Dir->path());
    const CStatusRecord record{"10.0.0.5", MonitorStatus::Down, MethodPing, 0, "Web Server"};
    RunStatusFile(StatusFileCommand(script, parameters, record));
    QCOMPARE(RecordedArguments(script), expected);
    // If a shell had run the parameters, touch would have created the trap file. Its absence,
    // together with the literal arguments above, shows that the words went straight to the script.
    if (!trap.isEmpty())
        QVERIFY(!QFile::exists(Dir->path() + "/" + trap));
}

void tst_FileStart::doubleClickFillsPathAndChecking() {
    // The double-click file may name the address in its path.
    const QString script = MakeScript(Dir->path() + "/hosts/10.0.0.5");
    const CStatusRecord record{"10.0.0.5", MonitorStatus::CHECKING, MethodTcp, 443, "Web Server"};
    RunDoubleClickFile(
        DoubleClickFileCommand(Dir->path() + "/hosts/%ip/record-args.sh", "%ip %status", record));
    QCOMPARE(RecordedArguments(script), QStringList({"10.0.0.5", "CHECKING"}));
}

void tst_FileStart::testButtonKeepsStatus() {
    const QString script = MakeScript(Dir->path() + "/bin");
    const CShellCommand command =
        TestFileCommand(script, "%ip %status %method %port %text", "10.0.0.5", MethodTcp, 443, "Web Server");
    QVERIFY(SystemShellStart().ShellOpen(command.File, command.Parameters));
    QCOMPARE(RecordedArguments(script), QStringList({"10.0.0.5", "%status", "TCP", "443", "Web-Server"}));
}

void tst_FileStart::missingFileStartsNothing() {
    // A missing path, an empty name and an unknown bare command name each make ShellOpen return
    // false.
    QVERIFY(!SystemShellStart().ShellOpen(Dir->path() + "/no-such-file", "a b"));
    QVERIFY(!SystemShellStart().ShellOpen("", "a b"));
    QVERIFY(!SystemShellStart().ShellOpen("pylarix-no-such-command-anywhere", ""));
    // A monitor's ExecFilePath is not expanded: "%ip" stays and nothing is found.
    const QString script = MakeScript(Dir->path() + "/10.0.0.5");
    const CStatusRecord record{"10.0.0.5", MonitorStatus::Down, MethodPing, 0, ""};
    const CShellCommand command = StatusFileCommand(Dir->path() + "/%ip/record-args.sh", "%ip", record);
    QVERIFY(!SystemShellStart().ShellOpen(command.File, command.Parameters));
    // Gives a wrongly started script time to write its args file before the absence check.
    QTest::qWait(300);
    QVERIFY(!QFile::exists(Dir->path() + "/10.0.0.5/args"));
}

void tst_FileStart::classify_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<ShellTargetKind>("kind");
    QTest::addColumn<QString>("path");
    QTest::newRow("script") << "@/bin/record-args.sh" << ShellTargetKind::Executable
                            << "@/bin/record-args.sh";
    // A bare name found on PATH resolves to the full path that findExecutable returns.
    QTest::newRow("on PATH") << "sh" << ShellTargetKind::Executable << QStandardPaths::findExecutable("sh");
    QTest::newRow("document") << "@/bin/notes.txt" << ShellTargetKind::Opener << "@/bin/notes.txt";
    QTest::newRow("folder") << "@/bin" << ShellTargetKind::Opener << "@/bin";
    QTest::newRow("url") << "https://router.lan/status" << ShellTargetKind::Opener
                         << "https://router.lan/status";
    QTest::newRow("share") << "smb://10.0.0.5/" << ShellTargetKind::Opener << "smb://10.0.0.5/";
    // A missing file, an unknown name and an empty string all give None with an empty path.
    QTest::newRow("missing") << "@/bin/missing.exe" << ShellTargetKind::None << "";
    QTest::newRow("missing name") << "cmd-pylarix-missing" << ShellTargetKind::None << "";
    QTest::newRow("empty") << "" << ShellTargetKind::None << "";
}

void tst_FileStart::classify() {
    QFETCH(QString, file);
    QFETCH(ShellTargetKind, kind);
    QFETCH(QString, path);
    // Every row gets a real script and an empty notes.txt in bin, so the script, document and
    // folder rows classify existing files.
    MakeScript(Dir->path() + "/bin");
    QFile doc(Dir->path() + "/bin/notes.txt");
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.close();
    file.replace('@', Dir->path());
    path.replace('@', Dir->path());
    const CShellTarget target = SystemShellStart().ClassifyShellTarget(file);
    QCOMPARE(target.Kind, kind);
    QCOMPARE(target.Path, path);
}

void tst_FileStart::netMessageStarts() {
    const QString script = MakeScript(Dir->path() + "/bin");
    const CNetMessageSettings settings{script, DefaultSendNetMsgParam};
    // An empty return means success. The script is given as the command, so the recorded arguments
    // show DefaultSendNetMsgParam filled in with the address, the recipient and the text, split on
    // spaces.
    QCOMPARE(SendNetMessage(settings, "10.0.0.7", "console", "Backup done"), QString());
    QCOMPARE(RecordedArguments(script).join(' '),
             QString("/K echo msg /V /SERVER:10.0.0.7 console Backup done & msg /V /SERVER:10.0.0.7 console "
                     "Backup done"));
}

void tst_FileStart::netMessageMissingCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("fresh configuration") << "";
    QTest::newRow("default cmd") << DefaultSendNetMsgComm;
    QTest::newRow("missing path") << "/nonexistent/pylarix/msg";
}

void tst_FileStart::netMessageMissingCommand() {
    QFETCH(QString, command);
    // An empty command, DefaultSendNetMsgComm and a nonexistent path all return the same error
    // text.
    QCOMPARE(SendNetMessage({command, DefaultSendNetMsgParam}, "10.0.0.7", "console", "Backup done"),
             QString("ERROR_FILE_NOT_FOUND."));
}

void tst_FileStart::threadLimitEndsTheStartQuietly() {
    // A start that cannot get a thread is dropped like a start that fails; the program goes on.
    const int exitCode = RunWithoutThreads([] {
        // The result is ignored: only the survival of the process is tested.
        SystemShellStart().ShellOpenDetached("/bin/true", QString());
        return 0;
    });
    QCOMPARE(exitCode, 0);
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_FileStart)
#include "tst_FileStart.moc"
