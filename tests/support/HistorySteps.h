// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MonitorHistory.h"

#include <vector>

// Reports for a monitor's history, written as a table: time, status, reply time.
struct HistoryStep {
    std::int64_t Time;
    MonitorStatus Status;
    std::int32_t Reply;
};
using HistorySteps = std::vector<HistoryStep>;

inline void AddSteps(CMonitorHistory& history, const HistorySteps& steps) {
    for (const HistoryStep& s : steps)
        history.Add(s.Time, s.Status, s.Reply);
}
