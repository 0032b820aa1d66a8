// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArtworkLayout.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

// The pictures compiled into the program (assets/assets.qrc), by file name: "nubo.png". Where the
// artwork is also drawn for scaled screens ("nubo@2x.png"), the picture comes as drawn for the
// screen's scale, its device pixel ratio set, so it shows at its size in window pixels, sharp.
class Assets {
public:
    static QString path(const QString& name);
    // How many device pixels the screens have to a window pixel (the largest of them).
    static double deviceScale();
    // A null image when there is no such picture.
    static QImage image(const QString& name);
    static QImage image(const QString& name, double scale);
    static QPixmap pixmap(const QString& name);
    // Where a picture or a control sits, as a rectangle.
    static QRect rect(const ArtworkLayout::Box& box) {
        return {box.x, box.y, box.width, box.height};
    }
};
