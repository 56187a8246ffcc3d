// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeWindowSystem.h"
#include "support/ScriptedPrompts.h"

#include "config/ConfigFile.h"
#include "config/IniFile.h"
#include "dialogs/BoxPropertiesDlg.h"
#include "dialogs/ColorButton.h"
#include "mainwnd/StavoryDlg.h"
#include "mainwnd/SystemTray.h"
#include "monitor/NetThread.h"
#include "monitor/SharedTiming.h"
#include "platform/Platform.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/NetProbesLinux.h"
#include "strip/BoxCommands.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace BoxCommand;

namespace {

// A TCP listener on 127.0.0.1 that the test opens and closes: a monitor of its port reads Open
// while it listens and Close once it is closed.
class CLoopbackPort {
public:
    // The zeroed address leaves the port at 0, so bind takes any free loopback port and
    // getsockname reads back the one chosen. A failed socket, bind, listen or getsockname aborts
    // the whole run through qFatal rather than letting a test probe an unknown port.
    explicit CLoopbackPort(int backlog = 16) {
        Fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (Fd < 0 || ::bind(Fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(Fd, backlog) != 0 ||
            ::getsockname(Fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            qFatal("no loopback listener");
        // sin_port is in network byte order; ntohs turns it into the number the monitors are
        // configured with.
        Port = ntohs(a.sin_port);
    }
    // The listener goes first, then every filler socket that Jam opened, so a jam lasts as long as
    // the object.
    ~CLoopbackPort() {
        Close();
        for (int fd : Fillers)
            ::close(fd);
    }
    // Copying is deleted because two copies would close the same descriptors twice.
    CLoopbackPort(const CLoopbackPort&) = delete;
    CLoopbackPort& operator=(const CLoopbackPort&) = delete;

    // Setting Fd to -1 makes a second Close, or the destructor after an explicit Close, do
    // nothing. From here on connects to Port are refused and its monitor reads Close.
    void Close() {
        if (Fd >= 0)
            ::close(Fd);
        Fd = -1;
    }
    // Fills the accept queue: further connects get no answer and a probe lasts its whole time-out.
    void Jam() {
        // Four non-blocking connects, so each call returns at once even when the handshake cannot
        // finish; their results are ignored and none is ever accepted. Used with a backlog of 0 in
        // removeDoesNotWaitForAHangingProbe, the wait then gives the handshakes time to settle
        // before any monitor probes the port.
        for (int i = 0; i < 4; ++i) {
            const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<std::uint16_t>(Port));
            ::connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
            Fillers << c;
        }
        QTest::qWait(200);
    }

    // Host byte order, set by the constructor and kept after Close, so a closed listener still
    // names a port that refuses connects.
    int Port = 0;

private:
    int Fd = -1;
    // Filler sockets stay open until the destructor so the queue stays full for the rest of the
    // test.
    QList<int> Fillers;
};

// A new CIniFile is built from the path on each call, so the text read is what the commands stored
// in the file. The index is zero-based: box 1 in OnBoxCommand is section 0.
QString SectionText(const QString& configPath, int index) {
    return CIniFile(configPath).ReadString(BoxSectionName(index), QStringLiteral("Text"));
}

} // namespace

// Each test writes a configuration into a fresh temporary folder, starts the dialog on it, carries
// out box commands through OnBoxCommand or the context menu, and checks both the in-memory table
// and the file. With RealWorkers set, workers probe real listeners on 127.0.0.1.
class tst_StripBoxCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole class; init and cleanup run around every test.
    void initTestCase();
    void init();
    void cleanup();

