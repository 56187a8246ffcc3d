// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeProbes.h"

#include "monitor/MonitorTable.h"
#include "monitor/QtReportSink.h"
#include "monitor/SharedTiming.h"
#include "platform/Platform.h"
#include "platform/linux/ThreadWakeEventfd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <optional>
#include <sys/eventfd.h>
#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

// These are the four ways the main window ends a worker; each maps to one CMonitorBox or
// CNetThread call in StopWorker.
enum class StopWay { StopFlag, Detach, Destroy, Kill };

// Stops the record's worker the way the main window would and returns it for watching.
std::shared_ptr<CNetThread> StopWorker(std::unique_ptr<CMonitorBox>& box, StopWay way) {
    // The worker is taken as a shared_ptr before stopping, so it stays alive and observable even
    // when Destroy resets the record.
    std::shared_ptr<CNetThread> worker = box->Worker;
    switch (way) {
    case StopWay::StopFlag:
        worker->RequestStop();
        break;
    case StopWay::Detach:
        box->DetachWorker();
        break;
    case StopWay::Destroy:
        // The caller's pointer is reset through the reference, so box.get() is null after a
        // Destroy.
        box.reset();
        break;
    case StopWay::Kill:
        box->KillWorker();
        break;
    }
    return worker;
}

// Builds a Ping over IPv4 to the given host, reporting to sink with the given slot index; sink may
// be null, as one test uses.
std::unique_ptr<CMonitorBox> PingBox(IReportSink* sink, int index, const QString& host = "10.0.0.1") {
    auto box = std::make_unique<CMonitorBox>(sink, index);
    box->IPAdress = host;
    box->VerifyMetod = MethodPing;
    box->IPv = IPv4;
    return box;
}

// A Ping worker that has made its first check; after the pause its report waits on a main
// thread that handles no events.
bool StartWaitingWorker(IReportSink* sink, std::shared_ptr<CFakeProbes>& probes,
                        std::unique_ptr<CMonitorBox>& box) {
    // Each probe answers Up with a 1 ms reply.
    probes = std::make_shared<CFakeProbes>(MonitorStatus::Up, 1);
    box = PingBox(sink, 0);
    box->StartWorker(probes);
    // Returns false after 5 s without a first call, so callers can fail with QVERIFY.
    if (!probes->WaitForCalls(1, 5000))
        return false;
    // The pause lets the first report be posted while this thread, sleeping, delivers no events,
    // so the worker is left waiting on it.
    std::this_thread::sleep_for(300ms);
    return true;
}

// Keeps delivering queued events, at most 20 ms per round, until ms have passed, so reports get
// handled during the wait.
void SpinEventsFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

Q_DECLARE_METATYPE(StopWay)

class tst_NetThread : public QObject {
    Q_OBJECT
private slots:
    // Reports reach the main thread as in the program, so the race detector sees the hand-over.
    void initTestCase() {
        // reportWaitsForMainThread calls this slot again after its null-backend row to put the
        // eventfd wake-ups back.
        CPlatformBackend backend;
        backend.Wakes = &EventfdThreadWakes();
        InstallPlatform(backend);
    }
    // init runs before every test. A 30 s interval means a short test sees only the check made at
    // start unless it lowers the interval; cleanupTestCase puts back 3.
    void init() { VerifyTime.store(30); }
    void cleanupTestCase() { VerifyTime.store(3); }

    void firstCheckRunsAtOnce();
    void stopDuringProbeSendsNothing_data();
    void stopDuringProbeSendsNothing();
    void stopDuringSleepSendsNothing_data();
    void stopDuringSleepSendsNothing();
    void newVerifyTimeAppliesFromNextSleep();
    void retargetedRecordGetsOnlyTheNewWorker();
    void startingAgainCutsTheOldWorkerLoose();
    void probeSelection_data();
    void probeSelection();
    void longHostTextIsCopiedWhole();
    void recordWithoutMainWindowNeverReports();

    void removingMiddleOfThreeMovesThirdToSlot1();
    void reportWaitsForMainThread_data();
    void reportWaitsForMainThread();
    void reportInFlightWhenDetachedIsDropped();
    void closedSinkReleasesWorkersAndDropsReports();
    void destroyedSinkReleasesWaitingWorker();
};

