// SPDX-License-Identifier: GPL-3.0-or-later
#include "EchoingSynthesizer.h"

#include "ConsoleOutput.h"
#include "core/Log.h"

EchoingSynthesizer::EchoingSynthesizer(Synthesizer& inner, To to)
    : inner_(inner)
    , to_(to) {
    // The inner synthesizer's start and finish events are raised again as this one's.
    inner_.setSpeakingStartedHandler([this] { raiseSpeakingStarted(); });
    inner_.setSpeakingFinishedHandler([this] { raiseSpeakingFinished(); });
}

void EchoingSynthesizer::speak(const std::string& text) {
    if (to_ == To::StandardOutput)
        ConsoleOutput::said(text);
    else
        Log::info("said: " + ConsoleOutput::oneLine(text));
    // The sentence is written before the inner synthesizer is asked to speak it.
    inner_.speak(text);
}
