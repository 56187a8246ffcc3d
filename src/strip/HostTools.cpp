// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip/HostTools.h"

#include "platform/ShellStart.h"

#include <QUrl>

#include <initializer_list>
#include <system_error>
#include <thread>

// Under sh -c, the argument after the script ("sh") becomes $0 and the rest become "$@", so the
// host is never parsed as shell text.
const QString KeepOpenScript = QStringLiteral("\"$@\"; echo; printf 'Press Enter to close.'; read -r _");

namespace {

const QString Opener = QStringLiteral("xdg-open");

// The first of the candidates that is installed; empty when none is.
QString FirstInstalled(std::initializer_list<QString> candidates, const ProgramInstalled& installed) {
    // The order of the candidates is the order of preference.
    for (const QString& program : candidates) {
        if (installed(program))
            return program;
    }
    return {};
}

// An IPv6 literal goes into brackets where a host and a port could be told apart by ":".
QString BracketedHost(const QString& host) {
    return host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(host) : host;
}

// An IPv6 literal's scope ("fe80::1%eth0") as a URL writes it: "%25eth0", since a bare "%" starts
// an escape there (RFC 6874). Anything else stays as it is.
QString UrlScoped(const QString& host) {
    const qsizetype zone = host.indexOf(QLatin1Char('%'));
    // A "%" counts as a scope only when the text before it contains ":". For example
    // "fe80::1%eth0" gives "fe80::1%25eth0", with the zone itself percent-encoded.
    if (zone < 0 || !host.left(zone).contains(QLatin1Char(':')))
        return host;
    return host.left(zone) + QStringLiteral("%25") +
           QString::fromLatin1(QUrl::toPercentEncoding(host.mid(zone + 1)));
}

QString UrlHost(const QString& host) {
    // Scope first, then brackets: "fe80::1%eth0" becomes "[fe80::1%25eth0]", while an IPv4 address
    // or a name stays bare.
    return BracketedHost(UrlScoped(host));
}

CToolStart InTerminal(const QStringList& tool, const ProgramInstalled& installed) {
    const QString terminal =
        FirstInstalled({QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm")}, installed);
    if (terminal.isEmpty())
        return {};
    // For example: xterm -e sh -c SCRIPT sh ping -c 10 HOST.
    QStringList arguments{QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"), KeepOpenScript,
                          QStringLiteral("sh")};
    arguments += tool;
    return {terminal, arguments};
}

CToolStart RemoteDesktop(const QString& host, const ProgramInstalled& installed) {
    const QString client = FirstInstalled(
        {QStringLiteral("xfreerdp"), QStringLiteral("xfreerdp3"), QStringLiteral("remmina")}, installed);
    if (client.isEmpty())
        return {};
    if (client == QStringLiteral("remmina"))
        return {client, {QStringLiteral("-c"), QStringLiteral("rdp://") + BracketedHost(host)}};
    return {client, {QStringLiteral("/v:") + BracketedHost(host)}};
}

CToolStart Opened(const QString& url, const ProgramInstalled& installed) {
    // The URL builders return an empty URL for the cases they refuse, so those start nothing.
    if (url.isEmpty() || !installed(Opener))
        return {};
    return {Opener, {url}};
}

} // namespace

bool IsHostToolCommand(int command) {
    // NetMessage is in the menu but is no host tool, so RunHostTool ignores it.
    switch (command) {
    case BoxCommand::WindowsShares:
    case BoxCommand::Web:
    case BoxCommand::Ftp:
    case BoxCommand::Ping:
    case BoxCommand::TraceRout:
    case BoxCommand::RemoteDesktop:
        return true;
    default:
        return false;
    }
}

bool IsToolHost(const QString& ipAdress) {
    // An empty host is refused here before any tool sees it.
    if (ipAdress.isEmpty() || ipAdress.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : ipAdress) {
        // Other_Control is the Unicode category Cc, which includes newline and tab.
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

CShareTarget ShareTargetOf(const QString& ipAdress, std::int32_t ipv,
                           const std::optional<CResolvedAddress>& firstAddress) {
    const CShareTarget host{CShareTarget::Kind::Host, ipAdress};
    // IPv 0 needs no resolution; the name goes on as it stands.
    if (ipv == 0)
        return host;
    if (ipv != 1 || !firstAddress)
        return {};
    if (firstAddress->Flags == 0)
        return host;
    switch (firstAddress->Family) {
    case ResolvedFamily::IPv4:
        return host;
    case ResolvedFamily::IPv6:
        if (firstAddress->Address.empty())
            return {};
        return {CShareTarget::Kind::LiteralAddress, QString::fromStdString(firstAddress->Address)};
    case ResolvedFamily::Other:
        break;
    }
    return {};
}

QString ShareUncPath(const CShareTarget& target) {
    switch (target.Type) {
    case CShareTarget::Kind::None:
        break;
    case CShareTarget::Kind::Host:
        return QStringLiteral("\\\\%1\\").arg(target.Text);
    case CShareTarget::Kind::LiteralAddress: {
        QString name = target.Text;
        // For example "fe80::1%4" becomes "\\fe80--1s4.ipv6-literal.net", while a host gets a
        // trailing backslash instead.
        name.replace(QLatin1Char(':'), QLatin1Char('-'));
        name.replace(QLatin1Char('%'), QLatin1Char('s'));
        return QStringLiteral("\\\\%1.ipv6-literal.net").arg(name);
    }
    }
    return {};
}

QString ShareSmbUrl(const CShareTarget& target) {
    if (target.Type == CShareTarget::Kind::None)
        return {};
    return QStringLiteral("smb://%1/").arg(UrlHost(target.Text));
}

QString HostPageUrl(int command, const QString& ipAdress, std::int32_t ipv) {
    // With no URL for another IPv, Opened starts nothing.
    if (ipv != 0 && ipv != 1)
        return {};
    const bool v6 = ipv == 1;
    // The brackets follow the IPv setting, not the text, while the scope rewrite looks at the
    // text.
    if (command == BoxCommand::Web)
        return (v6 ? QStringLiteral("http://[%1]/") : QStringLiteral("http://%1/")).arg(UrlScoped(ipAdress));
    if (command == BoxCommand::Ftp)
        return (v6 ? QStringLiteral("ftp://[%1]") : QStringLiteral("ftp://%1")).arg(UrlScoped(ipAdress));
    return {};
}

bool NeedsShareAddress(int command, std::int32_t ipv) {
    return command == BoxCommand::WindowsShares && ipv == 1;
}

CToolStart HostToolStart(int command, const QString& ipAdress, std::int32_t ipv,
                         const ProgramInstalled& installed,
                         const std::optional<CResolvedAddress>& shareAddress) {
    // Checked here as well, since HostToolStart can be called without StartHostTool.
    if (!IsToolHost(ipAdress))
        return {};
    switch (command) {
    case BoxCommand::Ping:
        return InTerminal({QStringLiteral("ping"), QStringLiteral("-c"), QStringLiteral("10"), ipAdress},
                          installed);
    case BoxCommand::TraceRout: {
        // Without either, the terminal says that traceroute is missing.
        const QString tracer =
            installed(QStringLiteral("traceroute")) || !installed(QStringLiteral("tracepath"))
                ? QStringLiteral("traceroute")
                : QStringLiteral("tracepath");
        return InTerminal({tracer, ipAdress}, installed);
    }
    case BoxCommand::RemoteDesktop:
        return RemoteDesktop(ipAdress, installed);
    case BoxCommand::Web:
    case BoxCommand::Ftp:
        return Opened(HostPageUrl(command, ipAdress, ipv), installed);
    case BoxCommand::WindowsShares:
        return Opened(ShareSmbUrl(ShareTargetOf(ipAdress, ipv, shareAddress)), installed);
    default:
        return {};
    }
}

bool StartHostTool(int command, const QString& ipAdress, std::int32_t ipv) {
    if (!IsHostToolCommand(command) || !IsToolHost(ipAdress))
        return false;
    std::optional<CResolvedAddress> shareAddress;
    // Resolution runs before any program is looked up; a host that does not resolve ends the
    // command here, with nothing started.
    if (NeedsShareAddress(command, ipv)) {
        shareAddress = SystemNetProbes()->ResolveFirstAddress(ipAdress.toStdString());
        if (!shareAddress)
            return false;
    }
    IShellStart& shell = SystemShellStart();
    // Installed means FindProgram returned a non-empty path.
    const auto installed = [&shell](const QString& program) { return !shell.FindProgram(program).isEmpty(); };
    const CToolStart start = HostToolStart(command, ipAdress, ipv, installed, shareAddress);
    return !start.Program.isEmpty() && shell.StartProgram(start.Program, start.Arguments);
}

void RunHostTool(int command, const QString& ipAdress, std::int32_t ipv) {
    if (!IsHostToolCommand(command))
        return;
    try {
        // The lambda captures by value, so the thread keeps its own copy of the host after the
        // caller returns. It is detached, so nothing joins it or reads its result.
        std::thread([command, ipAdress, ipv] { StartHostTool(command, ipAdress, ipv); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: dropped like a start that fails.
    }
}