void tst_NetThread::firstCheckRunsAtOnce() {
    CFakeSink sink;
    auto probes = std::make_shared<CFakeProbes>(MonitorStatus::Up, 12);
    auto box = PingBox(&sink, 3);
    box->StartWorker(probes);
    // The interval is 30 s: a report within 5 s can only be the check made at start.
    QVERIFY(sink.WaitForReports(1, 5000));
    // The report names the record and the exact worker that sent it, which later tests use to tell
    // old and new workers apart.
    const auto r = sink.Reports().front();
    QCOMPARE(r.Status, MonitorStatus::Up);
    QCOMPARE(r.Reply, 12);
    QCOMPARE(r.Box, box.get());
    QCOMPARE(r.Worker, box->Worker.get());
    QCOMPARE(probes->Calls().front().Host, std::string("10.0.0.1"));
    // After the detach the count is still 1: the ending worker sends nothing more.
    auto worker = StopWorker(box, StopWay::Detach);
    QVERIFY(WaitFinished(worker, 5000));
    QCOMPARE(sink.Count(), std::size_t(1));
}

void tst_NetThread::stopDuringProbeSendsNothing_data() {
    QTest::addColumn<StopWay>("way");
    QTest::newRow("stop flag, record kept") << StopWay::StopFlag;
    QTest::newRow("detached") << StopWay::Detach;
    QTest::newRow("record destroyed") << StopWay::Destroy;
    QTest::newRow("killed at exit") << StopWay::Kill;
}

void tst_NetThread::stopDuringProbeSendsNothing() {
    QFETCH(StopWay, way);
    CFakeSink sink;
    // Hold makes the probe block once called, so the stop arrives while the check is in progress;
    // Release lets it return.
    auto probes = std::make_shared<CFakeProbes>(MonitorStatus::Down, -1);
    probes->Hold();
    auto box = PingBox(&sink, 0);
    box->StartWorker(probes);
    QVERIFY(probes->WaitForCalls(1, 5000));
    auto worker = StopWorker(box, way);
    probes->Release();
    QVERIFY(WaitFinished(worker, 5000));
    // The probe's result is dropped after the stop, and the worker does not start a second check.
    QCOMPARE(sink.Count(), std::size_t(0));
    QCOMPARE(probes->CallCount(), std::size_t(1));
    // Only the stop flag leaves the worker's Box pointing at the record; detaching, destroying and
    // killing clear it.
    QCOMPARE(worker->Box.load(), way == StopWay::StopFlag ? box.get() : nullptr);
}

void tst_NetThread::stopDuringSleepSendsNothing_data() {
    // Uses the same four stop ways, applied during the sleep instead of the probe.
    stopDuringProbeSendsNothing_data();
}

void tst_NetThread::stopDuringSleepSendsNothing() {
    QFETCH(StopWay, way);
    CFakeSink sink;
    auto probes = std::make_shared<CFakeProbes>(MonitorStatus::Up, 1);
    auto box = PingBox(&sink, 0);
    box->StartWorker(probes);
    QVERIFY(sink.WaitForReports(1, 5000));
    std::this_thread::sleep_for(100ms); // now inside the 30 s sleep
    auto worker = StopWorker(box, way);
    // The stop wakes the sleep: the worker ends long before the 30 s are up.
    QVERIFY(WaitFinished(worker, 5000));
    // There is exactly the start report and one probe call: the woken worker neither reports nor
    // checks again.
    QCOMPARE(sink.Count(), std::size_t(1));
    QCOMPARE(probes->CallCount(), std::size_t(1));
}

void tst_NetThread::newVerifyTimeAppliesFromNextSleep() {
    CFakeSink sink;
    // Changed while a report is handled, as the global properties would be, so the sleep that
    // follows is the next one.
    sink.OnReport = [](std::size_t number, const CFakeSink::Report&) {
        if (number == 1)
            VerifyTime.store(1);
        if (number == 2)
            VerifyTime.store(30);
    };
    auto probes = std::make_shared<CFakeProbes>(MonitorStatus::Up, 1);
    auto box = PingBox(&sink, 0);
    box->StartWorker(probes);
    const CNetThread* first = box->Worker.get();
    QVERIFY(sink.WaitForReports(2, 6000));
    const auto reports = sink.Reports();
    // The second check must come about a second after the first; 900 ms leaves 100 ms of slack.
    const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(reports[1].At - reports[0].At);
    QVERIFY2(gap >= 900ms, qPrintable(QString("second check after %1 ms").arg(gap.count())));
    // The same worker made both checks, so the new interval was picked up without a restart.
    QCOMPARE(reports[1].Worker, first);
    // Back at 30 s: no third check soon.
    std::this_thread::sleep_for(2500ms);
    QCOMPARE(sink.Count(), std::size_t(2));
    auto worker = StopWorker(box, StopWay::Detach);
    QVERIFY(WaitFinished(worker, 5000));
}

