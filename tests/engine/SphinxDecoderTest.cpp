// SPDX-License-Identifier: GPL-3.0-or-later
// The real decoder and model on speech made by espeak-ng.
#include "engine/pocketsphinx/SphinxDecoder.h"
#include "SpeechSamples.h"
#include "engine/pocketsphinx/SpokenPhrases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {
std::vector<std::int16_t> say(const std::string& text, const std::string& voice) {
    auto samples = SpeechSamples::say(text, voice, 500, 1000);
    SpeechSamples::addFloor(samples);
    return samples;
}

// Every utterance the decoder heard in the speech, taken or not.
std::vector<SphinxDecoder::Heard> hear(SphinxDecoder& decoder,
                                       const std::vector<std::int16_t>& audio) {
    std::vector<SphinxDecoder::Heard> heard;
    decoder.process(audio.data(), audio.size(), heard);
    decoder.finish(heard);
    return heard;
}

// The grammar's best phrase for the speech, whether or not the rejection let it through.
std::vector<std::string> bestPhrases(SphinxDecoder& decoder,
                                     const std::vector<std::int16_t>& audio) {
    std::vector<std::string> keys;
    for (const auto& result : hear(decoder, audio))
        if (!result.candidate.empty())
            keys.push_back(result.candidate);
    return keys;
}
} // namespace

TEST(SphinxDecoder, HearsPhrasesWithWordsMissingFromTheDictionaryAndSpelledLetters) {
    Status status = Status::success();
    auto decoder = SphinxDecoder::create({}, status);
    ASSERT_TRUE(decoder) << status.message();
    const SpokenPhrases phrases({"nubo listen", "stop speak", "open 7zip", "i c q", "go to sleep"});
    ASSERT_TRUE(decoder->setGrammar(phrases.sequences()).ok());
    EXPECT_EQ(bestPhrases(*decoder, say("nubo listen", "en-us")),
              std::vector<std::string>{"nubo listen"});
    EXPECT_EQ(bestPhrases(*decoder, say("open 7zip", "en-us+f2")),
              std::vector<std::string>{"open 7zip"});
    EXPECT_EQ(bestPhrases(*decoder, say("i c q", "en-us+f2")), std::vector<std::string>{"i c q"});
}

TEST(SphinxDecoder, RefusesAGrammarWithoutAPhraseThatCanBeSaid) {
    Status status = Status::success();
    auto decoder = SphinxDecoder::create({}, status);
    ASSERT_TRUE(decoder) << status.message();
    EXPECT_FALSE(decoder->setGrammar({}).ok());
    EXPECT_FALSE(decoder->hasGrammar());
}

TEST(SphinxDecoder, AMissingModelIsAClearError) {
    SphinxDecoder::Settings settings;
    settings.modelFolder = "/nonexistent/model";
    Status status = Status::success();
    EXPECT_FALSE(SphinxDecoder::create(settings, status));
    EXPECT_NE(status.message().find("pocketsphinx-en-us"), std::string::npos) << status.message();
}

TEST(SphinxDecoder, AWordRunTogetherWithTheSameSoundBeforeItIsHeardAndReportedPlain) {
    // "zel listen" is said with one long L; the decoder offers "listen" without its L only after
    // a word ending in L, and the phrase comes back as written.
    Status status = Status::success();
    auto decoder = SphinxDecoder::create({}, status);
    ASSERT_TRUE(decoder) << status.message();
    const SpokenPhrases phrases({"zel listen", "nubo listen", "stop listen"});
    ASSERT_TRUE(decoder->setGrammar(phrases.sequences()).ok());
    const struct {
        const char* said;
        int phones;                                      // of the pronunciations the decoder took
    } cases[] = {{"zel listen", 7}, {"stop listen", 9}}; // "stop" ends in another sound
    for (const auto& c : cases) {
        const auto heard = hear(*decoder, say(c.said, "en-us+f2"));
        ASSERT_EQ(heard.size(), 1u) << c.said;
        EXPECT_EQ(heard[0].candidate, c.said);
        EXPECT_EQ(heard[0].phones, c.phones) << c.said;
    }
}

