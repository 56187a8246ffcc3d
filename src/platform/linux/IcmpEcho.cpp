// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/IcmpEcho.h"

#include "platform/linux/Deadline.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/errqueue.h>
#include <linux/filter.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

// EchoPayloadMatches reads reply data only up to its first zero byte, so the zeros after the seven
// letters end the text it compares.
const std::uint8_t EchoPayloadV4[EchoPayloadV4Size] = {'P', 'y', 'l', 'a', 'r', 'i', 'x', 0, 0, 0, 0};

namespace {

constexpr std::uint8_t IcmpEchoReply = 0;
constexpr std::uint8_t IcmpDestUnreach = 3;
constexpr std::uint8_t IcmpSourceQuench = 4;
constexpr std::uint8_t IcmpRedirect = 5;
constexpr std::uint8_t IcmpEchoRequest = 8;
constexpr std::uint8_t IcmpTimeExceeded = 11;
constexpr std::uint8_t IcmpParameterProblem = 12;
constexpr std::uint8_t Icmp6EchoRequest = 128;
constexpr std::uint8_t Icmp6EchoReply = 129;
constexpr std::uint8_t Icmp6Redirect = 137;
// Type, code, checksum, then the identifier at bytes 4–5 and the sequence at bytes 6–7, both
// big-endian.
constexpr std::size_t IcmpHeaderSize = 8;
constexpr std::size_t Ip6HeaderSize = 40;
constexpr std::uint8_t ProtoIcmp = 1;
constexpr std::uint8_t ProtoIcmp6 = 58;
// Linux raw ICMP filter (linux/icmp.h clashes with the C library's ICMP header).
constexpr int RawIcmpFilter = 1;

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// A redirect quotes our echo too, but it is advice to take another route, not an answer: the
// reply is still to come.
bool IsIcmpError(std::uint8_t type) {
    return type == IcmpDestUnreach || type == IcmpSourceQuench || type == IcmpTimeExceeded ||
           type == IcmpParameterProblem;
}

bool IsIcmp6Error(std::uint8_t type) {
    return type >= 1 && type <= 4;
}

// h points at an ICMP header; with checkId false only type and sequence are compared, for sockets
// where the kernel matches the identifier.
bool EchoHeaderMatches(const std::uint8_t* h, std::uint8_t type, bool checkId, std::uint16_t id,
                       std::uint16_t sequence) {
    return h[0] == type && (!checkId || Read16(h + 4) == id) && Read16(h + 6) == sequence;
}

// Seeded from the process id times 97; as 97 is odd, different process ids modulo 65536 start at
// different values, and the counter wraps from 65535 to 0.
std::uint16_t NextEchoId() {
    // Unique among this process's workers; other processes are told apart by the sequence and
    // the payload as well.
    static std::atomic<std::uint16_t> counter{static_cast<std::uint16_t>(::getpid() * 97)};
    return counter.fetch_add(1);
}

// Trace with a 20-byte IP header: X is 20, the type is read at 20 and a reply's identifier at 24;
// the error's 8-byte header plus the quoted 20-byte IP header put the quoted echo's type at 48 and
// its identifier at 52. Any other type that passes the type filter is dropped unless it quotes our
// request.
void AttachIdFilterV4(int fd, std::uint16_t id) {
    // The raw socket sees the IP header first: X := its length. Pass echo replies with our id and
    // errors other than redirects that quote an echo request with our id (quoted IP header without
    // options).
    sock_filter code[] = {
        BPF_STMT(BPF_LDX | BPF_B | BPF_MSH, 0),
        BPF_STMT(BPF_LD | BPF_B | BPF_IND, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, IcmpEchoReply, 0, 2),
        BPF_STMT(BPF_LD | BPF_H | BPF_IND, 4),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, id, 5, 6),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, IcmpRedirect, 5, 0),
        BPF_STMT(BPF_LD | BPF_B | BPF_IND, 28),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, IcmpEchoRequest, 0, 3),
        BPF_STMT(BPF_LD | BPF_H | BPF_IND, 32),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, id, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, 0xFFFF),
        BPF_STMT(BPF_RET | BPF_K, 0),
    };
    sock_fprog prog{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
    ::setsockopt(fd, SOL_SOCKET, SO_ATTACH_FILTER, &prog, sizeof prog);
}

