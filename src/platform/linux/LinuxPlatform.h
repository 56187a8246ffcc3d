// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"

// The Linux desktop's services: PulseAudio, eSpeak NG, xdg-open, X11, the socket probes, the
// eventfd wake-ups and the POSIX file calls.
CPlatformBackend LinuxPlatform();
