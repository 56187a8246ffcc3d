// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxPlatform.h"
#include "strip/HostTools.h"

#include "support/RecordingProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Real starts of the host's tools through the Linux backend. PATH holds only a folder of
// recording programs (and sh): each writes the arguments it received, one a line, and the
// terminal then runs what it was given, as a terminal would.
class tst_HostToolStart : public QObject {
    Q_OBJECT
private slots:
    // Saves PATH and the working directory once. cleanup puts them back after each test.
    void initTestCase();
    void init();
    void cleanup();
    void pingReachesThePingProgram_data();
    void pingReachesThePingProgram();
    void optionLikeHostStartsNothing();
    void traceFallsBackToTracepath();
    void remoteDesktopClients();
    void pagesGoToTheOpener_data();
    void pagesGoToTheOpener();
    void ipv6ShareResolvesItsHost_data();
    void ipv6ShareResolvesItsHost();
    void terminalStaysOpenUntilEnter();

private:
    QString Bin() const { return Dir->path() + "/bin"; }
    // A program on PATH that records its arguments; a terminal goes on to run them.
    void AddRecorder(const QString& name, bool runsItsCommand = false);
    QStringList Recorded(const QString& name) { return RecordedArguments(Bin() + "/" + name); }
    bool Ran(const QString& name) const { return RecordingProgramRan(Bin() + "/" + name); }

    std::unique_ptr<QTemporaryDir> Dir;
    QByteArray SavedPath;
    QString SavedCurrent;
};

void tst_HostToolStart::initTestCase() {
    InstallPlatform(LinuxPlatform());
    SavedPath = qgetenv("PATH");
    SavedCurrent = QDir::currentPath();
}

void tst_HostToolStart::init() {
    // A new temporary folder for each test, so no recording from an earlier test is read.
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(Bin()));
    // PATH holds only this folder, so sh is linked in. The terminal's command starts with sh,
    // which is found by name.
    QVERIFY(QFile::link("/bin/sh", Bin() + "/sh"));
    qputenv("PATH", QFile::encodeName(Bin()));
    // A file a shell made from the host would land here.
    QVERIFY(QDir::setCurrent(Dir->path()));
}

void tst_HostToolStart::cleanup() {
    // The working directory is restored before the folder is deleted, so the process does not sit
    // in a removed directory.
    QDir::setCurrent(SavedCurrent);
    qputenv("PATH", SavedPath);
    Dir.reset();
}

void tst_HostToolStart::AddRecorder(const QString& name, bool runsItsCommand) {
    // For a terminal, `shift` drops the first argument (the -e) and exec runs the rest. Its input
    // comes from /dev/null and its output is discarded.
    QVERIFY(WriteRecordingProgram(Bin() + "/" + name,
                                  runsItsCommand ? "shift\nexec \"$@\" < /dev/null > /dev/null\n" : ""));
}

void tst_HostToolStart::pingReachesThePingProgram_data() {
    QTest::addColumn<QString>("host");
    // Every host but the first holds shell syntax. Each must reach ping as one argument and run
    // nothing.
    QTest::newRow("address") << "10.0.0.5";
    QTest::newRow("semicolon") << "a;touch x";
    QTest::newRow("command substitution") << "$(touch x)";
    QTest::newRow("backticks and quotes") << "`touch x`'\"";
    QTest::newRow("blanks and redirection") << "a > x";
}

void tst_HostToolStart::pingReachesThePingProgram() {
    QFETCH(QString, host);
    AddRecorder("x-terminal-emulator", true);
    AddRecorder("ping");
    // The strip window's entry: the start happens on a thread of its own.
    RunHostTool(BoxCommand::Ping, host, 0);
    QCOMPARE(Recorded("x-terminal-emulator"),
             QStringList({"-e", "sh", "-c", KeepOpenScript, "sh", "ping", "-c", "10", host}));
    QCOMPARE(Recorded("ping"), QStringList({"-c", "10", host}));
    QVERIFY(!QFile::exists(Dir->path() + "/x"));
    QVERIFY(!QFile::exists(Bin() + "/x"));
}

void tst_HostToolStart::optionLikeHostStartsNothing() {
    AddRecorder("x-terminal-emulator", true);
    AddRecorder("ping");
    AddRecorder("xdg-open");
    // Hosts that begin with '-' are refused before any program is started.
    QVERIFY(!StartHostTool(BoxCommand::Ping, "-f", 0));
    QVERIFY(!StartHostTool(BoxCommand::TraceRout, "--help", 0));
    QVERIFY(!StartHostTool(BoxCommand::WindowsShares, "-x", 1));
    // RunHostTool returns nothing, so the test waits 300 ms and then checks that neither the
    // terminal nor the opener ran.
    RunHostTool(BoxCommand::Ping, "-c 100000", 0);
    QTest::qWait(300);
    QVERIFY(!Ran("x-terminal-emulator"));
    QVERIFY(!Ran("xdg-open"));
}

