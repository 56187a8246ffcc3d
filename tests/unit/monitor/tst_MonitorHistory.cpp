// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HistorySteps.h"

#include <QTest>

namespace {

using Steps = HistorySteps;

// Each call builds a fresh, empty history and feeds it the steps in order, so data rows never
// share state.
CMonitorHistory Run(const Steps& steps) {
    CMonitorHistory history;
    AddSteps(history, steps);
    return history;
}

constexpr MonitorStatus Up = MonitorStatus::Up;
constexpr MonitorStatus Down = MonitorStatus::Down;
constexpr MonitorStatus Close = MonitorStatus::Close;
constexpr MonitorStatus Checking = MonitorStatus::CHECKING;
constexpr MonitorStatus NetError = MonitorStatus::NETERROR;
constexpr MonitorStatus IpError = MonitorStatus::IPERROR;

} // namespace

// Registering both types lets QTest::addColumn and QFETCH carry them through the data tables.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(MonitorStatus)

class tst_MonitorHistory : public QObject {
    Q_OBJECT
private slots:
    void ringKeepsTheLast120_data();
    void ringKeepsTheLast120();
    void sinceAndChanges_data();
    void sinceAndChanges();
    void stats_data();
    void stats();
};

// Rows sit on both sides of the capacity of 120: below it, exactly full, one past it, and more
// than two full turns.
void tst_MonitorHistory::ringKeepsTheLast120_data() {
    QTest::addColumn<int>("reports");
    QTest::newRow("one") << 1;
    QTest::newRow("one short of full") << 119;
    QTest::newRow("full") << 120;
    QTest::newRow("first overwritten") << 121;
    QTest::newRow("twice round and more") << 250;
}

void tst_MonitorHistory::ringKeepsTheLast120() {
    QFETCH(int, reports);
    CMonitorHistory history;
    // Report n has time 1000 n and reply time n, so each entry says which report it is.
    for (int n = 1; n <= reports; ++n)
        history.Add(1000 * n, n % 3 == 0 ? Down : Up, n);
    // Only the last min(reports, Capacity) reports remain; for 121 reports that is 120.
    const int held = std::min(reports, CMonitorHistory::Capacity);
    QCOMPARE(history.Count(), held);
    for (int i = 0; i < held; ++i) {
        // Index 0 is the oldest report kept. With 121 reports, i = 0 gives n = 121 - 120 + 1 = 2,
        // so report 1 is the one dropped, and i = 119 gives report 121.
        const int n = reports - held + 1 + i;
        QCOMPARE(history.At(i), (CHistoryEntry{1000 * n, n % 3 == 0 ? Down : Up, n}));
    }
}

// The expected values show that CHECKING becomes the current status and resets since, yet adds no
// entry and no change. The result after it counts as a change only when it differs from the result
// before the restart.
void tst_MonitorHistory::sinceAndChanges_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<MonitorStatus>("current");
    QTest::addColumn<qint64>("since");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("count");

    QTest::newRow("no report") << Steps{} << MonitorStatus::NoStatus << qint64(0) << 0 << 0;
    QTest::newRow("started: checking is no result")
        << Steps{{100, Checking, -1}} << Checking << qint64(100) << 0 << 0;
    QTest::newRow("first result after the start is no change")
        << Steps{{100, Checking, -1}, {3100, Up, 2}} << Up << qint64(3100) << 0 << 1;
    // Since stays at the first Up report although the reply times differ; only the status decides.
    QTest::newRow("the same result keeps its since")
        << Steps{{0, Checking, -1}, {10, Up, 1}, {20, Up, 5}, {30, Up, 2}} << Up << qint64(10) << 0 << 3;
    QTest::newRow("down and up again")
        << Steps{{10, Up, 1}, {20, Down, -1}, {30, Down, -1}, {40, Up, 3}} << Up << qint64(40) << 2 << 4;
    QTest::newRow("down holds since its first report")
        << Steps{{10, Up, 1}, {20, Down, -1}, {30, Down, -1}} << Down << qint64(20) << 1 << 3;
    QTest::newRow("restart to the same result: since restarts, no change")
        << Steps{{10, Up, 1}, {50, Checking, -1}, {60, Up, 1}} << Up << qint64(60) << 0 << 2;
    QTest::newRow("restart to another result is a change")
        << Steps{{10, Up, 1}, {50, Checking, -1}, {60, Down, -1}} << Down << qint64(60) << 1 << 2;
    QTest::newRow("checking after results")
        << Steps{{10, Up, 1}, {50, Checking, -1}} << Checking << qint64(50) << 0 << 1;
    QTest::newRow("each error state is a change")
        << Steps{{10, Up, 1}, {20, NetError, -1}, {30, IpError, -1}, {40, NetError, -1}} << NetError
        << qint64(40) << 3 << 4;
    // Close repeated keeps since at its first report, 20. Up to Close is one change even though
    // both carry a reply time.
    QTest::newRow("open to close") << Steps{{10, Up, 2}, {20, Close, 1}, {30, Close, 1}} << Close
                                   << qint64(20) << 1 << 3;

    // Changes are counted over every result, not only the ones the ring still holds.
    Steps flapping;
    // Even n gives Up with reply 4 and odd n gives Down with -1, so the last, n = 299, is Down at
    // 2990. All 299 switches count as changes while the ring holds only 120 entries.
    for (int n = 0; n < 300; ++n)
        flapping.push_back({n * 10, n % 2 ? Down : Up, n % 2 ? -1 : 4});
    QTest::newRow("300 alternating results") << flapping << Down << qint64(2990) << 299 << 120;
}