    void menuItemsByPlace_data();
    void menuItemsByPlace();
    void menuMarksTheBoxWhileOpen();
    void moveRightExchangesSectionsAndReports();
    void moveInVerticalStrip();
    void duplicateStartsItsOwnWorker();
    void removeKeepsLaterReportsOnTheirBoxes();
    void removeDoesNotWaitForAHangingProbe();
    void addMonitor_data();
    void addMonitor();
    void editKeepsOrRestartsTheWorker();
    void doubleClickRunsTheFile_data();
    void doubleClickRunsTheFile();

private:
    // Writes a configuration of TCP monitors on 127.0.0.1, one per port, labelled A, B, C...
    void WriteMonitors(const QList<int>& ports, const QList<QPair<QString, int>>& main = {});
    // Builds the dialog on Paths with scripted prompts and the fake desktop, installs the test
    // hooks and initialises it.
    CStavoryDlg& Start();
    QMenu* ContextMenuAt(QPoint p);
    // The window point at the middle of box k of a horizontal strip of 90 x 80 boxes.
    static QPoint BoxPoint(int k) { return QPoint(8 + (k - 1) * 91 + 45, 40); }
    QString Texts() const;
    // Carries out Add or Edit on box k; whileOpen works the box properties dialog (left open, it
    // is cancelled so that a failed check cannot hang the run).
    void RunBoxDialog(int k, int command, const std::function<void(CBoxPropertiesDlg&)>& whileOpen);

    // Held by pointer so init can give each test a new folder and cleanup can delete it after the
    // dialog is gone.
    std::unique_ptr<QTemporaryDir> Dir;
    CDataPaths Paths;
    // Handed to the dialog by address; declared before Dlg, so it is destroyed after it.
    FakeWindowSystem Desktop;
    // Not owning: the dialog owns the prompts, so this pointer dangles once Dlg is reset and
    // cleanup clears it.
    ScriptedPrompts* Prompts = nullptr;
    std::unique_ptr<CStavoryDlg> Dlg;
    // Read by the worker hook at every start; menu and layout tests clear it and use ports such as
    // 9 or 1, 2, 3 that are never probed.
    bool RealWorkers = true;
};

void tst_StripBoxCommands::initTestCase() {
    // Real probes and real program starts.
    InstallPlatform(LinuxPlatform());
}

// A new folder per test keeps the files of one test out of the next.
void tst_StripBoxCommands::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Paths = MakeDataPaths(Dir->filePath("Pylarix"), Dir->filePath("program"));
    CreateDataFolders(Paths);
    // A fresh fake desktop, so no window state from an earlier test carries over.
    Desktop = FakeWindowSystem();
    RealWorkers = true;
}

// The dialog, and the workers it started, go before the folder holding its files is removed.
void tst_StripBoxCommands::cleanup() {
    Dlg.reset();
    Prompts = nullptr;
    Dir.reset();
    // VerifyTime and TimeOut are put back to 3 and 3000 so values set in them during one test do
    // not reach the next.
    VerifyTime.store(3);
    TimeOut.store(3000);
}

// Starts from first-start data, then clears FirstStart and writes VerifyTime 1 and TimeOut 1000 so
// probes repeat quickly and time out soon.
void tst_StripBoxCommands::WriteMonitors(const QList<int>& ports, const QList<QPair<QString, int>>& main) {
    CIniFile config(Paths.ConfigPath);
    CIniFile mainIni(Paths.MainIniPath);
    QVERIFY(WriteFirstStart(config, mainIni));
    QVERIFY(config.WriteInt(MainSection, "FirstStart", 0));
    QVERIFY(config.WriteInt(MainSection, "VerifyTime", 1));
    QVERIFY(config.WriteInt(MainSection, "TimeOut", 1000));
    // The extra main values come after the defaults, so a pair such as TimeOut 4000 overrides
    // them.
    for (const auto& [key, value] : main)
        QVERIFY(config.WriteInt(MainSection, key, value));
    CMonitorTable table;
    // Box i is labelled by letter from 'A': ports {1, 2, 3} give boxes A, B, C in slots 0 to 2.
    for (int i = 0; i < ports.size(); ++i) {
        table.Slots[i] = std::make_unique<CMonitorBox>(nullptr, i);
        CMonitorBox& b = *table.Slots[i];
        b.Text = QString(QChar('A' + i));
        b.IPAdress = QStringLiteral("127.0.0.1");
        b.VerifyMetod = 2;
        b.Port = ports[i];
        b.OnLineBoxColor = 0x00FF00;
        b.OffLineBoxColor = 0x0000FF;
    }
    // NumBox is set only after the slots are filled, matching the count of boxes written.
    table.NumBox = int(ports.size());
    QVERIFY(SaveBoxes(config, table));
}

