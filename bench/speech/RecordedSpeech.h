// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Real human recordings that Debian packages ship, as fetch-real-speech leaves them in its cache:
// single English words (ktuberling), spoken stamp descriptions (tuxpaint) and a game's voice lines
// (warzone), found by what they say.
class RecordedSpeech {
public:
    struct Recording {
        std::string text; // lower case, no punctuation; for voice lines, the file's name
        std::string path;
        std::string source; // one of the sources' names
    };
    struct Source {
        std::string name;     // as the benchmark prints it and the features file names it
        std::string folder;   // in the cache, as fetch-real-speech names the source
        std::string speakers; // how many, and how we know
    };
    static const std::vector<Source>& sources();
    static std::string cacheFolder();

    // Lists the recordings in the cache; false and a message naming the script to run when a
    // source is missing.
    bool load(std::string& error);
    const Recording* find(const std::string& text) const;
    std::vector<const Recording*> ofSource(const std::string& source) const;
    // The recording mono at the rate, its silence before and after trimmed, its peak at a level
    // shared by all (as a microphone's gain control would make it).
    const std::vector<std::int16_t>& audio(const Recording& recording, int rate);

private:
    std::vector<Recording> recordings_;
    std::map<std::string, std::vector<std::int16_t>> audio_;
};
