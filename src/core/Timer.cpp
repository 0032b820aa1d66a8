// SPDX-License-Identifier: GPL-3.0-or-later
#include "Timer.h"

#include "Scheduler.h"

#include <algorithm>

// The interval is clamped to at least 1 ms, so 0 or -5 becomes 1. A new timer starts disabled and
// waits for setEnabled(true) to be armed.
Timer::Timer(Scheduler& scheduler, std::string name, int intervalMs, std::function<void()> onTick)
    : scheduler_(scheduler)
    , name_(std::move(name))
    , intervalMs_(std::max(1, intervalMs))
    , onTick_(std::move(onTick)) {}

Timer::Timer(Scheduler& scheduler, std::string name, int intervalMs, Upkeep upkeep,
             std::function<bool()> onUpkeepTick)
    : scheduler_(scheduler)
    , name_(std::move(name))
    , intervalMs_(std::max(1, intervalMs))
    , onlyWhenWoken_(upkeep.onlyWhenWoken)
    , onUpkeepTick_(std::move(onUpkeepTick)) {}

Timer::Timer(Scheduler& scheduler, std::string name, int intervalMs, Observer,
             std::function<void()> onTick)
    : scheduler_(scheduler)
    , name_(std::move(name))
    , intervalMs_(std::max(1, intervalMs))
    , observer_(true)
    , onTick_(std::move(onTick)) {}

// The scheduler is told to forget this timer before the object goes away.
Timer::~Timer() {
    scheduler_.forgetTimer(*this);
}

void Timer::setEnabled(bool enabled) {
    // Setting the same state again returns at once, so enabling a running timer leaves its pending
    // tick where it was.
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled_)
        scheduler_.armTimer(*this);
    else
        scheduler_.disarmTimer(*this);
}

void Timer::setInterval(int intervalMs) {
    intervalMs_ = std::max(1, intervalMs);
    // A disabled timer only stores the new interval. A running one is armed again, so its next
    // tick is one new interval away.
    if (enabled_)
        scheduler_.armTimer(*this);
}

// A disabled timer reports no change. An upkeep tick decides for itself. A periodic tick reports
// true, and an observer's tick reports false.
bool Timer::fire() {
    if (!enabled_)
        return false;
    if (onUpkeepTick_)
        return onUpkeepTick_();
    if (onTick_)
        onTick_();
    return !observer_;
}

void Timer::wake() {
    // Waking a disabled timer does nothing.
    if (enabled_)
        scheduler_.wakeTimer(*this);
}
