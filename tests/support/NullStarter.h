// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notify/NotificationStarter.h"

// Starts no notification: for runs of the status handling that look only at the records.
class CNullStarter : public INotificationStarter {
public:
    void StartSound(const CSoundThread&) override {}
    void StartStatusMessage(const CStatusRecord&) override {}
    void StartStatusFile(const CShellCommand&) override {}
};
