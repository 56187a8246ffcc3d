// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/BoxStatusHandler.h"
#include "notify/MonitorLog.h"
#include "support/NotifyTestNames.h"
#include "support/StatusHandlerFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Records what the handler starts, in order, with the repaints among them.
class CRecordingStarter : public INotificationStarter {
public:
    QStringList Events;
    std::vector<CSoundThread> Sounds;
    std::vector<CStatusRecord> Messages;
    std::vector<CShellCommand> Files;

    void StartSound(const CSoundThread& sound) override {
        Events << "sound";
        Sounds.push_back(sound);
    }
    void StartStatusMessage(const CStatusRecord& record) override {
        Events << "message";
        Messages.push_back(record);
    }
    void StartStatusFile(const CShellCommand& command) override {
        Events << "file";
        Files.push_back(command);
    }
};

// A table of monitors, a logs folder of its own and a handler that records everything.
struct CFixture {
    QTemporaryDir Dir;
    CMonitorTable Table;
    CGlobalSettings Settings;
    CDataPaths Paths;
    CRecordingStarter Starter;
    // Declared after Table, Settings, Paths and Starter, so those members already exist when the
    // handler is built from them.
    CBoxStatusHandler Handler{Table, Settings, Paths, Starter};
    // A fixed time, so every expected log line carries the same stamp; tests move it with addSecs
    // to change the seconds field.
    QDateTime Clock{QDate(2026, 4, 3), QTime(5, 6, 7)};

    CFixture() {
        // Data and program folders live under a fresh temporary directory, so each test starts
        // with no logs.
        Paths = MakeDataPaths(Dir.path() + "/data", Dir.path() + "/prog");
        // Created up front because the handler skips logging when the logs folder is missing, as
        // missingLogsFolderSkipsOnlyTheLog checks.
        QDir().mkpath(Paths.LogsFolder);
        // Repaints go into the same Events list as the starts, so a test can check where the
        // repaint falls among sound, message and file.
        Handler.Repaint = [this] { Starter.Events << "repaint"; };
        // The lambda returns the current Clock, so a test that moves f.Clock changes the stamp of
        // the next log line.
        Handler.Now = [this] { return Clock; };
    }

    // Appends a monitor with AddMonitorTo and fills the fields the handler reads; Text "Web
    // Server" is what %text expands from in the file parameters.
    CMonitorBox& Add(const QString& ip, int method, int port = 0) {
        CMonitorBox& box = AddMonitorTo(Table);
        box.IPAdress = ip;
        box.VerifyMetod = method;
        box.Port = port;
        box.Text = "Web Server";
        return box;
    }

    // Packs status and slot index into the wParam as the handler expects; the default reply of -1
    // is what the error and CHECKING tests pass.
    std::int32_t Report(int index, MonitorStatus status, int reply = -1) {
        return Handler.OnBoxStatus(MakeBoxStatusWParam(status, index), reply);
    }

