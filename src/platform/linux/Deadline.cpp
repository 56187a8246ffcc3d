// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/Deadline.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>

// steady_clock never runs backwards, so deadlines built on it are not moved by changes to the wall
// clock.
std::int64_t MonotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int PollUntil(int fd, short events, std::int64_t deadlineNs, short& revents) {
    // The remaining time is measured anew on each pass, so a wait cut short by a signal resumes
    // with only what is left.
    for (;;) {
        const std::int64_t now = MonotonicNs();
        if (now >= deadlineNs)
            return 0;
        // Round up so the wait never ends before the deadline.
        const int waitMs =
            static_cast<int>(std::min<std::int64_t>((deadlineNs - now + 999999) / 1000000, 1 << 30));
        pollfd pfd{fd, events, 0};
        const int ready = ::poll(&pfd, 1, waitMs);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // Zero means poll timed out; looping reaches the deadline check, or waits again if the
        // 2^30 ms cap ended the wait early.
        if (ready > 0) {
            revents = pfd.revents;
            return 1;
        }
    }
}
