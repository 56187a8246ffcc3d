// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeProbes.h"
#include "support/FakeWindowSystem.h"
#include "support/RecordingAudioOutput.h"
#include "support/ScriptedPrompts.h"

#include "config/ConfigFile.h"
#include "config/IniFile.h"
#include "dialogs/PropertiesDlg.h"
#include "mainwnd/StavoryDlg.h"
#include "mainwnd/SystemTray.h"
#include "mainwnd/WindowPrompts.h"
#include "monitor/SharedTiming.h"
#include "platform/WindowSystem.h"

#include "strip/ProgramArt.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>

namespace {

// A missing or unreadable file reads as an empty array, so comparisons treat it like an empty
// file.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_StavoryDlg : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstStart();
    void loadSizesAndPlaces_data();
    void loadSizesAndPlaces();
    void opacity_data();
    void opacity();
    void workersStartInOrderAfterPlacing();
    void layoutSwitchByTheC();
    void hideShowsBalloonOnce();
    void minimise_data();
    void minimise();
    void keysAndCloseKeepRunning();
    void positionSaving_data();
    void positionSaving();
    void dragSnaps_data();
    void dragSnaps();
    void placeOnWorkAreaChange();
    void stackingCommands_data();
    void stackingCommands();
    void stackingAtStart();
    void trayMenuItemsAndMarks();
    void trayClicksBringTheStripBack();
    void trayRightClickRules();
    void helpAndLogs_data();
    void helpAndLogs();
    void backup();
    void restoreReloads();
    void restoreRefused_data();
    void restoreRefused();
    void reset_data();
    void reset();
    void exitAsksAndWritesNothing_data();
    void exitAsksAndWritesNothing();
    void propertiesOpacityLive();
    void propertiesOkResizesAndSaves();
    void propertiesApplyHidesTaskbarButton_data();
    void propertiesApplyHidesTaskbarButton();
    void propertiesLowTransparentRaisedAtLoad();
    void propertiesCancelKeepsTheVolume();
    void propertiesIntervalReachesRunningWorkers();
    void noTrayKeepsTheStripInReach_data();
    void noTrayKeepsTheStripInReach();
    void aboutBoxLeavesTheStripAnswering();

private:
    // Runs the Properties command; whileOpen works the dialog and ends it (left open, it is
    // cancelled so that a failed check cannot hang the run).
    void RunProperties(const std::function<void(CPropertiesDlg&)>& whileOpen);
    // Writes a configuration before the start: the first-start file with these changes in "main".
    void WriteConfig(const QList<QPair<QString, int>>& main);
    // Builds the strip with scripted prompts and the fake desktop, then hooks the tray probe and
    // the worker starter. Initialise runs last, so both hooks are in place before the first worker
    // starts.
    CStavoryDlg& Start();
    void ClickAt(QPoint p);

    // A fresh temporary folder for each test, holding the data and program folders.
    std::unique_ptr<QTemporaryDir> Dir;
    CDataPaths Paths;
    FakeWindowSystem Desktop;
    // The dialog owns the prompts after the move in Start; this pointer is only a handle and is
    // cleared together with the dialog.
    ScriptedPrompts* Prompts = nullptr;
    std::unique_ptr<CStavoryDlg> Dlg;
    // BoxIndex of every worker start, in the order the strip asks for them.
    QList<int> Started;
    // When set, runs after each start is recorded and receives the box.
    std::function<void(CMonitorBox&)> OnStart;
    // Whether the desktop has a tray, as the tray icon's probe finds it.
    bool TrayOnDesktop = true;
};

// Gives every test a new folder, a default desktop, an empty start list and a tray, so no state
// passes from one test to the next.
void tst_StavoryDlg::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Paths = MakeDataPaths(Dir->filePath("Pylarix"), Dir->filePath("program"));
    CreateDataFolders(Paths);
    Desktop = FakeWindowSystem();
    Started.clear();
    OnStart = nullptr;
    TrayOnDesktop = true;
}

// The skip-taskbar hook captures locals of a finished test, so it is cleared first. The dialog is
// destroyed before the folder it writes into.
void tst_StavoryDlg::cleanup() {
    Desktop.OnSkipTaskbar = nullptr;
    Dlg.reset();
    Prompts = nullptr;
    Dir.reset();
}

// Writes the first-start files and sets FirstStart to 0, so that Start loads them as an existing
// configuration. HideTaskBarButton goes to the main ini and every other key to the config file.
void tst_StavoryDlg::WriteConfig(const QList<QPair<QString, int>>& main) {
    CIniFile config(Paths.ConfigPath);
    CIniFile mainIni(Paths.MainIniPath);
    QVERIFY(WriteFirstStart(config, mainIni));
    QVERIFY(config.WriteInt(MainSection, "FirstStart", 0));
    for (const auto& [key, value] : main) {
        if (key == QLatin1String("HideTaskBarButton"))
            QVERIFY(mainIni.WriteInt(MainSection, key, value));
        else
            QVERIFY(config.WriteInt(MainSection, key, value));
    }
}

CStavoryDlg& tst_StavoryDlg::Start() {
    auto prompts = std::make_unique<ScriptedPrompts>();
    Prompts = prompts.get();
    Dlg = std::make_unique<CStavoryDlg>(Paths, std::move(prompts), &Desktop);
    // The prompts get the window after the dialog exists and before Initialise.
    Prompts->Window = Dlg.get();
    Dlg->Tray()->PresenceProbe = [this] { return TrayOnDesktop; };
    // Records the box instead of starting a real worker, unless OnStart starts one itself.
    Dlg->WorkerStarter = [this](CMonitorBox& box) {
        Started << box.BoxIndex;
        if (OnStart)
            OnStart(box);
    };
    Dlg->Initialise();
    return *Dlg;
}

// Clicks at a point in the strip's own coordinates.
void tst_StavoryDlg::ClickAt(QPoint p) {
    QTest::mouseClick(Dlg.get(), Qt::LeftButton, Qt::NoModifier, p);
}

void tst_StavoryDlg::firstStart() {
    CStavoryDlg& dlg = Start();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Pylarix Boxs"));
    QVERIFY(!dlg.windowIcon().isNull());
    QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dlg.isVisible());
    // A first start gives one box laid out side by side, 99 x 82.
    QCOMPARE(dlg.size(), QSize(99, 82));
    // Centred in the 1024 x 768 work area: 512 - 99/2, 384 - 82/2.
    QCOMPARE(dlg.pos(), QPoint(463, 343));
    CIniFile config(Paths.ConfigPath);
    QCOMPARE(config.ReadString(MainSection, "App"), QStringLiteral("Pylarix"));
    QCOMPARE(config.ReadInt(MainSection, "FirstStart"), 0);
    QCOMPARE(config.ReadInt(MainSection, "PosX"), 463);
    QCOMPARE(config.ReadInt(MainSection, "PosY"), 343);
    // HideTaskBarButton is written to the main ini, not to the config file.
    QCOMPARE(CIniFile(Paths.MainIniPath).ReadString(MainSection, "HideTaskBarButton"), QStringLiteral("0"));
    QCOMPARE(dlg.Table().NumBox, 1);
    QCOMPARE(dlg.Table().At(0)->Text, QStringLiteral("LOCAL"));
    QCOMPARE(dlg.Table().At(0)->Status, MonitorStatus::CHECKING);
    QCOMPARE(Started, QList<int>{0});
    QVERIFY(dlg.Tray());
    QCOMPARE(dlg.Tray()->Tip(), QStringLiteral("Pylarix\nKelvade"));
    QCOMPARE(dlg.Tray()->Icon()->toolTip(), QStringLiteral("Pylarix\nKelvade"));
    // The notifies sent later pass this id, 134.
    QCOMPARE(dlg.Tray()->Id(), 134u);
    QVERIFY(!dlg.Tray()->IconHidden());
    QVERIFY(dlg.Tray()->Icon()->isVisible());
    QVERIFY(!dlg.Tray()->Icon()->icon().isNull());
    // Stacking records every level the desktop is told; the first-start mode ends at Normal.
    QCOMPARE(Desktop.Stacking.last(), StackingLevel::Normal);
    QVERIFY(Desktop.SkipTaskbar.isEmpty());
    QCOMPARE(dlg.windowOpacity(), 1.0);
}

