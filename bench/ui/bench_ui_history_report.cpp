// SPDX-License-Identifier: GPL-3.0-or-later
// The extra time the main thread spends per status report to keep the monitor's history: the
// clock read and the ring's update, over 60 monitors reporting in turn with now and then a change.
// Prints "ui.history_report_us <median> us", and beside it the whole unchanged report
// ("ui.report_us") and the tray's overall-state rule run after each report ("ui.badge_rule_us").
#include "support/NullStarter.h"

#include "monitor/MonitorTable.h"
#include "notify/BoxStatusHandler.h"
#include "strip/TrayBadge.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Microseconds per call of `step(i)` over `count` calls, as the median of `batches` batches.
template <typename Step> double PerCall(int batches, int count, Step step) {
    std::vector<double> samples;
    for (int b = 0; b < batches; ++b) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            step(i);
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        samples.push_back(spent.count() / count);
    }
    return Median(samples);
}

// Up with a varying reply time; every 50th report of a monitor is Down.
MonitorStatus StatusOf(int i) {
    return (i / MaxMonitors) % 50 == 49 ? MonitorStatus::Down : MonitorStatus::Up;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    CMonitorTable table;
    for (int i = 0; i < MaxMonitors; ++i) {
        table.Slots[i] = std::make_unique<CMonitorBox>(nullptr, i);
        table.Slots[i]->VerifyMetod = MethodPing;
        table.Slots[i]->Status = MonitorStatus::Up;
        table.Slots[i]->ReplyTime = 5;
    }
    table.NumBox = MaxMonitors;

    constexpr int Batches = 15;
    constexpr int Count = 200000;
    // The line the status handling gained, as it runs there.
    const double history = PerCall(Batches, Count, [&](int i) {
        CMonitorBox& box = *table.Slots[i % MaxMonitors];
        box.History.Add(HistoryClockNow(), StatusOf(i), i % 37);
    });
    std::printf("ui.history_report_us %.3f us\n", history);

    // A whole report that changes neither status nor reply time shown (no repaint, no
    // notification), history included.
    CGlobalSettings settings;
    CDataPaths paths = MakeDataPaths(dir.path() + "/data", dir.path() + "/prog");
    CNullStarter starter;
    CBoxStatusHandler handler(table, settings, paths, starter);
    const double report = PerCall(Batches, Count, [&](int i) {
        handler.OnBoxStatus(MakeBoxStatusWParam(MonitorStatus::Up, i % MaxMonitors), 5);
    });
    std::printf("ui.report_us %.3f us\n", report);

    // The badge's rule over 60 monitors, all on-line (the rule looks at every one).
    volatile int sink = 0;
    const double badge = PerCall(Batches, Count / 10, [&](int) { sink = sink + int(TrayBadgeFor(table)); });
    std::printf("ui.badge_rule_us %.3f us\n", badge);
    return 0;
}
