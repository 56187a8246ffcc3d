// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Wakes a thread's event loop from any other thread without going through Qt's posted events.
class IThreadWake {
public:
    virtual ~IThreadWake() = default;
    // Any thread. False when the wake-up could not be sent.
    virtual bool Wake() = 0;
};

class IThreadWakes {
public:
    virtual ~IThreadWakes() = default;
    // Called on the thread to be woken, which runs a Qt event loop: after one or more Wake()
    // calls, onWake runs there once, until `context` is destroyed. The wake-up may outlive
    // `context` (a late Wake() then wakes no one). Nothing when the system has none to give.
    virtual std::unique_ptr<IThreadWake> CreateThreadWake(QObject* context, std::function<void()> onWake) = 0;
};

// The process's wake-ups (platform/Platform.h installs them; until then there are none).
IThreadWakes& SystemThreadWakes();