void tst_StavoryDlg::loadSizesAndPlaces_data() {
    QTest::addColumn<int>("winPos");
    QTest::addColumn<int>("numBox");
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("placed");

    // These rows give the side-by-side width as 8 plus 91 per box (8, 99, 281) and the stacked
    // height as 8 plus 81 per box (251 for three).
    QTest::newRow("three side by side") << 1 << 3 << QPoint(100, 120) << QSize(281, 82) << QPoint(100, 120);
    QTest::newRow("three stacked") << 0 << 3 << QPoint(100, 120) << QSize(92, 251) << QPoint(100, 120);
    QTest::newRow("no monitor") << 1 << 0 << QPoint(100, 120) << QSize(8, 82) << QPoint(100, 120);
    // Off the work area's right edge: the grip and first box are brought back.
    QTest::newRow("beyond the right edge")
        << 1 << 3 << QPoint(1000, 120) << QSize(281, 82) << QPoint(925, 120);
    // 679 = 768 - 89: a stacked strip keeps its grip and first box (8 + 81) inside the work area.
    // Likewise 925 in the row above is 1024 - 99.
    QTest::newRow("below the bottom, stacked")
        << 0 << 3 << QPoint(100, 760) << QSize(92, 251) << QPoint(100, 679);
    // (6, 4) is within snapping reach of the corner, so the strip lands at (0, 0).
    QTest::newRow("near the top left snaps") << 1 << 1 << QPoint(6, 4) << QSize(99, 82) << QPoint(0, 0);
}

void tst_StavoryDlg::loadSizesAndPlaces() {
    QFETCH(int, winPos);
    QFETCH(int, numBox);
    QFETCH(QPoint, stored);
    QFETCH(QSize, size);
    QFETCH(QPoint, placed);
    WriteConfig({{"WinPos", winPos}, {"NumBox", numBox}, {"PosX", stored.x()}, {"PosY", stored.y()}});
    CStavoryDlg& dlg = Start();
    QCOMPARE(dlg.Table().NumBox, numBox);
    QCOMPARE(dlg.size(), size);
    QCOMPARE(dlg.pos(), placed);
    CIniFile config(Paths.ConfigPath);
    // The corrected position is written back to the file.
    QCOMPARE(config.ReadInt(MainSection, "PosX"), placed.x());
    QCOMPARE(config.ReadInt(MainSection, "PosY"), placed.y());
}

void tst_StavoryDlg::opacity_data() {
    QTest::addColumn<int>("transparent");
    QTest::addColumn<int>("alpha");
    // Settings().Transparent is a uint8_t, so 300 becomes 44. Like 120, it is then raised to the
    // floor of 160.
    QTest::newRow("120 gives 160") << 120 << 160;
    QTest::newRow("300 keeps 44, gives 160") << 300 << 160;
    QTest::newRow("200") << 200 << 200;
    QTest::newRow("255 opaque") << 255 << 255;
}

void tst_StavoryDlg::opacity() {
    QFETCH(int, transparent);
    QFETCH(int, alpha);
    WriteConfig({{"Transparent", transparent}});
    CStavoryDlg& dlg = Start();
    // The tolerance allows for rounding of alpha / 255.
    QVERIFY(qAbs(dlg.windowOpacity() - alpha / 255.0) < 0.002);
    // Raised in memory only: the file keeps what the user wrote.
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "Transparent"), transparent);
}

void tst_StavoryDlg::workersStartInOrderAfterPlacing() {
    // Four boxes side by side are 8 + 4 * 91 = 372 wide. PosX 1000 is pulled back to 925 = 1024 -
    // 99 before the first worker starts.
    WriteConfig({{"NumBox", 4}, {"PosX", 1000}, {"PosY", 50}});
    QList<QPoint> positions;
    QList<bool> visible;
    OnStart = [&](CMonitorBox&) {
        positions << Dlg->pos();
        visible << Dlg->isVisible();
    };
    CStavoryDlg& dlg = Start();
    QCOMPARE(Started, (QList<int>{0, 1, 2, 3}));
    // Every worker starts with the window already sized, placed into the work area and shown.
    for (const QPoint& p : positions)
        QCOMPARE(p, QPoint(925, 50));
    QCOMPARE(visible, (QList<bool>{true, true, true, true}));
    QCOMPARE(dlg.size(), QSize(372, 82));
}

void tst_StavoryDlg::layoutSwitchByTheC() {
    WriteConfig({{"NumBox", 3}, {"PosX", 100}, {"PosY", 120}});
    CStavoryDlg& dlg = Start();
    QCOMPARE(dlg.size(), QSize(281, 82));
    ClickAt(QPoint(3, 15)); // the C of a horizontal grip: y 13 to 18
    // Switching the layout keeps the top-left corner where it was.
    QCOMPARE(dlg.size(), QSize(92, 251));
    QCOMPARE(dlg.pos(), QPoint(100, 120));
    // WinPos 0 is the stacked layout and 1 side by side, in memory and in the file.
    QCOMPARE(dlg.Settings().WinPos, 0);
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "WinPos"), 0);
    ClickAt(QPoint(18, 3)); // x 18 of a vertical grip is no zone
    QCOMPARE(dlg.size(), QSize(92, 251));
    ClickAt(QPoint(15, 3)); // the C of a vertical grip: x 13 to 17
    QCOMPARE(dlg.size(), QSize(281, 82));
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "WinPos"), 1);
    QVERIFY(dlg.isVisible());
}

void tst_StavoryDlg::hideShowsBalloonOnce() {
    CStavoryDlg& dlg = Start();
    // The balloon is due on the first hide only; once shown, it is no longer pending.
    QVERIFY(dlg.IsBalloonPending());
    ClickAt(QPoint(3, 3)); // the cross
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.Tray()->BalloonCount(), 1);
    QCOMPARE(
        dlg.Tray()->LastBalloonText(),
        QStringLiteral("Program still working now in background\nmode. Click on icon to show Pylarix.\n\n"
                       "Click Exit button to exit application."));
    QCOMPARE(dlg.Tray()->LastBalloonTitle(), QStringLiteral("Pylarix Notify"));
    // OnShow brings the strip back without going through the tray.
    dlg.OnShow();
    QVERIFY(dlg.isVisible());
    ClickAt(QPoint(3, 3));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.Tray()->BalloonCount(), 1);
    QVERIFY(!dlg.IsBalloonPending());
}

