// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpkeepPolicy.h"

#include "Timer.h"

bool UpkeepPolicy::afterTick(Timer& timer, bool changed, std::vector<Timer*>& woken) {
    // In literal mode every timer stays due at its interval, and no tick is passed on as news.
    if (mode_ == Mode::Literal)
        return true;
    // An upkeep tick is news only when it changed something. Any other timer's tick is news unless
    // it is an observer's.
    const bool isNews = timer.isUpkeep() ? changed : !timer.isObserver();
    if (isNews) {
        // The ticking timer is passed as `except`, so its own tick never wakes it.
        const auto others = news(&timer);
        woken.insert(woken.end(), others.begin(), others.end());
    }
    if (!timer.isUpkeep())
        return true;
    // A tick that disabled its own timer has already said so.
    if (timer.isEnabled() && !isSleeping(timer))
        sleeping_.push_back(&timer);
    // The upkeep timer now sleeps until news or its own wake().
    return false;
}

std::vector<Timer*> UpkeepPolicy::news(const Timer* except) {
    std::vector<Timer*> woken;
    // erase_if keeps the remaining sleepers in order, and it pushes the woken ones in the order
    // they fell asleep.
    std::erase_if(sleeping_, [&](Timer* timer) {
        const bool wakes = timer != except && timer->isEnabled() && !timer->wakesOnlyWhenWoken();
        if (wakes)
            woken.push_back(timer);
        return wakes;
    });
    return woken;
}

bool UpkeepPolicy::wake(Timer& timer) {
    // True only when the timer was asleep and is still enabled. A timer that is awake is already
    // due.
    return std::erase(sleeping_, &timer) > 0 && timer.isEnabled();
}
