// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notify/BoxStatusHandler.h"
#include "notify/NotificationStarter.h"

#include <functional>
#include <memory>

// A new record in the table's next slot, counted in NumBox.
inline CMonitorBox& AddMonitorTo(CMonitorTable& table) {
    const int index = table.NumBox++;
    table.Slots[index] = std::make_unique<CMonitorBox>(nullptr, index);
    return *table.Slots[index];
}

// The status handling as the main window runs it, with the real starter, over a table the test
// fills with AddMonitor.
struct CStatusHandlerFixture {
    CStatusHandlerFixture(const QString& dataFolder, const QString& programFolder,
                          std::function<void(const CStatusRecord&)> showMessage = {})
        : Paths(MakeDataPaths(dataFolder, programFolder)), Starter(std::move(showMessage)) {}

    CMonitorBox& AddMonitor() { return AddMonitorTo(Table); }
    // A monitor of that name and host whose last report was `status`.
    CMonitorBox& AddMonitor(const QString& text, const QString& ip, int method, MonitorStatus status) {
        CMonitorBox& box = AddMonitor();
        box.Text = text;
        box.IPAdress = ip;
        box.VerifyMetod = method;
        box.Status = status;
        return box;
    }

    CMonitorTable Table;
    CGlobalSettings Settings;
    const CDataPaths Paths;
    CNotificationStarter Starter;
    CBoxStatusHandler Handler{Table, Settings, Paths, Starter};
};