void tst_StavoryDlg::minimise_data() {
    QTest::addColumn<int>("hideTaskBarButton");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("skipTaskbar");
    QTest::newRow("taskbar button: minimised") << 0 << false << false;
    QTest::newRow("no taskbar button: hidden") << 1 << true << true;
    // Any non-zero value hides on minimise; only 1 removes the button at load.
    QTest::newRow("2: hidden, button kept") << 2 << true << false;
}

void tst_StavoryDlg::minimise() {
    QFETCH(int, hideTaskBarButton);
    QFETCH(bool, hidden);
    QFETCH(bool, skipTaskbar);
    WriteConfig({{"HideTaskBarButton", hideTaskBarButton}});
    CStavoryDlg& dlg = Start();
    // SkipTaskbar records each state sent to the desktop; a true appears only when the stored
    // value is 1.
    QCOMPARE(Desktop.SkipTaskbar.contains(true), skipTaskbar);
    ClickAt(QPoint(3, 9)); // the dash
    if (hidden) {
        QVERIFY(!dlg.isVisible());
    } else {
        QVERIFY(dlg.isMinimized());
    }
    // No row shows a balloon on minimise.
    QCOMPARE(dlg.Tray()->BalloonCount(), 0);
}

void tst_StavoryDlg::keysAndCloseKeepRunning() {
    CStavoryDlg& dlg = Start();
    // Escape, Return and Enter would end an ordinary dialog; the strip stays shown after all
    // three.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QTest::keyClick(&dlg, Qt::Key_Return);
    QTest::keyClick(&dlg, Qt::Key_Enter);
    QVERIFY(dlg.isVisible());
    // close() returns false: the close is refused and nothing is torn down.
    QVERIFY(!dlg.close());
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.Table().NumBox, 1);
    QVERIFY(!dlg.Tray()->IconRemoved());
}

void tst_StavoryDlg::positionSaving_data() {
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("saved");
    QTest::newRow("positive") << QPoint(200, 300) << QPoint(200, 300);
    QTest::newRow("zero") << QPoint(0, 0) << QPoint(0, 0);
    // Negative rows move the window but keep the stored 500, 400: a position is written only when
    // both coordinates are zero or more.
    QTest::newRow("negative x not saved") << QPoint(-200, 300) << QPoint(500, 400);
    QTest::newRow("negative y not saved") << QPoint(200, -50) << QPoint(500, 400);
}

void tst_StavoryDlg::positionSaving() {
    QFETCH(QPoint, to);
    QFETCH(QPoint, saved);
    // A work area reaching into negative coordinates, as a second screen on the left gives.
    Desktop.Area = QRect(-1000, -1000, 3000, 3000);
    WriteConfig({{"PosX", 500}, {"PosY", 400}});
    CStavoryDlg& dlg = Start();
    QCOMPARE(dlg.pos(), QPoint(500, 400));
    // MoveWindowTo moves the strip and decides whether the new position is saved.
    dlg.MoveWindowTo(to);
    QCOMPARE(dlg.pos(), to);
    CIniFile config(Paths.ConfigPath);
    QCOMPARE(config.ReadInt(MainSection, "PosX"), saved.x());
    QCOMPARE(config.ReadInt(MainSection, "PosY"), saved.y());
}

void tst_StavoryDlg::dragSnaps_data() {
    QTest::addColumn<int>("numBox");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("landed");
    // The window starts at (400, 300); the work area is 1024 x 768.
    QTest::newRow("7 short of the right edge snaps flush")
        << 1 << QPoint(1024 - 7 - 99 - 400, 0) << QPoint(1024 - 99, 300);
    // 913 = 1024 - 12 - 99: a gap of 12 is outside the snapping reach, while the gap of 7 above
    // closes.
    QTest::newRow("12 short does not snap") << 1 << QPoint(1024 - 12 - 99 - 400, 0) << QPoint(913, 300);
    // The drag stops at 925 = 1024 - 99, even though the other two boxes then lie past the edge.
    QTest::newRow("past the right edge stops with the first box on screen")
        << 3 << QPoint(900, 0) << QPoint(1024 - 99, 300);
    // 686 = 768 - 82, the full height of a side-by-side strip.
    QTest::newRow("down past the bottom stays on the bottom edge")
        << 3 << QPoint(0, 600) << QPoint(400, 768 - 82);
    // A drag past the top stops at y 0.
    QTest::newRow("up past the top") << 1 << QPoint(0, -350) << QPoint(400, 0);
    QTest::newRow("free move") << 1 << QPoint(-150, 100) << QPoint(250, 400);
}

void tst_StavoryDlg::dragSnaps() {
    QFETCH(int, numBox);
    QFETCH(QPoint, delta);
    QFETCH(QPoint, landed);
    WriteConfig({{"NumBox", numBox}, {"PosX", 400}, {"PosY", 300}});
    CStavoryDlg& dlg = Start();
    QCOMPARE(dlg.pos(), QPoint(400, 300));
    const QPoint grip(3, 40); // the gripper, below the three glyphs
    const QPoint global = dlg.pos() + grip;
    // The press on the gripper starts the drag. The global point is what the later moves are
    // measured from.
    QMouseEvent press(QEvent::MouseButtonPress, grip, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &press);
    // The window follows in several steps, each through the snapping.
    for (int step = 1; step <= 4; ++step) {
        // Each move goes a quarter of delta further. The local point is recomputed from the
        // current position, as a real event would be after the window has moved.
        const QPoint g = global + delta * step / 4;
        QMouseEvent move(QEvent::MouseMove, g - dlg.pos(), g, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &move);
    }
    const QPoint end = global + delta;
    QMouseEvent release(QEvent::MouseButtonRelease, end - dlg.pos(), end, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The release stores the position the window landed on.
    QApplication::sendEvent(&dlg, &release);
    QCOMPARE(dlg.pos(), landed);
    CIniFile config(Paths.ConfigPath);
    QCOMPARE(config.ReadInt(MainSection, "PosX"), landed.x());
    QCOMPARE(config.ReadInt(MainSection, "PosY"), landed.y());
    // After the release the mouse no longer moves the window.
    QMouseEvent after(QEvent::MouseMove, QPoint(3, 40), QPoint(10, 10), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // A buttonless move after the release leaves the window where it is.
    QApplication::sendEvent(&dlg, &after);
    QCOMPARE(dlg.pos(), landed);
}

void tst_StavoryDlg::placeOnWorkAreaChange() {
    WriteConfig({{"PosX", 900}, {"PosY", 300}});
    CStavoryDlg& dlg = Start();
    QCOMPARE(dlg.pos(), QPoint(900, 300));
    // A smaller screen leaves the left edge 50 pixels from the work area's right edge.
    Desktop.Area = QRect(0, 0, 950, 700);
    dlg.PlaceInWorkArea();
    // 851 = 950 - 99: the strip moves left until the grip and first box fit. y 300 still fits in a
    // height of 700.
    QCOMPARE(dlg.pos(), QPoint(950 - 99, 300));
    CIniFile config(Paths.ConfigPath);
    QCOMPARE(config.ReadInt(MainSection, "PosX"), 851);
    QCOMPARE(config.ReadInt(MainSection, "PosY"), 300);
    // The new x goes to both the file and the in-memory settings.
    QCOMPARE(dlg.Settings().PosX, 851);
}

void tst_StavoryDlg::stackingCommands_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<StackingLevel>("level");
    QTest::addColumn<int>("winBeh");
    // In memory and in the file, WinBeh is 0 for always top, 1 for normal and 2 for always bottom.
    QTest::newRow("always top") << int(TrayCommand::AlwaysTop) << StackingLevel::Above << 0;
    QTest::newRow("normal") << int(TrayCommand::Normal) << StackingLevel::Normal << 1;
    QTest::newRow("always bottom") << int(TrayCommand::AlwaysBottom) << StackingLevel::Below << 2;
}

void tst_StavoryDlg::stackingCommands() {
    QFETCH(int, command);
    QFETCH(StackingLevel, level);
    QFETCH(int, winBeh);
    // Starts from a mode other than the one the command sets (2 for the Normal row, 1 otherwise),
    // so a change can be seen.
    WriteConfig({{"WinBeh", winBeh == 1 ? 2 : 1}});
    CStavoryDlg& dlg = Start();
    // Cleared so that the list holds only the levels the command sets.
    Desktop.Stacking.clear();
    dlg.OnCommand(command);
    QVERIFY(!Desktop.Stacking.isEmpty());
    QCOMPARE(Desktop.Stacking.last(), level);
    QCOMPARE(dlg.Settings().WinBeh, winBeh);
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "WinBeh"), winBeh);
    // The layer holds when the strip is shown again.
    dlg.hide();
    Desktop.Stacking.clear();
    dlg.OnShow();
    QVERIFY(Desktop.Stacking.contains(level));
}

