// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/NetProbesLinux.h"

#include "platform/linux/Deadline.h"

#include "platform/linux/IcmpEcho.h"
#include "platform/linux/NetErrors.h"
#include "types/SocketErrors.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Converts a span of monotonic nanoseconds to whole milliseconds by truncating, so 2,999,999 ns
// gives 2 ms.
std::int32_t ElapsedMs(std::int64_t before, std::int64_t after) {
    return static_cast<std::int32_t>((after - before) / 1000000);
}

// Owns one descriptor and closes it on destruction or when replaced. A negative value means none,
// so the result of a failed socket() can be wrapped without a check.
class CFd {
public:
    explicit CFd(int fd) : Fd(fd) {}
    ~CFd() { Reset(-1); }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    // The current descriptor is closed first, so the one passed in is owned from then on.
    void Reset(int fd) {
        if (Fd >= 0)
            ::close(Fd);
        Fd = fd;
    }
    int Get() const { return Fd; }

private:
    int Fd;
};

// A dotted IPv4 address as the classic converter reads it ("10.1" included), else the first IPv4
// address of a name look-up.
bool ResolveV4(const std::string& host, in_addr& address) {
    // inet_aton accepts shortened forms, so "10.1" becomes 10.0.0.1. Only text it rejects goes to
    // the resolver.
    if (::inet_aton(host.c_str(), &address) != 0)
        return true;
    addrinfo hints{};
    // Asking only for AF_INET makes the cast of ai_addr to sockaddr_in below hold.
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || list == nullptr)
        return false;
    // Only the first entry is used, and the list is freed after the address is copied out.
    address = reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr;
    ::freeaddrinfo(list);
    return true;
}

// Waits for a non-blocking connect until the deadline; 0 when connected, else a socket error
// code (WSAEINTR when the deadline passed).
std::int32_t FinishConnect(int fd, std::int64_t deadline) {
    short revents = 0;
    // A zero return from PollUntil is taken as the deadline passing, a negative one as a poll
    // failure.
    const int ready = PollUntil(fd, POLLOUT, deadline, revents);
    if (ready == 0)
        return WSAEINTR;
    if (ready < 0)
        return SocketErrorFromErrno(errno);
    // A writable socket only shows that the attempt ended. SO_ERROR tells whether it succeeded,
    // with 0 meaning connected.
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) < 0)
        return SocketErrorFromErrno(errno);
    return error == 0 ? 0 : SocketErrorFromErrno(error);
}

int OpenDualStackSocket() {
    // With IPV6_V6ONLY cleared, the socket also reaches IPv4 peers through IPv4-mapped addresses,
    // which ConnectV6 relies on. If the option can't be cleared, the socket is closed and -1 is
    // returned.
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int off = 0;
    if (::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

MonitorStatus CLinuxNetProbes::ConnectV4(const std::string& host, std::int32_t port, ProbeState& probe) {
    // ReplyTime stays -1 unless the connect ends in success or refusal.
    probe.ReplyTime = -1;
    CFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.Get() < 0)
        return MonitorStatus::NETERROR;
    // The time-out runs from here, so a slow look-up eats into it.
    const std::int64_t deadline = DeadlineAfter(MonotonicNs(), probe.TimeOut);
    const std::int64_t before = MonotonicNs();
    std::int32_t error = 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // A host that neither parses nor resolves is reported as WSAEINVAL, not as a host-not-found
    // error.
    if (!ResolveV4(host, address.sin_addr)) {
        error = WSAEINVAL;
    } else if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        // A non-blocking connect normally fails with EINPROGRESS, and only then is the outcome
        // awaited. Any other errno is final at once.
        error = errno == EINPROGRESS ? FinishConnect(socket.Get(), deadline) : SocketErrorFromErrno(errno);
    }
    const std::int64_t after = MonotonicNs();
    if (error == 0) {
        probe.ReplyTime = ElapsedMs(before, after);
        return MonitorStatus::Open;
    }
    // A refusal is an answer from the host, so its time is kept too.
    if (error == WSAECONNREFUSED)
        probe.ReplyTime = ElapsedMs(before, after);
    return StatusFromSocketError(error);
}

