// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/MonitorStatus.h"

#include <array>
#include <cstdint>

// The histories' clock: steady milliseconds, as only spans between its readings are shown.
std::int64_t HistoryClockNow();

// One applied check result.
struct CHistoryEntry {
    std::int64_t Time = 0; // milliseconds on the history's clock
    MonitorStatus Status = MonitorStatus::NoStatus;
    std::int32_t ReplyTime = -1;
    friend bool operator==(const CHistoryEntry&, const CHistoryEntry&) = default;
};

// A check that reached its host and got the wanted answer (Up, or Open for TCP); everything else
// (Down, Close, the error states) is a failed check.
constexpr bool IsSuccessfulCheck(MonitorStatus status) {
    return status == MonitorStatus::Up;
}

// Min, average and max reply time over the successful checks, and the failed ones among all.
struct CHistoryStats {
    int Checks = 0;
    int Failures = 0;
    std::int32_t MinReply = -1; // -1 while no check succeeded
    std::int32_t MaxReply = -1;
    double AverageReply = -1.0;
    // Failures / Checks, 0 with no checks.
    double FailureShare() const { return Checks > 0 ? static_cast<double>(Failures) / Checks : 0.0; }
};

// The recent results of one monitor, kept in memory only: the last Capacity check results in a
// fixed ring, since when the monitor holds its current status, and how many times the result
// changed. Filled by the status handling on the main thread.
class CMonitorHistory {
public:
    static constexpr int Capacity = 120;

    // Applies one report. CHECKING (a monitor being (re)started) and NoStatus are no check
    // results: they go into no statistics, but a change into them restarts the since-when.
    void Add(std::int64_t time, MonitorStatus status, std::int32_t replyTime);

    // Number of results held, at most Capacity.
    int Count() const { return m_Count; }
    // Result i, 0 the oldest held, Count()-1 the newest.
    const CHistoryEntry& At(int i) const;

    // Status of the last report and the time of the report that entered it; NoStatus and 0
    // before the first report.
    MonitorStatus CurrentStatus() const { return m_Current; }
    std::int64_t Since() const { return m_Since; }
    // Changes from one check result to a different one, all results counted, not only those held.
    int Changes() const { return m_Changes; }

    CHistoryStats Stats() const;

private:
    std::array<CHistoryEntry, Capacity> m_Ring{};
    int m_Next = 0; // slot the next result goes to
    int m_Count = 0;
    MonitorStatus m_Current = MonitorStatus::NoStatus;
    std::int64_t m_Since = 0;
    MonitorStatus m_LastResult = MonitorStatus::NoStatus;
    int m_Changes = 0;
};