void tst_StavoryDlg::stackingAtStart() {
    WriteConfig({{"WinBeh", 2}});
    Start();
    // A stored WinBeh 2 puts the strip on the bottom layer from the start and never on the top
    // layer.
    QVERIFY(Desktop.Stacking.contains(StackingLevel::Below));
    QVERIFY(!Desktop.Stacking.contains(StackingLevel::Above));
    QCOMPARE(Desktop.Stacking.last(), StackingLevel::Below);
}

void tst_StavoryDlg::trayMenuItemsAndMarks() {
    WriteConfig({{"WinBeh", 2}});
    CStavoryDlg& dlg = Start();
    // The caller owns the returned menu; the unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(dlg.BuildTrayMenu(nullptr));
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, (QStringList{"About...", "Help and Support", "-", "Always Top", "Normal", "Always Bottom",
                                 "-", "Show", "-", "Logs", "-", "Backup Config File", "Restore Config File",
                                 "Reset Config File", "-", "Properties...", "-", "Exit"}));
    // QIcon has no equality operator, so icons are compared through their 16 x 16 images.
    const auto imageOf = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const QImage on = imageOf(ArtIcon(ArtPicture::RadioOn));
    const QImage off = imageOf(ArtIcon(ArtPicture::RadioOff));
    QVERIFY(on != off);
    // Only the three stacking items carry radio marks, with the mark on for the current mode.
    // Every other item has an icon that is neither mark.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
        if (a->text() == QLatin1String("Always Bottom"))
            QCOMPARE(imageOf(a->icon()), on);
        else if (a->text() == QLatin1String("Always Top") || a->text() == QLatin1String("Normal"))
            QCOMPARE(imageOf(a->icon()), off);
        else
            QVERIFY(imageOf(a->icon()) != on && imageOf(a->icon()) != off);
    }
    // The marks follow the mode chosen later.
    dlg.OnCommand(TrayCommand::AlwaysTop);
    std::unique_ptr<QMenu> again(dlg.BuildTrayMenu(nullptr));
    // Index 3 is Always Top and index 5 is Always Bottom in the list checked above.
    QCOMPARE(imageOf(again->actions().at(3)->icon()), on);
    QCOMPARE(imageOf(again->actions().at(5)->icon()), off);
}

void tst_StavoryDlg::trayClicksBringTheStripBack() {
    CStavoryDlg& dlg = Start();
    ClickAt(QPoint(3, 3));
    QVERIFY(!dlg.isVisible());
    dlg.OnTrayNotify(134, 0x203); // double click
    QVERIFY(dlg.isVisible());
    ClickAt(QPoint(3, 3));
    QVERIFY(!dlg.isVisible());
    // A Trigger activation of the icon shows the strip in the same way as the notify above.
    emit dlg.Tray()->Icon()->activated(QSystemTrayIcon::Trigger); // one click: down and up
    QVERIFY(dlg.isVisible());
    dlg.showMinimized();
    // With id 134 and value 0x202, a minimised strip is restored.
    dlg.OnTrayNotify(134, 0x202);
    QVERIFY(!dlg.isMinimized());
    dlg.hide();
    dlg.OnTrayNotify(134, 0x204); // right down does nothing
    // Value 0x200 also leaves a hidden strip hidden.
    dlg.OnTrayNotify(134, 0x200);
    QVERIFY(!dlg.isVisible());
    // A second start of the program brings a hidden or minimised strip back.
    dlg.OnShowMain();
    QVERIFY(dlg.isVisible());
    dlg.showMinimized();
    dlg.OnShowMain();
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.isMinimized());
}

void tst_StavoryDlg::trayRightClickRules() {
    CStavoryDlg& dlg = Start();
    // During the exit question no menu opens.
    QWidget* popupDuringQuestion = reinterpret_cast<QWidget*>(1);
    Prompts->Answers = {"no"};
    // WhileAsking runs while the exit question is open. A 0x205 notify at that moment must open no
    // popup.
    Prompts->WhileAsking = [&] {
        dlg.OnTrayNotify(134, 0x205);
        popupDuringQuestion = QApplication::activePopupWidget();
    };
    dlg.OnCommand(TrayCommand::Exit);
    QVERIFY(popupDuringQuestion == nullptr);
    Prompts->WhileAsking = nullptr;
    // Once the "no" answer is given, the strip no longer reports a dialog as open.
    QVERIFY(!dlg.IsDialogOpen());

    // An open dialog is brought up instead of the menu.
    QWidget dialog;
    dialog.setWindowTitle(QStringLiteral("box properties"));
    dialog.show();
    dialog.showMinimized();
    // Registered as the box properties dialog, the minimised widget is restored by the Context
    // activation, and no menu opens.
    dlg.SetOwnedDialog(OwnedDialog::BoxProperties, &dialog);
    emit dlg.Tray()->Icon()->activated(QSystemTrayIcon::Context);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(!dialog.isMinimized());
    dialog.hide();

    // Otherwise the right button's release opens the tray menu.
    emit dlg.Tray()->Icon()->activated(QSystemTrayIcon::Context);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("About..."));
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("Exit"));
    // Closed so that no popup is left over for the next test.
    menu->close();
}

