// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasteBlocker.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace {
// Text areas take the mouse and drops on their viewport, not on themselves.
QWidget* viewportOf(QWidget* field) {
    // Line edits are no scroll areas and get null.
    auto* area = qobject_cast<QAbstractScrollArea*>(field);
    return area ? area->viewport() : nullptr;
}

// An event on a text area's viewport is credited to the text area, so the right context menu is
// built; any other widget stands for itself.
QWidget* fieldOf(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) &&
        viewportOf(widget->parentWidget()) == widget)
        return widget->parentWidget();
    return widget;
}
// Text areas name their menu's actions; line edits (in Qt 6.4) only give Paste its icon and its
// shortcut in the text.
bool isPasteAction(const QAction* action) {
    // Text areas are recognised by object name, line edits by icon name.
    if (action->objectName() == QLatin1String("edit-paste") ||
        action->icon().name() == QLatin1String("edit-paste"))
        return true;
    // Otherwise the text after the last tab must equal the paste shortcut as the platform writes
    // it: "&Paste\tCtrl+V" matches where that shortcut reads Ctrl+V.
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const QString text = action->text();
    const qsizetype tab = text.lastIndexOf(QLatin1Char('\t'));
    // An action whose text has no tab is never taken for Paste.
    return tab >= 0 && text.mid(tab + 1) == shortcut;
}
} // namespace

PasteBlocker::PasteBlocker(QObject* parent)
    : QObject(parent) {}

void PasteBlocker::BlockPaste(QWidget* field) {
    // The filter goes on the field and its viewport, because text areas receive mouse and drop
    // events on the viewport.
    field->installEventFilter(this);
    field->setAcceptDrops(false);
    if (QWidget* viewport = viewportOf(field)) {
        viewport->installEventFilter(this);
        viewport->setAcceptDrops(false);
    }
}

void PasteBlocker::UnblockPaste(QWidget* field) {
    field->removeEventFilter(this);
    // Drops are turned back on whatever the field allowed before it was blocked.
    field->setAcceptDrops(true);
    if (QWidget* viewport = viewportOf(field)) {
        viewport->removeEventFilter(this);
        viewport->setAcceptDrops(true);
    }
}

bool PasteBlocker::showMenuWithoutPaste(QWidget* field, QContextMenuEvent* event) {
    QMenu* menu = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(field))
        menu = line->createStandardContextMenu();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        menu = plain->createStandardContextMenu(event->pos());
    else if (auto* rich = qobject_cast<QTextEdit*>(field))
        menu = rich->createStandardContextMenu(event->pos());
    // Widgets other than the three text kinds get no menu here, and the event goes on to them.
    if (!menu)
        return false;
    // actions() returns a list by value, so removing from the menu does not disturb this loop.
    for (QAction* action : menu->actions()) {
        if (isPasteAction(action))
            menu->removeAction(action);
    }
    // If the menu is destroyed while exec runs, the guard turns null and the delete does nothing.
    const QPointer<QMenu> guard(menu);
    menu->exec(event->globalPos());
    delete guard.data();
    return true;
}

bool PasteBlocker::eventFilter(QObject* watched, QEvent* event) {
    QWidget* field = fieldOf(watched);
    switch (event->type()) {
    // Accepting the ShortcutOverride claims the paste keys for the field before window shortcuts
    // see them, and the key press that follows is then eaten.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        return showMenuWithoutPaste(field, static_cast<QContextMenuEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // The middle button pastes the primary selection.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
            return true;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Ignored and filtered, the drag is refused and never reaches the field.
        event->ignore();
        return true;
    default:
        break;
    }
    // Every other event, and non-paste keys, pass on unchanged.
    return QObject::eventFilter(watched, event);
}
