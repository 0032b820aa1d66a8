// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpeakCommand.h"

#include "engine/WavFile.h"
#include "engine/espeak/EspeakEngine.h"

#include <cstdio>
#include <cstdlib>

// Words that are neither an option nor its value are joined with single spaces, so "speak hello
// there --wav a.wav" speaks "hello there".
int SpeakCommand::run(const std::vector<std::string>& arguments) {
    std::string text;
    std::string out;
    EspeakEngine::Voice voice;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // An option takes a value only when another argument follows, so a trailing "--wav"
        // becomes a word of the text. A --rate that is not a number gives 0 through std::atoi.
        if (arguments[i] == "--wav" && i + 1 < arguments.size())
            out = arguments[++i];
        else if (arguments[i] == "--voice" && i + 1 < arguments.size())
            voice.name = arguments[++i];
        else if (arguments[i] == "--rate" && i + 1 < arguments.size())
            voice.wordsPerMinute = std::atoi(arguments[++i].c_str());
        else
            text += (text.empty() ? "" : " ") + arguments[i];
    }
    // Exit code 2 marks wrong use, 1 a failed synthesis or write, and 0 success.
    if (text.empty() || out.empty()) {
        std::fputs("parlonctl: speak needs a text and --wav OUT.wav\nTry \"parlonctl --help\".\n",
                   stderr);
        return 2;
    }
    std::vector<std::int16_t> samples;
    // Each chunk the engine delivers is appended, so the whole sound is held in memory first.
    Status made = EspeakEngine::synthesize(text, voice, [&](const std::int16_t* s, std::size_t n) {
        samples.insert(samples.end(), s, s + n);
        return true;
    });
    // The file is written only after synthesis succeeded, at the engine's sample rate.
    if (made)
        made = WavFile::write(out, EspeakEngine::sampleRate(), samples);
    if (!made) {
        std::fprintf(stderr, "parlonctl: %s\n", made.message().c_str());
        return 1;
    }
    return 0;
}
