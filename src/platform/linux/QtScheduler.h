// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "UpkeepEventWatcher.h"
#include "core/Scheduler.h"
#include "core/UpkeepPolicy.h"

#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <unordered_map>

class QTimer;

// The program's timers and posted tasks on Qt's event loop. Upkeep timers sleep and wake as
// UpkeepPolicy says, the tests' scheduler alike: so an idle program does not wake up at all for
// them, and every effect still comes within one tick of its cause.
class QtScheduler final : public QObject, public Scheduler {
    Q_OBJECT
public:
    explicit QtScheduler(UpkeepPolicy::Mode mode = UpkeepPolicy::Mode::OnDemand);
    ~QtScheduler() override;

    void post(std::function<void()> task) override;
    void processPendingEvents() override;
    void newsArrived() override;
    std::int64_t nowMs() const override { return clock_.elapsed(); }
    bool isSettled(std::int64_t sinceMs) const override;

protected:
    void armTimer(Timer& timer) override;
    void disarmTimer(Timer& timer) override;
    void forgetTimer(Timer& timer) override;
    void wakeTimer(Timer& timer) override;

private:
    void onTimeout(Timer& timer);
    void start(Timer& timer);
    bool isOwnTimer(const QObject* object) const;

    UpkeepPolicy policy_;
    QElapsedTimer clock_;
    std::unordered_map<Timer*, QTimer*> timers_;
    std::unordered_map<const Timer*, std::int64_t> lastTick_;
    std::atomic<int> postedPending_{0};
    const Timer* ticking_ = nullptr;
    bool tickRestartedItsTimer_ = false;
    UpkeepEventWatcher events_;
};
