// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/QtScheduler.h"
#include "core/Timer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Lets events run until the condition holds or the time is up; true when it holds.
bool runUntil(const std::function<bool()>& condition, int ms) {
    QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}
} // namespace

// The program's scheduler keeps the same sleep-and-wake policy as the tests' one.
TEST(QtScheduler, AnUpkeepTimerSleepsUntilAnEventOrAPostedTaskWakesIt) {
    QtScheduler scheduler;
    int ticks = 0;
    Timer upkeep(scheduler, "upkeep", 1, Timer::Upkeep{}, [&] {
        ++ticks;
        return false;
    });
    upkeep.start();
    ASSERT_TRUE(runUntil([&] { return ticks == 1; }, 10000));
    // Asleep: a polling timer of 1 ms would have ticked many times meanwhile.
    EXPECT_FALSE(runUntil([&] { return ticks > 1; }, 100)) << ticks << " ticks";

    scheduler.post([] {});
    EXPECT_TRUE(runUntil([&] { return ticks == 2; }, 10000));
    EXPECT_FALSE(runUntil([&] { return ticks > 2; }, 50));

    QObject receiver;
    QEvent news(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &news);
    EXPECT_TRUE(runUntil([&] { return ticks == 3; }, 10000));
}

TEST(QtScheduler, InLiteralModeUpkeepTicksAtEveryInterval) {
    QtScheduler scheduler(UpkeepPolicy::Mode::Literal);
    int ticks = 0;
    Timer upkeep(scheduler, "upkeep", 1, Timer::Upkeep{}, [&] {
        ++ticks;
        return false;
    });
    upkeep.start();
    EXPECT_TRUE(runUntil([&] { return ticks >= 5; }, 10000));
}