// The prompts move into the dialog while Prompts keeps a raw pointer; Window is set only once the
// dialog exists.
CStavoryDlg& tst_StripBoxCommands::Start() {
    auto prompts = std::make_unique<ScriptedPrompts>();
    Prompts = prompts.get();
    Dlg = std::make_unique<CStavoryDlg>(Paths, std::move(prompts), &Desktop);
    Prompts->Window = Dlg.get();
    // A desktop with a tray: the grip's menu is the box menu alone.
    Dlg->Tray()->PresenceProbe = [] { return true; };
    // The tray probe and this worker hook are in place before Initialise, so whatever Initialise
    // starts goes through them. Each started worker gets its own CLinuxNetProbes.
    Dlg->WorkerStarter = [this](CMonitorBox& box) {
        if (RealWorkers)
            box.StartWorker(std::make_shared<CLinuxNetProbes>());
    };
    Dlg->Initialise();
    return *Dlg;
}

// The event is delivered synchronously; the menu is then read back as the active popup, null when
// none is open, which the callers' QVERIFY catches.
QMenu* tst_StripBoxCommands::ContextMenuAt(QPoint p) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, p, Dlg->mapToGlobal(p));
    QApplication::sendEvent(Dlg.get(), &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A slot that is empty or whose BoxIndex disagrees with its place shows as "?", so a report routed
// by a stale index shows up as, for example, "A ? C".
QString tst_StripBoxCommands::Texts() const {
    QStringList out;
    for (int i = 0; i < Dlg->Table().NumBox; ++i) {
        const CMonitorBox* box = Dlg->Table().At(i);
        out << (box && box->BoxIndex == i ? box->Text : QStringLiteral("?"));
    }
    return out.join(' ');
}

namespace {

// "text" for an available item, "(text)" for an unavailable one, submenus in brackets.
QStringList Describe(const QMenu* menu) {
    // Recurses into submenus: a Send menu whose only item is disabled becomes "[Send: (Net
    // Message)]".
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            out << "-";
        else if (a->menu())
            out << "[" + a->text() + ": " + Describe(a->menu()).join(", ") + "]";
        else
            out << (a->isEnabled() ? a->text() : "(" + a->text() + ")");
    }
    return out;
}

} // namespace

// winPos 1 gives a horizontal strip and 0 a vertical one, as the rows below use them.
void tst_StripBoxCommands::menuItemsByPlace_data() {
    QTest::addColumn<int>("numBox");
    QTest::addColumn<int>("winPos");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QStringList>("items");
    const QString open = "[Open: Windows Shares, Web, Ftp, Ping, Trace rout, Remote Desktop]";
    const QString openOff = "[Open: (Windows Shares), (Web), (Ftp), (Ping), (Trace rout), (Remote Desktop)]";
    // x = 3 lies on the grip left of the first box at 8, so there is no box: Open and Send are
    // disabled and only Add Monitor is available.
    QTest::newRow("grip") << 3 << 1 << QPoint(3, 40)
                          << QStringList{openOff,        "[Send: (Net Message)]", "-",
                                         "(Move Left )", "(Move Right )",         "(Duplicate)",
                                         "Add Monitor",  "(Edit Monitor)",        "(Remove Mo.)"};
    // With one box there is nothing to move it past, and the last monitor cannot be removed.
    QTest::newRow("only monitor") << 1 << 1 << BoxPoint(1)
                                  << QStringList{open,           "[Send: Net Message]", "-",
                                                 "(Move Left )", "(Move Right )",       "Duplicate",
                                                 "Add Monitor",  "Edit Monitor",        "(Remove Mo.)"};
    // The last box can move left but not right.
    QTest::newRow("box 3 of 3") << 3 << 1 << BoxPoint(3)
                                << QStringList{open,          "[Send: Net Message]", "-",
                                               "Move Left ",  "(Move Right )",       "Duplicate",
                                               "Add Monitor", "Edit Monitor",        "Remove Mo."};
    // Vertical: box 3 of 3 is at 8 + 2 * 81 from the top.
    QTest::newRow("box 3 of 3, vertical") << 3 << 0 << QPoint(45, 8 + 2 * 81 + 40)
                                          << QStringList{open,          "[Send: Net Message]", "-",
                                                         "Move Up",     "(Move Down)",         "Duplicate",
                                                         "Add Monitor", "Edit Monitor",        "Remove Mo."};
    // Eleven boxes of 90 take 8 + 11 * 91 = 1009 of the 1024 pixels; a twelfth would not fit.
    QTest::newRow("strip that cannot grow") << 11 << 1 << BoxPoint(2) << QStringList{open,
                                                                                     "[Send: Net Message]",
                                                                                     "-",
                                                                                     "Move Left ",
                                                                                     "Move Right ",
                                                                                     "(Duplicate)",
                                                                                     "(Add Monitor)",
                                                                                     "Edit Monitor",
                                                                                     "Remove Mo."};
}

