// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordedSpeech.h"

#include "engine/WavFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
// Lower case, words apart by single spaces, without punctuation.
std::string plain(const std::string& text) {
    // Each run of other characters becomes one space and none leads, so "Don't stop, now!" becomes
    // "don't stop now"; apostrophes stay as part of words.
    std::string out;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'') {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    // Text that ends in punctuation leaves one trailing space, which is dropped here so the texts
    // compare equal.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The word a ktuberling sound says: its name without the playground's prefix, and the few that
// are not spelt as said.
std::string ktuberlingWord(std::string stem) {
    // Strips a matching playground prefix, so "moon_fallingstar" becomes "fallingstar", which the
    // table below then turns into "falling star".
    for (const char* prefix : {"egypt_", "moon_", "pizzeria_", "tv_"})
        if (stem.rfind(prefix, 0) == 0)
            stem.erase(0, std::string(prefix).size());
    static const std::map<std::string, std::string> said = {{"palmtree", "palm tree"},
                                                            {"broccolli", "broccoli"},
                                                            {"sphynx", "sphinx"},
                                                            {"fallingstar", "falling star"},
                                                            {"moonwalker", "moon walker"}};
    const auto found = said.find(stem);
    return found == said.end() ? stem : found->second;
}

std::vector<fs::path> oggFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    // Walks into subfolders too, so recordings in nested folders are listed as well.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".ogg")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end()); // the same order on every machine
    return files;
}
} // namespace

const std::vector<RecordedSpeech::Source>& RecordedSpeech::sources() {
    static const std::vector<Source> all = {
        {"real-ktuberling", "ktuberling",
         "unknown; the package credits no speaker, and the pitch varies between its playgrounds' "
         "words"},
        {"real-tuxpaint", "tuxpaint",
         "unknown; the package credits no English speaker and its descriptions were added over "
         "years"},
        {"real-warzone-talk", "warzone",
         "several: the taunts come in three voices (taunt1-3); the rest unknown"}};
    return all;
}

std::string RecordedSpeech::cacheFolder() {
    // A non-empty PARLON_SPEECH_CACHE wins; otherwise XDG_CACHE_HOME is used, then HOME/.cache, so
    // HOME=/home/u gives /home/u/.cache/parlon/real-speech.
    if (const char* set = std::getenv("PARLON_SPEECH_CACHE"); set && *set)
        return set;
    std::string base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"))
        base = std::string(home) + "/.cache";
    return base + "/parlon/real-speech";
}

bool RecordedSpeech::load(std::string& error) {
    const fs::path cache = cacheFolder();
    // Clearing first keeps a second load from doubling the list, but it invalidates any pointers
    // that find and ofSource returned before.
    recordings_.clear();
    for (const auto& source : sources()) {
        const fs::path folder = cache / source.folder;
        std::error_code missing;
        // An error during the check also counts as missing. Recordings of earlier sources stay
        // listed when this returns false.
        if (!fs::is_directory(folder, missing)) {
            error = folder.string() +
                    " is missing: run bench/speech/fetch-real-speech (it downloads the Debian "
                    "packages with the recordings into that cache)";
            return false;
        }
        for (const auto& file : oggFiles(folder)) {
            Recording recording{"", file.string(), source.name};
            if (source.folder == "ktuberling") {
                recording.text = ktuberlingWord(file.stem().string());
            } else if (source.folder == "tuxpaint") {
                // The stamp's text: its first line is the English description.
                std::string stem = file.stem().string();
                // Drops the "_desc" suffix, so "cat_desc.ogg" takes its text from "cat.txt" in the
                // same folder.
                stem.erase(stem.size() - std::string("_desc").size());
                std::ifstream in(file.parent_path() / (stem + ".txt"));
                std::string line;
                if (!std::getline(in, line) || plain(line).empty())
                    continue; // said, but we cannot tell what
                recording.text = plain(line);
            } else {
                // Voice lines keep their path under the source folder without the extension, so
                // "sub/line.ogg" becomes "sub/line".
                recording.text = fs::relative(file, folder).replace_extension().string();
            }
            recordings_.push_back(recording);
        }
    }
    return true;
}

const RecordedSpeech::Recording* RecordedSpeech::find(const std::string& text) const {
    // The search is linear, and with duplicate texts the first one loaded wins: the earlier
    // source, then the lower sorted path.
    for (const auto& recording : recordings_)
        if (recording.text == text)
            return &recording;
    return nullptr;
}

std::vector<const RecordedSpeech::Recording*>
RecordedSpeech::ofSource(const std::string& source) const {
    std::vector<const Recording*> found;
    for (const auto& recording : recordings_)
        if (recording.source == source)
            found.push_back(&recording);
    return found;
}

const std::vector<std::int16_t>& RecordedSpeech::audio(const Recording& recording, int rate) {
    // std::map keeps references stable while other entries are added, so the vectors returned
    // earlier stay usable across calls.
    auto& trimmed = audio_[recording.path];
    if (!trimmed.empty())
        return trimmed;
    std::vector<std::int16_t> samples;
    // Any read failure ends the whole process, after printing the reader's message.
    if (const Status read = WavFile::read(recording.path, rate, samples); !read) {
        std::fprintf(stderr, "%s\n", read.message().c_str());
        std::exit(1);
    }
    // Speech is where 10 ms frames come within 35 dB of the loudest frame; a margin keeps the
    // quiet start of a plosive and the tail of a fricative.
    const std::size_t frame = static_cast<std::size_t>(rate) / 100;
    std::vector<double> rms;
    for (std::size_t at = 0; at + frame <= samples.size(); at += frame) {
        double power = 0;
        for (std::size_t i = at; i < at + frame; ++i)
            power += static_cast<double>(samples[i]) * samples[i];
        rms.push_back(std::sqrt(power / frame));
    }
    const double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
    // -35 dB is a factor of about 0.0178, so a loudest frame of 10000 gives a threshold of about
    // 178. The floor of 30 applies to near-silent files.
    const double threshold = std::max(loudest * std::pow(10.0, -35.0 / 20), 30.0);
    std::size_t first = rms.size(), last = 0;
    for (std::size_t i = 0; i < rms.size(); ++i) {
        if (rms[i] >= threshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    // first stays past last only when no frame reached the threshold.
    if (first > last) {
        std::fprintf(stderr, "%s: no speech found\n", recording.path.c_str());
        std::exit(1);
    }
    // Keeps 3 frames before the first speech frame and 5 after the last. With first 10, last 40
    // and 160-sample frames, this keeps samples 1120 to 7360, cut to the file's length.
    const std::size_t begin = (first >= 3 ? first - 3 : 0) * frame;
    const std::size_t end = std::min(samples.size(), (last + 6) * frame);
    trimmed.assign(samples.begin() + static_cast<std::ptrdiff_t>(begin),
                   samples.begin() + static_cast<std::ptrdiff_t>(end));
    // Starting at 1 avoids dividing by zero on an all-zero slice.
    int peak = 1;
    for (const auto s : trimmed)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    // A peak of 8000 gives a gain of 2, which scales it to 16000, within int16 range.
    const double gain = 16000.0 / peak;
    for (auto& s : trimmed)
        s = static_cast<std::int16_t>(std::lround(s * gain));
    return trimmed;
}
