// SPDX-License-Identifier: GPL-3.0-or-later
#include "EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace {
// Held across every library call, a whole synthesis included, so the globals below are touched by
// one thread at a time.
std::mutex engineMutex;
// Initialisation is tried once. Its outcome, failure included, is kept in initialised and returned
// to every later caller.
bool tried = false;
int rate = 0;
Status initialised = Status::failure("espeak-ng is not initialised");
// Set only while espeak_Synth runs and null otherwise, so a callback outside a synthesis delivers
// nothing.
const EspeakEngine::SampleSink* currentSink = nullptr;
bool stopRequested = false;
// The voice and rate in force: espeak-ng allocates anew on every voice selection, and most
// sentences keep the voice of the one before.
std::string selectedVoice;
int selectedRate = 0;

// A nonzero return asks the library to stop synthesizing. Once the sink has returned false, every
// later callback in that synthesis also returns 1.
int onSamples(short* samples, int count, espeak_EVENT*) {
    if (!samples || count <= 0 || !currentSink)
        return stopRequested ? 1 : 0;
    if (!(*currentSink)(reinterpret_cast<const std::int16_t*>(samples),
                        static_cast<std::size_t>(count)))
        stopRequested = true;
    return stopRequested ? 1 : 0;
}

Status initialiseLocked() {
    if (tried)
        return initialised;
    tried = true;
    // 100 ms buffers: small enough for playing to start soon after a long text is given.
    rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, 0);
    if (rate <= 0) {
        rate = 0;
        initialised = Status::failure("espeak-ng could not be initialised (is espeak-ng-data "
                                      "installed?)");
        return initialised;
    }
    espeak_SetSynthCallback(onSamples);
    initialised = Status::success();
    return initialised;
}

Status selectVoiceLocked(const EspeakEngine::Voice& voice) {
    if (voice.name != selectedVoice) {
        if (espeak_SetVoiceByName(voice.name.c_str()) != EE_OK) {
            // The name is forgotten so the next call asks the library again instead of assuming
            // the old voice is still selected.
            selectedVoice.clear();
            return Status::failure("espeak-ng has no voice \"" + voice.name + "\"");
        }
        selectedVoice = voice.name;
        selectedRate = 0; // a new voice starts at its own rate
    }
    // Rates are kept within 80..450 words per minute, the same bounds both synthesizers clamp to.
    const int wanted = std::clamp(voice.wordsPerMinute, 80, 450);
    if (wanted != selectedRate) {
        espeak_SetParameter(espeakRATE, wanted, 0);
        selectedRate = wanted;
    }
    return Status::success();
}
} // namespace

Status EspeakEngine::initialise() {
    std::lock_guard lock(engineMutex);
    return initialiseLocked();
}

int EspeakEngine::sampleRate() {
    std::lock_guard lock(engineMutex);
    return rate;
}

Status EspeakEngine::synthesize(const std::string& text, const Voice& voice,
                                const SampleSink& sink) {
    std::lock_guard lock(engineMutex);
    Status ready = initialiseLocked();
    if (!ready)
        return ready;
    ready = selectVoiceLocked(voice);
    if (!ready)
        return ready;
    // Cleared right after espeak_Synth returns, which in synchronous mode follows the last
    // callback.
    currentSink = &sink;
    stopRequested = false;
    // The length passed includes the terminating null byte.
    const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    currentSink = nullptr;
    if (result != EE_OK)
        return Status::failure("espeak-ng could not synthesize the text");
    return Status::success();
}

Status EspeakEngine::phonemes(const std::string& text, std::string& out) {
    std::lock_guard lock(engineMutex);
    Status ready = initialiseLocked();
    if (!ready)
        return ready;
    // Phonemes always come from the default voice, en-us at 150 words per minute, whatever the
    // last synthesis used.
    ready = selectVoiceLocked(Voice{});
    if (!ready)
        return ready;
    out.clear();
    const void* position = text.c_str();
    // Mode: espeak's ASCII phoneme names, '_' between the phonemes of a word.
    const int mode = '_' << 8;
    // espeak_TextToPhonemes advances position one clause per call and sets it to null after the
    // last, which ends the loop.
    while (position) {
        const char* clause = espeak_TextToPhonemes(&position, espeakCHARS_UTF8, mode);
        if (!clause)
            break;
        // A blank is added between clauses, but not before the first one or for an empty clause.
        if (!out.empty() && *clause)
            out += ' ';
        out += clause;
    }
    return Status::success();
}
