// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <vector>

class Timer;

// When the upkeep timers tick, for every scheduler: the program's and the tests' alike.
//
// An upkeep timer sleeps after its tick until news wakes it, and then ticks once within its
// interval. News is anything that may have changed what it keeps in step: an event the program
// receives, a posted task, another timer's tick (an observer's excepted), an upkeep tick that
// changed something. A timer made to wake only when woken sleeps through all of that until its
// own wake(). Other timers tick at every interval. In literal mode upkeep timers tick at every
// interval too, to measure what sleeping saves.
class UpkeepPolicy {
public:
    enum class Mode { OnDemand, Literal };

    explicit UpkeepPolicy(Mode mode = Mode::OnDemand)
        : mode_(mode) {}

    Mode mode() const { return mode_; }

    // The timer was enabled, or its interval changed: it is awake and due one interval from now.
    void armed(Timer& timer) { std::erase(sleeping_, &timer); }
    // The timer was disabled or is being destroyed.
    void disarmed(Timer& timer) { std::erase(sleeping_, &timer); }

    // After the timer's tick, which said whether it changed anything: true when the timer stays
    // due at its interval, false when it now sleeps. The sleeping timers that the tick's news
    // wakes are added to woken, to be armed by the scheduler.
    bool afterTick(Timer& timer, bool changed, std::vector<Timer*>& woken);
    // News from outside the timers: the sleeping timers it wakes, but `except`.
    std::vector<Timer*> news(const Timer* except = nullptr);
    // The timer's own wake(): whether it slept and must be armed.
    bool wake(Timer& timer);

    bool isSleeping(const Timer& timer) const {
        return std::find(sleeping_.begin(), sleeping_.end(), &timer) != sleeping_.end();
    }

private:
    Mode mode_;
    // In the order they fell asleep, so that timers woken together are armed in a fixed order.
    std::vector<Timer*> sleeping_;
};
