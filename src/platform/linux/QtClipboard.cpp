// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtClipboard.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

void QtClipboard::clear() {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

// Runs a nested event loop, so the whole application's events are handled while waiting; returns
// false when the time runs out without another program copying.
bool QtClipboard::waitForChange(int timeoutMs) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QEventLoop loop;
    bool changed = false;
    // Our own clearing also reports a change (to no owner at all); only another program's copy
    // counts.
    const auto connection = QObject::connect(clipboard, &QClipboard::dataChanged, &loop, [&] {
        const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
        if (!clipboard->ownsClipboard() && data && !data->formats().isEmpty()) {
            changed = true;
            loop.quit();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Disconnected before returning, since the lambda holds references to this function's locals.
    QObject::disconnect(connection);
    return changed;
}

// Always holds a value: an empty or non-text clipboard gives an empty string.
std::optional<std::string> QtClipboard::text() {
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    return text.toStdString();
}
