// SPDX-License-Identifier: GPL-3.0-or-later
// The real decoder on words a person said, recorded apart and joined with pauses as people make
// between the words of a phrase. The recordings come from a Debian package, fetched into a cache
// by bench/speech/fetch-real-speech before these tests run.
#include "SpeechSamples.h"
#include "engine/AudioInput.h"
#include "engine/WavFile.h"
#include "engine/pocketsphinx/SphinxDecoder.h"
#include "engine/pocketsphinx/SpokenPhrases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::string recordings() {
    const char* cache = std::getenv("PARLON_SPEECH_CACHE");
    return std::string(cache ? cache : "") + "/ktuberling/";
}

// The word as recorded, without the quiet around it.
std::vector<std::int16_t> recorded(const std::string& name) {
    std::vector<std::int16_t> samples;
    const Status read =
        WavFile::read(recordings() + name + ".ogg", AudioInput::sampleRate, samples);
    EXPECT_TRUE(read.ok()) << read.message();
    int peak = 0;
    for (const std::int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    const auto loud = [&](std::int16_t sample) { return std::abs(sample) * 20 > peak; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    return first < last ? std::vector<std::int16_t>(first, last) : std::vector<std::int16_t>{};
}

// The words one after another with pauses between them, in a quiet room's faint hiss.
std::vector<std::int16_t> saidWithPauses(const std::vector<std::string>& names, int pauseMs) {
    std::vector<std::int16_t> audio(8000, 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            audio.resize(audio.size() + static_cast<std::size_t>(pauseMs) * 16, 0);
        const auto word = recorded(names[i]);
        audio.insert(audio.end(), word.begin(), word.end());
    }
    audio.resize(audio.size() + 24000, 0);
    SpeechSamples::addFloor(audio);
    return audio;
}
} // namespace

TEST(RealVoice, TwoWordsWithAPauseBetweenThemAreHeardAsTheirPhrase) {
    // Each word of a phrase is also a phrase alone, or the start of another: cut at the pause,
    // the second word would be taken for a phrase of its own.
    const SpokenPhrases phrases({"rocket planet", "hat umbrella", "cheese tomato", "nose ball",
                                 "rocket", "planet", "tomato", "umbrella", "ball", "shoe",
                                 "hat coat", "cheese onion"});
    const struct {
        std::vector<std::string> names;
        const char* phrase;
    } cases[] = {{{"moon_rocket", "moon_planet"}, "rocket planet"},
                 {{"hat", "umbrella"}, "hat umbrella"},
                 {{"pizzeria_cheese", "pizzeria_tomato"}, "cheese tomato"},
                 {{"nose", "ball"}, "nose ball"}};
    for (const auto& c : cases) {
        Status status = Status::success();
        auto decoder = SphinxDecoder::create({}, status);
        ASSERT_TRUE(decoder) << status.message();
        ASSERT_TRUE(decoder->setGrammar(phrases.sequences()).ok());
        const auto audio = saidWithPauses(c.names, 600);
        std::vector<SphinxDecoder::Heard> heard;
        decoder->process(audio.data(), audio.size(), heard);
        decoder->finish(heard);
        std::vector<std::string> keys;
        for (const auto& result : heard)
            keys.push_back(result.key.empty() ? "(rejected " + result.candidate + ")" : result.key);
        EXPECT_EQ(keys, std::vector<std::string>{c.phrase});
    }
}