MonitorStatus CLinuxNetProbes::ConnectV6(const std::string& host, std::int32_t port, ProbeState& probe) {
    // The port goes to getaddrinfo as a decimal service string, so the look-up fills the port into
    // each address.
    const std::string service = std::to_string(static_cast<std::uint32_t>(port));
    CFd socket(OpenDualStackSocket());
    if (socket.Get() < 0)
        return MonitorStatus::NETERROR;

    // Connect by name: every address of the look-up in turn, IPv4 ones in their mapped form. The
    // system's connect runs, but the whole probe ends after ConnectV6TimeOutMs, and each address
    // gets an equal share of the time left so that a later one is still tried.
    const std::int64_t before = MonotonicNs();
    // Unlike ConnectV4, the time-out is the fixed ConnectV6TimeOutMs, not probe.TimeOut, and it
    // covers the look-up.
    const std::int64_t deadline = DeadlineAfter(before, ConnectV6TimeOutMs);
    std::int32_t error = 0;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* list = nullptr;
    const int eai = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    if (eai != 0) {
        // errno is read right after the call so that EAI_SYSTEM gets its cause. Any resolver
        // failure without a closer match is reported as host not found.
        error = SocketErrorFromResolver(eai, errno);
        if (error == SocketErrorOther)
            error = WSAHOST_NOT_FOUND;
    } else {
        std::vector<sockaddr_in6> targets;
        for (const addrinfo* ai = list; ai != nullptr; ai = ai->ai_next) {
            sockaddr_in6 target{};
            if (ai->ai_family == AF_INET6) {
                std::memcpy(&target, ai->ai_addr, sizeof target);
            } else if (ai->ai_family == AF_INET) {
                const auto* v4 = reinterpret_cast<const sockaddr_in*>(ai->ai_addr);
                target.sin6_family = AF_INET6;
                target.sin6_port = v4->sin_port;
                target.sin6_addr.s6_addr[10] = 0xFF;
                target.sin6_addr.s6_addr[11] = 0xFF;
                std::memcpy(&target.sin6_addr.s6_addr[12], &v4->sin_addr, 4);
            } else {
                continue;
            }
            targets.push_back(target);
        }
        ::freeaddrinfo(list);
        // An empty list means host not found. Otherwise WSAEINTR stands until an attempt runs, so
        // a loop that stops on the deadline reports a timeout.
        error = targets.empty() ? WSAHOST_NOT_FOUND : WSAEINTR;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (i > 0) {
                // A socket whose connect failed is not reused for the next address.
                socket.Reset(OpenDualStackSocket());
                if (socket.Get() < 0) {
                    error = WSAENOBUFS;
                    break;
                }
            }
            const std::int64_t now = MonotonicNs();
            if (now >= deadline) {
                error = WSAEINTR;
                break;
            }
            // The time left is split evenly over the addresses not yet tried. With 3000 ms left
            // and 3 to go, this one gets 1000 ms, and if it fails quickly the unused time grows
            // the next shares.
            const std::int64_t until = now + (deadline - now) / static_cast<std::int64_t>(targets.size() - i);
            if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&targets[i]), sizeof targets[i]) ==
                0)
                error = 0;
            else
                error = errno == EINPROGRESS || errno == EINTR ? FinishConnect(socket.Get(), until)
                                                               : SocketErrorFromErrno(errno);
            // If no address connects, the last attempt's error is what the probe reports.
            if (error == 0)
                break;
        }
    }
    const std::int64_t after = MonotonicNs();
    // Unlike ConnectV4, the time is recorded for every outcome, failures included.
    probe.ReplyTime = ElapsedMs(before, after);
    return error == 0 ? MonitorStatus::Open : StatusFromSocketError(error);
}

