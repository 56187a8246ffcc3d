// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <atomic>

namespace {

// Keeps the volume so it reads back as it was set, capped at 65535 and 0 when muted, but plays
// nothing and reports every playback as failed.
class CNullAudioOutput final : public IAudioOutput {
public:
    void SetProcessVolume(std::uint32_t volume, bool mute) override {
        Level.store(mute ? 0 : std::min<std::uint32_t>(volume, 65535));
    }
    std::uint32_t EffectiveProcessVolume() const override { return Level.load(); }
    bool PlayWavFileAsync(const QString&) override { return false; }
    bool PlayPcmAndWait(const std::vector<std::int16_t>&, int, int) override { return false; }

private:
    // Atomic so the volume can be set and read on different threads. It starts at full volume.
    std::atomic<std::uint32_t> Level{65535};
};

class CNullSpeechEngine final : public ISpeechEngine {
public:
    // Both outputs are cleared so a caller never sees stale samples or a rate.
    bool SynthesizeSpeech(const QString&, std::vector<std::int16_t>& samples, int& sampleRate) override {
        samples.clear();
        sampleRate = 0;
        return false;
    }
    bool SpeakTextAndWait(const QString&) override { return false; }
};

class CNullShellStart final : public IShellStart {
public:
    CShellTarget ClassifyShellTarget(const QString&) const override { return {}; }
    bool ShellOpen(const QString&, const QString&) override { return false; }
    void ShellOpenDetached(const QString&, const QString&) override {}
    QString FindProgram(const QString&) const override { return {}; }
    bool StartProgram(const QString&, const QStringList&) override { return false; }
};

// No desktop to ask: the toolkit's own work area, and no stacking or taskbar states.
class CNullWindowSystem final : public IWindowSystem {
public:
    void SetStacking(QWindow*, StackingLevel) override {}
    void SetSkipTaskbar(QWindow*, bool) override {}
    // The primary screen's available area, or an empty rectangle when there is no screen.
    QRect WorkArea() const override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    }
    // No window is ever remapped.
    bool RemapIfWithdrawn(QWindow*) override { return false; }
};

// Without a network layer no check can be made.
class CNullNetProbes final : public INetProbes {
public:
    // Every probe reports NETERROR at once and leaves ProbeState as it was.
    MonitorStatus PingV4(const std::string&, ProbeState&) override { return MonitorStatus::NETERROR; }
    MonitorStatus PingV6(const std::string&, ProbeState&) override { return MonitorStatus::NETERROR; }
    MonitorStatus ConnectV4(const std::string&, std::int32_t, ProbeState&) override {
        return MonitorStatus::NETERROR;
    }
    MonitorStatus ConnectV6(const std::string&, std::int32_t, ProbeState&) override {
        return MonitorStatus::NETERROR;
    }
};

// No wake-up to give: the caller wakes its thread its own way.
class CNullThreadWakes final : public IThreadWakes {
public:
    std::unique_ptr<IThreadWake> CreateThreadWake(QObject*, std::function<void()>) override {
        return nullptr;
    }
};

} // namespace

// As in LinuxPlatform, each service is a static shared by all calls. Only the file calls come from
// elsewhere, through PortableFiles.
CPlatformBackend NullPlatform() {
    static CNullAudioOutput audio;
    static CNullSpeechEngine speech;
    static CNullShellStart shell;
    static CNullWindowSystem window;
    static const std::shared_ptr<INetProbes> probes = std::make_shared<CNullNetProbes>();
    static CNullThreadWakes wakes;
    return {&audio, &speech, &shell, &window, probes, &wakes, &PortableFiles()};
}
