// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleOutput.h"

#include <cstdio>

// Escapes only line feeds and carriage returns as two-character sequences, so "a\nb" becomes a,
// backslash, n, b.
std::string ConsoleOutput::oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else
            line += c;
    }
    return line;
}

void ConsoleOutput::write(std::string_view label, std::string_view text) {
    std::string line(label);
    line += oneLine(text);
    line += '\n';
    // One write of the whole line and then a flush, so each label and its text reach standard
    // output together and at once.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}
