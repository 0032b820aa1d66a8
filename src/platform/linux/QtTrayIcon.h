// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TrayPort.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <optional>

class QMenu;

// The tray icon through Qt: an XEmbed icon in the system tray, or a status notifier item where
// the desktop has one. Showing the picture already shown sends nothing.
class QtTrayIcon final : public QObject, public TrayPort {
    Q_OBJECT
public:
    QtTrayIcon();
    ~QtTrayIcon() override;

    void add(TrayPicture picture, const std::string& tip) override;
    void modify(TrayPicture picture, const std::string& tip) override;
    void remove() override;

    bool isEmbedded() const;
    // Gives a status notifier host the menu to draw on a right click, kept in step with the
    // menu's items. An XEmbed tray gets none: the program opens its menu itself there.
    void offerMenu(QMenu* menu);
    // Whether Qt took the status notifier path (known once a menu was offered).
    bool exportsMenu() const { return exportsMenu_; }
    // Where the icon is on the screen (empty when the tray does not say).
    QRect geometry() const { return icon_.geometry(); }
    static QIcon iconOf(TrayPicture picture);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void notifyLater(int code);

    QSystemTrayIcon icon_;
    std::optional<TrayPicture> shown_;
    std::string tip_;
    bool exportsMenu_ = false;
};