MonitorStatus CLinuxNetProbes::PingV4(const std::string& host, ProbeState& probe) {
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    // A host that can't be resolved to IPv4 is IPERROR, decided before any socket is opened.
    if (!ResolveV4(host, destination.sin_addr))
        return MonitorStatus::IPERROR;
    if (!OpenIcmpSocket(probe, AF_INET))
        return MonitorStatus::NETERROR;
    // The IPv4 echo carries a fixed payload so the reply can be checked against it below.
    const EchoResult echo = SendEcho(probe, reinterpret_cast<const sockaddr*>(&destination),
                                     sizeof destination, EchoPayloadV4, EchoPayloadV4Size, probe.TimeOut);
    if (echo.Outcome != EchoOutcome::Reply)
        return MonitorStatus::Down;
    const auto* from = reinterpret_cast<const sockaddr_in*>(&echo.From);
    // A reply must come from the address that was asked and carry the same payload, or the host
    // counts as down.
    if (from->sin_family != AF_INET || from->sin_addr.s_addr != destination.sin_addr.s_addr)
        return MonitorStatus::Down;
    if (!EchoPayloadMatches(echo.Data.data(), echo.Data.size()))
        return MonitorStatus::Down;
    probe.ReplyTime = echo.RoundTripMs;
    return MonitorStatus::Up;
}

MonitorStatus CLinuxNetProbes::PingV6(const std::string& host, ProbeState& probe) {
    probe.ReplyTime = -1;
    // No hints: any family, any socket type, and none of the C library's default flags.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    addrinfo* list = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || list == nullptr)
        return MonitorStatus::IPERROR;
    // Only the first entry is looked at, so a name whose first answer is IPv4 gives IPERROR even
    // if it also has an IPv6 address.
    if (list->ai_family != AF_INET6) {
        ::freeaddrinfo(list);
        return MonitorStatus::IPERROR;
    }
    sockaddr_in6 destination{};
    std::memcpy(&destination, list->ai_addr, sizeof destination);
    ::freeaddrinfo(list);
    // ICMP has no ports, so any port from the look-up is cleared.
    destination.sin6_port = 0;
    if (!OpenIcmpSocket(probe, AF_INET6))
        return MonitorStatus::NETERROR;
    // No payload is sent over IPv6, and any reply counts, without the source and payload checks of
    // PingV4.
    const EchoResult echo = SendEcho(probe, reinterpret_cast<const sockaddr*>(&destination),
                                     sizeof destination, nullptr, 0, probe.TimeOut);
    if (echo.Outcome != EchoOutcome::Reply)
        return MonitorStatus::Down;
    probe.ReplyTime = echo.RoundTripMs;
    return MonitorStatus::Up;
}

std::optional<CResolvedAddress> CLinuxNetProbes::ResolveFirstAddress(const std::string& host) {
    addrinfo* list = nullptr;
    // Null hints keep the C library's default look-up, so the flags copied below are those of its
    // first entry.
    if (::getaddrinfo(host.c_str(), nullptr, nullptr, &list) != 0 || list == nullptr)
        return std::nullopt;
    CResolvedAddress first;
    first.Flags = list->ai_flags;
    // Only IPv6 gets a numeric text form. For IPv4, or if getnameinfo fails, Address stays as
    // CResolvedAddress leaves it, and any other family also leaves Family unset.
    if (list->ai_family == AF_INET) {
        first.Family = ResolvedFamily::IPv4;
    } else if (list->ai_family == AF_INET6) {
        first.Family = ResolvedFamily::IPv6;
        char text[NI_MAXHOST] = {};
        if (::getnameinfo(list->ai_addr, list->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) ==
            0)
            first.Address = text;
    }
    ::freeaddrinfo(list);
    return first;
}