void tst_StavoryDlg::helpAndLogs_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("opened");
    // Paths are relative to Dir: Help.html sits in the program folder and Logs/ in the data
    // folder.
    QTest::newRow("help") << int(TrayCommand::HelpAndSupport) << QStringLiteral("program/Help.html");
    QTest::newRow("logs") << int(TrayCommand::Logs) << QStringLiteral("Pylarix/Logs/");
}

void tst_StavoryDlg::helpAndLogs() {
    QFETCH(int, command);
    QFETCH(QString, opened);
    CStavoryDlg& dlg = Start();
    dlg.OnCommand(command);
    // Opened records every path that was handed out for opening. Neither command logs a prompt.
    QCOMPARE(Prompts->Opened, QStringList{Dir->filePath(opened)});
    QVERIFY(Prompts->Log.isEmpty());
}

void tst_StavoryDlg::backup() {
    CStavoryDlg& dlg = Start();
    CIniFile config(Paths.ConfigPath);
    // A marker removed by hand is put back before the copy, so the backup can be restored.
    QVERIFY(config.WriteString(MainSection, "App", "changed"));
    const QString target = Dir->filePath("saved.ini");
    // Answers are used in order, one for each prompt; this one answers the save dialog.
    Prompts->Answers = {target};
    dlg.OnCommand(TrayCommand::BackupConfig);
    QCOMPARE(Prompts->Log.size(), 1);
    // A save entry holds the file filter in Title and the suffix "ini" in Text.
    QCOMPARE(Prompts->Log[0].Kind, QStringLiteral("save"));
    QCOMPARE(Prompts->Log[0].Title, QStringLiteral("INI File (*.ini)"));
    QCOMPARE(Prompts->Log[0].Text, QStringLiteral("ini"));
    // DialogOpen is true while the prompt is up, and IsDialogOpen is false again once it closes.
    QVERIFY(Prompts->Log[0].DialogOpen);
    QVERIFY(!dlg.IsDialogOpen());
    QCOMPARE(config.ReadString(MainSection, "App"), QStringLiteral("Pylarix"));
    QCOMPARE(ReadAll(target), ReadAll(Paths.ConfigPath));

    // Cancelled: nothing is written.
    const QByteArray before = ReadAll(Paths.ConfigPath);
    // An empty answer cancels the save dialog; only the prompt is logged.
    Prompts->Answers = {QString()};
    dlg.OnCommand(TrayCommand::BackupConfig);
    QCOMPARE(ReadAll(Paths.ConfigPath), before);
    QCOMPARE(Prompts->Log.size(), 2);

    // A copy that fails shows the system's text and leaves the live file alone.
    Prompts->Answers = {Dir->filePath("no/such/folder/saved.ini")};
    dlg.OnCommand(TrayCommand::BackupConfig);
    // Two more entries: the save prompt and the error message, which is entry 3.
    QCOMPARE(Prompts->Log.size(), 4);
    QCOMPARE(Prompts->Log[3].Kind, QStringLiteral("message"));
    QCOMPARE(Prompts->Log[3].Title, QStringLiteral("Pylarix"));
    QVERIFY(!Prompts->Log[3].Text.isEmpty());
    QVERIFY(Prompts->Log[3].DialogOpen);
    QVERIFY(!dlg.IsDialogOpen());
    QCOMPARE(ReadAll(Paths.ConfigPath), before);
}

void tst_StavoryDlg::restoreReloads() {
    // A stored HideTaskBarButton 1 in the main ini shows at the end that a restore leaves that
    // file alone.
    WriteConfig({{"HideTaskBarButton", 1}});
    CStavoryDlg& dlg = Start();
    QCOMPARE(dlg.Table().NumBox, 1);
    const CMonitorBox* oldRecord = dlg.Table().At(0);
    QVERIFY(oldRecord);

    // A backup of another configuration: three monitors at another place.
    const QString source = Dir->filePath("other.ini");
    {
        CIniFile other(source);
        CIniFile otherMain(Dir->filePath("otherMain.ini"));
        QVERIFY(WriteFirstStart(other, otherMain));
        QVERIFY(other.WriteInt(MainSection, "FirstStart", 0));
        QVERIFY(other.WriteInt(MainSection, "NumBox", 3));
        QVERIFY(other.WriteInt(MainSection, "PosX", 150));
        QVERIFY(other.WriteInt(MainSection, "PosY", 160));
        QVERIFY(other.WriteString(BoxSectionName(2), "Text", "third"));
    }
    // Cleared so that only the workers started by the restore are recorded.
    Started.clear();
    Prompts->Answers = {source};
    dlg.OnCommand(TrayCommand::RestoreConfig);
    QCOMPARE(Prompts->Log.size(), 1);
    QCOMPARE(Prompts->Log[0].Kind, QStringLiteral("open"));
    QCOMPARE(Prompts->Log[0].Title, QStringLiteral("INI File (*.ini)"));
    QVERIFY(Prompts->Log[0].DialogOpen);
    QVERIFY(!dlg.IsDialogOpen());
    QCOMPARE(dlg.Table().NumBox, 3);
    QCOMPARE(dlg.Table().At(2)->Text, QStringLiteral("third"));
    QCOMPARE(dlg.Table().At(2)->Status, MonitorStatus::CHECKING);
    // Every record of the restored file gets a worker, in box order.
    QCOMPARE(Started, (QList<int>{0, 1, 2}));
    // 281 = 8 + 3 * 91 side by side, placed at the backup's position.
    QCOMPARE(dlg.size(), QSize(281, 82));
    QCOMPARE(dlg.pos(), QPoint(150, 160));
    // The live config becomes a byte-for-byte copy of the chosen file.
    QCOMPARE(ReadAll(Paths.ConfigPath), ReadAll(source));
    // The second file is not part of a backup.
    QCOMPARE(CIniFile(Paths.MainIniPath).ReadInt(MainSection, "HideTaskBarButton"), 1);
}

void tst_StavoryDlg::restoreRefused_data() {
    QTest::addColumn<QString>("marker"); // "<none>": no App key
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("message");
    // App must be exactly "Pylarix": a different letter case or extra characters are refused with
    // a message. A missing file or a cancelled choice is refused without a message.
    QTest::newRow("marker in other letter case") << "pylarix" << true << true;
    QTest::newRow("no marker") << "<none>" << true << true;
    QTest::newRow("marker with more") << "Pylarix2" << true << true;
    QTest::newRow("no such file") << "Pylarix" << false << false;
    // An empty marker leaves source empty, which is the answer of a cancelled open dialog.
    QTest::newRow("cancelled") << "" << false << false;
}