// No redirect test here, since the ICMPv6 type filter set with it already blocks redirects. Offset
// 48 is the 8-byte error header plus the 40-byte quoted IPv6 header, where the quoted echo's type
// sits; its identifier follows at 52.
void AttachIdFilterV6(int fd, std::uint16_t id) {
    // ICMPv6 raw sockets see the ICMPv6 header first; errors quote a 40-byte IPv6 header.
    sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_B | BPF_ABS, 0),  BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Icmp6EchoReply, 0, 2),
        BPF_STMT(BPF_LD | BPF_H | BPF_ABS, 4),  BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, id, 4, 5),
        BPF_STMT(BPF_LD | BPF_B | BPF_ABS, 48), BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Icmp6EchoRequest, 0, 3),
        BPF_STMT(BPF_LD | BPF_H | BPF_ABS, 52), BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, id, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, 0xFFFF),      BPF_STMT(BPF_RET | BPF_K, 0),
    };
    sock_fprog prog{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
    ::setsockopt(fd, SOL_SOCKET, SO_ATTACH_FILTER, &prog, sizeof prog);
}

// Empties what earlier echoes left behind before the next one is sent; each loop stops after 256
// reads so a steady stream of packets cannot hold the caller.
void DrainSocket(int fd, bool errorQueue) {
    std::uint8_t buffer[1500];
    for (int i = 0; i < 256; ++i) {
        // Only an empty queue stops the loop; another error, such as a pending socket error, is
        // cleared by the read and draining goes on.
        if (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) < 0 && errno == EAGAIN)
            break;
    }
    if (!errorQueue)
        return;
    for (int i = 0; i < 256; ++i) {
        msghdr msg{};
        iovec iov{buffer, sizeof buffer};
        char control[512];
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        if (::recvmsg(fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) < 0)
            break;
    }
}

// Reads one error-queue entry of a ping socket. 1: an ICMP error about our echo, 0: another
// entry, -1: the queue is empty.
int ReadErrorQueue(int fd, bool v6, std::uint16_t sequence) {
    std::uint8_t buffer[1500];
    char control[512];
    msghdr msg{};
    iovec iov{buffer, sizeof buffer};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd, &msg, MSG_ERRQUEUE | MSG_DONTWAIT);
    if (n < 0)
        return -1;
    bool answer = false;
    // Every control message is scanned, and the last IP_RECVERR or IPV6_RECVERR one decides
    // whether the entry is an answer.
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
        const bool isErr = (c->cmsg_level == SOL_IP && c->cmsg_type == IP_RECVERR) ||
                           (c->cmsg_level == SOL_IPV6 && c->cmsg_type == IPV6_RECVERR);
        if (!isErr || c->cmsg_len < CMSG_LEN(sizeof(sock_extended_err)))
            continue;
        sock_extended_err ee;
        std::memcpy(&ee, CMSG_DATA(c), sizeof ee);
        answer = ErrorQueueEntryIsAnswer(ee.ee_origin, ee.ee_type);
    }
    if (!answer)
        return 0;
    // The data read with the entry is the echo it is about, so its n bytes are checked for our
    // echo type and sequence.
    return ErrorQueueEntryMatches(buffer, static_cast<std::size_t>(n), v6, sequence) ? 1 : 0;
}

} // namespace

// Sums big-endian 16-bit words, pads an odd last byte with a zero low byte, folds the carries and
// returns the one's complement: words 0xFFFF and 0x0002 sum to 0x10001, fold to 0x0002 and give
// 0xFFFD.
std::uint16_t InternetChecksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += static_cast<std::uint32_t>((data[i] << 8) | data[i + 1]);
    if (size % 2 != 0)
        sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    // One fold can carry again: 0x1FFFF folds to 0x10000, then to 0x0001.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

