// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Platform.h"

#include <atomic>
#include <mutex>

namespace {

// Each slot is null until InstallPlatform stores a service; the getters then fall back to the null
// backend's service.
std::atomic<IAudioOutput*> InstalledAudio{nullptr};
std::atomic<ISpeechEngine*> InstalledSpeech{nullptr};
std::atomic<IShellStart*> InstalledShell{nullptr};
std::atomic<IWindowSystem*> InstalledWindow{nullptr};
std::atomic<IThreadWakes*> InstalledWakes{nullptr};
std::atomic<IFiles*> InstalledFiles{nullptr};
// The probes are a shared_ptr, which cannot be swapped atomically like the raw pointers, so a
// mutex guards both install and read.
std::mutex ProbesMutex;
std::shared_ptr<INetProbes> InstalledProbes;

template <typename T> T& Installed(std::atomic<T*>& slot, T* fallback) {
    // The acquire load pairs with the release stores in InstallPlatform, so whatever the service
    // set up before installation is visible here.
    T* service = slot.load(std::memory_order_acquire);
    return service ? *service : *fallback;
}

} // namespace

void InstallPlatform(const CPlatformBackend& backend) {
    // Built once per install; each member the backend leaves null takes the matching null service.
    const CPlatformBackend null = NullPlatform();
    InstalledAudio.store(backend.Audio ? backend.Audio : null.Audio, std::memory_order_release);
    InstalledSpeech.store(backend.Speech ? backend.Speech : null.Speech, std::memory_order_release);
    InstalledShell.store(backend.Shell ? backend.Shell : null.Shell, std::memory_order_release);
    InstalledWindow.store(backend.Window ? backend.Window : null.Window, std::memory_order_release);
    InstalledWakes.store(backend.Wakes ? backend.Wakes : null.Wakes, std::memory_order_release);
    InstalledFiles.store(backend.Files ? backend.Files : null.Files, std::memory_order_release);
    std::lock_guard lock(ProbesMutex);
    InstalledProbes = backend.Probes ? backend.Probes : null.Probes;
}

IAudioOutput& SystemAudioOutput() {
    return Installed(InstalledAudio, NullPlatform().Audio);
}

ISpeechEngine& SystemSpeechEngine() {
    return Installed(InstalledSpeech, NullPlatform().Speech);
}

IShellStart& SystemShellStart() {
    return Installed(InstalledShell, NullPlatform().Shell);
}

IWindowSystem& DesktopWindowSystem() {
    return Installed(InstalledWindow, NullPlatform().Window);
}

IThreadWakes& SystemThreadWakes() {
    return Installed(InstalledWakes, NullPlatform().Wakes);
}

IFiles& SystemFiles() {
    return Installed(InstalledFiles, NullPlatform().Files);
}

std::shared_ptr<INetProbes> SystemNetProbes() {
    std::lock_guard lock(ProbesMutex);
    // A copy of the shared_ptr is returned, so the caller's probes stay alive even if another
    // install replaces them.
    return InstalledProbes ? InstalledProbes : NullPlatform().Probes;
}