void tst_StavoryDlg::restoreRefused() {
    QFETCH(QString, marker);
    QFETCH(bool, fileExists);
    QFETCH(bool, message);
    CStavoryDlg& dlg = Start();
    const CMonitorBox* record = dlg.Table().At(0);
    const QByteArray before = ReadAll(Paths.ConfigPath);
    QString source;
    if (!marker.isEmpty()) {
        source = Dir->filePath("candidate.ini");
        if (fileExists) {
            CIniFile candidate(source);
            // NumBox 5 would change the table if the file were taken.
            QVERIFY(candidate.WriteInt(MainSection, "NumBox", 5));
            if (marker != QLatin1String("<none>"))
                QVERIFY(candidate.WriteString(MainSection, "App", marker));
        }
    }
    Started.clear();
    Prompts->Answers = {source};
    dlg.OnCommand(TrayCommand::RestoreConfig);
    // The open prompt is always logged; the refusal message is logged only in the message rows.
    QCOMPARE(Prompts->Log.size(), message ? 2 : 1);
    if (message) {
        QCOMPARE(Prompts->Log[1].Text, QStringLiteral("Restored config file is not valid."));
        QCOMPARE(Prompts->Log[1].Title, QStringLiteral("Pylarix"));
        QVERIFY(Prompts->Log[1].DialogOpen);
    }
    QVERIFY(!dlg.IsDialogOpen());
    // Nothing changed: same records, same file, no worker restarted.
    QCOMPARE(dlg.Table().NumBox, 1);
    // The same pointer shows that the records were not rebuilt.
    QCOMPARE(dlg.Table().At(0), record);
    QCOMPARE(ReadAll(Paths.ConfigPath), before);
    QVERIFY(Started.isEmpty());
}

void tst_StavoryDlg::reset_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("reloaded");
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("no") << "no" << false;
}

void tst_StavoryDlg::reset() {
    QFETCH(QString, answer);
    QFETCH(bool, reloaded);
    // Every value here differs from first start, so each check below tells whether the reset
    // reloaded.
    WriteConfig({{"NumBox", 5}, {"PosX", 20}, {"PosY", 30}, {"HideTaskBarButton", 1}, {"WinBeh", 2}});
    CStavoryDlg& dlg = Start();
    QCOMPARE(dlg.Table().NumBox, 5);
    Started.clear();
    Prompts->Answers = {answer};
    dlg.OnCommand(TrayCommand::ResetConfig);
    QCOMPARE(Prompts->Log.size(), 1);
    QCOMPARE(Prompts->Log[0].Kind, QStringLiteral("question"));
    QCOMPARE(Prompts->Log[0].Text, QStringLiteral("Do you want to reset config file?"));
    QVERIFY(Prompts->Log[0].DialogOpen);
    QVERIFY(!dlg.IsDialogOpen());
    if (reloaded) {
        QCOMPARE(dlg.Table().NumBox, 1);
        QCOMPARE(dlg.Table().At(0)->Text, QStringLiteral("LOCAL"));
        QCOMPARE(dlg.Table().At(0)->IPAdress, QStringLiteral("127.0.0.1"));
        QCOMPARE(Started, QList<int>{0});
        QCOMPARE(dlg.size(), QSize(99, 82));
        // After a reset the strip has the first-start size and the centred position seen in
        // firstStart.
        QCOMPARE(dlg.pos(), QPoint(463, 343));
        QCOMPARE(CIniFile(Paths.MainIniPath).ReadInt(MainSection, "HideTaskBarButton"), 0);
        // The first-start WinBeh 1 is in force at once: the strip leaves the bottom layer.
        QCOMPARE(Desktop.Stacking.last(), StackingLevel::Normal);
    } else {
        // The answer "no" leaves the bottom layer of WinBeh 2 in force.
        QCOMPARE(Desktop.Stacking.last(), StackingLevel::Below);
        QCOMPARE(dlg.Table().NumBox, 5);
        QVERIFY(Started.isEmpty());
        QCOMPARE(dlg.pos(), QPoint(20, 30));
    }
}

void tst_StavoryDlg::exitAsksAndWritesNothing_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("no keeps running") << "no";
    QTest::newRow("yes ends") << "yes";
}

void tst_StavoryDlg::exitAsksAndWritesNothing() {
    QFETCH(QString, answer);
    // Two boxes give the "yes" answer records to tear down.
    WriteConfig({{"NumBox", 2}});
    CStavoryDlg& dlg = Start();
    // Snapshots of both files; neither answer may change them.
    const QByteArray config = ReadAll(Paths.ConfigPath);
    const QByteArray mainIni = ReadAll(Paths.MainIniPath);
    Prompts->Answers = {answer};
    dlg.OnCommand(TrayCommand::Exit);
    QCOMPARE(Prompts->Log.size(), 1);
    QCOMPARE(Prompts->Log[0].Kind, QStringLiteral("question"));
    QCOMPARE(Prompts->Log[0].Title, QStringLiteral("Pylarix"));
    QCOMPARE(Prompts->Log[0].Text, QStringLiteral("Are you sure want to exit Pylarix?"));
    QVERIFY(Prompts->Log[0].DialogOpen);
    QVERIFY(!Prompts->Log[0].Owned);
    QVERIFY(!dlg.IsDialogOpen());
    if (answer == QLatin1String("yes")) {
        QCOMPARE(dlg.Table().NumBox, 0);
        QVERIFY(dlg.Tray()->IconRemoved());
        QVERIFY(!dlg.Tray()->Icon()->isVisible());
        QVERIFY(!dlg.isVisible());
        // Nothing after the teardown reaches a record or the files.
        dlg.OnTrayNotify(134, 0x203);
        dlg.OnCommand(TrayCommand::AlwaysTop);
    } else {
        QCOMPARE(dlg.Table().NumBox, 2);
        QVERIFY(!dlg.Tray()->IconRemoved());
        QVERIFY(dlg.isVisible());
    }
    // The dialog is destroyed before the files are compared, so anything written during
    // destruction would show.
    Dlg.reset();
    QCOMPARE(ReadAll(Paths.ConfigPath), config);
    QCOMPARE(ReadAll(Paths.MainIniPath), mainIni);
}

// OnCommand runs the Properties dialog in its own event loop. The zero timer queued beforehand
// fires inside that loop, which is why ran is already true when OnCommand returns.
void tst_StavoryDlg::RunProperties(const std::function<void(CPropertiesDlg&)>& whileOpen) {
    bool ran = false;
    QTimer::singleShot(0, Dlg.get(), [&] {
        CPropertiesDlg* dialog = Dlg->PropertiesDialog();
        QVERIFY(dialog && dialog->isVisible());
        ran = true;
        whileOpen(*dialog);
        // Rejects a dialog that whileOpen left open, so that OnCommand can return.
        if (dialog->isVisible())
            dialog->reject();
    });
    Dlg->OnCommand(TrayCommand::Properties);
    QVERIFY(ran);
}

