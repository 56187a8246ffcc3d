// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

// Exit codes of a process whose thread limit did not come about.
constexpr int ThreadLimitDidNotHold = 90;
constexpr int ThreadLimitNoUser = 91;
constexpr int ThreadLimitNoReading = 92;

// Root turned into nobody keeps one privilege: reading every file. The build tree may lie in a
// folder only its owner can enter (a checkout in a private temporary folder), and a file that
// can't be read must never pass for a thread that can't be made. Without the capabilities that
// lift RLIMIT_NPROC (CAP_SYS_RESOURCE, CAP_SYS_ADMIN) the limit holds all the same.
inline bool KeepOnlyFileReading() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    data[CAP_TO_INDEX(CAP_DAC_READ_SEARCH)].permitted = CAP_TO_MASK(CAP_DAC_READ_SEARCH);
    data[CAP_TO_INDEX(CAP_DAC_READ_SEARCH)].effective = CAP_TO_MASK(CAP_DAC_READ_SEARCH);
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Leaves this process unable to make a thread: RLIMIT_NPROC at 0 (soft; the hard limit stays, so
// LiftThreadLimit can undo it). Root ignores the limit, so root first becomes the user nobody,
// still able to read every file (KeepOnlyFileReading). 0 on success, else one of the exit codes
// above. Only for a process of its own (a test's child).
inline int LimitThreadsOfThisProcess(const passwd* nobody) {
    if (::geteuid() == 0) {
        if (nobody == nullptr || nobody->pw_uid == 0 || ::prctl(PR_SET_KEEPCAPS, 1L, 0L, 0L, 0L) != 0 ||
            ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
            return ThreadLimitNoUser;
        if (!KeepOnlyFileReading())
            return ThreadLimitNoReading;
    }
    rlimit limit{};
    ::getrlimit(RLIMIT_NPROC, &limit);
    limit.rlim_cur = 0;
    ::setrlimit(RLIMIT_NPROC, &limit);
    // A test proves nothing unless a thread really cannot be made here.
    try {
        std::thread([] {}).join();
        return ThreadLimitDidNotHold;
    } catch (const std::system_error&) {
    }
    return 0;
}

inline bool LiftThreadLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NPROC, &limit) != 0)
        return false;
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_NPROC, &limit) == 0;
}

// Runs fn in a forked child without threads. Returns the child's exit code (fn's result), or minus
// the signal that ended it (std::terminate aborts).
inline int RunWithoutThreads(const std::function<int()>& fn) {
    // Looked up before the fork: the child of a threaded process keeps to simple calls.
    const passwd* nobody = ::getpwnam("nobody");
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1000;
    if (pid == 0) {
        const int limited = LimitThreadsOfThisProcess(nobody);
        // An exception leaving fn ends the child as it would end the program, never the caller's
        // test run copied into the child.
        const auto run = [&fn]() noexcept { return fn(); };
        ::_exit(limited != 0 ? limited : run());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1001;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}
