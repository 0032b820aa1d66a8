// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class Scheduler;

// Tells the scheduler of every event that reaches the program, which is news for its sleeping
// upkeep timers. Painting, layout and object bookkeeping are not news, and neither are the
// scheduler's own timers, whose ticks the scheduler judges itself.
class UpkeepEventWatcher final : public QObject {
    Q_OBJECT
public:
    // isSchedulerTimer: whether a timer event's receiver is one of the scheduler's own timers.
    explicit UpkeepEventWatcher(Scheduler& scheduler,
                                std::function<bool(const QObject*)> isSchedulerTimer = {});
    ~UpkeepEventWatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Scheduler& scheduler_;
    std::function<bool(const QObject*)> isSchedulerTimer_;
};
