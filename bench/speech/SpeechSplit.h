// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// Test speech for the recognition benchmark: a brain, everyday sentences outside it, and the
// espeak-ng voices, rates and noise levels each of them is spoken in; or, for a recorded split,
// real recordings joined.
struct SpeechSplit {
    const char* name;
    std::vector<std::string> brain;
    std::vector<std::string> talk; // everyday sentences outside the grammar
    std::vector<std::string> voices{};
    std::vector<int> rates{};
    std::vector<double> noiseDb = {0.0, 15.0}; // signal-to-noise ratios; 0 for quiet
    // Said by real recordings (RecordedSpeech) instead of espeak-ng, which has no voices or rates
    // then: each phrase and talk line is recordings' texts one after another, joined by pauses.
    bool recorded = false;
    int takes = 1; // times each phrase is said, with other pauses
    // Every recording of this source whose place in its list is talkShare modulo talkShares is
    // said as talk too: a share of a source is enough for one brain.
    std::string talkSource{};
    int talkShare = 0;
    int talkShares = 1;
};

extern const SpeechSplit tuningSplit;
extern const SpeechSplit heldOutSplit;
extern const SpeechSplit calibrationSplit;
extern const SpeechSplit defaultBrainSplit;
extern const SpeechSplit wideSplit;
extern const SpeechSplit voicesSplit;
extern const std::vector<SpeechSplit> trainingSplits;
extern const std::vector<SpeechSplit> realSplits;
