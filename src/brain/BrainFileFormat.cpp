// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrainFileFormat.h"

namespace {
// The sum of the string lengths, used only to size reservations.
std::size_t totalSize(const std::vector<std::string_view>& values) {
    std::size_t size = 0;
    for (const auto& value : values)
        size += value.size();
    return size;
}
} // namespace

std::string BrainFileFormat::phraseFileText(const std::vector<std::string_view>& phrases) {
    std::string text;
    // Reserves 64 bytes for the header and the final empty line, and for each phrase its prefix
    // plus CR LF.
    text.reserve(64 + totalSize(phrases) + phrases.size() * (phrasePrefix.size() + 2));
    // With the phrases {"hi"} the whole text is "[Grammer]\r\n" "type=cfg\r\n" "[<start>]\r\n"
    // "<start>=hi\r\n" "\r\n".
    text += "[Grammer]\r\ntype=cfg\r\n[<start>]\r\n";
    for (const auto& phrase : phrases) {
        text += phrasePrefix;
        text += phrase;
        text += lineEnd;
    }
    text += lineEnd;
    return text;
}

std::string BrainFileFormat::valueFileText(const std::vector<std::string_view>& values) {
    std::string text;
    text.reserve(totalSize(values) + values.size() * 4);
    for (const auto& value : values) {
        text += value;
        // Each value gets its own CR LF plus an empty separator line. The readers skip empty
        // lines, so a value that holds a line break reads back as several values.
        text += "\r\n\r\n";
    }
    return text;
}

std::vector<std::string> BrainFileFormat::phrasesFromText(std::string_view text) {
    std::vector<std::string> phrases;
    forEachNonEmptyLine(text, [&](std::string_view line) {
        // Lines without the prefix are dropped, the header among them. A bare "<start>=" line
        // gives an empty phrase.
        if (line.substr(0, phrasePrefix.size()) == phrasePrefix)
            phrases.emplace_back(line.substr(phrasePrefix.size()));
    });
    return phrases;
}

std::vector<std::string> BrainFileFormat::valuesFromText(std::string_view text) {
    std::vector<std::string> values;
    forEachNonEmptyLine(text, [&](std::string_view line) { values.emplace_back(line); });
    return values;
}
