// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/StatusMessage.h"

namespace {

// The closing "Status=" phrase; null for a combination that has no text.
const char* StatusPhrase(MonitorStatus status, std::int32_t verifyMetod) {
    // Any method other than Ping or TCP yields null for every status. Close has a phrase only
    // under TCP, while Down, NETERROR and IPERROR read the same for both methods.
    const bool tcp = verifyMetod == MethodTcp;
    if (!tcp && verifyMetod != MethodPing)
        return nullptr;
    switch (status) {
    case MonitorStatus::Up:
        return tcp ? "Port is Open" : "IP is Up";
    case MonitorStatus::Close:
        return tcp ? "Port is Close" : nullptr;
    case MonitorStatus::Down:
        return "IP is Down";
    case MonitorStatus::NETERROR:
        return "NET ERROR";
    case MonitorStatus::IPERROR:
        return "IP ERROR";
    default:
        return nullptr;
    }
}

} // namespace

QString StatusMessageHead(const QString& text, const QString& ipAdress, const QDateTime& now) {
    const QDate d = now.date();
    const QTime t = now.time();
    // The %d fields have no zero padding, so 9:05:07 is written as "Time=9:5:7". Text and address
    // are inserted unchanged, including any line breaks they contain.
    return QString::asprintf("Date=%d/%d/%d\nTime=%d:%d:%d\nText=", d.day(), d.month(), d.year(), t.hour(),
                             t.minute(), t.second()) +
           text + QStringLiteral("\nIP=") + ipAdress + QLatin1Char('\n');
}

QString StatusMessageText(const CStatusRecord& record, const QDateTime& now) {
    const bool tcp = record.VerifyMetod == MethodTcp;
    const char* status = StatusPhrase(record.Status, record.VerifyMetod);
    if (!status)
        return {};
    QString text = StatusMessageHead(record.Text, record.IPAdress, now);
    // The Port line appears only for TCP, placed between the IP and Status lines. Only the final
    // Status line ends in "\r\n"; all earlier lines end in "\n".
    if (tcp)
        text += QStringLiteral("Port=%1\n").arg(record.Port);
    text += QStringLiteral("Status=") + QLatin1String(status) + QStringLiteral("\r\n");
    return text;
}
