// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/SoundThread.h"

#include "platform/AudioOutput.h"
#include "platform/SpeechEngine.h"

#include <system_error>
#include <thread>

QString BuiltInSoundFile(std::int32_t status) {
    // Close shares Down's file, and NETERROR shares IPERROR's. VolumeTestSound is not a
    // MonitorStatus value and is matched as a plain number.
    switch (status) {
    case static_cast<std::int32_t>(MonitorStatus::Up):
        return QStringLiteral("/Sound/Up.wav");
    case static_cast<std::int32_t>(MonitorStatus::Down):
    case static_cast<std::int32_t>(MonitorStatus::Close):
        return QStringLiteral("/Sound/Down.wav");
    case static_cast<std::int32_t>(MonitorStatus::NETERROR):
    case static_cast<std::int32_t>(MonitorStatus::IPERROR):
        return QStringLiteral("/Sound/CompError.wav");
    case VolumeTestSound:
        return QStringLiteral("/Sound/VolumeTest.wav");
    default:
        return {};
    }
}

QString CSoundThread::SoundFileName() const {
    // With UseSoundPath 1, SoundPath is used as is, even when empty. Any value other than 0 or 1
    // plays nothing.
    if (UseSoundPath == 1)
        return SoundPath;
    if (UseSoundPath != 0)
        return {};
    const QString file = BuiltInSoundFile(Status);
    if (file.isEmpty())
        return {};
    QString folder = ProgramFolder;
    // Built-in names start with "/", so trailing slashes are trimmed first: "C:/App/" plus
    // "/Sound/Up.wav" gives "C:/App/Sound/Up.wav".
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + file;
}

QString CSoundThread::TextToSpeak() const {
    QString text = SpeechText;
    text.replace(QStringLiteral("%text"), BoxText);
    return text;
}

void CSoundThread::InitInstance() const {
    // When Speak is set, only speech is tried. An empty text then returns without playing any WAV.
    if (Speak != 0) {
        const QString text = TextToSpeak();
        if (!text.isEmpty())
            SystemSpeechEngine().SpeakTextAndWait(text);
        return;
    }
    const QString name = SoundFileName();
    if (!name.isEmpty())
        SystemAudioOutput().PlayWavFileAsync(name);
}

void StartSoundThread(CSoundThread sound, std::function<void()> finished) {
    try {
        // The sound and the callback are moved into the lambda, so the detached thread owns its
        // own copies and nothing joins it.
        std::thread([sound = std::move(sound), finished = std::move(finished)] {
            sound.InitInstance();
            if (finished)
                finished();
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the sound is dropped like one that can't be played.
    }
}