void tst_NetThread::retargetedRecordGetsOnlyTheNewWorker() {
    // A 1 s interval lets the new worker report twice within the wait below.
    VerifyTime.store(1);
    CFakeSink sink;
    auto oldProbes = std::make_shared<CFakeProbes>(MonitorStatus::Up, 5);
    auto newProbes = std::make_shared<CFakeProbes>(MonitorStatus::Close, 7);
    auto box = PingBox(&sink, 0, "old.example");
    box->StartWorker(oldProbes);
    QVERIFY(sink.WaitForReports(1, 5000));
    std::shared_ptr<CNetThread> oldWorker = box->Worker;

    // The main window's re-target: new settings, old worker cut loose, new worker started.
    box->IPAdress = "new.example";
    box->VerifyMetod = MethodTcp;
    box->Port = 8080;
    box->DetachWorker();
    box->StartWorker(newProbes);
    QVERIFY(box->Worker != oldWorker);
    QVERIFY(WaitFinished(oldWorker, 5000));
    // Three reports means the old worker's one plus at least two from the new one.
    QVERIFY(sink.WaitForReports(3, 5000));

    const std::size_t oldReports = oldProbes->CallCount();
    // Reports are attributed by worker pointer: the old worker only ever reported Up, and the new
    // one Close.
    for (const auto& r : sink.Reports()) {
        if (r.Worker == oldWorker.get())
            QCOMPARE(r.Status, MonitorStatus::Up);
        else
            QCOMPARE(r.Status, MonitorStatus::Close);
    }
    std::size_t fromOld = 0;
    for (const auto& r : sink.Reports())
        fromOld += r.Worker == oldWorker.get() ? 1 : 0;
    QCOMPARE(fromOld, std::size_t(1));
    // The old probes were called once, so the detach also stopped further checks, not only
    // reports.
    QCOMPARE(oldReports, std::size_t(1));
    // Tcp over IPv4 selects ConnectV4 and passes the record's new host and port.
    QCOMPARE(newProbes->Calls().front().Op, std::string("ConnectV4"));
    QCOMPARE(newProbes->Calls().front().Host, std::string("new.example"));
    QCOMPARE(newProbes->Calls().front().Port, 8080);
    // Detaching cleared the old worker's record pointer.
    QCOMPARE(oldWorker->Box.load(), nullptr);

    auto worker = StopWorker(box, StopWay::Destroy);
    QVERIFY(WaitFinished(worker, 5000));
}

void tst_NetThread::startingAgainCutsTheOldWorkerLoose() {
    CFakeSink sink;
    auto probes = std::make_shared<CFakeProbes>(MonitorStatus::Up, 1);
    auto box = PingBox(&sink, 0);
    box->StartWorker(probes);
    QVERIFY(sink.WaitForReports(1, 5000));
    std::shared_ptr<CNetThread> first = box->Worker;
    // Starting a second worker on the same record replaces Worker and clears the first worker's
    // Box, and the first worker then ends.
    box->StartWorker(probes);
    QVERIFY(box->Worker != first);
    QCOMPARE(first->Box.load(), nullptr);
    QVERIFY(WaitFinished(first, 5000));
    auto worker = StopWorker(box, StopWay::Destroy);
    QVERIFY(WaitFinished(worker, 5000));
}

// Method 1 is Ping and 2 is Tcp; IPv 0 is v4 and 1 is v6. Any other method or IPv makes no probe
// call and reports status 4 (NETERROR, per the status names) with reply -1.
void tst_NetThread::probeSelection_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("ipv");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("reply");

    QTest::newRow("ping v4") << 1 << 0 << "PingV4" << 2 << 9;
    QTest::newRow("ping v6") << 1 << 1 << "PingV6" << 2 << 9;
    QTest::newRow("tcp v4") << 2 << 0 << "ConnectV4" << 2 << 9;
    QTest::newRow("tcp v6") << 2 << 1 << "ConnectV6" << 2 << 9;
    QTest::newRow("method 0") << 0 << 0 << "" << 4 << -1;
    QTest::newRow("method 3") << 3 << 0 << "" << 4 << -1;
    QTest::newRow("method 3 v6") << 3 << 1 << "" << 4 << -1;
    QTest::newRow("ping ipv 2") << 1 << 2 << "" << 4 << -1;
    QTest::newRow("tcp ipv 2") << 2 << 2 << "" << 4 << -1;
    QTest::newRow("tcp ipv -1") << 2 << -1 << "" << 4 << -1;
}