// No workers run, so the ports of 9 are never probed and the menu depends only on the place
// clicked.
void tst_StripBoxCommands::menuItemsByPlace() {
    QFETCH(int, numBox);
    QFETCH(int, winPos);
    QFETCH(QPoint, point);
    QFETCH(QStringList, items);
    RealWorkers = false;
    WriteMonitors(QList<int>(numBox, 9), {{"WinPos", winPos}});
    Start();
    QMenu* menu = ContextMenuAt(point);
    QVERIFY(menu);
    QCOMPARE(Describe(menu), items);
    // Every plain item must carry an icon; separators and submenu entries are skipped.
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && !a->menu())
            QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
    // Closing the popup keeps it from staying open into the next row.
    menu->close();
}

void tst_StripBoxCommands::menuMarksTheBoxWhileOpen() {
    RealWorkers = false;
    WriteMonitors({9, 9});
    CStavoryDlg& dlg = Start();
    QVERIFY(!dlg.SelectionShown());
    QMenu* menu = ContextMenuAt(BoxPoint(2));
    QVERIFY(menu);
    QVERIFY(dlg.SelectionShown());
    // Dismissed: nothing is carried out and the mark goes.
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!dlg.SelectionShown());
    QCOMPARE(Texts(), QStringLiteral("A B"));

    // Chosen with the keyboard: Move Left on box 2 swaps the two.
    menu = ContextMenuAt(BoxPoint(2));
    QVERIFY(menu);
    // The item is found by its command id in data, not by its text.
    for (QAction* a : menu->actions())
        if (a->data().toInt() == MoveLeft)
            menu->setActiveAction(a);
    QTest::keyClick(menu, Qt::Key_Return);
    // The chosen action runs after the key event is handled, so the swap is awaited.
    QTRY_COMPARE(Texts(), QStringLiteral("B A"));
    QVERIFY(!dlg.SelectionShown());
    // The swap is already in the file, not only in the table.
    QCOMPARE(SectionText(Paths.ConfigPath, 0), QStringLiteral("B"));
}

