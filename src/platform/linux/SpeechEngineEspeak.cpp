// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/SpeechEngineEspeak.h"

#include "platform/AudioOutput.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace {

// The engine keeps global state: one synthesis at a time, ever.
std::mutex EngineMutex;
// Initialization is tried once per process and never retried. On failure EngineSampleRate stays 0,
// so every later call returns false.
bool EngineTried = false;
int EngineSampleRate = 0;
// Points at the caller's vector only while a synthesis runs under the mutex, and the callback
// appends to it.
std::vector<std::int16_t>* Collected = nullptr;

// The synchronous engine hands each block of samples here, and returning 0 lets synthesis go on.
int CollectSamples(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && Collected)
        Collected->insert(Collected->end(), wav, wav + count);
    return 0;
}

} // namespace

bool CSpeechEngineEspeak::SynthesizeSpeech(const QString& text, std::vector<std::int16_t>& samples,
                                           int& sampleRate) {
    samples.clear();
    std::lock_guard lock(EngineMutex);
    if (!EngineTried) {
        EngineTried = true;
        // Without this flag the library ends the whole process when its data can't be read.
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate > 0) {
            espeak_SetSynthCallback(CollectSamples);
            EngineSampleRate = rate;
        }
    }
    if (EngineSampleRate <= 0)
        return false;
    const QByteArray utf8 = text.toUtf8();
    Collected = &samples;
    // The size includes the terminating zero. Position 0 with POS_CHARACTER starts at the
    // beginning of the text.
    const espeak_ERROR result = espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0,
                                             POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    // Cleared so the callback can no longer reach the caller's vector once this returns.
    Collected = nullptr;
    sampleRate = EngineSampleRate;
    // An OK result with no samples, as for empty text, counts as failure.
    return result == EE_OK && !samples.empty();
}

bool CSpeechEngineEspeak::SpeakTextAndWait(const QString& text) {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
    if (!SynthesizeSpeech(text, samples, sampleRate))
        return false;
    // One channel at the engine's rate.
    return SystemAudioOutput().PlayPcmAndWait(samples, sampleRate, 1);
}
