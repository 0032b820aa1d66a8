// SPDX-License-Identifier: GPL-3.0-or-later
#include "Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace {
// One mutex guards programName, saidOnce and each write, so lines from different threads never
// interleave.
std::mutex logMutex;
std::string programName = "parlon";
std::set<std::string, std::less<>> saidOnce;

// The whole line is built first and written in a single fwrite, then flushed so it appears at
// once.
void write(std::string_view level, std::string_view message) {
    std::lock_guard lock(logMutex);
    std::string line = programName;
    line += ": ";
    line += level;
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
} // namespace

void Log::setProgramName(std::string_view name) {
    std::lock_guard lock(logMutex);
    programName = name;
}

void Log::warning(std::string_view message) {
    write("warning: ", message);
}

void Log::info(std::string_view message) {
    write("", message);
}

void Log::warningOnce(std::string_view key, std::string_view message) {
    {
        std::lock_guard lock(logMutex);
        // emplace reports false when the key is already present. The lock is released before
        // warning(), because write takes the same mutex, which is not recursive.
        if (!saidOnce.emplace(key).second)
            return;
    }
    warning(message);
}

void Log::report(std::string_view doing, const Status& status) {
    if (!status.ok())
        warning(std::string(doing) + ": " + status.message());
}

void Log::reportOnce(std::string_view doing, const Status& status) {
    if (status.ok())
        return;
    const std::string line = std::string(doing) + ": " + status.message();
    // The message text doubles as its own key, so only identical failures are folded together.
    warningOnce(line, line);
}
