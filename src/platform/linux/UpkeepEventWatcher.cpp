// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpkeepEventWatcher.h"

#include "core/Scheduler.h"

#include <QCoreApplication>
#include <QEvent>

// Without an application object no filter is installed and the watcher never reports news.
UpkeepEventWatcher::UpkeepEventWatcher(Scheduler& scheduler,
                                       std::function<bool(const QObject*)> isSchedulerTimer)
    : scheduler_(scheduler)
    , isSchedulerTimer_(std::move(isSchedulerTimer)) {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

UpkeepEventWatcher::~UpkeepEventWatcher() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

// Any event not listed below counts as news and wakes the scheduler's timers; Qt's own painting,
// layout, polish and child bookkeeping do not, and neither do the scheduler's own timer events,
// which would otherwise make each tick wake the timers again.
bool UpkeepEventWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Timer:
        if (isSchedulerTimer_ && isSchedulerTimer_(watched))
            break;
        [[fallthrough]];
    default:
        scheduler_.newsArrived();
        break;
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::DeferredDelete:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::Polish:
    case QEvent::PolishRequest:
        break;
    }
    // The filter only observes: every event is passed on unchanged.
    return QObject::eventFilter(watched, event);
}
