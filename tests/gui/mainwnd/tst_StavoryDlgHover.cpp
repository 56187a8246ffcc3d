// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeWindowSystem.h"
#include "support/ScriptedPrompts.h"

#include "config/ConfigFile.h"
#include "config/IniFile.h"
#include "mainwnd/HoverCardWidget.h"
#include "mainwnd/StavoryDlg.h"
#include "mainwnd/SystemTray.h"
#include "monitor/SharedTiming.h"
#include "platform/NetProbes.h"
#include "platform/Platform.h"
#include "platform/linux/ThreadWakeEventfd.h"
#include "strip/TrayBadge.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <atomic>
#include <utility>

namespace {

// TCP probes whose answer the test sets per port (ports 1 to 3), answering at once.
class CSwitchProbes : public INetProbes {
public:
    std::array<std::atomic<int>, 4> Result{};
    // Checks made so far; the history holds only the last 120 of a monitor, so it cannot count them.
    std::atomic<int> Checks{0};

    CSwitchProbes() {
        for (auto& r : Result)
            r.store(static_cast<int>(MonitorStatus::Open));
    }
    MonitorStatus PingV4(const std::string&, ProbeState&) override { return MonitorStatus::NETERROR; }
    MonitorStatus PingV6(const std::string&, ProbeState&) override { return MonitorStatus::NETERROR; }
    MonitorStatus ConnectV4(const std::string&, std::int32_t port, ProbeState& p) override {
        Checks.fetch_add(1);
        p.ReplyTime = port;
        return static_cast<MonitorStatus>(Result[static_cast<std::size_t>(port & 3)].load());
    }
    MonitorStatus ConnectV6(const std::string& host, std::int32_t port, ProbeState& p) override {
        return ConnectV4(host, port, p);
    }
};

enum class CloseBy { Grip, Leave, ContextMenu, Press, ModalDialog, HideStrip };

} // namespace

Q_DECLARE_METATYPE(CloseBy)

class tst_StavoryDlgHover : public QObject {
    Q_OBJECT
private slots:
    // Reports reach the main thread as in the program, so the race detector sees the hand-over.
    void initTestCase();
    void init();
    void cleanup();

    void restShowsTheCardBesideTheBox();
    void cardFollowsFromBoxToBox();
    void cardCloses_data();
    void cardCloses();
    void badgeFollowsTheOverallState();
    void resetStartsAfresh();

private:
    CStavoryDlg& Start(bool withWorkers);
    // A point inside box k of the horizontal strip of 90 x 80 boxes.
    static QPoint BoxPoint(int k) { return QPoint((k - 1) * 91 + 8 + 45, 40); }
    // Moves the mouse onto p and waits for the card; false when it did not show.
    bool Rest(QPoint p);

    std::unique_ptr<QTemporaryDir> Dir;
    CDataPaths Paths;
    FakeWindowSystem Desktop;
    std::unique_ptr<CStavoryDlg> Dlg;
    ScriptedPrompts* Prompts = nullptr;
    std::shared_ptr<CSwitchProbes> Probes;
};

void tst_StavoryDlgHover::initTestCase() {
    CPlatformBackend backend;
    backend.Wakes = &EventfdThreadWakes();
    InstallPlatform(backend);
}

void tst_StavoryDlgHover::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Paths = MakeDataPaths(Dir->filePath("Pylarix"), Dir->filePath("program"));
    CreateDataFolders(Paths);
    Probes = std::make_shared<CSwitchProbes>();
    // Three TCP monitors on ports 1, 2 and 3 at (100, 100).
    CIniFile config(Paths.ConfigPath);
    CIniFile mainIni(Paths.MainIniPath);
    QVERIFY(WriteFirstStart(config, mainIni));
    QVERIFY(config.WriteInt(MainSection, "FirstStart", 0));
    QVERIFY(config.WriteInt(MainSection, "NumBox", 3));
    QVERIFY(config.WriteInt(MainSection, "PosX", 100));
    QVERIFY(config.WriteInt(MainSection, "PosY", 100));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(config.WriteString(BoxSectionName(i), "Text", QString("box %1").arg(i + 1)));
        QVERIFY(config.WriteString(BoxSectionName(i), "IPAdress", "127.0.0.1"));
        QVERIFY(config.WriteInt(BoxSectionName(i), "VerifyMetod", MethodTcp));
        QVERIFY(config.WriteInt(BoxSectionName(i), "Port", i + 1));
    }
}

void tst_StavoryDlgHover::cleanup() {
    Dlg.reset();
    VerifyTime.store(3);
    Dir.reset();
}