TEST(SphinxDecoder, TheSameSpeechIsJudgedAlikeWhateverElseTheGrammarHolds) {
    // A brain of four phrases and one of thirty: the rejection must see the same phrase said the
    // same way in both, or a small brain lets talk through and a large one turns phrases away.
    const std::vector<std::string> fewer = {"zel listen", "stop listen", "stop speak",
                                            "go to sleep"};
    std::vector<std::string> more = fewer;
    for (const char* phrase :
         {"what time is it",   "what is the date", "read the selection", "open the browser",
          "open my mail",      "start the music",  "next song",          "previous song",
          "volume up",         "volume down",      "copy that",          "paste it",
          "press enter",       "scroll up",        "scroll down",        "delete that",
          "tell me a joke",    "how are you",      "good morning",       "good night",
          "open the terminal", "lock the screen",  "show the weather",   "call bob",
          "thank you",         "save the file"})
        more.push_back(phrase);
    const auto audio = say("stop listen", "en-us+f2");
    std::vector<SphinxDecoder::Heard> judged;
    for (const auto& phrases : {fewer, more}) {
        Status status = Status::success();
        auto decoder = SphinxDecoder::create({}, status);
        ASSERT_TRUE(decoder) << status.message();
        ASSERT_TRUE(decoder->setGrammar(SpokenPhrases(phrases).sequences()).ok());
        const auto heard = hear(*decoder, audio);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].candidate, "stop listen");
        judged.push_back(heard[0]);
    }
    EXPECT_NEAR(judged[0].scorePerFrame, judged[1].scorePerFrame, 0.5);
    EXPECT_NEAR(judged[0].phoneLoopGap, judged[1].phoneLoopGap, 0.5);
    EXPECT_NEAR(judged[0].acceptance, judged[1].acceptance, 0.1);
}

TEST(SphinxDecoder, KeepsTheRightPhraseInTheSearchForAVoiceTheModelMatchesPoorly) {
    // This voice is far from the model's speakers: with the decoder's default beams the right
    // phrase's path was pruned before its end, and nothing at all was heard. Each phrase goes to
    // a decoder of its own, so that what was heard before does not move its cepstral mean.
    const SpokenPhrases phrases(
        {"zel listen", "stop listen", "stop speak", "go to sleep", "show the stock prices",
         "start a video call", "make the text larger", "switch on the heater", "save this page",
         "open the recipe book", "what is the humidity", "copy this address", "find my mouse",
         "open the control panel", "call uncle tom", "jump to the end", "wish me luck"});
    for (const char* said :
         {"show the stock prices", "switch on the heater", "save this page", "jump to the end"}) {
        Status status = Status::success();
        auto decoder = SphinxDecoder::create({}, status);
        ASSERT_TRUE(decoder) << status.message();
        ASSERT_TRUE(decoder->setGrammar(phrases.sequences()).ok());
        EXPECT_EQ(bestPhrases(*decoder, say(said, "en-us+Andrea")), std::vector<std::string>{said});
    }
}

TEST(SphinxDecoder, HearsSpeechWithDigitalSilenceAroundIt) {
    // As a speech synthesizer writes it, with no noise floor at all: the model, which knows
    // speech only over a microphone's hiss, took two of these for "who are you" and turned them
    // away.
    const SpokenPhrases phrases({"zel listen", "stop listen", "stop speak", "go to sleep",
                                 "check my email", "open the terminal", "what day is it",
                                 "play some jazz", "set a timer", "save the file", "zoom in",
                                 "who are you"});
    Status status = Status::success();
    auto decoder = SphinxDecoder::create({}, status);
    ASSERT_TRUE(decoder) << status.message();
    ASSERT_TRUE(decoder->setGrammar(phrases.sequences()).ok());
    for (const char* said : {"check my email", "open the terminal", "what day is it",
                             "play some jazz", "set a timer", "save the file"}) {
        const auto heard = hear(*decoder, SpeechSamples::say(said, "en", 500, 1000));
        ASSERT_EQ(heard.size(), 1u) << said;
        EXPECT_EQ(heard[0].key, said)
            << "heard " << heard[0].candidate << ", acceptance " << heard[0].acceptance;
    }
}

