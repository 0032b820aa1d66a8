// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPolygonF>

// The card turning about its vertical axis, seen in perspective: frames 1 to 7 show the list
// page turning away, frame 8 the card edge-on, frames 9 to 15 the add page turning in. The pages
// and the frames are drawn `scale` device pixels to a window pixel.
class FlipPainter {
public:
    // The list page is frame 1 as it is; the turning frames show the pages as seen while turning.
    FlipPainter(QImage listPage, QImage listPageTurning, QImage addPageTurning, double scale = 1);
    QImage frame(int frame) const;

    // The turn of each frame in degrees, 0 for the list page and 180 for the add page.
    static double angle(int frame);

private:
    QImage edgeOn() const;
    QImage turned(int frame) const;
    QPolygonF projectedCard(int frame) const;
    QSize pixels() const;

    QImage listPage_;
    QImage listPageTurning_;
    QImage addPage_;
    double scale_;
};
