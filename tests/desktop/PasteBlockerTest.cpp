// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/PasteBlocker.h"
#include "DesktopWait.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Every field in these tests is a QLineEdit or a QPlainTextEdit; anything that is not a line edit
// goes through the second cast.
QString textOf(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
}

// A QPlainTextEdit takes mouse, drop and context-menu events on its viewport, so events are sent
// there; a QLineEdit has no viewport and takes them itself.
QWidget* mouseTarget(QWidget* field) {
    auto* area = qobject_cast<QAbstractScrollArea*>(field);
    return area ? area->viewport() : field;
}

class Paste : public ::testing::Test {
protected:
    // Two fields are blocked and `open` is left alone as the control; the clipboard and the
    // selection hold different words, so the field's text shows which path pasted.
    void SetUp() override {
        window.resize(400, 200);
        line = new QLineEdit(&window);
        line->setGeometry(10, 10, 300, 30);
        area = new QPlainTextEdit(&window);
        area->setGeometry(10, 60, 300, 80);
        open = new QLineEdit(&window);
        open->setGeometry(10, 150, 300, 30);
        blocker.BlockPaste(line);
        blocker.BlockPaste(area);
        window.show();
        // The request to activate is repeated inside the wait, because the window manager may not
        // grant the first one.
        ASSERT_TRUE(waitFor([&] {
            window.activateWindow();
            return window.isActiveWindow();
        }));
        QGuiApplication::clipboard()->setText("PASTED", QClipboard::Clipboard);
        QGuiApplication::clipboard()->setText("SELECTED", QClipboard::Selection);
    }
    // Every way of pasting into the field, each from an empty field.
    void tryEveryPaste(QWidget* field) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        // The middle button pastes the X selection, "SELECTED", not the clipboard.
        QTest::mouseClick(mouseTarget(field), Qt::MiddleButton, {}, QPoint(20, 10));
        QMimeData dropped;
        dropped.setText("DROPPED");
        // The enter event comes before the drop, in the order a real drag delivers them; both
        // carry "DROPPED".
        QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(mouseTarget(field), &enter);
        QDropEvent drop(QPointF(20, 10), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(mouseTarget(field), &drop);
        // Pending events run here so that a paste made by any path has landed before the caller
        // reads the text.
        QCoreApplication::processEvents();
    }
    QStringList contextMenuActions(QWidget* field) {
        QStringList names;
        // The timer fires while the menu is open, reads its actions and closes it; mnemonics and
        // shortcut text are stripped, so "&Paste\tCtrl+V" becomes "Paste".
        QTimer::singleShot(100, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    names
                        << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10),
                                mouseTarget(field)->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(mouseTarget(field), &event);
        // A field's own menu opens without blocking; the blocked fields' menu has closed by now.
        waitFor([&] { return !names.isEmpty(); }, 2000);
        return names;
    }

    QWidget window;
    QLineEdit* line = nullptr;
    QPlainTextEdit* area = nullptr;
    QLineEdit* open = nullptr;
    // Declared after the window, so it is destroyed first, while the fields still exist.
    PasteBlocker blocker;
};
} // namespace

TEST_F(Paste, NoPathPastesIntoABlockedField) {
    // The casts give the initializer list a single element type.
    for (QWidget* field : {static_cast<QWidget*>(line), static_cast<QWidget*>(area)}) {
        tryEveryPaste(field);
        EXPECT_TRUE(textOf(field).isEmpty()) << textOf(field).toStdString();
        const QStringList actions = contextMenuActions(field);
        // Blocking takes only Paste away; Copy and Cut stay in the menu.
        EXPECT_TRUE(actions.contains("Copy")) << actions.join(",").toStdString();
        EXPECT_TRUE(actions.contains("Cut"));
        EXPECT_FALSE(actions.contains("Paste")) << actions.join(",").toStdString();
    }
}

TEST_F(Paste, ShiftInsertPastesOnlyWhereNotBlocked) {
    for (QWidget* field :
         {static_cast<QWidget*>(line), static_cast<QWidget*>(area), static_cast<QWidget*>(open)}) {
        field->setFocus();
        // Shift+Insert is one more paste key, checked on all three fields, with only `open`
        // expected to take it.
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    }
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_TRUE(area->toPlainText().isEmpty());
    EXPECT_FALSE(open->text().isEmpty());
}

TEST_F(Paste, TypingCuttingCopyingAndDeletingStillWork) {
    line->setFocus();
    QTest::keyClicks(line, "hello");
    EXPECT_EQ(line->text(), "hello");
    line->selectAll();
    // Ctrl+C replaces "PASTED" on the clipboard with "hello", so the check proves that copying
    // worked.
    QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");
    // Backspace deletes the whole selection, leaving the field empty.
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_TRUE(line->text().isEmpty());
    QTest::keyClicks(line, "abc");
    line->selectAll();
    QTest::keyClick(line, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "abc");
}

TEST_F(Paste, AFieldThatIsNotBlockedAcceptsPastes) {
    // The same paths paste into a field nobody blocks, so the blocked field's test means something.
    tryEveryPaste(open);
    // The mouse inserts where it points, inside what the keys pasted.
    QString text = open->text();
    EXPECT_TRUE(text.contains("SELECTED")) << text.toStdString();
    EXPECT_TRUE(text.contains("DROPPED")) << text.toStdString();
    // Ctrl+V gives "PASTED", then the middle click and the drop insert their words inside it;
    // removing both leaves exactly "PASTED" only if each arrived whole.
    EXPECT_EQ(text.remove("SELECTED").remove("DROPPED"), "PASTED");
    EXPECT_TRUE(contextMenuActions(open).contains("Paste"));
    // Once unblocked, the same field pastes again.
    blocker.UnblockPaste(line);
    line->clear();
    line->setFocus();
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "PASTED");
}
