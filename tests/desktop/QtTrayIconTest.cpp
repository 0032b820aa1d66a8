// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/QtTrayIcon.h"
#include "DesktopWait.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {
// The icon's own window, once the XEmbed tray has taken it.
QWidget* embeddedIcon() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0 &&
            widget->isVisible())
            return widget;
    return nullptr;
}
} // namespace

// On an XEmbed tray the program opens its menu itself when the button goes up: the icon must not
// hold the menu too, or Qt would open it already on the press.
TEST(XEmbedTray, TheMenuStaysWithTheProgramAndEachClickArrivesOnTheRelease) {
    QtTrayIcon tray;
    QMenu menu;
    menu.addAction(QStringLiteral("Listen"));
    std::vector<int> codes;
    tray.setNotificationHandler([&codes](int code) { codes.push_back(code); });
    tray.offerMenu(&menu);
    tray.add(TrayPicture::Idle, "Animated TrayIcon");
    if (tray.exportsMenu())
        GTEST_SKIP() << "this session's tray is a status notifier host";
    QWidget* icon = nullptr;
    ASSERT_TRUE(waitFor([&icon] { return (icon = embeddedIcon()) != nullptr; }));

    const struct {
        Qt::MouseButton button;
        int code;
    } clicks[] = {{Qt::RightButton, TrayPort::rightButtonUp},
                  {Qt::LeftButton, TrayPort::leftButtonUp},
                  {Qt::MiddleButton, TrayPort::middleButtonUp}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.code);
        codes.clear();
        QTest::mousePress(icon, click.button, {}, QPoint(4, 4));
        QCoreApplication::processEvents();
        EXPECT_FALSE(menu.isVisible());
        EXPECT_TRUE(codes.empty());
        QTest::mouseRelease(icon, click.button, {}, QPoint(4, 4));
        ASSERT_TRUE(waitFor([&codes] { return !codes.empty(); }));
        EXPECT_EQ(codes, std::vector<int>{click.code});
    }
    tray.remove();
}
