// SPDX-License-Identifier: GPL-3.0-or-later
// The hiss that very clean audio lacks, and nothing more.
#include "engine/pocketsphinx/ComfortNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {
constexpr std::size_t rate = 16000;

// A 440 Hz tone of RMS 5000 for a second, then a second of quiet; both over a background of white
// noise of the given RMS (0: digital silence).
std::vector<std::int16_t> toneThenQuiet(double backgroundRms) {
    std::vector<std::int16_t> audio(2 * rate);
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, backgroundRms > 0 ? backgroundRms : 1.0);
    for (std::size_t i = 0; i < audio.size(); ++i) {
        double value = backgroundRms > 0 ? noise(random) : 0.0;
        if (i < rate)
            value += 5000 * std::sqrt(2.0) * std::sin(2 * M_PI * 440.0 * i / rate);
        audio[i] = static_cast<std::int16_t>(std::lround(value));
    }
    return audio;
}

double rmsOf(const std::vector<std::int16_t>& audio, std::size_t from, std::size_t to) {
    double squares = 0;
    for (std::size_t i = from; i < to; ++i)
        squares += static_cast<double>(audio[i]) * audio[i];
    return std::sqrt(squares / static_cast<double>(to - from));
}
} // namespace

TEST(ComfortNoise, RaisesAQuieterBackgroundToTheFloor) {
    for (const double background : {0.0, 20.0, 40.0}) { // digital silence, quiet microphones
        auto audio = toneThenQuiet(background);
        ComfortNoise().apply(audio.data(), audio.size());
        EXPECT_NEAR(rmsOf(audio, rate + rate / 10, 2 * rate), ComfortNoise::floorRms,
                    0.1 * ComfortNoise::floorRms)
            << "background " << background;
        // Before the tone too: there is no need to wait for speech.
        std::vector<std::int16_t> silence(rate, 0);
        ComfortNoise().apply(silence.data(), silence.size());
        EXPECT_NEAR(rmsOf(silence, 0, rate), ComfortNoise::floorRms, 0.1 * ComfortNoise::floorRms);
    }
}

TEST(ComfortNoise, LeavesAudioWhoseBackgroundIsLoudEnoughUntouched) {
    const auto original = toneThenQuiet(2 * ComfortNoise::floorRms);
    auto audio = original;
    ComfortNoise().apply(audio.data(), audio.size());
    EXPECT_EQ(audio, original);
}

TEST(ComfortNoise, LoudSpeechIsClippedNotWrappedAround) {
    std::vector<std::int16_t> audio(rate);
    for (std::size_t i = 0; i < rate; ++i)
        audio[i] = (i / 20) % 2 ? 32767 : -32768;
    auto heard = audio;
    ComfortNoise().apply(heard.data(), heard.size());
    for (std::size_t i = 0; i < rate; ++i)
        ASSERT_EQ(heard[i] > 0, audio[i] > 0) << "sample " << i;
}

TEST(ComfortNoise, TheSameStreamGetsTheSameNoiseHoweverItIsCut) {
    auto whole = toneThenQuiet(0);
    auto inPieces = whole;
    ComfortNoise().apply(whole.data(), whole.size());
    ComfortNoise pieces;
    for (std::size_t at = 0; at < inPieces.size(); at += 320)
        pieces.apply(inPieces.data() + at, std::min<std::size_t>(320, inPieces.size() - at));
    EXPECT_EQ(inPieces, whole);
}
