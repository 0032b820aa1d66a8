// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/OwnVoice.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct Voice {
    std::int64_t nowMs = 1000000;
    OwnVoice own{[this] { return nowMs; }};

    // One sentence of a second, with a second of samples, then a pause.
    void sayOne(const std::string& text, bool ends = true) {
        own.began(text);
        own.sounds(std::vector<std::int16_t>(OwnVoice::sampleRate, 100), nowMs * 1000);
        nowMs += 1000;
        if (ends)
            own.ended();
        nowMs += 4000;
    }
};
} // namespace

TEST(OwnVoice, RemembersOnlyTheSentencesOfTheLastMinuteHoweverManyAreSaid) {
    Voice v;
    for (int i = 0; i < 500; ++i)
        v.sayOne("sentence " + std::to_string(i));
    // A sentence every 5 s: those that ended within the last minute, and no more.
    EXPECT_LE(v.own.sentencesRemembered(), OwnVoice::memoryMs / 5000 + 1);
    EXPECT_LE(v.own.samplesRemembered(),
              (OwnVoice::memoryMs / 5000 + 1) * static_cast<std::size_t>(OwnVoice::sampleRate));
    std::vector<std::string> said;
    EXPECT_TRUE(v.own.heardBetween(v.nowMs - 6000, v.nowMs, &said));
    EXPECT_EQ(said, std::vector<std::string>{"sentence 499"});
}

TEST(OwnVoice, ASentenceLeftOpenEndsWhenTheNextBeginsAndIsLetGoLater) {
    Voice v;
    v.sayOne("never ended", false);
    const std::int64_t openEndedAt = v.nowMs;
    v.sayOne("next");
    std::vector<std::string> said;
    EXPECT_TRUE(v.own.heardBetween(openEndedAt - 1000, openEndedAt - 1000, &said));
    EXPECT_EQ(said, std::vector<std::string>{"never ended"});
    // Long after, the voice is silent: the open sentence does not look like speech for ever.
    v.nowMs += OwnVoice::memoryMs;
    EXPECT_FALSE(v.own.heardBetween(v.nowMs - 10, v.nowMs, nullptr));
    for (int i = 0; i < 100; ++i)
        v.sayOne("more");
    EXPECT_LE(v.own.sentencesRemembered(), OwnVoice::memoryMs / 5000 + 1);
}