std::vector<std::uint8_t> BuildEchoRequest(bool v6, std::uint16_t id, std::uint16_t sequence,
                                           const std::uint8_t* payload, std::size_t payloadSize) {
    // Zero-filled, so the code byte and the checksum field are 0 while the checksum is computed
    // over the whole packet.
    std::vector<std::uint8_t> packet(IcmpHeaderSize + payloadSize, 0);
    packet[0] = v6 ? Icmp6EchoRequest : IcmpEchoRequest;
    packet[4] = static_cast<std::uint8_t>(id >> 8);
    packet[5] = static_cast<std::uint8_t>(id);
    packet[6] = static_cast<std::uint8_t>(sequence >> 8);
    packet[7] = static_cast<std::uint8_t>(sequence);
    if (payloadSize != 0)
        std::memcpy(packet.data() + IcmpHeaderSize, payload, payloadSize);
    if (!v6) {
        const std::uint16_t sum = InternetChecksum(packet.data(), packet.size());
        packet[2] = static_cast<std::uint8_t>(sum >> 8);
        packet[3] = static_cast<std::uint8_t>(sum);
    }
    return packet;
}

EchoPacket ClassifyEchoPacketV4(const std::uint8_t* packet, std::size_t size, bool withIpHeader, bool checkId,
                                std::uint16_t id, std::uint16_t sequence) {
    EchoPacket result;
    std::size_t offset = 0;
    if (withIpHeader) {
        if (size < 20 || (packet[0] >> 4) != 4)
            return result;
        // The low nibble counts 32-bit words: 0x45 gives a 20-byte header, and options can raise
        // it to 60.
        offset = static_cast<std::size_t>(packet[0] & 0x0F) * 4;
        if (offset < 20 || packet[9] != ProtoIcmp)
            return result;
    }
    if (size < offset + IcmpHeaderSize)
        return result;
    const std::uint8_t* icmp = packet + offset;
    if (EchoHeaderMatches(icmp, IcmpEchoReply, checkId, id, sequence)) {
        result.Verdict = EchoVerdict::Reply;
        result.Data = icmp + IcmpHeaderSize;
        // Everything after the 8-byte header is reply data: a 39-byte raw packet with a 20-byte IP
        // header yields 11 bytes, the size of the IPv4 payload.
        result.DataSize = size - offset - IcmpHeaderSize;
        return result;
    }
    if (!IsIcmpError(icmp[0]))
        return result;
    // The error quotes the IP header of our echo and at least 8 bytes of it.
    const std::size_t quoted = offset + IcmpHeaderSize;
    // Byte 9 of the quoted header is its protocol, which must be ICMP for the quote to be one of
    // our echoes.
    if (size < quoted + 20 || (packet[quoted] >> 4) != 4 || packet[quoted + 9] != ProtoIcmp)
        return result;
    // The quoted header's own length places the quoted echo: on a raw socket 20 + 8 + 20 gives 48,
    // on a ping socket 0 + 8 + 20 gives 28.
    const std::size_t quotedIcmp = quoted + static_cast<std::size_t>(packet[quoted] & 0x0F) * 4;
    if (quotedIcmp < quoted + 20 || size < quotedIcmp + IcmpHeaderSize)
        return result;
    if (EchoHeaderMatches(packet + quotedIcmp, IcmpEchoRequest, checkId, id, sequence))
        result.Verdict = EchoVerdict::Error;
    return result;
}

EchoPacket ClassifyEchoPacketV6(const std::uint8_t* packet, std::size_t size, bool checkId, std::uint16_t id,
                                std::uint16_t sequence) {
    EchoPacket result;
    if (size < IcmpHeaderSize)
        return result;
    if (EchoHeaderMatches(packet, Icmp6EchoReply, checkId, id, sequence)) {
        result.Verdict = EchoVerdict::Reply;
        result.Data = packet + IcmpHeaderSize;
        result.DataSize = size - IcmpHeaderSize;
        return result;
    }
    if (!IsIcmp6Error(packet[0]))
        return result;
    const std::size_t quoted = IcmpHeaderSize;
    // Needs 56 bytes: error header, fixed IPv6 header and quoted echo header; only an echo right
    // after the fixed header, with next header 58, is recognized.
    if (size < quoted + Ip6HeaderSize + IcmpHeaderSize || (packet[quoted] >> 4) != 6 ||
        packet[quoted + 6] != ProtoIcmp6)
        return result;
    if (EchoHeaderMatches(packet + quoted + Ip6HeaderSize, Icmp6EchoRequest, checkId, id, sequence))
        result.Verdict = EchoVerdict::Error;
    return result;
}

