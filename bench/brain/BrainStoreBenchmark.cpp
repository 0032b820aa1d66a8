// SPDX-License-Identifier: GPL-3.0-or-later
// LoadBrain and SaveBrain on a brain of 32,767 entries, side by side with plain file calls that
// read (respectively write and flush) the same bytes. Prints each median and the ratio.
#include "brain/BrainStore.h"
#include "brain/StringList.h"
#include "engine/NullRecognizer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the work the given number of times and returns the middle of the sorted times; with an even
// count it takes the upper of the two middle ones, and 15 runs give index 7, the eighth fastest.
double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The plain program: read every line of a file with the C library.
std::size_t readLines(const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        std::abort();
    // getline allocates and grows this buffer itself when it starts null with capacity 0, so it is
    // freed once after the loop.
    char* line = nullptr;
    std::size_t capacity = 0;
    std::size_t lines = 0;
    // getline returns -1 at end of file, and a last line without a newline still counts.
    while (::getline(&line, &capacity, file) >= 0)
        ++lines;
    std::free(line);
    std::fclose(file);
    return lines;
}

void writeAndFlush(const std::filesystem::path& path, const std::string& bytes) {
    // O_TRUNC makes every run write the whole file from empty, and fsync puts the flush to disk
    // inside the measured time.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
}

std::string readAll(const std::filesystem::path& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    std::string bytes;
    // The file is read in 64 KiB chunks and appended, so its size needs no prior query.
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 15;
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array, not a string
    // literal.
    char pattern[] = "/tmp/parlon-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    const BrainPaths paths = BrainPaths::inFolder(folder);

    NullRecognizer recognizer;
    StringList phrases, arguments, types, editorPhrases, editorArguments, editorTypes;
    BrainStore store(recognizer, paths, {phrases, arguments, types});
    store.attachEditorLists({editorPhrases, editorArguments, editorTypes});
    const char* kinds[] = {"Speak", "Open", "Type", "Read"};
    // The four kinds cycle with the index: entry 5 gets "Open", entry 6 "Type".
    for (int i = 0; i < 32767; ++i) {
        phrases.append("open the program number " + std::to_string(i));
        arguments.append("/usr/local/bin/program-" + std::to_string(i) + " --with an argument");
        types.append(kinds[i % 4]);
    }
    if (!store.SaveBrain().ok())
        return 1;
    // The bytes the first save wrote, so the plain write below writes exactly what SaveBrain
    // writes.
    const std::string listen = readAll(paths.listen);
    const std::string commandi = readAll(paths.commandi);
    const std::string action = readAll(paths.action);
    const std::filesystem::path plain = folder / "plain";
    // The plain files go to a subfolder so they never overwrite the brain files that LoadBrain
    // reads.
    std::filesystem::create_directory(plain);

    const double readMs = medianMs(runs, [&] {
        readLines(paths.listen);
        readLines(paths.commandi);
        readLines(paths.action);
    });
    const double loadMs = medianMs(runs, [&] {
        // Each timed load starts from cleared lists, so every run does the same work as the first.
        store.clearAllLists();
        if (!store.LoadBrain().ok())
            std::abort();
    });
    const double writeMs = medianMs(runs, [&] {
        writeAndFlush(plain / "listen", listen);
        writeAndFlush(plain / "commandi", commandi);
        writeAndFlush(plain / "action", action);
    });
    const double saveMs = medianMs(runs, [&] {
        if (!store.SaveBrain().ok())
            std::abort();
    });

    std::printf("brain of %d entries, %zu bytes in three files, median of %d runs\n",
                phrases.count(), listen.size() + commandi.size() + action.size(), runs);
    std::printf("  plain read of the lines   %8.2f ms\n", readMs);
    // The ratio shows how much slower the store is than plain file calls over the same bytes.
    std::printf("  LoadBrain                 %8.2f ms   ratio %.2f (goal <= 3)\n", loadMs,
                loadMs / readMs);
    std::printf("  plain write and flush     %8.2f ms\n", writeMs);
    std::printf("  SaveBrain                 %8.2f ms   ratio %.2f (goal <= 3)\n", saveMs,
                saveMs / writeMs);
    // Removes the temporary folder with the brain files and the plain copies.
    std::filesystem::remove_all(folder);
    return 0;
}
