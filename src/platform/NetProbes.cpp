// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NetProbes.h"

void ProbeState::Release() {
    Icmp.reset();
}

// The default for backends without name resolution; the host is ignored.
std::optional<CResolvedAddress> INetProbes::ResolveFirstAddress(const std::string&) {
    return std::nullopt;
}