void tst_NetThread::probeSelection() {
    QFETCH(int, method);
    QFETCH(int, ipv);
    QFETCH(QString, op);
    QFETCH(int, status);
    QFETCH(int, reply);
    // An interval of 0 lets three checks follow each other at once.
    VerifyTime.store(0);
    CFakeSink sink;
    auto probes = std::make_shared<CFakeProbes>(MonitorStatus::Up, 9);
    auto box = PingBox(&sink, 4, "host.example");
    box->VerifyMetod = method;
    box->IPv = ipv;
    box->Port = 443;
    box->StartWorker(probes);
    QVERIFY(sink.WaitForReports(3, 5000));
    auto worker = StopWorker(box, StopWay::Detach);
    QVERIFY(WaitFinished(worker, 5000));
    // Every report, not only the first, carries the expected status and reply.
    for (const auto& r : sink.Reports()) {
        QCOMPARE(static_cast<int>(r.Status), status);
        QCOMPARE(r.Reply, reply);
    }
    const auto calls = probes->Calls();
    // For an invalid combination the fake was never called, yet reports still arrived.
    if (op.isEmpty()) {
        QCOMPARE(calls.size(), std::size_t(0));
        return;
    }
    QVERIFY(calls.size() >= 3);
    for (const auto& c : calls) {
        QCOMPARE(QString::fromStdString(c.Op), op);
        QCOMPARE(c.Host, std::string("host.example"));
        // Pings are recorded with port 0; only the Connect ops receive the record's 443.
        QCOMPARE(c.Port, op.startsWith("Connect") ? 443 : 0);
    }
}

void tst_NetThread::longHostTextIsCopiedWhole() {
    CFakeSink sink;
    auto probes = std::make_shared<CFakeProbes>(MonitorStatus::IPERROR, -1);
    // 3000 repeats of a two-character piece plus .example give 6008 characters, with a non-ASCII
    // character in each piece.
    const QString host = QString("h\u00fc").repeated(3000) + ".example";
    auto box = PingBox(&sink, 0, host);
    box->StartWorker(probes);
    QVERIFY(sink.WaitForReports(1, 5000));
    auto worker = StopWorker(box, StopWay::Kill);
    QVERIFY(WaitFinished(worker, 5000));
    // The probe saw the host as its full local 8-bit encoding, with nothing cut off.
    QCOMPARE(probes->Calls().front().Host, host.toLocal8Bit().toStdString());
    QCOMPARE(sink.Reports().front().Status, MonitorStatus::IPERROR);
}

void tst_NetThread::recordWithoutMainWindowNeverReports() {
    VerifyTime.store(0);
    auto probes = std::make_shared<CFakeProbes>(MonitorStatus::Up, 1);
    // With a null sink there is nowhere to send reports; the test only needs the worker to keep
    // checking and to end when the record is destroyed.
    auto box = PingBox(nullptr, 0);
    box->StartWorker(probes);
    QVERIFY(probes->WaitForCalls(3, 5000));
    auto worker = StopWorker(box, StopWay::Destroy);
    QVERIFY(WaitFinished(worker, 5000));
}