CStavoryDlg& tst_StavoryDlgHover::Start(bool withWorkers) {
    auto prompts = std::make_unique<ScriptedPrompts>();
    Prompts = prompts.get();
    Dlg = std::make_unique<CStavoryDlg>(Paths, std::move(prompts), &Desktop);
    Prompts->Window = Dlg.get();
    Dlg->Tray()->PresenceProbe = [] { return true; };
    Dlg->WorkerStarter = [this, withWorkers](CMonitorBox& box) {
        if (withWorkers)
            box.StartWorker(Probes);
    };
    Dlg->Initialise();
    // After the load, which sets the interval: workers check again at once, so that reports keep
    // coming (a worker that went to sleep before still sleeps its 3 s first).
    VerifyTime.store(withWorkers ? 0 : 3);
    // The toolkit drops a move to where the mouse already is: each test starts on the grip.
    QTest::mouseMove(Dlg.get(), QPoint(3, 3));
    return *Dlg;
}

bool tst_StavoryDlgHover::Rest(QPoint p) {
    QTest::mouseMove(Dlg.get(), p);
    return QTest::qWaitFor([&] { return Dlg->HoverCard() && Dlg->HoverCard()->isVisible(); }, 3000);
}

void tst_StavoryDlgHover::restShowsTheCardBesideTheBox() {
    CStavoryDlg& dlg = Start(false);
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.pos(), QPoint(100, 100));
    QTest::mouseMove(&dlg, BoxPoint(2));
    // Not at once: the mouse has to rest first.
    QVERIFY(!dlg.HoverCard() || !dlg.HoverCard()->isVisible());
    QCOMPARE(dlg.HoverCardBox(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(dlg.HoverCard() && dlg.HoverCard()->isVisible(), 3000);
    QCOMPARE(dlg.HoverCardBox(), 2);
    CHoverCardWidget* card = dlg.HoverCard();
    QCOMPARE(card->Content().Title, QStringLiteral("box 2"));
    QCOMPARE(card->Content().Address, QStringLiteral("127.0.0.1, TCP 2"));
    QCOMPARE(card->Content().StatusLine.left(12), QStringLiteral("CHECKING for"));
    // Below the strip (100..181), under box 2 (x 199).
    QCOMPARE(card->pos(), QPoint(199, 184));
    // Every monitor is still checking: no badge yet.
    QCOMPARE(dlg.Tray()->Badge(), TrayBadge::None);
    QCOMPARE(dlg.Tray()->BadgeChanges(), 0);
    QVERIFY(!card->isActiveWindow());
    QVERIFY(QApplication::activeWindow() != card);
}

void tst_StavoryDlgHover::cardFollowsFromBoxToBox() {
    CStavoryDlg& dlg = Start(false);
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(Rest(BoxPoint(1)));
    QCOMPARE(dlg.HoverCardBox(), 1);
    QCOMPARE(dlg.HoverCard()->pos(), QPoint(108, 184));
    // An open card moves on without waiting again.
    QTest::mouseMove(&dlg, BoxPoint(3));
    QCOMPARE(dlg.HoverCardBox(), 3);
    QVERIFY(dlg.HoverCard()->isVisible());
    QCOMPARE(dlg.HoverCard()->Content().Title, QStringLiteral("box 3"));
    QCOMPARE(dlg.HoverCard()->pos(), QPoint(290, 184));
    // Moving within the same box keeps it.
    QTest::mouseMove(&dlg, BoxPoint(3) + QPoint(10, 10));
    QCOMPARE(dlg.HoverCardBox(), 3);
}

void tst_StavoryDlgHover::cardCloses_data() {
    QTest::addColumn<CloseBy>("by");
    QTest::addColumn<bool>("cardOpen"); // false: the mouse is still resting, the card not yet shown
    const std::pair<const char*, CloseBy> ways[] = {
        {"mouse on the grip", CloseBy::Grip},
        {"mouse leaves the strip", CloseBy::Leave},
        {"context menu", CloseBy::ContextMenu},
        {"a click", CloseBy::Press},
        {"a modal dialog over the strip", CloseBy::ModalDialog},
        {"strip hidden", CloseBy::HideStrip},
    };
    for (const auto& [name, by] : ways) {
        QTest::newRow(qPrintable(QString("%1, card open").arg(name))) << by << true;
        QTest::newRow(qPrintable(QString("%1, rest under way").arg(name))) << by << false;
    }
}

void tst_StavoryDlgHover::cardCloses() {
    QFETCH(CloseBy, by);
    QFETCH(bool, cardOpen);
    CStavoryDlg& dlg = Start(false);
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (cardOpen) {
        QVERIFY(Rest(BoxPoint(2)));
    } else {
        // A rest that no slow machine ends during the test: only the close can stop it.
        dlg.HoverRestMilliseconds = 3600 * 1000;
        QTest::mouseMove(&dlg, BoxPoint(2));
        QVERIFY(dlg.IsHoverRestPending());
    }
    std::unique_ptr<QDialog> dialog;
    switch (by) {
    case CloseBy::Grip:
        QTest::mouseMove(&dlg, QPoint(3, 40));
        break;
    case CloseBy::Leave: {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&dlg, &leave);
        break;
    }
    case CloseBy::ContextMenu: {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, BoxPoint(2), dlg.mapToGlobal(BoxPoint(2)));
        QApplication::sendEvent(&dlg, &menu);
        break;
    }
    case CloseBy::Press:
        QTest::mousePress(&dlg, Qt::RightButton, Qt::NoModifier, BoxPoint(2));
        QTest::mouseRelease(&dlg, Qt::RightButton, Qt::NoModifier, BoxPoint(2));
        break;
    case CloseBy::ModalDialog:
        dialog = std::make_unique<QDialog>(&dlg);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->show();
        break;
    case CloseBy::HideStrip:
        dlg.hide();
        break;
    }
    const auto cardShown = [&] { return dlg.HoverCard() && dlg.HoverCard()->isVisible(); };
    QTRY_VERIFY_WITH_TIMEOUT(!cardShown(), 5000);
    QCOMPARE(dlg.HoverCardBox(), 0);
    // No rest is left under way that could bring the card back.
    QVERIFY(!dlg.IsHoverRestPending());
    if (dialog) {
        // While the dialog blocks the strip, a move onto a box that still reaches it starts no rest.
        QMouseEvent move(QEvent::MouseMove, BoxPoint(1), dlg.mapToGlobal(BoxPoint(1)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &move);
        QVERIFY(!dlg.IsHoverRestPending());
        QVERIFY(!cardShown());
        dialog->close();
    }
}

