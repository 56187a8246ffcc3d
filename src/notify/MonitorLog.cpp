// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/MonitorLog.h"

#include "platform/Files.h"

QString MonitorLogFileName(const QString& ipAdress, std::int32_t verifyMetod, std::int32_t port) {
    QString name = ipAdress;
    // Example: "fe80::1%eth0" becomes "fe80--1seth0", and with TCP on port 80 the file name is
    // "fe80--1seth0_TCP_80.log".
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    name.replace(QLatin1Char('%'), QLatin1Char('s'));
    // The address is user input: keep the name a plain file name inside the logs folder.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    name.replace(QLatin1Char('\0'), QLatin1Char('_'));
    // This runs after the slashes are replaced, so "../x" first becomes ".._x" and then "___x".
    name.replace(QStringLiteral(".."), QStringLiteral("__"));
    if (verifyMetod == MethodPing)
        return name + QStringLiteral("_Ping.log");
    if (verifyMetod == MethodTcp)
        return name + QStringLiteral("_TCP_%1.log").arg(port);
    // An empty name makes AppendMonitorLog return false without writing anything.
    return {};
}

QString MonitorLogLine(MonitorStatus status, std::int32_t verifyMetod, const QString& ipAdress,
                       std::int32_t port, const QDateTime& now) {
    const QDate d = now.date();
    const QTime t = now.time();
    // Day comes first and no field is zero-padded: day 5, month 3, minute 7 and second 3 are
    // written as 5/3/… and …:7:3.
    const QString stamp = QString::asprintf("%d/%d/%d %d:%d:%d ", d.day(), d.month(), d.year(), t.hour(),
                                            t.minute(), t.second());
    const QString ip = QStringLiteral("IP=") + ipAdress;
    const QString portText = QStringLiteral(" Port=") + QString::number(port);
    QString event;
    switch (status) {
    case MonitorStatus::NETERROR:
        event = QStringLiteral("Net Error");
        break;
    case MonitorStatus::IPERROR:
        event = ip + QStringLiteral(" IP Error");
        break;
    case MonitorStatus::Up:
        // For TCP, Up is logged as "is Open" together with the port; any other method leaves the
        // event empty.
        if (verifyMetod == MethodPing)
            event = ip + QStringLiteral(" is Up");
        else if (verifyMetod == MethodTcp)
            event = ip + portText + QStringLiteral(" is Open");
        break;
    case MonitorStatus::Down:
        if (verifyMetod == MethodPing)
            event = ip + QStringLiteral(" is Down");
        else if (verifyMetod == MethodTcp)
            event = ip + portText + QStringLiteral(" is Down");
        break;
    case MonitorStatus::Close:
        // A Close status is logged only for TCP; on a ping monitor it produces an empty line.
        if (verifyMetod == MethodTcp)
            event = ip + portText + QStringLiteral(" is Close");
        break;
    case MonitorStatus::CHECKING:
    case MonitorStatus::NoStatus:
        break;
    }
    if (event.isEmpty())
        return {};
    return stamp + event + QStringLiteral("\r\n");
}

bool AppendMonitorLog(const QString& logsFolder, MonitorStatus status, std::int32_t verifyMetod,
                      const QString& ipAdress, std::int32_t port, const QDateTime& now) {
    const QString name = MonitorLogFileName(ipAdress, verifyMetod, port);
    if (name.isEmpty())
        return false;
    // No separator is added between folder and name, so logsFolder must already end with one; the
    // line is written as UTF-8.
    return AppendToFile(logsFolder + name, MonitorLogLine(status, verifyMetod, ipAdress, port, now).toUtf8());
}
