// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/PosixProgramLauncher.h"
#include "TempFolder.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Waits for a file that a started program writes; the program runs on its own, so the test can
// only look for its traces.
bool appears(const std::filesystem::path& file) {
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(file) && !TempFolder::read(file).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void makeScript(const std::filesystem::path& path, const std::string& body,
                bool executable = true) {
    TempFolder::write(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), executable ? 0755 : 0644);
}

} // namespace

TEST(PosixProgramLauncher, StartsAnExecutableWithItsArgumentsAndNoShell) {
    TempFolder folder;
    const auto out = folder / "out";
    makeScript(folder / "record", "printf '%s|' \"$@\" > \"" + out.string() + "\"");
    PosixProgramLauncher launcher;
    ASSERT_TRUE(
        launcher.launch((folder / "record").string() + " one \"two three\" $(touch x) ;").ok());
    ASSERT_TRUE(appears(out));
    EXPECT_EQ(TempFolder::read(out), "one|two three|$(touch|x)|;|");
}

TEST(PosixProgramLauncher, StartsAProgramWhosePathHasBlanks) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "My Programs");
    const auto out = folder / "out";
    makeScript(folder / "My Programs" / "app", "echo started > \"" + out.string() + "\"");
    PosixProgramLauncher launcher;
    ASSERT_TRUE(launcher.launch((folder / "My Programs" / "app").string()).ok());
    EXPECT_TRUE(appears(out));
}

TEST(PosixProgramLauncher, RunsTheProgramInASessionOfItsOwnWithQuietStreams) {
    TempFolder folder;
    const auto out = folder / "out";
    makeScript(folder / "probe",
               "{ ps -o sid= -p $$; readlink /proc/$$/fd/0; readlink /proc/$$/fd/2; "
               "echo \"$DESKTOP_STARTUP_ID\"; } > \"" +
                   out.string() + ".tmp\"; mv \"" + out.string() + ".tmp\" \"" + out.string() +
                   "\"");
    PosixProgramLauncher launcher;
    ASSERT_TRUE(launcher.launch((folder / "probe").string()).ok());
    ASSERT_TRUE(appears(out));
    const std::string report = TempFolder::read(out);
    // The first line is the program's session; other lines may hold this process's id too.
    EXPECT_NE(std::stol(report), static_cast<long>(::getsid(0))) << report;
    EXPECT_NE(report.find("/dev/null\n/dev/null\n"), std::string::npos) << report;
    EXPECT_NE(report.find("_TIME0"), std::string::npos) << report;
}

TEST(PosixProgramLauncher, RefusesWhatIsNotAnExecutableFile) {
    TempFolder folder;
    makeScript(folder / "notes.txt", "echo hi", false);
    std::filesystem::create_directory(folder / "folder");
    std::filesystem::create_symlink(folder / "gone", folder / "dangling");
    PosixProgramLauncher launcher;
    for (const std::string& line :
         {std::string(), (folder / "notes.txt").string(), (folder / "folder").string(),
          (folder / "dangling").string(), std::string("; rm -rf ~"), std::string("$(touch x)"),
          std::string("`touch x`")})
        EXPECT_FALSE(launcher.launch(line).ok()) << line;
    EXPECT_FALSE(std::filesystem::exists("x"));
}

namespace {
// Whether the process is a child of this one that has ended but whose status nobody collected.
// A process that is gone, or was never ours, is not.
bool isOurZombie(long pid) {
    const std::string stat = TempFolder::read("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos || close + 4 >= stat.size())
        return false;
    std::istringstream fields(stat.substr(close + 2));
    char state = 0;
    long parent = 0;
    fields >> state >> parent;
    return state == 'Z' && parent == ::getpid();
}

std::vector<long> numbersIn(const std::string& text) {
    std::vector<long> numbers;
    std::istringstream in(text);
    for (long number; in >> number;)
        numbers.push_back(number);
    return numbers;
}
} // namespace

// Only the programs this test started count: other tests' launchers may have left programs that
// ended after their launcher was gone, and those are the system's to collect.
TEST(PosixProgramLauncher, LeavesNoZombieBehind) {
    TempFolder folder;
    const auto started = folder / "started";
    makeScript(folder / "quick", "echo $$ >> \"" + started.string() + "\"");
    constexpr std::size_t programs = 20;
    {
        PosixProgramLauncher launcher;
        for (std::size_t i = 0; i < programs; ++i)
            ASSERT_TRUE(launcher.launch((folder / "quick").string()).ok());
        std::vector<long> pids;
        for (int i = 0; i < 500 && pids.size() < programs; ++i) {
            pids = numbersIn(TempFolder::read(started));
            if (pids.size() < programs)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(pids.size(), programs);
        auto zombies = [&pids] { return std::count_if(pids.begin(), pids.end(), isOurZombie); };
        for (int i = 0; i < 500 && zombies() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(zombies(), 0);
    }
}