void tst_StripBoxCommands::moveRightExchangesSectionsAndReports() {
    CLoopbackPort a, b, c;
    WriteMonitors({a.Port, b.Port, c.Port});
    CStavoryDlg& dlg = Start();
    // All three must be Up first, so every worker has started and reported before the move.
    QTRY_VERIFY_WITH_TIMEOUT(dlg.Table().At(0)->Status == MonitorStatus::Up &&
                                 dlg.Table().At(1)->Status == MonitorStatus::Up &&
                                 dlg.Table().At(2)->Status == MonitorStatus::Up,
                             5000);
    // Kept only to compare identity after the move.
    const CNetThread* workerA = dlg.Table().At(0)->Worker.get();

    // Box 1 moving right swaps slots 0 and 1: A B C becomes B A C.
    dlg.OnBoxCommand(1, MoveRight);
    QCOMPARE(Texts(), QStringLiteral("B A C"));
    QCOMPARE(SectionText(Paths.ConfigPath, 0), QStringLiteral("B"));
    QCOMPARE(SectionText(Paths.ConfigPath, 1), QStringLiteral("A"));
    QCOMPARE(SectionText(Paths.ConfigPath, 2), QStringLiteral("C"));
    // Section 0 now has B's port, so the whole section moved, not only its text.
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(BoxSectionName(0), "Port"), b.Port);
    // The workers went on: the same one checks A in its new place.
    QCOMPARE(dlg.Table().At(1)->Worker.get(), workerA);

    // A's port closes: its next report lands on box 2, where A is now, and box 1 (B) stays up
    // through further reports.
    a.Close();
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Table().At(1)->Status, MonitorStatus::Close, 5000);
    // Gives B's worker time for further reports, which must still land on slot 0.
    QTest::qWait(1500);
    QCOMPARE(dlg.Table().At(0)->Status, MonitorStatus::Up);
    b.Close();
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Table().At(0)->Status, MonitorStatus::Close, 5000);
    QCOMPARE(dlg.Table().At(2)->Status, MonitorStatus::Up);
}

// With WinPos 0 the menu says Move Up and Move Down, but the commands are still MoveLeft and
// MoveRight. Trace: A B C, box 3 up gives A C B, box 1 down gives C A B.
void tst_StripBoxCommands::moveInVerticalStrip() {
    RealWorkers = false;
    WriteMonitors({1, 2, 3}, {{"WinPos", 0}});
    CStavoryDlg& dlg = Start();
    dlg.OnBoxCommand(3, MoveLeft); // "Move Up"
    QCOMPARE(Texts(), QStringLiteral("A C B"));
    dlg.OnBoxCommand(1, MoveRight); // "Move Down"
    QCOMPARE(Texts(), QStringLiteral("C A B"));
    // Moves past either end change nothing.
    dlg.OnBoxCommand(1, MoveLeft);
    dlg.OnBoxCommand(3, MoveRight);
    QCOMPARE(Texts(), QStringLiteral("C A B"));
    QCOMPARE(SectionText(Paths.ConfigPath, 0), QStringLiteral("C"));
}

void tst_StripBoxCommands::duplicateStartsItsOwnWorker() {
    CLoopbackPort a, c;
    // Closing at once leaves a port with no listener, so its connects are refused and the monitor
    // reads Close.
    CLoopbackPort closed;
    const int closedPort = closed.Port;
    closed.Close();
    WriteMonitors({a.Port, closedPort, c.Port});
    CStavoryDlg& dlg = Start();
    // B is settled at Close before the copy, so the copy's CHECKING shows that status is not
    // carried over.
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Table().At(1)->Status, MonitorStatus::Close, 5000);
    const QSize before = dlg.size();

    dlg.OnBoxCommand(2, Duplicate);
    QCOMPARE(dlg.Table().NumBox, 4);
    QCOMPARE(Texts(), QStringLiteral("A B B C"));
    const CMonitorBox& copy = *dlg.Table().At(2);
    QCOMPARE(copy.Status, MonitorStatus::CHECKING);
    QCOMPARE(copy.ReplyTime, -1);
    QCOMPARE(copy.Port, closedPort);
    QVERIFY(copy.Worker);
    QVERIFY(copy.Worker != dlg.Table().At(1)->Worker);
    // One box plus its gap: 90 + 1 = 91 pixels, as in BoxPoint.
    QCOMPARE(dlg.size().width(), before.width() + 91);
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Table().At(2)->Status, MonitorStatus::Close, 5000);
    // The former box 3 is box 4 now, index 3, and its reports land there.
    QCOMPARE(dlg.Table().At(3)->BoxIndex, 3);
    c.Close();
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Table().At(3)->Status, MonitorStatus::Close, 5000);
    QCOMPARE(dlg.Table().At(0)->Status, MonitorStatus::Up);

    CIniFile config(Paths.ConfigPath);
    QCOMPARE(config.ReadInt(MainSection, "NumBox"), 4);
    QCOMPARE(SectionText(Paths.ConfigPath, 2), QStringLiteral("B"));
    QCOMPARE(config.ReadInt(BoxSectionName(2), "Port"), closedPort);
    QCOMPARE(SectionText(Paths.ConfigPath, 3), QStringLiteral("C"));
}

