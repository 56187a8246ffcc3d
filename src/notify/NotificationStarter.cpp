// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/NotificationStarter.h"

#include <QCoreApplication>
#include <QMetaObject>

CNotificationStarter::CNotificationStarter(std::function<void(const CStatusRecord&)> showMessage)
    : ShowMessage(std::move(showMessage)) {}

void CNotificationStarter::StartSound(const CSoundThread& sound) {
    StartSoundThread(sound);
}

void CNotificationStarter::StartStatusMessage(const CStatusRecord& record) {
    // Without a callback nothing is queued, and without a QCoreApplication instance the message is
    // dropped quietly.
    if (!ShowMessage)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [show = ShowMessage, record] { show(record); }, Qt::QueuedConnection);
}

void CNotificationStarter::StartStatusFile(const CShellCommand& command) {
    RunStatusFile(command);
}
