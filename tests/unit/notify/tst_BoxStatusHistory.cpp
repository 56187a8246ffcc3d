// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/NullStarter.h"
#include "support/StatusHandlerFixture.h"

#include "notify/BoxStatusHandler.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A table, a handler and a clock the test moves on by hand.
struct CFixture {
    QTemporaryDir Dir;
    CMonitorTable Table;
    CGlobalSettings Settings;
    CDataPaths Paths;
    CNullStarter Starter;
    CBoxStatusHandler Handler{Table, Settings, Paths, Starter};
    // Returned by the HistoryClock hook; each report sets it first, so history entries carry the
    // time the test chose.
    std::int64_t Clock = 0;

    CFixture() {
        Paths = MakeDataPaths(Dir.path() + "/data", Dir.path() + "/prog");
        // History entries take their time from this hook rather than from the real clock.
        Handler.HistoryClock = [this] { return Clock; };
    }

    // Every record uses TCP, so Up reads as Open.
    CMonitorBox& Add(const QString& text) {
        CMonitorBox& box = AddMonitorTo(Table);
        box.Text = text;
        box.VerifyMetod = MethodTcp;
        return box;
    }

    // Sets the clock before reporting, so the entry for this report is stamped with `at`.
    void Report(int index, MonitorStatus status, int reply, std::int64_t at) {
        Clock = at;
        Handler.OnBoxStatus(MakeBoxStatusWParam(status, index), reply);
    }

    // Moves the record in slot `from` to slot `to`, shifting the ones between, as the strip's
    // move command rewrites slots and indices.
    void Move(int from, int to) {
        // Takes the record out, shifts the ones between towards the hole by one slot, then puts
        // the record at `to`.
        auto record = std::move(Table.Slots[from]);
        const int step = from < to ? 1 : -1;
        for (int i = from; i != to; i += step)
            Table.Slots[i] = std::move(Table.Slots[i + step]);
        Table.Slots[to] = std::move(record);
        // Rewrites BoxIndex for every record, so each one's index matches its slot after the
        // shift.
        for (int i = 0; i < Table.NumBox; ++i)
            Table.Slots[i]->BoxIndex = i;
    }
};

} // namespace

class tst_BoxStatusHistory : public QObject {
    Q_OBJECT
private slots:
    void everyReportIsKept();
    void staleReportsKeepNothing_data();
    void staleReportsKeepNothing();
    void movedRecordKeepsItsHistory();
    void duplicateStartsEmpty();
};

void tst_BoxStatusHistory::everyReportIsKept() {
    CFixture f;
    CMonitorBox& box = f.Add("web");
    // CHECKING leaves no entry, which is why four reports give three.
    f.Report(0, MonitorStatus::CHECKING, -1, 100);
    f.Report(0, MonitorStatus::Open, 3, 3100);
    // Same status and reply time: the handler has nothing to repaint, the history still grows.
    f.Report(0, MonitorStatus::Open, 3, 6100);
    f.Report(0, MonitorStatus::Close, 1, 9100);
    // The repeated Open is kept as its own entry.
    QCOMPARE(box.History.Count(), 3);
    QCOMPARE(box.History.At(0), (CHistoryEntry{3100, MonitorStatus::Open, 3}));
    QCOMPARE(box.History.At(1), (CHistoryEntry{6100, MonitorStatus::Open, 3}));
    QCOMPARE(box.History.At(2), (CHistoryEntry{9100, MonitorStatus::Close, 1}));
    QCOMPARE(box.History.CurrentStatus(), MonitorStatus::Close);
    // Since is the time of the latest change, Close at 9100, not the first Open.
    QCOMPARE(box.History.Since(), std::int64_t(9100));
    // Only Open to Close counts; the first Open and the repeated Open are not changes.
    QCOMPARE(box.History.Changes(), 1);
}

void tst_BoxStatusHistory::staleReportsKeepNothing_data() {
    QTest::addColumn<int>("index");
    // Each index names no live record in a table of two.
    QTest::newRow("destroyed record") << int(DestroyedBoxIndex);
    QTest::newRow("index == NumBox") << 2;
    QTest::newRow("beyond the table") << 59;
}

void tst_BoxStatusHistory::staleReportsKeepNothing() {
    QFETCH(int, index);
    CFixture f;
    CMonitorBox& a = f.Add("a");
    CMonitorBox& b = f.Add("b");
    // A report to a stale index must add no entry to any record.
    f.Report(index, MonitorStatus::Down, -1, 10);
    QCOMPARE(a.History.Count(), 0);
    QCOMPARE(b.History.Count(), 0);
    QCOMPARE(a.History.CurrentStatus(), MonitorStatus::NoStatus);
}

void tst_BoxStatusHistory::movedRecordKeepsItsHistory() {
    CFixture f;
    CMonitorBox& a = f.Add("a");
    CMonitorBox& b = f.Add("b");
    CMonitorBox& c = f.Add("c");
    f.Report(0, MonitorStatus::Open, 5, 10);
    f.Report(0, MonitorStatus::Down, -1, 20);
    // a gets Open then Down, one change; c gets Open.
    f.Report(2, MonitorStatus::Open, 9, 30);
    // a goes to the end: b and c move up one place.
    f.Move(0, 2);
    // a now sits in slot 2.
    QCOMPARE(f.Table.At(2), &a);
    QCOMPARE(a.History.Count(), 2);
    QCOMPARE(a.History.Changes(), 1);
    // The next reports reach each record at its new place.
    f.Report(2, MonitorStatus::Open, 6, 40);
    f.Report(1, MonitorStatus::Open, 8, 50);
    QCOMPARE(a.History.Count(), 3);
    QCOMPARE(a.History.At(2), (CHistoryEntry{40, MonitorStatus::Open, 6}));
    // Down to Open adds a's second change.
    QCOMPARE(a.History.Changes(), 2);
    QCOMPARE(c.History.Count(), 2);
    QCOMPARE(c.History.At(1), (CHistoryEntry{50, MonitorStatus::Open, 8}));
    // b was never reported, so it still has no history.
    QCOMPARE(b.History.Count(), 0);
}

void tst_BoxStatusHistory::duplicateStartsEmpty() {
    CFixture f;
    CMonitorBox& a = f.Add("a");
    a.IPAdress = "127.0.0.1";
    a.Port = 8080;
    for (int n = 0; n < 5; ++n)
        f.Report(0, n % 2 ? MonitorStatus::Down : MonitorStatus::Open, 2, 10 * n);
    CMonitorBox& copy = f.Add("");
    // The settings are copied, but the history is not.
    copy.CopySettingsFrom(a);
    QCOMPARE(copy.Text, QStringLiteral("a"));
    QCOMPARE(copy.Port, 8080);
    QCOMPARE(copy.History.Count(), 0);
    QCOMPARE(copy.History.Changes(), 0);
    QCOMPARE(copy.History.CurrentStatus(), MonitorStatus::NoStatus);
    // The duplicate's own start: its first report begins its history.
    f.Report(1, MonitorStatus::CHECKING, -1, 100);
    f.Report(1, MonitorStatus::Open, 4, 200);
    QCOMPARE(copy.History.Count(), 1);
    QCOMPARE(copy.History.Since(), std::int64_t(200));
    QCOMPARE(a.History.Count(), 5);
    QCOMPARE(a.History.Changes(), 4);
}

QTEST_GUILESS_MAIN(tst_BoxStatusHistory)
#include "tst_BoxStatusHistory.moc"