// The two answers show that No changes nothing and Yes removes box 2 and shifts C into slot 1.
void tst_StripBoxCommands::removeKeepsLaterReportsOnTheirBoxes() {
    CLoopbackPort a, b, c;
    WriteMonitors({a.Port, b.Port, c.Port});
    CStavoryDlg& dlg = Start();
    QTRY_VERIFY_WITH_TIMEOUT(dlg.Table().At(2)->Status == MonitorStatus::Up, 5000);

    // No keeps everything.
    Prompts->Answers = {"no"};
    dlg.OnBoxCommand(2, RemoveMonitor);
    QCOMPARE(Texts(), QStringLiteral("A B C"));
    // One prompt per remove command, with this text and title.
    QCOMPARE(Prompts->Log.size(), 1);
    QCOMPARE(Prompts->Log[0].Text, QStringLiteral("Are you sure that you want to remove this Monitor?"));
    QCOMPARE(Prompts->Log[0].Title, QStringLiteral("Pylarix"));
    // The prompt counted as an open dialog while it was shown, and the state is cleared once the
    // command returns.
    QVERIFY(Prompts->Log[0].DialogOpen);
    QVERIFY(!dlg.IsDialogOpen());

    Prompts->Answers = {"yes"};
    dlg.OnBoxCommand(2, RemoveMonitor);
    QCOMPARE(Texts(), QStringLiteral("A C"));
    QCOMPARE(dlg.Table().NumBox, 2);
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "NumBox"), 2);
    QCOMPARE(SectionText(Paths.ConfigPath, 1), QStringLiteral("C"));
    // B's worker is gone: closing B's port changes nothing any more; C's reports land on slot 1.
    b.Close();
    c.Close();
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Table().At(1)->Status, MonitorStatus::Close, 5000);
    QTest::qWait(1500);
    QCOMPARE(dlg.Table().At(0)->Status, MonitorStatus::Up);

    // The only monitor left is never removed.
    Prompts->Answers = {"yes", "yes"};
    dlg.OnBoxCommand(2, RemoveMonitor);
    dlg.OnBoxCommand(1, RemoveMonitor);
    QCOMPARE(dlg.Table().NumBox, 1);
}

void tst_StripBoxCommands::removeDoesNotWaitForAHangingProbe() {
    CLoopbackPort a, c;
    // Backlog 0 plus Jam leaves B's connects unanswered, and TimeOut 4000 makes its probe hang up
    // to 4 seconds.
    CLoopbackPort jammed(0);
    jammed.Jam();
    WriteMonitors({a.Port, jammed.Port, c.Port}, {{"TimeOut", 4000}});
    CStavoryDlg& dlg = Start();
    // A and C answer at once; B's worker started with them and sits in its connect.
    QTRY_VERIFY_WITH_TIMEOUT(dlg.Table().At(0)->Status == MonitorStatus::Up &&
                                 dlg.Table().At(2)->Status == MonitorStatus::Up,
                             5000);
    // B has not timed out yet, so it is still CHECKING.
    QCOMPARE(dlg.Table().At(1)->Status, MonitorStatus::CHECKING);
    // The shared pointer keeps the worker object alive after the box drops it, so Finished can
    // still be polled.
    const std::shared_ptr<CNetThread> hanging = dlg.Table().At(1)->Worker;

    Prompts->Answers = {"yes"};
    dlg.OnBoxCommand(2, RemoveMonitor);
    // Back from the command while the probe still hangs: nothing waited for the worker.
    QVERIFY(!hanging->Finished());
    QCOMPARE(Texts(), QStringLiteral("A C"));
    // When the probe ends the worker ends without a report.
    QTRY_VERIFY_WITH_TIMEOUT(hanging->Finished(), 8000);
    QCOMPARE(dlg.Table().At(0)->Status, MonitorStatus::Up);
    // Slot 1 now holds C; when the hanging worker ends, nothing it does reaches C's status.
    QCOMPARE(dlg.Table().At(1)->Status, MonitorStatus::Up);
}