    // Returns "<missing>" when the file cannot be opened, so a test can tell an absent log from an
    // empty one.
    QByteArray Log(const QString& ip, int method, int port = 0) const {
        QFile f(Paths.LogsFolder + MonitorLogFileName(ip, method, port));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

} // namespace

class tst_BoxStatusHandler : public QObject {
    Q_OBJECT
private slots:
    void staleReportsDropped_data();
    void staleReportsDropped();
    void pingDownToUpFiresAllInOrder();
    void sameStatusTwice_data();
    void sameStatusTwice();
    void statusText_data();
    void statusText();
    void errorNotifications_data();
    void errorNotifications();
    void errorChainFiresEachStep();
    void checkingFiresNothing();
    void statusFileGetsExpandedParameters();
    void messageRecordIsACopy();
    void logUpDownDownUpWritesThreeLines();
    void logSharedTarget();
    void logParentPathStaysInside();
    void logGlobalSwitch();
    void missingLogsFolderSkipsOnlyTheLog();
    void logPathNotAFile_data();
    void logPathNotAFile();
};

// The table has NumBox 2 with slot 0 filled and slot 1 empty, so each row addresses no live
// record: the destroyed marker, NumBox itself, an index far past the end, and the empty slot.
void tst_BoxStatusHandler::staleReportsDropped_data() {
    QTest::addColumn<std::uint32_t>("wParam");
    QTest::newRow("destroyed index") << MakeBoxStatusWParam(MonitorStatus::Down, 0xFFFF);
    QTest::newRow("index == NumBox") << MakeBoxStatusWParam(MonitorStatus::Down, 2);
    QTest::newRow("index beyond table") << MakeBoxStatusWParam(MonitorStatus::Down, 60);
    QTest::newRow("empty slot") << MakeBoxStatusWParam(MonitorStatus::Down, 1);
}

void tst_BoxStatusHandler::staleReportsDropped() {
    QFETCH(std::uint32_t, wParam);
    CFixture f;
    CMonitorBox& box = f.Add("10.0.0.1", MethodPing);
    box.Sound = 7;
    box.MsgBox = 7;
    box.Logging = 1;
    // Only one monitor was added, so raising NumBox to 2 leaves slot 1 null but inside the counted
    // range.
    f.Table.NumBox = 2; // slot 1 stays empty
    box.Status = MonitorStatus::Up;
    // A dropped report returns 0 and must not store the reply of 12; status, events and logs all
    // stay as they were.
    QCOMPARE(f.Handler.OnBoxStatus(wParam, 12), 0);
    QCOMPARE(box.Status, MonitorStatus::Up);
    QCOMPARE(box.ReplyTime, -1);
    QVERIFY(f.Starter.Events.isEmpty());
    // Logging is on for the box, so an empty folder shows no log file was even opened.
    QVERIFY(QDir(f.Paths.LogsFolder).isEmpty());
}

void tst_BoxStatusHandler::pingDownToUpFiresAllInOrder() {
    CFixture f;
    // The monitor under test sits at index 1, so a handler that ignored the index would change
    // slot 0 instead.
    f.Add("10.0.0.9", MethodPing); // another record before it: the index matters
    CMonitorBox& box = f.Add("10.0.0.1", MethodPing);
    box.Status = MonitorStatus::Down;
    box.Sound = 1;
    box.MsgBox = 1;
    box.Logging = 1;
    box.ExecFileCheck = 1;
    box.ExecFileStatusCheck = 1;
    box.ExecFilePath = "/opt/run";
    box.ExecFileParam = "%ip %status";
    // Down to Up with bit 1 set in every mask and logging on: every kind of notification should
    // fire.
    QCOMPARE(f.Report(1, MonitorStatus::Up, 17), 0);
    QCOMPARE(box.Status, MonitorStatus::Up);
    QCOMPARE(box.ReplyTime, 17);
    // The repaint comes before any start, and the starts run in the order sound, message, file.
    QCOMPARE(f.Starter.Events, QStringList({"repaint", "sound", "message", "file"}));
    // The sound carries the status as a plain number, 2 for Up; no custom sound file is used.
    QCOMPARE(f.Starter.Sounds.at(0).Status, 2);
    QCOMPARE(f.Starter.Sounds.at(0).UseSoundPath, 0);
    // With no custom path the built-in Up.wav under the program folder's Sound directory is
    // chosen.
    QCOMPARE(f.Starter.Sounds.at(0).SoundFileName(), f.Paths.ProgramFolder + "/Sound/Up.wav");
    QCOMPARE(f.Starter.Messages.at(0).Status, MonitorStatus::Up);
    // Only the parameters are expanded: %ip gives the address and %status gives "Up"; the path
    // passes through unchanged.
    QCOMPARE(f.Starter.Files.at(0), (CShellCommand{"/opt/run", "10.0.0.1 Up"}));
    // A ping log line has the stamp, IP= and the status, with no Port part, ended by CR LF.
    QCOMPARE(f.Log("10.0.0.1", MethodPing), QByteArray("3/4/2026 5:6:7 IP=10.0.0.1 is Up\r\n"));
    // The other record was not touched.
    QCOMPARE(f.Table.Slots[0]->Status, MonitorStatus::NoStatus);
}

// A second report with the same status never notifies or logs; it repaints only for Up or Close,
// with ShowReplyTime on and a reply that differs from the first one, 20.
void tst_BoxStatusHandler::sameStatusTwice_data() {
    QTest::addColumn<MonitorStatus>("status");
    QTest::addColumn<bool>("showReplyTime");
    QTest::addColumn<int>("secondReply");
    QTest::addColumn<bool>("repaints");
    QTest::newRow("up new reply shown") << MonitorStatus::Up << true << 30 << true;
    QTest::newRow("up new reply hidden") << MonitorStatus::Up << false << 30 << false;
    QTest::newRow("up same reply shown") << MonitorStatus::Up << true << 20 << false;
    QTest::newRow("close new reply shown") << MonitorStatus::Close << true << 30 << true;
    QTest::newRow("down new reply shown") << MonitorStatus::Down << true << 30 << false;
    QTest::newRow("neterror new reply shown") << MonitorStatus::NETERROR << true << 30 << false;
}

void tst_BoxStatusHandler::sameStatusTwice() {
    QFETCH(MonitorStatus, status);
    QFETCH(bool, showReplyTime);
    QFETCH(int, secondReply);
    QFETCH(bool, repaints);
    CFixture f;
    f.Settings.ShowReplyTime = showReplyTime;
    f.Settings.ErrorSound = 1;
    f.Settings.ErrorMsgBox = 1;
    CMonitorBox& box = f.Add("10.0.0.5", MethodTcp, 443);
    box.Sound = 7;
    box.MsgBox = 7;
    box.Logging = 1;
    box.ExecFileCheck = 1;
    box.ExecFileStatusCheck = 31;
    // The first report changes the status from NoStatus, so it may notify and log; its events are
    // cleared afterwards.
    f.Report(0, status, 20);
    // A snapshot of the log after the first report, to show the repeat adds nothing to it.
    const QByteArray logAfterFirst = f.Log("10.0.0.5", MethodTcp, 443);
    f.Starter.Events.clear();
    f.Report(0, status, secondReply);
    QCOMPARE(box.ReplyTime, secondReply); // stored whatever is repainted
    QCOMPARE(f.Starter.Events, repaints ? QStringList{"repaint"} : QStringList{});
    // A repeated status writes no new log line.
    QCOMPARE(f.Log("10.0.0.5", MethodTcp, 443), logAfterFirst);
}

// Only the two errors and CHECKING overwrite StatusText; Up, Down and Close leave whatever was
// there.
void tst_BoxStatusHandler::statusText_data() {
    QTest::addColumn<MonitorStatus>("status");
    QTest::addColumn<QString>("expected");
    QTest::newRow("neterror") << MonitorStatus::NETERROR << "NET ERROR";
    QTest::newRow("iperror") << MonitorStatus::IPERROR << "IP ERROR";
    QTest::newRow("checking") << MonitorStatus::CHECKING << "CHECKING";
    QTest::newRow("up unchanged") << MonitorStatus::Up << "before";
    QTest::newRow("down unchanged") << MonitorStatus::Down << "before";
    QTest::newRow("close unchanged") << MonitorStatus::Close << "before";
}

void tst_BoxStatusHandler::statusText() {
    QFETCH(MonitorStatus, status);
    QFETCH(QString, expected);
    CFixture f;
    // Address and port do not matter here; only the status is examined.
    CMonitorBox& box = f.Add("h", MethodTcp, 1);
    box.StatusText = "before";
    f.Report(0, status);
    QCOMPARE(box.StatusText, expected);
}

// ExecFileStatusCheck bit 8 belongs to IP ERROR and bit 16 to NET ERROR, while the sound and
// message come from the global switches.
void tst_BoxStatusHandler::errorNotifications_data() {
    QTest::addColumn<MonitorStatus>("status");
    QTest::addColumn<int>("errorSound");
    QTest::addColumn<int>("errorMsgBox");
    QTest::addColumn<int>("fileCheck");
    QTest::addColumn<QStringList>("expected");
    // The monitor's own Sound and MsgBox masks play no part in errors.
    const MonitorStatus net = MonitorStatus::NETERROR, ip = MonitorStatus::IPERROR;
    // Bit 8 is set, but it is the IP ERROR bit, so NET ERROR runs no file.
    QTest::newRow("net nothing") << net << 0 << 0 << 8 << QStringList{"repaint"};
    QTest::newRow("net sound") << net << 1 << 0 << 0 << QStringList{"repaint", "sound"};
    QTest::newRow("net message") << net << 0 << 1 << 0 << QStringList{"repaint", "message"};
    QTest::newRow("net file bit 16") << net << 0 << 0 << 16 << QStringList{"repaint", "file"};
    QTest::newRow("net all") << net << 1 << 1 << 31 << QStringList{"repaint", "sound", "message", "file"};
    QTest::newRow("ip file bit 8") << ip << 0 << 0 << 8 << QStringList{"repaint", "file"};
    // Bit 16 is the NET ERROR bit and does nothing for IP ERROR.
    QTest::newRow("ip file bit 16 only") << ip << 0 << 0 << 16 << QStringList{"repaint"};
    QTest::newRow("ip all") << ip << 1 << 1 << 8 << QStringList{"repaint", "sound", "message", "file"};
}

void tst_BoxStatusHandler::errorNotifications() {
    QFETCH(MonitorStatus, status);
    QFETCH(int, errorSound);
    QFETCH(int, errorMsgBox);
    QFETCH(int, fileCheck);
    QFETCH(QStringList, expected);
    CFixture f;
    f.Settings.ErrorSound = errorSound;
    f.Settings.ErrorMsgBox = errorMsgBox;
    CMonitorBox& box = f.Add("h", MethodPing);
    // Starting from Up makes each error a change of status.
    box.Status = MonitorStatus::Up;
    box.Sound = 7;
    box.MsgBox = 7;
    box.ExecFileCheck = 1;
    box.ExecFileStatusCheck = fileCheck;
    f.Report(0, status);
    QCOMPARE(f.Starter.Events, expected);
    // An error sound with no default file picks the built-in CompError.wav.
    if (errorSound)
        QCOMPARE(f.Starter.Sounds.at(0).SoundFileName(), f.Paths.ProgramFolder + "/Sound/CompError.wav");
}

// NET, IP and NET again: each report differs from the one before, so each one notifies. The global
// EnableLog logs even though the box's Logging is 0.
void tst_BoxStatusHandler::errorChainFiresEachStep() {
    CFixture f;
    f.Settings.ErrorSound = 1;
    f.Settings.ErrorMsgBox = 1;
    f.Settings.EnableLog = 1;
    f.Add("h", MethodPing);
    for (MonitorStatus s : {MonitorStatus::NETERROR, MonitorStatus::IPERROR, MonitorStatus::NETERROR})
        f.Report(0, s);
    // Three reports give three sounds and three messages, one per step.
    QCOMPARE(f.Starter.Sounds.size(), std::size_t(3));
    QCOMPARE(f.Starter.Messages.size(), std::size_t(3));
    // A NET ERROR line carries no address; an IP ERROR line names it.
    QCOMPARE(f.Log("h", MethodPing), QByteArray("3/4/2026 5:6:7 Net Error\r\n"
                                                "3/4/2026 5:6:7 IP=h IP Error\r\n"
                                                "3/4/2026 5:6:7 Net Error\r\n"));
}

// CHECKING with every mask full still starts nothing; only the repaint happens.
void tst_BoxStatusHandler::checkingFiresNothing() {
    CFixture f;
    f.Settings.ErrorSound = 1;
    f.Settings.ErrorMsgBox = 1;
    CMonitorBox& box = f.Add("10.0.0.1", MethodPing);
    box.Status = MonitorStatus::Up;
    box.Sound = 255;
    box.MsgBox = 255;
    box.Logging = 1;
    box.ExecFileCheck = 1;
    box.ExecFileStatusCheck = 255;
    f.Report(0, MonitorStatus::CHECKING);
    // Only the repaint, even though every mask bit is set.
    QCOMPARE(f.Starter.Events, QStringList{"repaint"});
    // The log file is opened, so created, but holds nothing.
    QCOMPARE(f.Log("10.0.0.1", MethodPing), QByteArray());
    // An existing log gains nothing either.
    f.Report(0, MonitorStatus::Down);
    // Down writes one line; the CHECKING after it adds none.
    f.Report(0, MonitorStatus::CHECKING);
    QCOMPARE(f.Log("10.0.0.1", MethodPing), QByteArray("3/4/2026 5:6:7 IP=10.0.0.1 is Down\r\n"));
}

// Open to Close with bit 4 set runs the file once.
void tst_BoxStatusHandler::statusFileGetsExpandedParameters() {
    CFixture f;
    CMonitorBox& box = f.Add("10.0.0.5", MethodTcp, 443);
    box.Status = MonitorStatus::Open;
    box.ExecFileCheck = 1;
    box.ExecFileStatusCheck = 4;
    // %ip in the path stays literal, because only the parameters are expanded.
    box.ExecFilePath = "/opt/%ip/notify";
    box.ExecFileParam = "%ip %status %method %port %text";
    f.Report(0, MonitorStatus::Close);
    QCOMPARE(f.Starter.Files.size(), std::size_t(1));
    // %method gives "TCP", %port gives 443, and %text gives the Text with its space replaced by a
    // hyphen.
    QCOMPARE(f.Starter.Files.at(0), (CShellCommand{"/opt/%ip/notify", "10.0.0.5 Close TCP 443 Web-Server"}));
    // Disabled: nothing, whatever the bits.
    box.ExecFileCheck = 0;
    // A fresh Open to Close change with bit 4 still set, but ExecFileCheck 0 stops the file, so
    // the count stays at 1.
    f.Report(0, MonitorStatus::Open);
    f.Report(0, MonitorStatus::Close);
    QCOMPARE(f.Starter.Files.size(), std::size_t(1));
}

void tst_BoxStatusHandler::messageRecordIsACopy() {
    CFixture f;
    CMonitorBox& box = f.Add("10.0.0.5", MethodTcp, 443);
    // Bit 4 asks for a message on Close.
    box.MsgBox = 4;
    f.Report(0, MonitorStatus::Close);
    // The record goes away before the box would read it.
    f.Table.Slots[0].reset();
    // After the slot is freed and the table emptied, the stored record must still hold every
    // value, so the starter received its own copy.
    f.Table.NumBox = 0;
    QCOMPARE(f.Starter.Messages.size(), std::size_t(1));
    const CStatusRecord& m = f.Starter.Messages.at(0);
    QCOMPARE(m.Status, MonitorStatus::Close);
    // MethodTcp is stored in the record as 2.
    QCOMPARE(m.VerifyMetod, 2);
    QCOMPARE(m.Text, QString("Web Server"));
    QCOMPARE(m.IPAdress, QString("10.0.0.5"));
    QCOMPARE(m.Port, 443);
}

// Open, Down, Down, Open: the repeated Down writes nothing, so three lines remain.
void tst_BoxStatusHandler::logUpDownDownUpWritesThreeLines() {
    CFixture f;
    CMonitorBox& box = f.Add("192.168.0.1", MethodTcp, 80);
    box.Logging = 1;
    f.Report(0, MonitorStatus::Open);
    // Moving the clock 3 seconds between changes makes the stamps end in 7, 10 and 13.
    f.Clock = f.Clock.addSecs(3);
    f.Report(0, MonitorStatus::Down);
    f.Report(0, MonitorStatus::Down);
    f.Clock = f.Clock.addSecs(3);
    f.Report(0, MonitorStatus::Open);
    QCOMPARE(f.Log("192.168.0.1", MethodTcp, 80),
             QByteArray("3/4/2026 5:6:7 IP=192.168.0.1 Port=80 is Open\r\n"
                        "3/4/2026 5:6:10 IP=192.168.0.1 Port=80 is Down\r\n"
                        "3/4/2026 5:6:13 IP=192.168.0.1 Port=80 is Open\r\n"));
    // One file for the monitor, named from the address, TCP and the port.
    QCOMPARE(QDir(f.Paths.LogsFolder).entryList(QDir::Files), QStringList{"192.168.0.1_TCP_80.log"});
}

// The two ping monitors with the same address share one file, and the TCP one gets its own. In the
// name ':' becomes '-' and '%' becomes 's', while the line keeps the raw address.
void tst_BoxStatusHandler::logSharedTarget() {
    CFixture f;
    f.Add("fe80::1%12", MethodPing).Logging = 1;
    f.Add("fe80::1%12", MethodPing).Logging = 1;
    f.Add("fe80::1%12", MethodTcp, 22).Logging = 1;
    f.Report(0, MonitorStatus::Up);
    f.Report(1, MonitorStatus::Down);
    f.Report(2, MonitorStatus::Close);
    // Both ping reports land in the shared file in the order they came.
    QCOMPARE(f.Log("fe80::1%12", MethodPing), QByteArray("3/4/2026 5:6:7 IP=fe80::1%12 is Up\r\n"
                                                         "3/4/2026 5:6:7 IP=fe80::1%12 is Down\r\n"));
    QCOMPARE(QDir(f.Paths.LogsFolder).entryList(QDir::Files, QDir::Name),
             QStringList({"fe80--1s12_Ping.log", "fe80--1s12_TCP_22.log"}));
}

// Addresses holding "..", slashes or a leading '/' must still give a file inside the logs folder.
void tst_BoxStatusHandler::logParentPathStaysInside() {
    CFixture f;
    f.Add("../../outside", MethodPing).Logging = 1;
    f.Add("../x/../../y", MethodTcp, 1).Logging = 1;
    f.Add("/tmp/abs", MethodPing).Logging = 1;
    f.Report(0, MonitorStatus::Down);
    f.Report(1, MonitorStatus::Close);
    f.Report(2, MonitorStatus::Up);
    // Only the logs folder gained files; nothing beside or above it.
    QCOMPARE(QDir(f.Paths.LogsFolder).entryList(QDir::Files).size(), 3);
    // The data folder holds only Logs, and the temporary directory holds only data, so nothing was
    // written beside or above the logs folder.
    QCOMPARE(QDir(f.Paths.DataFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"Logs"});
    QCOMPARE(QDir(f.Dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"data"});
    // An absolute address is not used as a path.
    QVERIFY(!QFile::exists("/tmp/abs_Ping.log"));
    // The file name is made harmless, but the log line keeps the address as given.
    QCOMPARE(f.Log("../../outside", MethodPing), QByteArray("3/4/2026 5:6:7 IP=../../outside is Down\r\n"));
}

// The box's Logging is 0: with EnableLog off nothing is written, and once it is on the next change
// is logged.
void tst_BoxStatusHandler::logGlobalSwitch() {
    CFixture f;
    f.Add("a", MethodPing);
    f.Report(0, MonitorStatus::Up);
    QCOMPARE(f.Log("a", MethodPing), QByteArray("<missing>"));
    f.Settings.EnableLog = 1;
    f.Report(0, MonitorStatus::Down);
    QCOMPARE(f.Log("a", MethodPing), QByteArray("3/4/2026 5:6:7 IP=a is Down\r\n"));
}

// With the logs folder gone the log is skipped, but the sound and the file still start and the
// folder is not recreated.
void tst_BoxStatusHandler::missingLogsFolderSkipsOnlyTheLog() {
    CFixture f;
    QDir(f.Paths.LogsFolder).removeRecursively();
    CMonitorBox& box = f.Add("a", MethodPing);
    box.Logging = 1;
    box.Sound = 2;
    box.ExecFileCheck = 1;
    box.ExecFileStatusCheck = 2;
    f.Report(0, MonitorStatus::Down);
    // MsgBox is 0, so no message appears among the events.
    QCOMPARE(f.Starter.Events, QStringList({"repaint", "sound", "file"}));
    QVERIFY(!QFileInfo::exists(f.Paths.LogsFolder));
    // Method 0 has no log name: skipped as well.
    CMonitorBox& odd = f.Add("b", 0);
    // A monitor with method 0, asked to log.
    odd.Logging = 1;
    // The folder is back, so only the method can explain a missing file.
    QDir().mkpath(f.Paths.LogsFolder);
    f.Report(1, MonitorStatus::Down);
    QVERIFY(QDir(f.Paths.LogsFolder).isEmpty());
}

// Each kind puts something other than a regular file at the log path.
void tst_BoxStatusHandler::logPathNotAFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo nobody reads") << "fifo";
    QTest::newRow("fifo with a reader") << "fifo+reader";
    QTest::newRow("local socket") << "socket";
    QTest::newRow("folder") << "folder";
}

