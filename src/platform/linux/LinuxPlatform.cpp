// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LinuxPlatform.h"

#include "platform/linux/AudioOutputPulse.h"
#include "platform/linux/FilesPosix.h"
#include "platform/linux/NetProbesLinux.h"
#include "platform/linux/ShellStartXdg.h"
#include "platform/linux/SpeechEngineEspeak.h"
#include "platform/linux/ThreadWakeEventfd.h"
#include "platform/linux/WindowSystemX11.h"

// Each service is a function-local static, so every call returns pointers to the same objects:
// they are built on the first call and live until exit. The probes go out as a copy of one static
// shared_ptr, the other services as raw pointers.
CPlatformBackend LinuxPlatform() {
    static CAudioOutputPulse audio;
    static CSpeechEngineEspeak speech;
    static CShellStartXdg shell;
    static const std::shared_ptr<INetProbes> probes = std::make_shared<CLinuxNetProbes>();
    return {&audio, &speech, &shell, &WindowSystemX11(), probes, &EventfdThreadWakes(), &PosixFiles()};
}