void tst_StavoryDlg::propertiesOpacityLive() {
    WriteConfig({{"Transparent", 220}});
    CStavoryDlg& dlg = Start();
    // Window opacity as an alpha value from 0 to 255.
    auto opacity = [&] { return qRound(dlg.windowOpacity() * 255); };
    RunProperties([&](CPropertiesDlg& d) {
        // Modal to the strip only, so that the tray icon keeps answering.
        QCOMPARE(d.windowModality(), Qt::WindowModal);
        QCOMPARE(d.parentWidget(), &dlg);
        QCOMPARE(d.OpacitySlider()->value(), 220);
        // The command again while the dialog runs only brings it forward.
        dlg.OnCommand(TrayCommand::Properties);
        QVERIFY(d.isVisible());
        // The slider's minimum is 160 and takes effect on the strip at once.
        d.OpacitySlider()->setValue(d.OpacitySlider()->minimum());
        QCOMPARE(opacity(), 160);
        d.CancelButton()->click();
    });
    // Cancel brings 220 back in the window, the settings and the file.
    QCOMPARE(opacity(), 220);
    QCOMPARE(dlg.Settings().Transparent, std::uint8_t{220});
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "Transparent"), 220);

    RunProperties([&](CPropertiesDlg& d) {
        d.OpacitySlider()->setValue(160);
        // Apply writes the value and keeps the dialog open.
        d.ApplyButton()->click();
        QVERIFY(d.isVisible());
        QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "Transparent"), 160);
        d.CancelButton()->click();
    });
    // Applied before the Cancel: the stored value is now the slider's.
    QCOMPARE(dlg.Settings().Transparent, std::uint8_t{160});
    QCOMPARE(opacity(), 160);
}

void tst_StavoryDlg::propertiesOkResizesAndSaves() {
    WriteConfig({{"NumBox", 3}, {"VerifyTime", 3}, {"TimeOut", 3200}});
    CStavoryDlg& dlg = Start();
    const QSize before = dlg.size();
    RunProperties([&](CPropertiesDlg& d) {
        d.Spin(PropertiesSpin::XBox)->stepBy(1);
        d.Spin(PropertiesSpin::VerifyTime)->stepBy(1);
        d.Spin(PropertiesSpin::TimeOut)->stepBy(1);
        d.ShowReplyTimeBox()->click();
        d.OkButton()->click();
    });
    QVERIFY(!dlg.PropertiesDialog()->isVisible());
    // The width grows by 3, one pixel for each of the three boxes.
    QCOMPARE(dlg.size(), QSize(before.width() + 3, before.height()));
    QCOMPARE(dlg.Settings().XBox, 91);
    // VerifyTime and TimeOut are shared atomics. One step takes TimeOut from 3200 to 3700.
    QCOMPARE(VerifyTime.load(), 4u);
    QCOMPARE(TimeOut.load(), 3700u);
    CIniFile config(Paths.ConfigPath);
    QCOMPARE(config.ReadInt(MainSection, "XBox"), 91);
    QCOMPARE(config.ReadInt(MainSection, "VerifyTime"), 4);
    QCOMPARE(config.ReadInt(MainSection, "TimeOut"), 3700);
    // ShowUpDownTime is stored as the inverse of ShowReplyTime.
    QCOMPARE(config.ReadInt(MainSection, "ShowUpDownTime"), dlg.Settings().ShowReplyTime ? 0 : 1);
    // The shared atomics outlive the dialog, so they are set back to 3 and 3000 for later tests.
    VerifyTime.store(3);
    TimeOut.store(3000);
}

void tst_StavoryDlg::propertiesApplyHidesTaskbarButton_data() {
    QTest::addColumn<int>("stored");
    QTest::newRow("shown, then hidden") << 0;
    QTest::newRow("hidden, then shown") << 1;
}

void tst_StavoryDlg::propertiesApplyHidesTaskbarButton() {
    QFETCH(int, stored);
    WriteConfig({{"HideTaskBarButton", stored}});
    CStavoryDlg& dlg = Start();
    // Cleared so that only the changes made by Apply are counted.
    Desktop.SkipTaskbar.clear();
    // The order of the apply: the settings are copied, then the taskbar state changes, then the
    // files are written.
    QList<int> xBoxSeen;
    QList<int> mainIniSeen;
    // Runs when the taskbar state changes and records the settings and the main ini as they are at
    // that moment.
    Desktop.OnSkipTaskbar = [&](bool) {
        xBoxSeen << dlg.Settings().XBox;
        mainIniSeen << CIniFile(Paths.MainIniPath).ReadInt(MainSection, "HideTaskBarButton");
    };
    RunProperties([&](CPropertiesDlg& d) {
        d.HideTaskBarButtonBox()->click();
        d.Spin(PropertiesSpin::XBox)->stepBy(1);
        d.ApplyButton()->click();
        // XBox is already 91 while the main ini still holds the old value, which shows the
        // settings are copied first and the file written last.
        QCOMPARE(xBoxSeen.value(0), 91);
        QCOMPARE(mainIniSeen.value(0), stored);
        QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "XBox"), 91);
        // At once, while the dialog stays open.
        QCOMPARE(Desktop.SkipTaskbar.value(0, stored != 0), stored == 0);
        QCOMPARE(CIniFile(Paths.MainIniPath).ReadInt(MainSection, "HideTaskBarButton"), stored ? 0 : 1);
        QVERIFY(dlg.isVisible());
        QVERIFY(d.isVisible());
        const int changes = Desktop.SkipTaskbar.count(stored == 0);
        // Applied again unchanged: the taskbar state is left alone.
        d.ApplyButton()->click();
        // The count is unchanged after the second Apply.
        QCOMPARE(Desktop.SkipTaskbar.count(stored == 0), changes);
        d.CancelButton()->click();
    });
    QCOMPARE(dlg.Settings().HideTaskBarButton, stored ? 0 : 1);
    QCOMPARE(Desktop.SkipTaskbar.last(), stored == 0);
    Desktop.OnSkipTaskbar = nullptr;
}

void tst_StavoryDlg::propertiesLowTransparentRaisedAtLoad() {
    WriteConfig({{"Transparent", 100}});
    CStavoryDlg& dlg = Start();
    // The stored 100 is raised to 160 at load. The slider shows 160, and OK writes it to the file.
    QCOMPARE(dlg.Settings().Transparent, std::uint8_t{160});
    RunProperties([&](CPropertiesDlg& d) {
        QCOMPARE(d.OpacitySlider()->value(), 160);
        d.CancelButton()->click();
    });
    QCOMPARE(qRound(dlg.windowOpacity() * 255), 160);
    RunProperties([&](CPropertiesDlg& d) { d.OkButton()->click(); });
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "Transparent"), 160);
}

void tst_StavoryDlg::propertiesCancelKeepsTheVolume() {
    // Records the process volume the program sets.
    RecordingAudioOutput audio;
    WriteConfig({{"Volume", 40000}});
    CStavoryDlg& dlg = Start();
    RunProperties([&](CPropertiesDlg& d) {
        d.VolumeSlider()->setValue(1000);
        // The slider sets the volume while it moves.
        QCOMPARE(audio.EffectiveProcessVolume(), 1000u);
        d.CancelButton()->click();
    });
    // The sound stays as the slider left it; the setting keeps its stored value.
    QCOMPARE(audio.EffectiveProcessVolume(), 1000u);
    QCOMPARE(dlg.Settings().Volume, 40000u);
    QCOMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "Volume"), 40000);
}