void tst_NetThread::removingMiddleOfThreeMovesThirdToSlot1() {
    VerifyTime.store(1);
    // The table, sink and handler mimic the main window; a 1 s interval keeps reports coming
    // during the waits below.
    CMonitorTable table;
    struct Applied {
        int Index;
        MonitorStatus Status;
        std::int32_t Reply;
    };
    std::vector<Applied> applied;
    int outOfRange = 0;
    // What the main window's handler does with a report: find the slot by the index it carries.
    CQtReportSink sink([&](std::uint32_t wParam, std::int32_t lParam) {
        const int index = BoxIndexOf(wParam);
        CMonitorBox* box = table.At(index);
        // A report for which table.At finds no record is counted rather than applied.
        if (box == nullptr) {
            ++outOfRange;
            return;
        }
        box->Status = BoxStatusOf(wParam);
        box->ReplyTime = lParam;
        applied.push_back({index, BoxStatusOf(wParam), lParam});
    });
    const MonitorStatus results[3] = {MonitorStatus::Up, MonitorStatus::Down, MonitorStatus::Close};
    for (int i = 0; i < 3; ++i) {
        table.Slots[i] = PingBox(&sink, i, QString("10.0.0.%1").arg(i + 1));
        // Starting each slot at CHECKING means the wait below passes only once each slot has had
        // its own first report.
        table.Slots[i]->Status = MonitorStatus::CHECKING;
    }
    table.NumBox = 3;
    // Slot i gets probes answering results[i] with replies of 10, 20 and 30 ms, so each report
    // shows where it came from.
    for (int i = 0; i < 3; ++i)
        table.Slots[i]->StartWorker(std::make_shared<CFakeProbes>(results[i], 10 * (i + 1)));
    // QTRY_VERIFY_WITH_TIMEOUT processes events while it polls, which is what delivers the queued
    // reports to the handler.
    QTRY_VERIFY_WITH_TIMEOUT(table.Slots[0]->Status == MonitorStatus::Up &&
                                 table.Slots[1]->Status == MonitorStatus::Down &&
                                 table.Slots[2]->Status == MonitorStatus::Close,
                             5000);

    // Remove the middle record: destroy it, shift the third down, no worker is paused.
    std::shared_ptr<CNetThread> middleWorker = table.Slots[1]->Worker;
    // Moving slot 2 into slot 1 destroys the middle record; its worker is expected to end on its
    // own.
    table.Slots[1] = std::move(table.Slots[2]);
    // BoxIndex is set to the new slot so the moved worker's later reports carry 1, not 2.
    table.Slots[1]->BoxIndex = 1;
    table.NumBox = 2;
    // Resetting status and reply makes the next wait prove that a fresh report reached slot 1.
    table.Slots[1]->Status = MonitorStatus::CHECKING;
    table.Slots[1]->ReplyTime = -1;
    // Only reports handled after the shift are checked below.
    applied.clear();

    QTRY_VERIFY_WITH_TIMEOUT(table.Slots[1]->Status == MonitorStatus::Close, 5000);
    // 30 ms is the third record's reply, now read from slot 1.
    QCOMPARE(table.Slots[1]->ReplyTime, 30);
    // At a 1 s interval, 2.2 s gives each worker about two more rounds of reports to check.
    SpinEventsFor(2200);
    QCOMPARE(outOfRange, 0);
    QVERIFY(!applied.empty());
    for (const auto& a : applied) {
        QVERIFY2(a.Index == 0 || a.Index == 1, qPrintable(QString("report into slot %1").arg(a.Index)));
        QCOMPARE(a.Status, a.Index == 0 ? MonitorStatus::Up : MonitorStatus::Close);
        QCOMPARE(a.Reply, a.Index == 0 ? 10 : 30);
    }
    // The destroyed record's worker has ended without an explicit stop.
    QVERIFY(middleWorker->Finished());

    // The workers are kept before the records are reset so that their end can still be awaited.
    std::vector<std::shared_ptr<CNetThread>> workers{table.Slots[0]->Worker, table.Slots[1]->Worker};
    // Closing the sink first releases any worker waiting on a report, so the kills do not wait on
    // the main thread.
    sink.Close();
    for (int i = 0; i < table.NumBox; ++i) {
        table.Slots[i]->KillWorker();
        table.Slots[i].reset();
    }
    for (const auto& w : workers)
        QVERIFY(WaitFinished(w, 5000));
}

void tst_NetThread::reportWaitsForMainThread_data() {
    QTest::addColumn<bool>("descriptorsLeft");
    QTest::addColumn<bool>("platformWakes");
    // There are three ways the waiting worker gets woken: the eventfd, a posted call when no
    // eventfd could be opened, and a posted call under a backend with no wake-ups.
    QTest::newRow("woken through the eventfd") << true << true;
    QTest::newRow("no descriptor left: woken by a posted call") << false << true;
    QTest::newRow("null backend without wake-ups: woken by a posted call") << true << false;
}