void tst_MonitorHistory::sinceAndChanges() {
    QFETCH(Steps, steps);
    QFETCH(MonitorStatus, current);
    QFETCH(qint64, since);
    QFETCH(int, changes);
    QFETCH(int, count);
    const CMonitorHistory history = Run(steps);
    QCOMPARE(history.CurrentStatus(), current);
    QCOMPARE(history.Since(), since);
    QCOMPARE(history.Changes(), changes);
    QCOMPARE(history.Count(), count);
}

void tst_MonitorHistory::stats_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("checks");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("minReply");
    QTest::addColumn<double>("average");
    QTest::addColumn<int>("maxReply");
    QTest::addColumn<double>("share");

    // -1 stands for no reply time at all. With no checks, the failure share is 0.
    QTest::newRow("empty") << Steps{} << 0 << 0 << -1 << -1.0 << -1 << 0.0;
    QTest::newRow("all up") << Steps{{1, Up, 5}, {2, Up, 10}, {3, Up, 15}} << 3 << 0 << 5 << 10.0 << 15
                            << 0.0;
    // A refused port answers with a connect time; it is a failure all the same.
    QTest::newRow("failures take no part in the reply times")
        << Steps{{1, Up, 4}, {2, Down, -1}, {3, Close, 1}, {4, Up, 8}} << 4 << 2 << 4 << 6.0 << 8 << 0.5;
    // Checking entries are neither checks nor failures: this leaves two Up checks, both at 3 ms.
    QTest::newRow("checking is no check")
        << Steps{{1, Checking, -1}, {2, Up, 3}, {3, Checking, -1}, {4, Up, 3}} << 2 << 0 << 3 << 3.0 << 3
        << 0.0;
    // With no success the reply fields stay -1 and every check is a failure, so the share is 1.0.
    QTest::newRow("nothing succeeded")
        << Steps{{1, Down, -1}, {2, NetError, -1}, {3, IpError, -1}} << 3 << 3 << -1 << -1.0 << -1 << 1.0;
    // An Up with reply -1 enters the reply times as 0: min 0, average (0 + 10) / 2 = 5, max 10.
    QTest::newRow("an answer without a time counts as 0 ms")
        << Steps{{1, Up, -1}, {2, Up, 10}} << 2 << 0 << 0 << 5.0 << 10 << 0.0;
    // 1.5 shows that the 3 ms total is not divided by 2 as integers.
    QTest::newRow("uneven average") << Steps{{1, Up, 1}, {2, Up, 2}} << 2 << 0 << 1 << 1.5 << 2 << 0.0;

    // Only what the ring holds counts: 120 downs, then 60 ups push half of them out.
    Steps wrapped;
    // After 120 Downs and 60 Ups the ring keeps the last 60 Downs and all 60 Ups. That gives 120
    // checks, 60 failures and share 0.5. The Ups alternate 7 and 8 ms, so min 7, average 7.5, max
    // 8.
    for (int n = 0; n < 120; ++n)
        wrapped.push_back({n, Down, -1});
    for (int n = 0; n < 60; ++n)
        wrapped.push_back({200 + n, Up, 7 + n % 2});
    QTest::newRow("over the held span only") << wrapped << 120 << 60 << 7 << 7.5 << 8 << 0.5;
}

void tst_MonitorHistory::stats() {
    QFETCH(Steps, steps);
    QFETCH(int, checks);
    QFETCH(int, failures);
    QFETCH(int, minReply);
    QFETCH(double, average);
    QFETCH(int, maxReply);
    QFETCH(double, share);
    const CHistoryStats s = Run(steps).Stats();
    QCOMPARE(s.Checks, checks);
    QCOMPARE(s.Failures, failures);
    QCOMPARE(s.MinReply, minReply);
    // QCOMPARE on doubles compares with a fuzzy tolerance, so values such as 1.5 and 7.5 match the
    // computed averages.
    QCOMPARE(s.AverageReply, average);
    QCOMPARE(s.MaxReply, maxReply);
    QCOMPARE(s.FailureShare(), share);
}

QTEST_GUILESS_MAIN(tst_MonitorHistory)
#include "tst_MonitorHistory.moc"
