// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ManualScheduler.h"
#include "core/Timer.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

// Fast is due at 10, 20 and 30 and slow at 25, so slow fires between the second and third fast
// ticks. A tick due exactly at the end of the advance fires.
TEST(ManualScheduler, FiresDueTicksInOrderOfDueTime) {
    ManualScheduler scheduler;
    std::vector<std::string> ticks;
    Timer fast(scheduler, "fast", 10, [&] { ticks.push_back("fast"); });
    Timer slow(scheduler, "slow", 25, [&] { ticks.push_back("slow"); });
    fast.start();
    slow.start();
    scheduler.advance(30);
    EXPECT_EQ(ticks, (std::vector<std::string>{"fast", "fast", "slow", "fast"}));
    EXPECT_EQ(scheduler.nowMs(), 30);
}

// Started at 0, the timer ticks at 100, because the second start at 60 keeps that due time.
// Stopping drops the pending tick.
TEST(ManualScheduler, EnablingStartsAFullIntervalAndDisablingCancels) {
    ManualScheduler scheduler;
    int ticks = 0;
    Timer timer(scheduler, "t", 100, [&] { ++ticks; });
    timer.start();
    scheduler.advance(60);
    timer.start(); // already running: changes nothing
    scheduler.advance(40);
    EXPECT_EQ(ticks, 1);
    timer.stop();
    scheduler.advance(500);
    EXPECT_EQ(ticks, 1);
    // Restarted at 600, so 99 ms bring no tick and one more millisecond reaches the full interval.
    timer.start();
    scheduler.advance(99);
    EXPECT_EQ(ticks, 1);
    scheduler.advance(1);
    EXPECT_EQ(ticks, 2);
}

TEST(ManualScheduler, ATickThatStopsItsTimerIsTheLast) {
    ManualScheduler scheduler;
    int ticks = 0;
    Timer* self = nullptr;
    // The callback stops its own timer through self, which is set once the timer exists, so ten 1
    // ms intervals yield one tick.
    Timer once(scheduler, "once", 1, [&] {
        ++ticks;
        self->stop();
    });
    self = &once;
    once.start();
    scheduler.advance(10);
    EXPECT_EQ(ticks, 1);
}

TEST(ManualScheduler, RunsPostedTasksFromOtherThreadsOnAdvance) {
    ManualScheduler scheduler;
    int runs = 0;
    // Posting from another thread only queues the task; it runs inside advance, even an advance of
    // zero time.
    std::thread([&] { scheduler.post([&] { ++runs; }); }).join();
    EXPECT_EQ(runs, 0);
    scheduler.advance(0);
    EXPECT_EQ(runs, 1);
}

// Destroying the timer withdraws its pending tick from the scheduler.
TEST(ManualScheduler, ADestroyedTimerNeverFires) {
    ManualScheduler scheduler;
    int ticks = 0;
    {
        Timer timer(scheduler, "t", 5, [&] { ++ticks; });
        timer.start();
    }
    scheduler.advance(50);
    EXPECT_EQ(ticks, 0);
}

namespace {
// An upkeep timer of 1 ms beside whatever the case adds; counts its ticks.
struct Upkeep {
    // An upkeep callback returns whether it changed something. This one always returns false, so
    // its own ticks are never news.
    explicit Upkeep(ManualScheduler& scheduler, Timer::Upkeep kind = {})
        : timer(scheduler, "upkeep", 1, kind, [this] {
            ++ticks;
            return false;
        }) {
        timer.start();
    }
    int ticks = 0;
    // Declared after ticks, so ticks is already zero when the timer is built and started.
    Timer timer;
};
} // namespace

// After its first tick an upkeep timer waits for news instead of ticking every millisecond;
// newsArrived allows one more tick.
TEST(UpkeepPolicy, AnUpkeepTimerSleepsAfterItsTickUntilNewsWakesIt) {
    ManualScheduler scheduler;
    Upkeep upkeep(scheduler);
    scheduler.advance(50);
    EXPECT_EQ(upkeep.ticks, 1); // the tick after it was enabled, then sleep
    scheduler.newsArrived();
    scheduler.advance(50);
    EXPECT_EQ(upkeep.ticks, 2);
}