bool ErrorQueueEntryMatches(const std::uint8_t* original, std::size_t size, bool v6, std::uint16_t sequence) {
    if (size < IcmpHeaderSize)
        return false;
    return original[0] == (v6 ? Icmp6EchoRequest : IcmpEchoRequest) && Read16(original + 6) == sequence;
}

// The redirect type differs by family, 5 for ICMP and 137 for ICMPv6; entries of any other origin
// are no answer.
bool ErrorQueueEntryIsAnswer(std::uint8_t origin, std::uint8_t type) {
    if (origin == SO_EE_ORIGIN_ICMP)
        return type != IcmpRedirect;
    if (origin == SO_EE_ORIGIN_ICMP6)
        return type != Icmp6Redirect;
    return false;
}

// Counts bytes up to the first zero or the end: the seven letters followed by a zero match, while
// the same letters with one more appended give length 8 and fail.
bool EchoPayloadMatches(const std::uint8_t* data, std::size_t size) {
    static constexpr char text[] = "Pylarix";
    std::size_t length = 0;
    while (length < size && data[length] != 0)
        ++length;
    return length == sizeof text - 1 && std::memcmp(data, text, length) == 0;
}

CIcmpSocket::~CIcmpSocket() {
    ::close(Fd);
}

const CIcmpSocket* IcmpSocketOf(const ProbeState& probe) {
    return dynamic_cast<const CIcmpSocket*>(probe.Icmp.get());
}

bool OpenIcmpSocket(ProbeState& probe, int family) {
    const CIcmpSocket* open = IcmpSocketOf(probe);
    // An open socket of the same family is reused with its identifier and sequence; any other is
    // released before a new one is opened.
    if (open != nullptr && open->Family == family)
        return true;
    probe.Release();
    const bool v6 = family == AF_INET6;
    const int protocol = v6 ? static_cast<int>(IPPROTO_ICMPV6) : static_cast<int>(IPPROTO_ICMP);
    // The ping socket is tried first; only when the kernel refuses it is a raw socket tried.
    int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
    IcmpSocketKind kind = IcmpSocketKind::Datagram;
    if (fd < 0) {
        fd = ::socket(family, SOCK_RAW | SOCK_CLOEXEC, protocol);
        kind = IcmpSocketKind::Raw;
    }
    if (fd < 0)
        return false;
    // From here the probe owns the descriptor, so it is closed with the probe whatever happens to
    // the options below.
    probe.Icmp = std::make_unique<CIcmpSocket>(fd, family, kind);
    probe.EchoId = NextEchoId();
    const int on = 1;
    if (kind == IcmpSocketKind::Datagram) {
        // ICMP errors about our echoes arrive on the error queue.
        if (v6)
            ::setsockopt(fd, SOL_IPV6, IPV6_RECVERR, &on, sizeof on);
        else
            ::setsockopt(fd, SOL_IP, IP_RECVERR, &on, sizeof on);
    } else if (v6) {
        icmp6_filter filter;
        // Blocks every type, then passes echo replies and the four error types, so redirects never
        // reach the BPF program.
        ICMP6_FILTER_SETBLOCKALL(&filter);
        ICMP6_FILTER_SETPASS(ICMP6_ECHO_REPLY, &filter);
        ICMP6_FILTER_SETPASS(ICMP6_DST_UNREACH, &filter);
        ICMP6_FILTER_SETPASS(ICMP6_PACKET_TOO_BIG, &filter);
        ICMP6_FILTER_SETPASS(ICMP6_TIME_EXCEEDED, &filter);
        ICMP6_FILTER_SETPASS(ICMP6_PARAM_PROB, &filter);
        ::setsockopt(fd, IPPROTO_ICMPV6, ICMP6_FILTER, &filter, sizeof filter);
        AttachIdFilterV6(fd, probe.EchoId);
    } else {
        // Bits set are blocked.
        std::uint32_t blocked = ~((1u << IcmpEchoReply) | (1u << IcmpDestUnreach) | (1u << IcmpSourceQuench) |
                                  (1u << IcmpTimeExceeded) | (1u << IcmpParameterProblem));
        ::setsockopt(fd, SOL_RAW, RawIcmpFilter, &blocked, sizeof blocked);
        // With the type mask above, only types 0, 3, 4, 11 and 12 reach the BPF program, which
        // narrows them to our identifier.
        AttachIdFilterV4(fd, probe.EchoId);
    }
    if (v6) {
        const int hops = 255;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_UNICAST_HOPS, &hops, sizeof hops);
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &hops, sizeof hops);
    }
    // The setsockopt results are not checked: true means only that a socket is open, and
    // classification still checks identifier and sequence on raw sockets.
    return true;
}