void tst_BoxStatusHandler::logPathNotAFile() {
    QFETCH(QString, kind);
    CFixture f;
    // Sound bit 2 makes the Down audible, which shows the handler went on past the failed log.
    CMonitorBox& box = f.Add("10.0.0.9", MethodPing);
    box.Logging = 1;
    box.Sound = 2;
    // A second monitor that logs normally, checked after the odd path.
    f.Add("10.0.0.10", MethodPing).Logging = 1;
    // The exact path the handler would open for the first monitor.
    const QByteArray path =
        QFile::encodeName(f.Paths.LogsFolder + MonitorLogFileName("10.0.0.9", MethodPing, 0));
    int reader = -1;
    int listener = -1;
    if (kind.startsWith("fifo")) {
        // A FIFO with no reader: a blocking open for writing would wait forever.
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        if (kind.endsWith("reader")) {
            // The reader opens non-blocking so this call does not wait; any line written would
            // then be readable from it.
            reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(reader >= 0);
        }
    } else if (kind == "socket") {
        // Binding a listening Unix socket leaves a socket file at the log path.
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path must hold the path plus its terminating zero; the zeroed address supplies that
        // zero after the memcpy.
        QVERIFY(std::size_t(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(::listen(listener, 1), 0);
    } else {
        // A folder where the log file would be.
        QVERIFY(QDir().mkdir(QFile::decodeName(path)));
    }

    // The report runs on a thread of its own, so a handler stuck in open() fails the test instead
    // of hanging it.
    std::atomic<bool> returned{false};
    // A handler stuck in open() blocks only this thread, so the test can still finish.
    std::thread report([&] {
        f.Report(0, MonitorStatus::Down);
        returned = true;
    });
    // Polls every 10 ms for up to 3 seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!returned && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool handled = returned.load();
    // If the report is stuck, a reader opening the FIFO lets the blocked open return so join can
    // end.
    if (!handled) {
        // Let the stuck open() complete so the thread can end.
        const int unblock = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        report.join();
        ::close(unblock);
    } else {
        report.join();
    }
    // Checked only after join, so the thread never outlives the test function.
    QVERIFY2(handled, "the report did not return: opening the log blocked");
    // The log was skipped but the sound still started; MsgBox is 0, so there is no message.
    QCOMPARE(f.Starter.Events, QStringList({"repaint", "sound"}));
    if (reader >= 0) {
        char buffer[256];
        // A non-blocking read returns 0 or -1 when nothing was written.
        const ssize_t got = ::read(reader, buffer, sizeof buffer);
        ::close(reader);
        QVERIFY2(got <= 0, "the log line went into the FIFO");
    }
    if (listener >= 0)
        ::close(listener);
    // Later reports are handled and logged as usual.
    f.Report(1, MonitorStatus::Down);
    // The second monitor's file is a regular one and gets its line as usual.
    QCOMPARE(f.Log("10.0.0.10", MethodPing), QByteArray("3/4/2026 5:6:7 IP=10.0.0.10 is Down\r\n"));
}

QTEST_APPLESS_MAIN(tst_BoxStatusHandler)
#include "tst_BoxStatusHandler.moc"
