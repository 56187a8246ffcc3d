// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MonitorHistory.h"
#include "monitor/MonitorSettings.h"
#include "types/KBitmap.h"
#include "types/MonitorStatus.h"

#include <QString>
#include <cstdint>
#include <memory>

class CNetThread;
class INetProbes;
class IReportSink;

// One monitor: its stored settings (the record it derives from), its pictures and its run-time
// state. Lives on the main thread; workers never touch it except through the
// report path (see IReportSink).
class CMonitorBox : public CMonitorSettings {
public:
    CMonitorBox(IReportSink* mainWindow, std::int32_t index);
    ~CMonitorBox();
    CMonitorBox(const CMonitorBox&) = delete;
    CMonitorBox& operator=(const CMonitorBox&) = delete;

    std::int32_t BoxIndex = 0;
    IReportSink* MainWindow = nullptr;
    std::shared_ptr<CNetThread> Worker;
    MonitorStatus Status = MonitorStatus::NoStatus;
    QString StatusText;
    CKBitmap OnLineBitmap;
    CKBitmap OffLineBitmap;
    // Full paths composed from the pictures folder and the file names.
    QString OnLinePicPath;
    QString OffLinePicPath;
    CBoxIcon OnLineIcon;
    CBoxIcon OffLineIcon;
    std::int32_t ReplyTime = -1;
    // Recent results, in memory only; a duplicate starts without any (see CopySettingsFrom).
    CMonitorHistory History;

    // Starts a new worker with the given probes for this record's current target (the worker
    // copies the target here).
    void StartWorker(std::shared_ptr<INetProbes> probes);
    // Cuts the current worker loose: it ends at its next stop check and never reports again.
    void DetachWorker();
    // Program exit: the worker is stopped for good without waiting on it.
    void KillWorker();

    // In an error state (IPERROR, NETERROR, CHECKING) StatusText becomes that state's text;
    // otherwise it keeps the last one. True in an error state.
    bool UpdateStatusText();

    // Takes loaded pictures with their kinds in place of the ones held.
    void SetPictures(CBoxPictures pictures);

    // Copies the stored settings whole and the two full picture paths; run-time state and pictures
    // are left alone.
    void CopySettingsFrom(const CMonitorBox& other);
};