// The zero timer is queued before the command and can fire only from an event loop that runs
// inside OnBoxCommand; if none runs while the dialog is shown, ran is still false at the check.
void tst_StripBoxCommands::RunBoxDialog(int k, int command,
                                        const std::function<void(CBoxPropertiesDlg&)>& whileOpen) {
    bool ran = false;
    QTimer::singleShot(0, Dlg.get(), [&] {
        CBoxPropertiesDlg* d = Dlg->BoxPropertiesDialog();
        if (d && d->isVisible()) {
            ran = true;
            whileOpen(*d);
            // A failing QCOMPARE returns from whileOpen early, so a still-visible dialog is
            // rejected here instead of waiting forever.
            if (d->isVisible())
                d->reject();
        }
    });
    Dlg->OnBoxCommand(k, command);
    QVERIFY2(ran, "the box properties dialog did not open");
}

// Apply stores the new box at once: a later Cancel does not undo it, and applying twice still adds
// only one box.
void tst_StripBoxCommands::addMonitor_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("texts");
    QTest::newRow("ok") << QStringList{"ok"} << "A B N C";
    QTest::newRow("apply, ok") << QStringList{"apply", "ok"} << "A B N C";
    QTest::newRow("apply twice, cancel") << QStringList{"apply", "apply", "cancel"} << "A B N C";
    QTest::newRow("cancel") << QStringList{"cancel"} << "A B C";
}

// All three boxes watch a.Port; adding at box 2 puts N after B, giving A B N C.
void tst_StripBoxCommands::addMonitor() {
    QFETCH(QStringList, buttons);
    QFETCH(QString, texts);
    CLoopbackPort a, listening;
    WriteMonitors({a.Port, a.Port, a.Port});
    CStavoryDlg& dlg = Start();
    bool markShown = false;
    RunBoxDialog(2, AddMonitor, [&](CBoxPropertiesDlg& d) {
        // Taken while the dialog is open; after it closes the mark must be gone.
        markShown = dlg.SelectionShown();
        QCOMPARE(d.windowTitle(), QStringLiteral("Add Monitor"));
        d.TextEdit()->setText("N");
        d.AddressEdit()->setText("127.0.0.1");
        d.TcpRadio()->click();
        d.PortEdit()->setText(QString::number(listening.Port));
        for (const QString& b : buttons) {
            if (b == "apply")
                d.ApplyButton()->click();
            else if (b == "ok")
                d.OkButton()->click();
            else
                d.CancelButton()->click();
        }
    });
    QVERIFY(markShown);
    QVERIFY(!dlg.SelectionShown());
    QCOMPARE(Texts(), texts);
    // Cancel leaves three boxes and nothing more to check.
    const int n = int(texts.split(' ').size());
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "NumBox"), n);
    if (n == 3)
        return;
    QCOMPARE(SectionText(Paths.ConfigPath, 2), QStringLiteral("N"));
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(BoxSectionName(2), "Port"), listening.Port);
    // The new monitor checks at once, with a worker of its own, and the box after it moved on.
    QVERIFY(dlg.Table().At(2)->Worker);
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Table().At(2)->Status, MonitorStatus::Up, 5000);
    // C moved from index 2 to 3 and its index followed.
    QCOMPARE(dlg.Table().At(3)->BoxIndex, 3);
}

