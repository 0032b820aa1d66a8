// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// The clock an engine thread measures its own waits by: a back-off before opening the microphone
// again, a sentence paced into silence. Tests give one whose time runs only when a thread waits,
// so that a four-second back-off takes no time and its schedule can be checked exactly.
class WaitClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~WaitClock() = default;
    virtual TimePoint now() const = 0;
    // Waits on wake (lock held) until it is notified, or until deadline; may return early.
    virtual void waitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                           TimePoint deadline) = 0;

    // Until done() holds or the deadline passes; tells whether done() holds.
    template <typename Done>
    bool waitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   TimePoint deadline, Done done) {
        while (!done()) {
            if (now() >= deadline)
                return done();
            waitUntil(wake, lock, deadline);
        }
        return true;
    }

    // The steady clock of the machine.
    static WaitClock& system();
};
