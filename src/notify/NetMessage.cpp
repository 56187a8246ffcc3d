// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/NetMessage.h"

#include "config/ConfigFile.h"
#include "platform/ShellStart.h"

// Reads the command and its parameter template as one pair. WriteNetMessageSettings below writes
// both back through a single call.
CNetMessageSettings ReadNetMessageSettings(const CIniFile& ini) {
    return {ReadNetMsgCommand(ini), ReadNetMsgParameters(ini)};
}

void WriteNetMessageSettings(CIniFile& ini, const CNetMessageSettings& settings) {
    WriteNetMsgCommand(ini, settings.SendNetMsgComm, settings.SendNetMsgParam);
}

QString NetUserNameToShow(const CIniFile& ini) {
    const QString stored = ReadNetUserName(ini);
    // The fallback applies only to an empty stored value. StoreNetUserName writes whatever it is
    // given, so a cleared edit shows "console" again the next time this is read.
    return stored.isEmpty() ? QStringLiteral("console") : stored;
}

void StoreNetUserName(CIniFile& ini, const QString& userName) {
    WriteNetUserName(ini, userName);
}

QString NormalizedNetMessage(const QString& message) {
    // Only a message of exactly one space is emptied. "  " or " x" passes unchanged, so
    // CanSendNetMessage is false just for "" and " ".
    return message == QStringLiteral(" ") ? QString() : message;
}

bool CanSendNetMessage(const QString& message) {
    return !NormalizedNetMessage(message).isEmpty();
}

QString ExpandNetMessageParameters(const QString& templ, const QString& ipAdress, const QString& userName,
                                   const QString& message) {
    QString out = templ;
    out.replace(QStringLiteral("%ip"), ipAdress);
    out.replace(QStringLiteral("%user"), userName);
    out.replace(QStringLiteral("%message"), message);
    return out;
}

QString SendNetMessage(const CNetMessageSettings& settings, const QString& ipAdress, const QString& userName,
                       const QString& message) {
    // An empty message starts nothing and returns the same empty text as a successful start. A
    // one-space message is only caught here if the caller normalized it first.
    if (message.isEmpty())
        return {};
    const QString parameters =
        ExpandNetMessageParameters(settings.SendNetMsgParam, ipAdress, userName, message);
    // The shell layer's bool picks the text: true gives an empty string, false gives
    // NetMessageStartFailed.
    return SystemShellStart().ShellOpen(settings.SendNetMsgComm, parameters) ? QString()
                                                                             : NetMessageStartFailed;
}
