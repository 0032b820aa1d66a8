// SPDX-License-Identifier: GPL-3.0-or-later
#include "PronouncingDictionary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

namespace {
constexpr std::string_view blanks = " \t\r";

// "word(3)" is the word's third pronunciation; a plain "word" its first.
int variantOf(std::string_view& word) {
    // Names under four characters cannot hold a name, a parenthesis, a digit and a closing
    // parenthesis, so they count as the first pronunciation.
    if (word.size() < 4 || word.back() != ')')
        return 1;
    const std::size_t open = word.rfind('(');
    // An opening parenthesis at position 0 leaves no name, and one right before the closing
    // parenthesis leaves no digits: "a()" stays a plain word.
    if (open == std::string_view::npos || open == 0 || open + 2 >= word.size())
        return 1;
    int number = 0;
    for (std::size_t i = open + 1; i + 1 < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9')
            return 1;
        // Capped at 1000 so that a long run of digits cannot overflow; "read(12)" gives 12.
        number = std::min(number * 10 + (word[i] - '0'), 1000);
    }
    // The name is cut only once every character between the parentheses proved a digit: "a(b)" is
    // kept whole as variant 1.
    word = word.substr(0, open);
    return number;
}
} // namespace

PronouncingDictionary::PronouncingDictionary(std::string path)
    : path_(std::move(path)) {}

Status PronouncingDictionary::lookUp(const Words& words, Pronunciations& found) const {
    found.clear();
    if (words.empty())
        return Status::success();
    // The file is opened and read anew on every call; nothing from it is kept between lookups.
    std::ifstream file(path_);
    if (!file)
        return Status::failure("cannot read the pronouncing dictionary " + path_ + " (" +
                               std::strerror(errno) + ")");
    std::map<std::string, std::vector<std::pair<int, std::string>>, std::less<>> numbered;
    std::string line;
    while (std::getline(file, line)) {
        const std::string_view text(line);
        // The decoder's own reader skips these comment lines too.
        if (text.starts_with("##") || text.starts_with(";;"))
            continue;
        const std::size_t wordEnd = text.find_first_of(blanks);
        if (wordEnd == std::string_view::npos || wordEnd == 0)
            continue;
        std::string_view word = text.substr(0, wordEnd);
        const int variant = variantOf(word);
        // The set's transparent comparator looks the view up directly, without building a string
        // for each line.
        if (!words.contains(word))
            continue;
        const std::size_t first = text.find_first_not_of(blanks, wordEnd);
        if (first == std::string_view::npos)
            continue;
        // Trims trailing blanks, including a '\r' from Windows line ends.
        const std::size_t last = text.find_last_not_of(blanks);
        numbered[std::string(word)].emplace_back(variant,
                                                 std::string(text.substr(first, last - first + 1)));
    }
    // Only bad() counts: getline stopping at the end of the file also sets fail, which is normal.
    if (file.bad())
        return Status::failure("cannot read the pronouncing dictionary " + path_);
    for (auto& [word, variants] : numbered) {
        // Stable, so lines with the same number stay in file order.
        std::stable_sort(variants.begin(), variants.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        auto& phones = found[word];
        for (auto& variant : variants)
            phones.push_back(std::move(variant.second));
    }
    return Status::success();
}
