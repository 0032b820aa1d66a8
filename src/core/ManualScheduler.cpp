// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManualScheduler.h"

#include "Timer.h"

#include <utility>
#include <vector>

void ManualScheduler::post(std::function<void()> task) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(task));
}

// The batch is swapped out under the lock, so a task can post more without deadlock. Those new
// tasks run on the next call, and news is given after each task.
bool ManualScheduler::runPostedOnce() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(postedMutex_);
        batch.swap(posted_);
    }
    for (auto& task : batch) {
        task();
        newsArrived();
    }
    return !batch.empty();
}

void ManualScheduler::newsArrived() {
    for (Timer* timer : policy_.news())
        arm(*timer);
}

void ManualScheduler::wakeTimer(Timer& timer) {
    if (policy_.wake(timer))
        arm(timer);
}

// The timer is due one interval from now. Arming again replaces its entry, and the sequence number
// breaks ties in arming order.
void ManualScheduler::arm(Timer& timer) {
    due_[&timer] = Due{now_ + timer.interval(), nextSequence_++};
}

void ManualScheduler::processPendingEvents() {
    runPostedOnce();
}

void ManualScheduler::drainPosted() {
    while (runPostedOnce()) {
    }
}

void ManualScheduler::armTimer(Timer& timer) {
    policy_.armed(timer);
    arm(timer);
}

void ManualScheduler::disarmTimer(Timer& timer) {
    policy_.disarmed(timer);
    due_.erase(&timer);
}

// Repeatedly fires the earliest due timer until none is due by the target time. For example, a 30
// ms timer armed at 0 with advance(100) fires at 30, 60 and 90, and the clock ends at 100.
void ManualScheduler::advance(std::int64_t ms) {
    const std::int64_t target = now_ + ms;
    drainPosted();
    for (;;) {
        Timer* next = nullptr;
        // Starting one past the target excludes every timer due after it.
        Due nextDue{target + 1, 0};
        for (const auto& [timer, due] : due_) {
            if (due.at < nextDue.at || (due.at == nextDue.at && due.sequence < nextDue.sequence)) {
                next = timer;
                nextDue = due;
            }
        }
        if (!next)
            break;
        now_ = nextDue.at;
        // Re-arm before the tick so that a tick which disables or restarts its own timer wins.
        const std::uint64_t sequence = nextSequence_++;
        due_[next] = Due{now_ + next->interval(), sequence};
        ++ticksFired_;
        const bool changed = next->fire();
        std::vector<Timer*> woken;
        const bool staysDue = policy_.afterTick(*next, changed, woken);
        const auto due = due_.find(next);
        // If the tick re-armed or disarmed its own timer, its entry is gone or carries a different
        // sequence number.
        if (due == due_.end() || due->second.sequence != sequence)
            policy_.armed(*next); // the tick restarted or disabled its own timer: that holds
        else if (!staysDue)
            due_.erase(due);
        for (Timer* timer : woken)
            arm(*timer);
        drainPosted();
    }
    now_ = target;
}

// The argument is not used: only posted tasks are checked.
bool ManualScheduler::isSettled(std::int64_t) const {
    std::lock_guard lock(postedMutex_);
    return posted_.empty();
}