void tst_NetThread::reportWaitsForMainThread() {
    QFETCH(bool, descriptorsLeft);
    QFETCH(bool, platformWakes);
    VerifyTime.store(0);
    int handled = 0;
    std::optional<CQtReportSink> sink;
    // The sink is built while the default backend is installed; then the eventfd backend is put
    // back for the tests that follow.
    if (!platformWakes) {
        InstallPlatform(CPlatformBackend{});
        sink.emplace([&](std::uint32_t, std::int32_t) { ++handled; });
        initTestCase();
    } else if (descriptorsLeft) {
        sink.emplace([&](std::uint32_t, std::int32_t) { ++handled; });
    } else {
        // With the open-file limit at 0, no eventfd can be created while the sink is built. The
        // probe check comes after the restore, so a failing compare cannot leave the limit at 0.
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit none = saved;
        none.rlim_cur = 0;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &none), 0);
        const int probe = ::eventfd(0, EFD_CLOEXEC);
        sink.emplace([&](std::uint32_t, std::int32_t) { ++handled; });
        ::setrlimit(RLIMIT_NOFILE, &saved);
        QCOMPARE(probe, -1);
    }
    std::shared_ptr<CFakeProbes> probes;
    std::unique_ptr<CMonitorBox> box;
    // &*sink is the sink inside the optional, which stays in place for the whole test.
    QVERIFY(StartWaitingWorker(&*sink, probes, box));
    // No interval and an idle main thread: the worker is stuck in its first report.
    QCOMPARE(probes->CallCount(), std::size_t(1));
    // No events have been processed yet, so the handler has not run.
    QCOMPARE(handled, 0);
    // QTRY processes events; each handled report lets the worker continue to its next check.
    QTRY_VERIFY_WITH_TIMEOUT(handled >= 3, 5000);
    // Each check follows the handling of the previous report.
    QVERIFY(probes->CallCount() <= static_cast<std::size_t>(handled) + 1);
    auto worker = box->Worker;
    // The sink is closed before the kill, releasing a worker that may be waiting in a report.
    sink->Close();
    box->KillWorker();
    QVERIFY(WaitFinished(worker, 5000));
}

void tst_NetThread::reportInFlightWhenDetachedIsDropped() {
    int handled = 0;
    // With the 30 s interval from init, the only report is the first one.
    CQtReportSink sink([&](std::uint32_t, std::int32_t) { ++handled; });
    std::shared_ptr<CFakeProbes> probes;
    std::unique_ptr<CMonitorBox> box;
    QVERIFY(StartWaitingWorker(&sink, probes, box));
    // The report is queued, the worker waits.
    auto worker = box->Worker;
    // The record is detached while its first report is queued: spinning events afterwards must not
    // run the handler for it, and the worker must still end.
    box->DetachWorker();
    SpinEventsFor(300);
    QCOMPARE(handled, 0);
    QVERIFY(WaitFinished(worker, 5000));
}

void tst_NetThread::closedSinkReleasesWorkersAndDropsReports() {
    VerifyTime.store(0);
    int handled = 0;
    auto sink = std::make_unique<CQtReportSink>([&](std::uint32_t, std::int32_t) { ++handled; });
    std::shared_ptr<CFakeProbes> probes;
    std::unique_ptr<CMonitorBox> box;
    QVERIFY(StartWaitingWorker(sink.get(), probes, box));
    QCOMPARE(probes->CallCount(), std::size_t(1));
    // Close is called with the worker waiting and without processing any events.
    sink->Close();
    QVERIFY(sink->IsClosed());
    // Released without the main thread's help, and not blocked by later reports either.
    QVERIFY(probes->WaitForCalls(5, 5000));
    // Events spun after the close still deliver nothing to the handler.
    SpinEventsFor(200);
    QCOMPARE(handled, 0);
    auto worker = box->Worker;
    box->KillWorker();
    QVERIFY(WaitFinished(worker, 5000));
}

void tst_NetThread::destroyedSinkReleasesWaitingWorker() {
    VerifyTime.store(0);
    int handled = 0;
    auto sink = std::make_unique<CQtReportSink>([&](std::uint32_t, std::int32_t) { ++handled; });
    std::shared_ptr<CFakeProbes> probes;
    std::unique_ptr<CMonitorBox> box;
    QVERIFY(StartWaitingWorker(sink.get(), probes, box));
    // The sink is destroyed while the worker waits on its report.
    sink.reset();
    // The worker keeps cycling on the channel it holds; the sink is gone.
    QVERIFY(probes->WaitForCalls(5, 5000));
    SpinEventsFor(200);
    QCOMPARE(handled, 0);
    auto worker = box->Worker;
    // Destroying the record ends the worker, which the destroyed sink no longer holds back.
    box.reset();
    QVERIFY(WaitFinished(worker, 5000));
}

// QTEST_GUILESS_MAIN provides the QCoreApplication whose event processing hands reports to the
// main thread.
QTEST_GUILESS_MAIN(tst_NetThread)
#include "tst_NetThread.moc"
