// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleSession.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "engine/Synthesizer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <unistd.h>

// The settle_ timer drives onSettled, which counts quietMs in its own calls: one quiet step for
// each tick in a row.
ConsoleSession::ConsoleSession(Scheduler& scheduler, const Synthesizer& speech, int quietMs,
                               std::function<void(const std::string&)> onPhrase,
                               std::function<void()> onEnd)
    : scheduler_(scheduler)
    , speech_(speech)
    , onPhrase_(std::move(onPhrase))
    , onEnd_(std::move(onEnd))
    , quietMs_(quietMs)
    , settle_(scheduler, "consoleSettle", 1, Timer::Observer{}, [this] { onSettled(); }) {}

ConsoleSession::~ConsoleSession() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a reader waiting in hand for queue space sees it and gives up
        // instead of pushing a line.
        stopping_ = true;
    }
    space_.notify_all();
    if (reader_.joinable()) {
        // The byte makes the reader's poll see the wake pipe, so waitForInput returns false even
        // while standard input stays silent; only then can the join end.
        const char byte = 0;
        (void)!::write(wakeWrite_, &byte, 1);
        reader_.join();
    }
    // Closed only after the join, so the reader never polls a descriptor that is gone.
    if (wakeRead_ >= 0)
        ::close(wakeRead_);
    if (wakeWrite_ >= 0)
        ::close(wakeWrite_);
}

void ConsoleSession::start() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without a way to wake the reader it could not be joined: no input is read, the session
        // ends at once rather than leave a thread behind.
        Log::warning(std::string("cannot read standard input: ") + std::strerror(errno));
        // With no lines queued, onSettled ends the session at its first quiet moment.
        endOfInput_ = true;
    } else {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
        reader_ = std::thread([this] { readInput(); });
    }
    settle_.start();
}

bool ConsoleSession::waitForInput() {
    for (;;) {
        pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // The wake pipe wins even when standard input also has data, so destruction never waits
        // for pending input.
        if (waits[1].revents)
            return false;
        return true;
    }
}

void ConsoleSession::readInput() {
    auto hand = [this](std::string line) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::unique_lock lock(mutex_);
        space_.wait(lock, [this] { return lines_.size() < maxPendingLines || stopping_; });
        if (stopping_)
            return false;
        lines_.push_back(std::move(line));
        return true;
    };
    std::string pending;
    char buffer[65536];
    for (;;) {
        if (!waitForInput())
            return;
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // Zero is the end of the input; any other error is treated the same way.
        if (got <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t start = 0;
        // Hands over every complete line and keeps the unfinished tail: "ab\ncd" hands "ab", start
        // becomes 3 and pending keeps "cd".
        for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos;
             start = end + 1) {
            if (!hand(pending.substr(start, end - start)))
                return;
        }
        pending.erase(0, start);
    }
    // A last line without a line end is still a line.
    if (!pending.empty() && !hand(std::move(pending)))
        return;
    std::lock_guard lock(mutex_);
    // Set only after the last line is queued, so onSettled sees the end only once every line has
    // been handed over.
    endOfInput_ = true;
}

void ConsoleSession::onSettled() {
    if (ended_)
        return;
    // Any speech or unsettled scheduler work restarts the count of quiet ticks.
    if (speech_.isSpeaking() || !scheduler_.isSettled(lastHandOverMs_)) {
        quietFor_ = 0;
        return;
    }
    // With quietMs_ 15, the fifteenth settled tick in a row hands over a line; with 1, every
    // settled tick does.
    if (++quietFor_ < quietMs_)
        return;
    quietFor_ = 0;
    std::optional<std::string> line;
    bool ended = false;
    {
        std::lock_guard lock(mutex_);
        if (!lines_.empty()) {
            // Taken under the lock but handed over outside it, so onPhrase_ never holds up the
            // reader.
            line = std::move(lines_.front());
            lines_.pop_front();
        } else {
            ended = endOfInput_;
        }
    }
    if (line) {
        // Wakes the reader if it waits for space in a full queue.
        space_.notify_one();
        onPhrase_(*line);
        lastHandOverMs_ = scheduler_.nowMs();
        return;
    }
    if (ended) {
        // ended_ makes later ticks return at once, so onEnd_ runs only once.
        ended_ = true;
        settle_.stop();
        onEnd_();
    }
}
