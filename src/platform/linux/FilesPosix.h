// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Files.h"

// The file calls made with POSIX calls: non-blocking opens, a synced temporary file renamed over
// the target and the folder synced after it, appends under an advisory lock.
IFiles& PosixFiles();