void tst_StripBoxCommands::editKeepsOrRestartsTheWorker() {
    CLoopbackPort a;
    CLoopbackPort closed;
    const int closedPort = closed.Port;
    closed.Close();
    WriteMonitors({a.Port});
    CStavoryDlg& dlg = Start();
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Table().At(0)->Status, MonitorStatus::Up, 5000);
    const std::shared_ptr<CNetThread> worker = dlg.Table().At(0)->Worker;

    // Only the colour: the same worker, the same status.
    RunBoxDialog(1, EditMonitor, [&](CBoxPropertiesDlg& d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit Monitor"));
        QCOMPARE(d.AddressEdit()->text(), QStringLiteral("127.0.0.1"));
        // Only the colour changes; address and port are left as they were.
        d.OnLineBoxColorButton()->SetColor(0x00123456);
        d.OkButton()->click();
    });
    QCOMPARE(dlg.Table().At(0)->OnLineBoxColor, 0x00123456u);
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(BoxSectionName(0), "OnLineBoxColor"), 0x00123456);
    QCOMPARE(dlg.Table().At(0)->Worker, worker);
    QCOMPARE(dlg.Table().At(0)->Status, MonitorStatus::Up);
    // A non-empty history shows that it was kept along with the worker.
    QVERIFY(dlg.Table().At(0)->History.Count() > 0);

    // The port: CHECKING at once, a new worker, the old one cut loose, a fresh history.
    RunBoxDialog(1, EditMonitor, [&](CBoxPropertiesDlg& d) {
        d.PortEdit()->setText(QString::number(closedPort));
        d.OkButton()->click();
    });
    QCOMPARE(dlg.Table().At(0)->Status, MonitorStatus::CHECKING);
    QVERIFY(dlg.Table().At(0)->Worker != worker);
    // The old worker is detached from its box, so its late reports reach nothing.
    QCOMPARE(worker->Box.load(), nullptr);
    QCOMPARE(dlg.Table().At(0)->History.Count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Table().At(0)->Status, MonitorStatus::Close, 5000);
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(BoxSectionName(0), "Port"), closedPort);
}

void tst_StripBoxCommands::doubleClickRunsTheFile_data() {
    QTest::addColumn<int>("enabled");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("expected");
    QTest::newRow("box 2") << 1 << BoxPoint(2) << "127.0.0.1 B CHECKING";
    QTest::newRow("disabled") << 0 << BoxPoint(2) << "";
    QTest::newRow("grip") << 1 << QPoint(3, 40) << "";
}

void tst_StripBoxCommands::doubleClickRunsTheFile() {
    QFETCH(int, enabled);
    QFETCH(QPoint, point);
    QFETCH(QString, expected);
    RealWorkers = false;
    const QString out = Dir->filePath("args.txt");
    const QString script = Dir->filePath("record.sh");
    QFile f(script);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The script writes all its arguments on one line into args.txt.
    f.write(QStringLiteral("#!/bin/sh\necho \"$*\" > '%1'\n").arg(out).toUtf8());
    f.close();
    // Owner execute permission is needed for the file to be run.
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    WriteMonitors({1, 2});
    {
        CIniFile config(Paths.ConfigPath);
        QVERIFY(config.WriteInt(MainSection, "DCOBEFE", enabled));
        QVERIFY(config.WriteString(MainSection, "DCOBEFPath", script));
        QVERIFY(config.WriteString(MainSection, "DCOBEFParameters", "%ip %text %status"));
    }
    Start();
    QTest::mouseDClick(Dlg.get(), Qt::LeftButton, Qt::NoModifier, point);
    if (expected.isEmpty()) {
        // A second is allowed for a start that should not happen; the dialog must still be
        // showing.
        QTest::qWait(1000);
        QVERIFY(!QFile::exists(out));
        QVERIFY(Dlg->isVisible());
        return;
    }
    // The program starts asynchronously; waiting for a non-empty file avoids reading before echo
    // has written.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out) && QFile(out).size() > 0, 5000);
    QFile result(out);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(result.readAll()).trimmed(), expected);
}

QTEST_MAIN(tst_StripBoxCommands)
#include "tst_StripBoxCommands.moc"