TEST(SphinxDecoder, RestsThroughAMutedMicrophoneAndHearsTheSpeechThatFollows) {
    // A muted microphone gives digital silence for hours: the decoders rest through it, and the
    // speech that follows is heard, and placed in the stream, as after a moment of it.
    const SpokenPhrases phrases({"zel listen", "stop listen", "go to sleep", "check my email",
                                 "open the terminal", "what day is it"});
    for (const int silentSeconds : {0, 5}) {
        Status status = Status::success();
        auto decoder = SphinxDecoder::create({}, status);
        ASSERT_TRUE(decoder) << status.message();
        ASSERT_TRUE(decoder->setGrammar(phrases.sequences()).ok());
        std::vector<SphinxDecoder::Heard> heard;
        const auto feed = [&](const std::vector<std::int16_t>& audio) {
            bool rested = false;
            for (std::size_t at = 0; at < audio.size(); at += 320) {
                decoder->process(audio.data() + at, std::min<std::size_t>(320, audio.size() - at),
                                 heard);
                rested = rested || decoder->isResting();
            }
            return rested;
        };
        feed(SpeechSamples::say("go to sleep", "en", 500, 1000)); // as a decoder that has listened
        heard.clear();
        for (const char* said : {"zel listen", "open the terminal", "what day is it"}) {
            const std::int64_t before = decoder->samplesFed();
            std::vector<std::int16_t> audio(static_cast<std::size_t>(silentSeconds) * 16000, 0);
            const auto speech = SpeechSamples::say(said, "en", 500, 1000);
            audio.insert(audio.end(), speech.begin(), speech.end());
            EXPECT_EQ(feed(audio), silentSeconds > 2) << said;
            ASSERT_EQ(heard.size(), 1u) << said << " after " << silentSeconds << " s";
            EXPECT_EQ(heard[0].key, said)
                << "heard " << heard[0].candidate << " after " << silentSeconds << " s";
            // The speech begins half a second into the clip.
            const std::int64_t speechStart = before + silentSeconds * 16000 + 8000;
            EXPECT_NEAR(static_cast<double>(heard[0].startSample), speechStart, 3200) << said;
            EXPECT_EQ(decoder->samplesFed(), before + static_cast<std::int64_t>(audio.size()));
            heard.clear();
        }
    }
}

TEST(SphinxDecoder, PhrasesThatEndAlikeShareTheirEndsWithoutMakingNewPhrases) {
    // "open the" and "close the" go on the same way and share a state of the grammar, while "turn
    // the" goes on differently: each phrase is still heard as itself, and the start of one with the
    // end of another is heard as a phrase of the brain, never as the two run together.
    const SpokenPhrases phrases({"open the door", "close the door", "open the window",
                                 "close the window", "turn the page", "stop speak"});
    Status status = Status::success();
    auto decoder = SphinxDecoder::create({}, status);
    ASSERT_TRUE(decoder) << status.message();
    ASSERT_TRUE(decoder->setGrammar(phrases.sequences()).ok());
    for (const char* said : {"close the door", "open the window", "turn the page"})
        EXPECT_EQ(bestPhrases(*decoder, say(said, "en-us+f2")), std::vector<std::string>{said});
    for (const char* said : {"turn the door", "open the page"}) {
        const auto best = bestPhrases(*decoder, say(said, "en-us+f2"));
        ASSERT_EQ(best.size(), 1u) << said;
        EXPECT_FALSE(phrases.writtenAs(best[0]).empty()) << said << " heard as " << best[0];
    }
}

namespace {
// The words as said alone, without the quiet the synthesizer leaves around them.
std::vector<std::int16_t> spokenAlone(const std::string& text) {
    auto speech = SpeechSamples::say(text, "en-us+f2", 0, 0);
    const auto loud = [](std::int16_t sample) { return std::abs(sample) > 300; };
    const auto first = std::find_if(speech.begin(), speech.end(), loud);
    const auto last = std::find_if(speech.rbegin(), speech.rend(), loud).base();
    return first < last ? std::vector<std::int16_t>(first, last) : std::vector<std::int16_t>{};
}

// The parts said one after another with pauses between them, half a second of quiet before and
// the given quiet after; lastSound is where the speech ends.
std::vector<std::int16_t> saidWithPauses(const std::vector<std::string>& parts, int pauseMs,
                                         int afterMs, std::size_t* lastSound = nullptr) {
    std::vector<std::int16_t> audio(8000, 0);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            audio.resize(audio.size() + static_cast<std::size_t>(pauseMs) * 16, 0);
        const auto speech = spokenAlone(parts[i]);
        audio.insert(audio.end(), speech.begin(), speech.end());
    }
    if (lastSound)
        *lastSound = audio.size();
    audio.resize(audio.size() + static_cast<std::size_t>(afterMs) * 16, 0);
    SpeechSamples::addFloor(audio);
    return audio;
}

