// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "types/MonitorStatus.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A socket the backend keeps open for one worker from one check to the next; closed when it
// goes away.
class IProbeSocket {
public:
    virtual ~IProbeSocket() = default;
};

// State kept by the probes of one worker from one check to the next. Touched only by the
// worker's own thread; the ICMP socket is closed when the state goes away.
struct ProbeState {
    ProbeState() = default;
    ProbeState(const ProbeState&) = delete;
    ProbeState& operator=(const ProbeState&) = delete;

    // Closes the ICMP socket if one is open.
    void Release();

    std::unique_ptr<IProbeSocket> Icmp; // the backend's ICMP socket, when one is open
    std::uint16_t EchoId = 0;           // identifier of the raw-socket echoes
    std::uint16_t EchoSequence = 0;     // sequence of the last echo sent
    std::int32_t ReplyTime = -1;
    // Probe time-out in milliseconds; the worker copies the process-wide value before each probe.
    std::uint32_t TimeOut = 3000;
};

// ConnectV6 gives up after this long in all: the kernel's own connect time-out of about two
// minutes per address would keep a box in its old state for minutes.
constexpr std::uint32_t ConnectV6TimeOutMs = 21000;

// The first entry of a name resolution: its flags field, its address family and, for an IPv6
// address, the address as numeric text (scope included, empty when it could not be written).
enum class ResolvedFamily : std::int32_t { IPv4, IPv6, Other };
struct CResolvedAddress {
    std::int32_t Flags = 0;
    ResolvedFamily Family = ResolvedFamily::Other;
    std::string Address;
};

// The two probes of a monitor, each in its IPv4 and IPv6 form. Host is 8-bit text.
class INetProbes {
public:
    virtual ~INetProbes() = default;
    virtual MonitorStatus PingV4(const std::string& host, ProbeState& probe) = 0;
    virtual MonitorStatus PingV6(const std::string& host, ProbeState& probe) = 0;
    virtual MonitorStatus ConnectV4(const std::string& host, std::int32_t port, ProbeState& probe) = 0;
    virtual MonitorStatus ConnectV6(const std::string& host, std::int32_t port, ProbeState& probe) = 0;
    // The first result of resolving host (8-bit text) with no service and no hints; nothing when
    // the resolution fails. A backend without name resolution resolves nothing.
    virtual std::optional<CResolvedAddress> ResolveFirstAddress(const std::string& host);
};

// The process's probes, shared by every worker (platform/Platform.h installs them; until then
// probes that answer NETERROR).
std::shared_ptr<INetProbes> SystemNetProbes();
