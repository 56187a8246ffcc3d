// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ThreadWake.h"

// Wake-ups through an eventfd watched by the woken thread's event loop.
IThreadWakes& EventfdThreadWakes();
