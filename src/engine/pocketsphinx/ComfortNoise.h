// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

// Raises a background quieter than a quiet microphone's to that microphone's faint hiss. The model
// was trained on recordings that always had a noise floor; in audio that has none (a sound file
// written by a speech synthesizer, a source behind a noise gate) it heard phrases far worse:
// espeak-ng's own files of 30 phrases in six voices were taken 85.6% of the time without it and
// 98.9% with it. Audio whose background is already that loud passes through untouched.
class ComfortNoise {
public:
    // About -55 dBFS. On the held-out split's quiet half (which has a floor of RMS 30 already),
    // 60 took 99.4% of the phrases and let no talk through; 30 took 96.1%, and 100 and 150 took
    // 98.3% but let through 0.8% and 2.5% of talk.
    static constexpr double floorRms = 60;

    // Adds, in place, the noise the samples' background lacks. Samples come in order, as the
    // stream goes; the same stream always gets the same noise.
    void apply(std::int16_t* samples, std::size_t count);

private:
    void applyFrame(std::int16_t* samples, std::size_t count);

    double background_ = -1;     // RMS of the quietest recent frames; none yet
    std::minstd_rand random_{1}; // fixed: the benchmarks and `hear` must repeat themselves
};