void tst_StavoryDlgHover::badgeFollowsTheOverallState() {
    CStavoryDlg& dlg = Start(true);
    CSystemTray* tray = dlg.Tray();
    const auto reports = [&] {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += dlg.Table().At(i)->History.Count();
        return n;
    };
    const auto iconCentre = [&] {
        const QImage image = tray->Icon()->icon().pixmap(32, 32).toImage();
        return image.pixelColor(BadgeRect(32).center() + QPoint(1, 1));
    };
    // Every port open: green, once, however many reports follow.
    QTRY_VERIFY_WITH_TIMEOUT(reports() >= 60, 10000);
    QCOMPARE(tray->Badge(), TrayBadge::Green);
    QCOMPARE(tray->BadgeChanges(), 1);
    QCOMPARE(iconCentre(), BadgeColour(TrayBadge::Green));

    // One port closes: red, once.
    Probes->Result[2].store(static_cast<int>(MonitorStatus::Close));
    QTRY_COMPARE_WITH_TIMEOUT(tray->Badge(), TrayBadge::Red, 5000);
    // Many more reports, each handled before its worker checks again.
    const int closed = Probes->Checks.load();
    QTRY_VERIFY_WITH_TIMEOUT(Probes->Checks.load() >= closed + 60, 10000);
    QCOMPARE(tray->BadgeChanges(), 2);
    QCOMPARE(iconCentre(), BadgeColour(TrayBadge::Red));

    // While the card shows box 2 it follows the reports too.
    QVERIFY(Rest(BoxPoint(2)));
    QTRY_COMPARE_WITH_TIMEOUT(dlg.HoverCard()->Content().StatusLine.left(10), QStringLiteral("Close for "),
                              3000);
    const auto bars = dlg.HoverCard()->Content().Bars.size();
    QTRY_VERIFY_WITH_TIMEOUT(
        dlg.HoverCard()->Content().Bars.size() > bars || dlg.HoverCard()->Content().Bars.size() == 120, 5000);

    // Open again: green; the tip never changed.
    Probes->Result[2].store(static_cast<int>(MonitorStatus::Open));
    QTRY_COMPARE_WITH_TIMEOUT(tray->Badge(), TrayBadge::Green, 5000);
    QCOMPARE(tray->BadgeChanges(), 3);
    QCOMPARE(tray->Icon()->toolTip(), QStringLiteral("Pylarix\nKelvade"));
}

void tst_StavoryDlgHover::resetStartsAfresh() {
    CStavoryDlg& dlg = Start(true);
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTRY_VERIFY_WITH_TIMEOUT(dlg.Table().At(1)->History.Count() >= 5, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(dlg.Tray()->Badge(), TrayBadge::Green, 5000);
    QVERIFY(Rest(BoxPoint(2)));

    // The reset's first-start monitor gets no worker here: it stays as the load leaves it.
    dlg.WorkerStarter = [](CMonitorBox&) {};
    Prompts->Answers = {"yes"};
    dlg.OnCommand(TrayCommand::ResetConfig);
    QCOMPARE(dlg.Table().NumBox, 1);
    const CMonitorHistory& history = dlg.Table().At(0)->History;
    QCOMPARE(history.Count(), 0);
    QCOMPARE(history.Changes(), 0);
    QCOMPARE(history.CurrentStatus(), MonitorStatus::CHECKING);
    // Box 2 is gone, and with it its card; the one monitor left is checking.
    QVERIFY(!dlg.HoverCard()->isVisible());
    QCOMPARE(dlg.HoverCardBox(), 0);
    QCOMPARE(dlg.Tray()->Badge(), TrayBadge::None);
}

QTEST_MAIN(tst_StavoryDlgHover)
#include "tst_StavoryDlgHover.moc"
