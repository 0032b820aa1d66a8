// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtScheduler.h"

#include "core/Timer.h"

#include <QCoreApplication>
#include <QTimer>
#include <vector>

QtScheduler::QtScheduler(UpkeepPolicy::Mode mode)
    : policy_(mode)
    , events_(*this, [this](const QObject* object) { return isOwnTimer(object); }) {
    clock_.start();
}

QtScheduler::~QtScheduler() = default;

void QtScheduler::post(std::function<void()> task) {
    // Counted before queueing, so isSettled reports unsettled until the task has run; afterwards
    // newsArrived starts whichever timers the policy says the news concerns.
    ++postedPending_;
    QMetaObject::invokeMethod(
        this,
        [this, task = std::move(task)] {
            task();
            --postedPending_;
            newsArrived();
        },
        Qt::QueuedConnection);
}

bool QtScheduler::isOwnTimer(const QObject* object) const {
    for (const auto& [timer, qtimer] : timers_)
        if (qtimer == object)
            return true;
    return false;
}

// Settled means no posted task is waiting and, outside Literal mode, every active upkeep timer has
// ticked after sinceMs: with sinceMs 500, a last tick at 480 gives false and one at 520 gives
// true.
bool QtScheduler::isSettled(std::int64_t sinceMs) const {
    if (postedPending_ > 0)
        return false;
    if (policy_.mode() == UpkeepPolicy::Mode::Literal)
        return true;
    for (const auto& [timer, qtimer] : timers_) {
        if (!timer->isUpkeep() || !qtimer->isActive())
            continue;
        // Busy with later news (a stream of events keeps waking it): what came before has had
        // its tick.
        const auto ticked = lastTick_.find(timer);
        if (ticked == lastTick_.end() || ticked->second <= sinceMs)
            return false;
    }
    return true;
}

void QtScheduler::processPendingEvents() {
    QCoreApplication::processEvents();
}

void QtScheduler::newsArrived() {
    for (Timer* timer : policy_.news())
        start(*timer);
}

void QtScheduler::start(Timer& timer) {
    // One QTimer per Timer, made on first start and parented to this scheduler; its type is fixed
    // then, so a later interval change does not switch it between precise and coarse.
    QTimer*& qtimer = timers_[&timer];
    if (!qtimer) {
        qtimer = new QTimer(this);
        qtimer->setTimerType(timer.interval() < 20 ? Qt::PreciseTimer : Qt::CoarseTimer);
        connect(qtimer, &QTimer::timeout, this, [this, t = &timer] { onTimeout(*t); });
    }
    // Starting an active QTimer restarts its interval from now.
    qtimer->start(timer.interval());
}

void QtScheduler::armTimer(Timer& timer) {
    // Records that a tick changed its own timer, so onTimeout keeps that choice instead of
    // stopping it by the policy's verdict.
    if (&timer == ticking_)
        tickRestartedItsTimer_ = true;
    policy_.armed(timer);
    start(timer);
}

void QtScheduler::disarmTimer(Timer& timer) {
    if (&timer == ticking_)
        tickRestartedItsTimer_ = true;
    policy_.disarmed(timer);
    if (auto found = timers_.find(&timer); found != timers_.end())
        found->second->stop();
}

void QtScheduler::forgetTimer(Timer& timer) {
    policy_.disarmed(timer);
    if (auto found = timers_.find(&timer); found != timers_.end()) {
        lastTick_.erase(&timer);
        // Only forgetTimer deletes a QTimer; disarmTimer just stops it so a later arm reuses it.
        delete found->second;
        timers_.erase(found);
    }
}

void QtScheduler::wakeTimer(Timer& timer) {
    if (policy_.wake(timer))
        start(timer);
}

void QtScheduler::onTimeout(Timer& timer) {
    if (timer.isUpkeep())
        lastTick_[&timer] = nowMs();
    // A tick may let events run, and other timers tick inside it.
    const Timer* outerTicking = ticking_;
    const bool outerRestarted = tickRestartedItsTimer_;
    ticking_ = &timer;
    tickRestartedItsTimer_ = false;
    const bool changed = timer.fire();
    const bool restarted = tickRestartedItsTimer_;
    ticking_ = outerTicking;
    tickRestartedItsTimer_ = outerRestarted;
    std::vector<Timer*> woken;
    // The policy says whether this timer stays due and fills woken with other timers the tick's
    // change concerns.
    const bool staysDue = policy_.afterTick(timer, changed, woken);
    if (restarted)
        policy_.armed(timer); // the tick restarted or disabled its own timer: that holds
    else if (!staysDue)
        timers_[&timer]->stop();
    for (Timer* other : woken)
        start(*other);
}