// Posted tasks and ordinary timer ticks count as news, observer ticks do not, and an upkeep tick
// counts only when its callback returns true.
TEST(UpkeepPolicy, WhatIsNewsForTheUpkeepTimers) {
    struct Case {
        const char* what;
        std::function<void(ManualScheduler&, std::vector<std::unique_ptr<Timer>>&)> happen;
        int ticksAfter;
    };
    const Case cases[] = {
        {"nothing", [](auto&, auto&) {}, 0},
        {"a posted task", [](ManualScheduler& s, auto&) { s.post([] {}); }, 1},
        {"another timer's tick",
         [](ManualScheduler& s, auto& timers) {
             timers.push_back(std::make_unique<Timer>(s, "periodic", 30, [] {}));
             timers.back()->start();
         },
         1},
        {"an observer's tick",
         [](ManualScheduler& s, auto& timers) {
             timers.push_back(std::make_unique<Timer>(s, "observer", 30, Timer::Observer{}, [] {}));
             timers.back()->start();
         },
         0},
        {"another upkeep tick that changed something",
         [](ManualScheduler& s, auto& timers) {
             timers.push_back(
                 std::make_unique<Timer>(s, "changer", 30, Timer::Upkeep{}, [] { return true; }));
             timers.back()->start();
         },
         1},
        {"another upkeep tick that changed nothing",
         [](ManualScheduler& s, auto& timers) {
             timers.push_back(
                 std::make_unique<Timer>(s, "idle", 30, Timer::Upkeep{}, [] { return false; }));
             timers.back()->start();
         },
         0},
    };
    for (const auto& c : cases) {
        ManualScheduler scheduler;
        Upkeep upkeep(scheduler);
        // Lets the first upkeep tick pass, so any later tick can come only from news.
        scheduler.advance(5);
        ASSERT_EQ(upkeep.ticks, 1);
        std::vector<std::unique_ptr<Timer>> timers;
        c.happen(scheduler, timers);
        scheduler.advance(35); // the other timers tick once, at 30 ms
        EXPECT_EQ(upkeep.ticks - 1, c.ticksAfter) << c.what;
    }
}

// onlyWhenWoken ignores both newsArrived and posted tasks; only wake() on this timer brings
// another tick.
TEST(UpkeepPolicy, ATimerThatWakesOnlyWhenWokenSleepsThroughNews) {
    ManualScheduler scheduler;
    Upkeep upkeep(scheduler, Timer::Upkeep{.onlyWhenWoken = true});
    scheduler.advance(5);
    scheduler.newsArrived();
    scheduler.post([] {});
    scheduler.advance(50);
    EXPECT_EQ(upkeep.ticks, 1);
    upkeep.timer.wake();
    scheduler.advance(50);
    EXPECT_EQ(upkeep.ticks, 2);
}

// A stopped timer stays silent through news and wake. Starting it again waits one full 1 ms
// interval.
TEST(UpkeepPolicy, ADisabledTimerIsNotWokenAndAnEnabledOneTicksAfterAFullInterval) {
    ManualScheduler scheduler;
    Upkeep upkeep(scheduler);
    scheduler.advance(5);
    upkeep.timer.stop();
    scheduler.newsArrived();
    upkeep.timer.wake();
    scheduler.advance(50);
    EXPECT_EQ(upkeep.ticks, 1);
    upkeep.timer.start();
    scheduler.advance(1);
    EXPECT_EQ(upkeep.ticks, 2);
}

// In Literal mode upkeep timers never sleep, so a 1 ms interval gives 50 ticks in 50 ms.
TEST(UpkeepPolicy, InLiteralModeUpkeepTicksAtEveryInterval) {
    ManualScheduler scheduler(UpkeepPolicy::Mode::Literal);
    Upkeep upkeep(scheduler);
    scheduler.advance(50);
    EXPECT_EQ(upkeep.ticks, 50);
}
