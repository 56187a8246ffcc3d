// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the tests of the program's file guarantees: the POSIX file calls the program
// installs are the process's before the test starts, so those tests check what ships.
#include "platform/Platform.h"
#include "platform/linux/FilesPosix.h"

namespace {

const bool PosixFilesInstalled = [] {
    CPlatformBackend backend;
    backend.Files = &PosixFiles();
    InstallPlatform(backend);
    return true;
}();

} // namespace
