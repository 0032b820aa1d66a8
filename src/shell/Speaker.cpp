// SPDX-License-Identifier: GPL-3.0-or-later
#include "Speaker.h"

#include "engine/Synthesizer.h"

Speaker::Speaker(Synthesizer& synthesizer)
    : synthesizer_(synthesizer) {}

void Speaker::say(const std::string& text) {
    synthesizer_.speak(text);
}

// With no show handler, which is set only when a bubble is attached, the text is dropped.
void Speaker::show(const std::string& text) {
    if (show_)
        show_(text);
}

void Speaker::stopSpeaking() {
    synthesizer_.stopSpeaking();
}
