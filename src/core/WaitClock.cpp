// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaitClock.h"

namespace {
class SystemWaitClock final : public WaitClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    void waitUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                   TimePoint deadline) override {
        // wait_until may return before the deadline without a notify. The templated waitUntil
        // loops and checks again.
        wake.wait_until(lock, deadline);
    }
};
} // namespace

WaitClock& WaitClock::system() {
    // A function-local static: one clock, built on the first call and shared by every caller.
    static SystemWaitClock clock;
    return clock;
}
