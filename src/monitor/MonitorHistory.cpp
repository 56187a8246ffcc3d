// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/MonitorHistory.h"

#include <algorithm>
#include <chrono>

namespace {

bool IsCheckResult(MonitorStatus status) {
    // CHECKING and NoStatus are no check results; every other status is one.
    return status != MonitorStatus::CHECKING && status != MonitorStatus::NoStatus;
}

} // namespace

std::int64_t HistoryClockNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CMonitorHistory::Add(std::int64_t time, MonitorStatus status, std::int32_t replyTime) {
    // The since-time follows every status change, CHECKING included, before the check below.
    if (status != m_Current) {
        m_Current = status;
        m_Since = time;
    }
    if (!IsCheckResult(status))
        return;
    // Changes compares with the last real result, so CHECKING in between does not break the chain:
    // Up, CHECKING, Down counts one change and Up, CHECKING, Up counts none. The very first result
    // counts none.
    if (m_LastResult != MonitorStatus::NoStatus && status != m_LastResult)
        ++m_Changes;
    m_LastResult = status;
    m_Ring[static_cast<std::size_t>(m_Next)] = CHistoryEntry{time, status, replyTime};
    // The write slot wraps after slot 119, overwriting the oldest result once the ring is full.
    m_Next = (m_Next + 1) % Capacity;
    m_Count = std::min(m_Count + 1, Capacity);
}

const CHistoryEntry& CMonitorHistory::At(int i) const {
    // Before the ring fills, the oldest is slot 0; after, it is the slot due to be overwritten
    // next. With 120 held and m_Next at 5, At(0) is slot 5 and At(119) is slot 4. The index is
    // clamped to 0..119.
    const int oldest = m_Count < Capacity ? 0 : m_Next;
    return m_Ring[static_cast<std::size_t>((oldest + std::clamp(i, 0, Capacity - 1)) % Capacity)];
}

CHistoryStats CMonitorHistory::Stats() const {
    CHistoryStats stats;
    stats.Checks = m_Count;
    std::int64_t sum = 0;
    int successes = 0;
    // Reads slots in storage order; the sums, counts and extremes do not depend on order.
    for (int i = 0; i < m_Count; ++i) {
        const CHistoryEntry& e = m_Ring[static_cast<std::size_t>(i)];
        if (!IsSuccessfulCheck(e.Status)) {
            ++stats.Failures;
            continue;
        }
        // A successful check without a time counts as an instant answer.
        const std::int32_t reply = std::max(e.ReplyTime, 0);
        // The first success sets the minimum, since MinReply starts at -1.
        stats.MinReply = successes == 0 ? reply : std::min(stats.MinReply, reply);
        stats.MaxReply = std::max(stats.MaxReply, reply);
        sum += reply;
        ++successes;
    }
    if (successes > 0)
        stats.AverageReply = static_cast<double>(sum) / successes;
    return stats;
}
