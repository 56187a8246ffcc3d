// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/NetThread.h"

#include "monitor/MonitorBox.h"
#include "monitor/ReportSink.h"
#include "monitor/SharedTiming.h"

#include <chrono>
#include <system_error>
#include <thread>

CNetThread::CNetThread(std::shared_ptr<INetProbes> probes) : Probes(std::move(probes)) {}

// Host, Port, IPv and VerifyMetod are copied here once, so later edits of the record never reach a
// worker that is already running; only Box, StopRequested and the shared timings are read live.
void CNetThread::TakeTarget(const CMonitorBox& box) {
    // 8-bit host text for the resolver: UTF-8 on this system.
    Host = box.IPAdress.toLocal8Bit().toStdString();
    Port = box.Port;
    IPv = box.IPv;
    VerifyMetod = box.VerifyMetod;
    Sink = box.MainWindow;
    // When the sink offers a worker channel, the worker keeps that shared channel and reports
    // through it, so a sink destroyed mid-cycle cannot leave Sink dangling; with a null channel
    // the worker reports to the sink pointer itself.
    SinkHold = Sink != nullptr ? Sink->WorkerChannel() : nullptr;
    if (SinkHold)
        Sink = SinkHold.get();
}

void CNetThread::RequestStop() {
    {
        // Under the sleep mutex so a cycle about to wait cannot miss the wake-up.
        std::lock_guard lock(SleepMutex);
        StopRequested.store(1);
    }
    SleepWake.notify_all();
}

bool CNetThread::Start(const std::shared_ptr<CNetThread>& self) {
    try {
        // The lambda holds its own copy of self, which keeps the object alive until Run returns;
        // std::thread throws std::system_error when no thread can be created.
        std::thread([self] { self->Run(); }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

MonitorStatus CNetThread::RunProbe() {
    if (!Probes)
        return MonitorStatus::NETERROR;
    // The time-out is read afresh for each probe, so a change to the global properties takes
    // effect on the next probe.
    Probe.TimeOut = TimeOut.load();
    if (VerifyMetod == MethodPing) {
        if (IPv == IPv4)
            return Probes->PingV4(Host, Probe);
        if (IPv == IPv6)
            return Probes->PingV6(Host, Probe);
    } else if (VerifyMetod == MethodTcp) {
        if (IPv == IPv4)
            return Probes->ConnectV4(Host, Port, Probe);
        if (IPv == IPv6)
            return Probes->ConnectV6(Host, Port, Probe);
    }
    // Any other combination, such as a ping with an IPv value that is neither IPv4 nor IPv6, ends
    // here.
    return MonitorStatus::NETERROR;
}

void CNetThread::SleepSeconds(std::uint32_t seconds) {
    std::unique_lock lock(SleepMutex);
    // The predicate ends the wait early on a stop request and absorbs spurious wake-ups; a stop
    // that is already set, or zero seconds, returns at once.
    SleepWake.wait_for(lock, std::chrono::seconds(seconds), [this] { return StopRequested.load() != 0; });
}

void CNetThread::Run() {
    for (;;) {
        // A stop is checked after each step that can block (probe, report, sleep), so a stopped
        // worker never reports again once the check has seen the flag.
        const MonitorStatus result = RunProbe();
        if (StopRequested.load())
            break;
        // A cleared Box skips only the report; the cycle keeps probing until it is stopped.
        if (Box.load() != nullptr && Sink != nullptr)
            Sink->SendBoxStatus(*this, result, Probe.ReplyTime);
        if (StopRequested.load())
            break;
        SleepSeconds(VerifyTime.load());
        if (StopRequested.load())
            break;
    }
    // The probe state is released before Ended is set, so Finished() returning true also means the
    // probe has been released.
    Probe.Release();
    Ended.store(true);
}
