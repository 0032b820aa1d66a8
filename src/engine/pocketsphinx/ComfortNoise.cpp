// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComfortNoise.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::size_t frameSamples = 160; // 10 ms at 16 kHz
// Per frame: the background rises 6 dB a second, so that a word held long is not taken for it,
// while a room that grows noisier is soon followed; it falls at once.
const double backgroundRise = std::pow(10.0, 6.0 / 20 / 100);
} // namespace

void ComfortNoise::apply(std::int16_t* samples, std::size_t count) {
    for (std::size_t at = 0; at < count; at += frameSamples)
        applyFrame(samples + at, std::min(frameSamples, count - at));
}

void ComfortNoise::applyFrame(std::int16_t* samples, std::size_t count) {
    double squares = 0;
    for (std::size_t i = 0; i < count; ++i)
        squares += static_cast<double>(samples[i]) * samples[i];
    const double level = std::sqrt(squares / static_cast<double>(count));
    // Never quite 0, or digital silence would hold it there for good.
    background_ = std::max(
        1.0, background_ < 0 || level < background_ ? level : background_ * backgroundRise);
    // Noise adds by power: only what the background lacks of the floor.
    const double missing = floorRms * floorRms - background_ * background_;
    if (missing < 0.25) // under half a step of the samples: nothing to hear
        return;
    std::normal_distribution<double> noise(0.0, std::sqrt(missing));
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(
            std::clamp(std::lround(samples[i] + noise(random_)), -32768L, 32767L));
}
