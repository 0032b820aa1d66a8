// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ConsoleSession.h"
#include "FakeSynthesizer.h"
#include "core/ManualScheduler.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
std::size_t threadCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// Standard input is a pipe that the test writes into, for as long as the object lives.
class StandardInputPipe {
public:
    StandardInputPipe() {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        saved_ = ::dup(STDIN_FILENO);
        ::dup2(fds[0], STDIN_FILENO);
        ::close(fds[0]);
        write_ = fds[1];
    }
    ~StandardInputPipe() {
        closeWriting();
        if (saved_ >= 0) {
            ::dup2(saved_, STDIN_FILENO);
            ::close(saved_);
        }
    }
    StandardInputPipe(const StandardInputPipe&) = delete;
    StandardInputPipe& operator=(const StandardInputPipe&) = delete;

    bool ok() const { return write_ >= 0 && saved_ >= 0; }
    void send(const std::string& text) const {
        ASSERT_EQ(::write(write_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void closeWriting() {
        if (write_ >= 0)
            ::close(write_);
        write_ = -1;
    }

private:
    int saved_ = -1;
    int write_ = -1;
};

struct Session {
    ManualScheduler scheduler;
    FakeSynthesizer voice;
    std::vector<std::string> heard;
    bool ended = false;
    std::unique_ptr<ConsoleSession> session = std::make_unique<ConsoleSession>(
        scheduler, voice, 1, [this](const std::string& line) { heard.push_back(line); },
        [this] { ended = true; });

    // The reader runs on its own thread: time moves on until the condition holds, within a
    // bound that only a broken session reaches.
    bool advanceUntil(const std::function<bool()>& condition) {
        for (int step = 0; step < 100000 && !condition(); ++step) {
            scheduler.advance(1);
            if (!condition())
                std::this_thread::yield();
        }
        return condition();
    }
};
} // namespace

TEST(ConsoleSession, HandsOverEachLineAndEndsWithTheInput) {
    StandardInputPipe input;
    ASSERT_TRUE(input.ok());
    Session s;
    s.session->start();
    input.send("zel listen\r\nwhat time is it\nno line end");
    input.closeWriting();
    ASSERT_TRUE(s.advanceUntil([&] { return s.ended; }));
    EXPECT_EQ(s.heard, (std::vector<std::string>{"zel listen", "what time is it", "no line end"}));
}

TEST(ConsoleSession, LeavesNoThreadBehindWhenDestroyedWhileInputIsStillOpen) {
    StandardInputPipe input;
    ASSERT_TRUE(input.ok());
    const std::size_t before = threadCount();
    {
        Session s;
        s.session->start();
        input.send("hello\n");
        ASSERT_TRUE(s.advanceUntil([&] { return s.heard.size() == 1; }));
        // The reader now waits for more input that will come only after the session is gone.
        s.session.reset();
    }
    EXPECT_EQ(threadCount(), before);
    input.send("after the end\n"); // nobody may read this any more
}
