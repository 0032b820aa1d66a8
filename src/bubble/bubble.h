// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Timer.h"
#include "layered/LayeredWnd.h"
#include "platform/linux/QtLayeredWindow.h"
#include "platform/linux/QtWindowRegion.h"
#include "shapes/ShapedWindow.h"

#include <QPixmap>
#include <QWidget>
#include <string>

class QLabel;
class Scheduler;

// The speech bubble: a translucent window in the shape of a bubble that hangs above and to the
// left of the character and shows what it says. It is shown and hidden by its shape, never as a
// window.
class bubble final : public QWidget {
    Q_OBJECT
public:
    // Where the character window is and how large, in pixels.
    using CharacterPlace = std::function<QRect()>;

    bubble(Scheduler& scheduler, CharacterPlace characterPlace);
    ~bubble() override;

    void load();
    void setText(const std::string& text);
    std::string text() const;

    // Speaking started with the Bubble option on; speaking finished.
    void showBubble();
    void hideBubble();
    bool isShown() const { return tag == "1"; }
    // Above and to the left of the character; where that is off the screen, below the character
    // and turned over, its tail pointing up; always whole on the screen so that what it says can
    // be read. A character on no screen at all keeps the bubble at its first place.
    struct Place {
        QPoint at;
        bool under = false;
        friend bool operator==(const Place&, const Place&) = default;
    };
    static Place placeFor(QRect character, QRect screen, QSize bubbleSize);
    bool isUnder() const { return under_; }
    const QtWindowRegion& region() const { return regionPort_; }

    QLabel* Label1 = nullptr;
    LayeredWnd LayeredWnd1;
    Timer Timer1;
    // The bubble flag: "1" shows the bubble's outline, anything else hides it.
    std::string tag = "0";

protected:
    void paintEvent(class QPaintEvent* event) override;

private:
    bool onTimer1();

    CharacterPlace characterPlace_;
    QPixmap picture_;
    QPixmap pictureUnder_;
    bool under_ = false;
    QtWindowRegion regionPort_;
    QtLayeredWindow layeredPort_;
    ShapedWindow shaped_;
};