const SpokenPhrases pausedPhrases({"zel listen", "nubo listen", "stop", "stop listen", "stop speak",
                                   "go to sleep", "open the browser", "open my mail", "i c q",
                                   "browser", "mail", "listen"});
} // namespace

TEST(SphinxDecoder, WordsSaidWithPausesBetweenThemAreHeardAsTheirPhrase) {
    // People pause between the words of a phrase. Cut at the pause, neither part is the phrase,
    // and the last word alone can be another phrase of the brain ("listen", "browser").
    const struct {
        std::vector<std::string> parts;
        int pauseMs;
        const char* phrase;
    } cases[] = {{{"zel", "listen"}, 600, "zel listen"},
                 {{"open the", "browser"}, 600, "open the browser"},
                 {{"open", "my", "mail"}, 400, "open my mail"},
                 {{"i", "c", "q"}, 500, "i c q"},
                 {{"stop", "speak"}, 800, "stop speak"}};
    for (const auto& c : cases) {
        Status status = Status::success();
        auto decoder = SphinxDecoder::create({}, status);
        ASSERT_TRUE(decoder) << status.message();
        ASSERT_TRUE(decoder->setGrammar(pausedPhrases.sequences()).ok());
        const auto heard = hear(*decoder, saidWithPauses(c.parts, c.pauseMs, 1500));
        ASSERT_EQ(heard.size(), 1u) << c.phrase;
        EXPECT_EQ(heard[0].key, c.phrase)
            << "heard " << heard[0].candidate << ", acceptance " << heard[0].acceptance;
    }
}

TEST(SphinxDecoder, APauseEndsAPhraseAtOnceUnlessALongerPhraseGoesOnFromIt) {
    // "go to sleep" cannot go on, so its end is heard 220 ms into the quiet; "stop" may still be
    // "stop listen", so the decoder waits through a pause as people make between words.
    const struct {
        const char* said;
        std::int64_t earliest, latest; // samples after the speech's last sound
    } cases[] = {
        {"go to sleep", 0, 250 * 16},
        {"stop", SphinxDecoder::endSilenceSamples + SphinxDecoder::pauseInPhraseSamples - 100 * 16,
         SphinxDecoder::endSilenceSamples + SphinxDecoder::pauseInPhraseSamples + 250 * 16}};
    for (const auto& c : cases) {
        Status status = Status::success();
        auto decoder = SphinxDecoder::create({}, status);
        ASSERT_TRUE(decoder) << status.message();
        ASSERT_TRUE(decoder->setGrammar(pausedPhrases.sequences()).ok());
        std::size_t lastSound = 0;
        const auto audio = saidWithPauses({c.said}, 0, 2000, &lastSound);
        std::vector<SphinxDecoder::Heard> heard;
        std::int64_t heardAt = -1;
        for (std::size_t at = 0; at < audio.size() && heard.empty(); at += 320) {
            decoder->process(audio.data() + at, std::min<std::size_t>(320, audio.size() - at),
                             heard);
            heardAt = decoder->samplesFed();
        }
        ASSERT_EQ(heard.size(), 1u) << c.said;
        EXPECT_EQ(heard[0].key, c.said) << "heard " << heard[0].candidate;
        const std::int64_t after = heardAt - static_cast<std::int64_t>(lastSound);
        EXPECT_GE(after, c.earliest) << c.said;
        EXPECT_LE(after, c.latest) << c.said;
    }
}

TEST(SphinxDecoder, NoPauseIsWaitedThroughWhileTheProgramsOwnVoiceMayBeHeard) {
    // The echo of the program's own voice can look like the start of a phrase; held open, it ran
    // on into the wake phrase the user said next, and the wake phrase was lost with it.
    Status status = Status::success();
    auto decoder = SphinxDecoder::create({}, status);
    ASSERT_TRUE(decoder) << status.message();
    ASSERT_TRUE(decoder->setGrammar(pausedPhrases.sequences()).ok());
    decoder->holdPauses(false);
    const auto heard = hear(*decoder, saidWithPauses({"open the", "browser"}, 600, 1500));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0].key, "open the browser");
    decoder->holdPauses(true);
    EXPECT_EQ(bestPhrases(*decoder, saidWithPauses({"open the", "browser"}, 600, 1500)),
              std::vector<std::string>{"open the browser"});
}