void tst_StavoryDlg::propertiesIntervalReachesRunningWorkers() {
    WriteConfig({{"NumBox", 1}, {"VerifyTime", 2}});
    // Probes that always answer Up and count their calls.
    auto probes = std::make_shared<CFakeProbes>(MonitorStatus::Up, 1);
    // A real worker is started here, so that the interval change reaches a running thread.
    OnStart = [probes](CMonitorBox& box) { box.StartWorker(probes); };
    CStavoryDlg& dlg = Start();
    // Waits for the first check, up to 5 s.
    QTRY_COMPARE_WITH_TIMEOUT(probes->CallCount(), std::size_t(1), 5000);
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    const CNetThread* worker = dlg.Table().At(0)->Worker.get();
    // Applied while the worker sleeps its first 2 s: checks follow at 2, 3 and 4 s, not 2, 4, 6.
    RunProperties([&](CPropertiesDlg& d) {
        d.Spin(PropertiesSpin::VerifyTime)->stepBy(-1);
        d.OkButton()->click();
    });
    QCOMPARE(VerifyTime.load(), 1u);
    QTRY_VERIFY_WITH_TIMEOUT(probes->CallCount() >= 4, 8000);
    // After the change the fourth check comes about 4 s after the first; at the old 2 s interval
    // it would come at 6 s. The lower bound shows the interval did not fall to nothing.
    QVERIFY2(sinceFirst.elapsed() < 5500,
             qPrintable(QString("fourth check after %1 ms").arg(sinceFirst.elapsed())));
    QVERIFY2(sinceFirst.elapsed() > 2500,
             qPrintable(QString("fourth check after %1 ms").arg(sinceFirst.elapsed())));
    // The same worker, not a restarted one.
    QCOMPARE(dlg.Table().At(0)->Worker.get(), worker);
    VerifyTime.store(3);
    TimeOut.store(3000);
}

namespace {

// The context menu the strip opens for a right click at a window point, if any.
QMenu* ContextMenuAt(CStavoryDlg& dlg, QPoint p) {
    // A mouse-reason context event at the point; the menu is taken from the active popup.
    QContextMenuEvent event(QContextMenuEvent::Mouse, p, dlg.mapToGlobal(p));
    QApplication::sendEvent(&dlg, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

void tst_StavoryDlg::noTrayKeepsTheStripInReach_data() {
    QTest::addColumn<int>("hideTaskBarButton");
    QTest::newRow("taskbar button") << 0;
    QTest::newRow("taskbar button set off") << 1;
}

void tst_StavoryDlg::noTrayKeepsTheStripInReach() {
    QFETCH(int, hideTaskBarButton);
    WriteConfig({{"HideTaskBarButton", hideTaskBarButton}});
    TrayOnDesktop = false;
    CStavoryDlg& dlg = Start();
    // The probe reports no tray.
    QVERIFY(!dlg.IsTrayPresent());
    // The taskbar button is the way back while there is no tray icon.
    QVERIFY(!Desktop.SkipTaskbar.contains(true));

    // The cross and the dash minimise; no balloon is promised from an icon nobody sees.
    for (QPoint zone : {QPoint(3, 3), QPoint(3, 9)}) {
        ClickAt(zone);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.isMinimized());
        dlg.OnShow();
        QVERIFY(!dlg.isMinimized());
    }
    QCOMPARE(dlg.Tray()->BalloonCount(), 0);
    // The balloon is still pending, because none has been shown yet.
    QVERIFY(dlg.IsBalloonPending());

    // The grip's menu holds the tray menu, whose commands work from there; a box's menu does not.
    QMenu* boxMenu = ContextMenuAt(dlg, QPoint(50, 40));
    QVERIFY(boxMenu);
    // A box's menu ends in an action without a submenu.
    QVERIFY(!boxMenu->actions().constLast()->menu());
    boxMenu->close();
    QMenu* menu = ContextMenuAt(dlg, QPoint(3, 40));
    QVERIFY(menu);
    QMenu* trayMenu = menu->actions().constLast()->menu();
    QVERIFY(trayMenu);
    QCOMPARE(trayMenu->title(), QStringLiteral("Pylarix"));
    QStringList texts, expected;
    for (QAction* action : trayMenu->actions())
        texts << (action->isSeparator() ? QString() : action->text());
    // Separators have a null Text in TrayMenuLayout, which matches the empty strings collected for
    // separators.
    for (const TrayMenuEntry& entry : TrayMenuLayout())
        expected << (entry.Text ? QString::fromLatin1(entry.Text) : QString());
    QCOMPARE(texts, expected);
    for (QAction* action : trayMenu->actions())
        if (action->text() == QLatin1String("Always Bottom"))
            action->trigger();
    menu->close();
    QTRY_COMPARE(CIniFile(Paths.ConfigPath).ReadInt(MainSection, "WinBeh"), 2);

    // A tray appears: found by the watch, the icon stands in and the usual rules apply.
    const int skipsBefore = int(Desktop.SkipTaskbar.count(true));
    TrayOnDesktop = true;
    // The tray's watch finds the new tray within 3 s.
    QTRY_VERIFY_WITH_TIMEOUT(dlg.IsTrayPresent(), 3000);
    // Once a tray exists, a stored value of 1 now removes the taskbar button.
    QCOMPARE(int(Desktop.SkipTaskbar.count(true)) > skipsBefore, hideTaskBarButton == 1);
    QMenu* gripMenu = ContextMenuAt(dlg, QPoint(3, 40));
    QVERIFY(gripMenu);
    // The grip's menu no longer holds the tray submenu.
    QVERIFY(!gripMenu->actions().constLast()->menu());
    gripMenu->close();
    ClickAt(QPoint(3, 3));
    QVERIFY(!dlg.isVisible());
    // The cross now hides the strip and shows the balloon once.
    QCOMPARE(dlg.Tray()->BalloonCount(), 1);
}

void tst_StavoryDlg::aboutBoxLeavesTheStripAnswering() {
    // The about box is modal to no window: while it is open the strip takes its clicks (here the
    // cross, delivered through the window system as a real click is) and the tray's right click
    // brings the box to the front.
    CStavoryDlg& dlg = Start();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    Qt::WindowModality modality = Qt::NonModal;
    bool stripHid = false, broughtBack = false, menuOpened = true, seen = false;
    // Queued before the About command, so it runs inside the about box's event loop; with no modal
    // widget it returns and seen stays false.
    QTimer::singleShot(0, &dlg, [&] {
        QWidget* about = QApplication::activeModalWidget();
        if (!about)
            return;
        seen = true;
        modality = about->windowModality();
        // Clicking on the window handle sends the click through the window system.
        QTest::mouseClick(dlg.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        stripHid = !dlg.isVisible();
        about->showMinimized();
        dlg.OnTrayNotify(TrayIconId, TrayMouse::RButtonUp);
        broughtBack = !about->isMinimized();
        menuOpened = QApplication::activePopupWidget() != nullptr;
        // Closing the box lets OnCommand return.
        about->close();
    });
    dlg.OnCommand(TrayCommand::About);
    QVERIFY(seen);
    QVERIFY2(stripHid, "the strip's cross did not answer while the about box was open");
    QVERIFY(broughtBack);
    QVERIFY(!menuOpened);
    QCOMPARE(modality, Qt::WindowModal);
}

QTEST_MAIN(tst_StavoryDlg)
#include "tst_StavoryDlg.moc"
