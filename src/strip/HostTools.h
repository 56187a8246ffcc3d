// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/NetProbes.h"
#include "strip/BoxCommandIds.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// The commands of the context menu's "Open" submenu (BoxCommandIds.h).
bool IsHostToolCommand(int command);

// A host a tool can be given: not empty, no control characters, and not beginning with "-",
// which the tools would read as an option (no host name or address begins with one).
bool IsToolHost(const QString& ipAdress);

// What the share command opens, from the monitor and, for IPv 1, the first address its host
// resolves to.
struct CShareTarget {
    enum class Kind { None, Host, LiteralAddress };
    Kind Type = Kind::None;
    QString Text; // the host as the monitor names it, or the resolved IPv6 address
};

// IPv 0: the host. IPv 1: nothing when it did not resolve; the host when the first result's flags
// are 0 or it is IPv4; its address when it is IPv6 (nothing if that has no text); nothing for
// any other family. Any other IPv: nothing.
CShareTarget ShareTargetOf(const QString& ipAdress, std::int32_t ipv,
                           const std::optional<CResolvedAddress>& firstAddress);
// The share path: "\\host\" or, for an address, "\\" + the address with ":" as "-" and "%" as
// "s" + ".ipv6-literal.net". Empty for nothing.
QString ShareUncPath(const CShareTarget& target);
// What the Linux desktop opens for the same share: "smb://host/" ("smb://[host]/" for an IPv6
// literal) or "smb://[address]/"; a literal's scope is written "%25scope" ("smb://[fe80::1%25eth0]/").
// Empty for nothing.
QString ShareSmbUrl(const CShareTarget& target);

// Web and Ftp: "http://%s/", "ftp://%s" for IPv 0, "http://[%s]/", "ftp://[%s]" for IPv 1, an IPv6
// literal's scope written "%25scope" as in the share's URL; empty for any other IPv or command.
QString HostPageUrl(int command, const QString& ipAdress, std::int32_t ipv);

// Only the share of an IPv6 monitor needs its host resolved first.
bool NeedsShareAddress(int command, std::int32_t ipv);

// A program to start detached, looked up on PATH when it starts; no program: nothing starts.
struct CToolStart {
    QString Program;
    QStringList Arguments;

    friend bool operator==(const CToolStart&, const CToolStart&) = default;
};

// Whether a program of that name is installed (found on PATH).
using ProgramInstalled = std::function<bool(const QString&)>;

// The shell script the terminal runs: the tool with its arguments as they stand ("$@"), then a
// prompt that keeps the window open until Enter. The host never becomes part of the script.
extern const QString KeepOpenScript;

// What a command starts for a monitor:
// - Ping: the terminal (x-terminal-emulator, else xterm) running ping -c 10 HOST, kept open;
// - Trace rout: the terminal running traceroute HOST, or tracepath HOST without traceroute;
// - Remote Desktop: xfreerdp /v:HOST, else xfreerdp3 /v:HOST, else remmina -c rdp://HOST;
// - Web, Ftp and Windows Shares: the page's or share's URL through xdg-open.
// The host is always one argument of its own. Nothing starts for a host IsToolHost refuses, a
// missing terminal, RDP client or opener, or an empty URL.
CToolStart HostToolStart(int command, const QString& ipAdress, std::int32_t ipv,
                         const ProgramInstalled& installed,
                         const std::optional<CResolvedAddress>& shareAddress = std::nullopt);

// Carries a command out through the process's shell start and name resolution, on the calling
// thread: resolves the share's host when needed, then starts the tool. True when something started.
bool StartHostTool(int command, const QString& ipAdress, std::int32_t ipv);

// The strip window's entry: StartHostTool on a thread of its own. The caller does not wait and
// learns nothing of the outcome; a command that is no host tool does nothing.
void RunHostTool(int command, const QString& ipAdress, std::int32_t ipv);
