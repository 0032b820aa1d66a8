// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/WaitClock.h"

#include <algorithm>
#include <chrono>
#include <mutex>

// Time that runs only while a thread waits on it: a wait that nothing ends within a millisecond
// moves the clock on to its deadline. A back-off of seconds takes a moment, and lasts exactly as
// long as the code asked for. Meant for tests where one thread at a time waits on it.
class FastForwardClock final : public WaitClock {
public:
    TimePoint now() const override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void waitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   TimePoint deadline) override {
        if (wake.wait_for(lock, std::chrono::milliseconds(1)) == std::cv_status::no_timeout)
            return;
        sleepUntil(deadline);
    }
    // For stand-ins of the sound server that take sound at the pace it plays.
    void sleepUntil(TimePoint deadline) {
        std::lock_guard lock(mutex_);
        now_ = std::max(now_, deadline);
    }

private:
    mutable std::mutex mutex_;
    TimePoint now_{std::chrono::hours(1)};
};