void tst_HostToolStart::traceFallsBackToTracepath() {
    AddRecorder("x-terminal-emulator", true);
    AddRecorder("tracepath");
    // With only tracepath on PATH, the trace goes to tracepath with the host as its one argument.
    QVERIFY(StartHostTool(BoxCommand::TraceRout, "10.0.0.5", 0));
    QCOMPARE(Recorded("tracepath"), QStringList({"10.0.0.5"}));
    // Installed later, traceroute is found at the next command.
    AddRecorder("traceroute");
    // Once traceroute is on PATH, it is chosen, which shows that the lookup happens at each
    // command.
    QVERIFY(StartHostTool(BoxCommand::TraceRout, "::1", 1));
    QCOMPARE(Recorded("traceroute"), QStringList({"::1"}));
}

void tst_HostToolStart::remoteDesktopClients() {
    // False while no remote desktop client is on PATH.
    QVERIFY(!StartHostTool(BoxCommand::RemoteDesktop, "10.0.0.5", 0));
    AddRecorder("remmina");
    QVERIFY(StartHostTool(BoxCommand::RemoteDesktop, "10.0.0.5", 0));
    QCOMPARE(Recorded("remmina"), QStringList({"-c", "rdp://10.0.0.5"}));
    AddRecorder("xfreerdp");
    // With both clients on PATH, xfreerdp is used, and the host stays in one /v: argument with
    // nothing run from it.
    QVERIFY(StartHostTool(BoxCommand::RemoteDesktop, "a;touch x", 0));
    QCOMPARE(Recorded("xfreerdp"), QStringList({"/v:a;touch x"}));
    QVERIFY(!QFile::exists(Dir->path() + "/x"));
}

void tst_HostToolStart::pagesGoToTheOpener_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("ipv");
    QTest::addColumn<QString>("url");
    // IPv6 hosts go in brackets, and the scope's '%' is written as %25. Web addresses end in a
    // slash and the ftp one does not.
    QTest::newRow("web ipv6") << BoxCommand::Web << "::1" << 1 << "http://[::1]/";
    QTest::newRow("web ipv4") << BoxCommand::Web << "127.0.0.1" << 0 << "http://127.0.0.1/";
    QTest::newRow("ftp ipv6") << BoxCommand::Ftp << "::1" << 1 << "ftp://[::1]";
    QTest::newRow("web ipv6 with scope") << BoxCommand::Web << "fe80::1%lo" << 1 << "http://[fe80::1%25lo]/";
    QTest::newRow("share ipv4") << BoxCommand::WindowsShares << "127.0.0.1" << 0 << "smb://127.0.0.1/";
}

void tst_HostToolStart::pagesGoToTheOpener() {
    QFETCH(int, command);
    QFETCH(QString, host);
    QFETCH(int, ipv);
    QFETCH(QString, url);
    // False while no xdg-open is on PATH.
    QVERIFY(!StartHostTool(command, host, ipv)); // no opener yet
    AddRecorder("xdg-open");
    RunHostTool(command, host, ipv);
    QCOMPARE(Recorded("xdg-open"), QStringList({url}));
}

void tst_HostToolStart::ipv6ShareResolvesItsHost_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    // Literals resolve without asking any name server.
    QTest::newRow("ipv6 address") << "::1"
                                  << "smb://[::1]/";
    // The resolved address, not the text the monitor holds.
    QTest::newRow("ipv6 address written long") << "0:0:0::1"
                                               << "smb://[::1]/";
    QTest::newRow("link-local address with scope") << "fe80::1%lo"
                                                   << "smb://[fe80::1%25lo]/";
    // An IPv4 literal given to an IPv6 monitor stays unbracketed.
    QTest::newRow("ipv4 address on an ipv6 monitor") << "127.0.0.1"
                                                     << "smb://127.0.0.1/";
}

void tst_HostToolStart::ipv6ShareResolvesItsHost() {
    QFETCH(QString, host);
    QFETCH(QString, url);
    AddRecorder("xdg-open");
    // The address in the URL is the resolved form, so "0:0:0::1" comes out as ::1.
    QVERIFY(StartHostTool(BoxCommand::WindowsShares, host, 1));
    QCOMPARE(Recorded("xdg-open"), QStringList({url}));
}

void tst_HostToolStart::terminalStaysOpenUntilEnter() {
    // The script the terminal runs: the tool's output, then a wait for Enter.
    QProcess shell;
    // "sh" becomes $0, and /bin/echo with its two arguments is the tool the script runs.
    shell.start("/bin/sh", {"-c", KeepOpenScript, "sh", "/bin/echo", "a;b", "$(c)"});
    QVERIFY(shell.waitForStarted());
    // Still running after 500 ms means the script is waiting for input after the tool's output.
    QVERIFY(!shell.waitForFinished(500));
    // echo prints both arguments as given, so the script ran none of their shell syntax.
    QVERIFY(shell.readAllStandardOutput().startsWith("a;b $(c)\n"));
    // A newline is the Enter that ends the wait, and the script then exits with 0.
    shell.write("\n");
    QVERIFY(shell.waitForFinished(5000));
    QCOMPARE(shell.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_HostToolStart)
#include "tst_HostToolStart.moc"