EchoResult SendEcho(ProbeState& probe, const sockaddr* destination, socklen_t destinationSize,
                    const std::uint8_t* payload, std::size_t payloadSize, std::uint32_t timeoutMs) {
    EchoResult result;
    // A socket must already be open (see OpenIcmpSocket); the pointer is dereferenced without a
    // null check.
    const CIcmpSocket& socket = *IcmpSocketOf(probe);
    const int fd = socket.Fd;
    const bool v6 = socket.Family == AF_INET6;
    const bool raw = socket.Kind == IcmpSocketKind::Raw;
    DrainSocket(fd, !raw);

    // Each echo takes the next sequence, wrapping from 65535 to 0, so a late reply to an earlier
    // echo fails the sequence match.
    const std::uint16_t sequence = ++probe.EchoSequence;
    const std::vector<std::uint8_t> request =
        BuildEchoRequest(v6, probe.EchoId, sequence, payload, payloadSize);
    // Taken before sending, so the round trip includes the send; a start of 5,000,000,000 ns with
    // 1000 ms gives a deadline of 6,000,000,000 ns.
    const std::int64_t start = MonotonicNs();
    const std::int64_t deadline = DeadlineAfter(start, timeoutMs);
    if (::sendto(fd, request.data(), request.size(), 0, destination, destinationSize) < 0)
        return result;

    std::uint8_t buffer[1500];
    for (;;) {
        short revents = 0;
        if (PollUntil(fd, POLLIN, deadline, revents) <= 0)
            return result;
        // On a ping socket POLLERR signals error-queue entries; up to 64 are read, and entries
        // about other echoes are passed over.
        if (!raw && (revents & POLLERR)) {
            for (int i = 0; i < 64; ++i) {
                const int entry = ReadErrorQueue(fd, v6, sequence);
                if (entry < 0)
                    break;
                if (entry == 1) {
                    result.Outcome = EchoOutcome::ErrorReply;
                    return result;
                }
            }
        }
        // At most 64 reads per wakeup, then poll again with the time left, so unrelated traffic
        // cannot keep the loop past the deadline.
        for (int i = 0; i < 64; ++i) {
            sockaddr_storage from{};
            socklen_t fromSize = sizeof from;
            const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, MSG_DONTWAIT,
                                         reinterpret_cast<sockaddr*>(&from), &fromSize);
            if (n < 0) {
                // A pending socket error (an ICMP error seen by every raw socket) is cleared by
                // this read; the packets themselves are still queued.
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    break;
                continue;
            }
            const auto size = static_cast<std::size_t>(n);
            // Raw IPv4 sockets deliver the IP header and need the identifier check, so raw serves
            // as both flags; ping sockets pass false for both.
            const EchoPacket packet =
                v6 ? ClassifyEchoPacketV6(buffer, size, raw, probe.EchoId, sequence)
                   : ClassifyEchoPacketV4(buffer, size, raw, raw, probe.EchoId, sequence);
            if (packet.Verdict == EchoVerdict::Ignore)
                continue;
            // Recorded for errors too, where it is whoever sent the ICMP error rather than the
            // destination.
            result.From = from;
            if (packet.Verdict == EchoVerdict::Error) {
                result.Outcome = EchoOutcome::ErrorReply;
                return result;
            }
            result.Outcome = EchoOutcome::Reply;
            result.Data.assign(packet.Data, packet.Data + packet.DataSize);
            // Whole milliseconds, truncated: 2,700,000 ns gives 2.
            result.RoundTripMs = static_cast<std::int32_t>((MonotonicNs() - start) / 1000000);
            return result;
        }
    }
}
