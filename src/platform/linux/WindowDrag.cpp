// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowDrag.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {
// Marks the stand-in release among real ones.
constexpr quint64 standInTimestamp = 1;
} // namespace

// Returns false without posting anything when the window has no native handle yet or the platform
// refuses the move, so the caller can move the window itself.
bool WindowDrag::startSystemMove(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || !handle->startSystemMove())
        return false;
    // A left-button release with no buttons left held, at the window's top-left corner; it is
    // posted, so it waits in the event queue and arrives after the move has begun.
    auto* release = new QMouseEvent(QEvent::MouseButtonRelease, QPointF(0, 0),
                                    window.mapToGlobal(QPointF(0, 0)), Qt::LeftButton, Qt::NoButton,
                                    Qt::NoModifier);
    release->setTimestamp(standInTimestamp);
    QCoreApplication::postEvent(handle, release);
    return true;
}

// Only a release carrying the marker timestamp matches, and the cast to a mouse event happens only
// after the type check.
bool WindowDrag::isStandInRelease(const QEvent& event) {
    return event.type() == QEvent::MouseButtonRelease &&
           static_cast<const QMouseEvent&>(event).timestamp() == standInTimestamp;
}
