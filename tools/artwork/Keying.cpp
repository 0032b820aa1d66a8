// SPDX-License-Identifier: GPL-3.0-or-later
#include "Keying.h"

#include <QPainter>

// Antialiasing is off, so each pixel is either fully black or fully transparent, and the
// silhouette has hard edges.
QImage Keying::silhouette(QSize size, const QPainterPath& path) {
    QImage mask(size, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, Qt::black);
    return mask;
}

// Points outside the image count as outside the silhouette, so with a nonzero outlineWidth the
// pixels along the image border become outline.
bool Keying::inside(const QImage& silhouette, int x, int y) {
    if (x < 0 || y < 0 || x >= silhouette.width() || y >= silhouette.height())
        return false;
    return qAlpha(silhouette.pixel(x, y)) != 0;
}

QImage Keying::apply(const QImage& painted, const QImage& silhouette, QRgb key, QColor outline,
                     int outlineWidth) {
    QImage out = painted.convertToFormat(QImage::Format_RGB32);
    // A neighbour of the key colour that no painting is likely to use on purpose.
    const QRgb nearKey =
        qRgb(qRed(key) == 255 ? 254 : 1, qGreen(key) == 255 ? 254 : 1, qBlue(key) == 255 ? 254 : 1);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            if (!inside(silhouette, x, y)) {
                out.setPixel(x, y, key);
                continue;
            }
            bool edge = false;
            // The neighbourhood is a disc of radius outlineWidth; with 0, only the pixel itself is
            // tested, and it is inside, so no outline is drawn.
            for (int dy = -outlineWidth; dy <= outlineWidth && !edge; ++dy)
                for (int dx = -outlineWidth; dx <= outlineWidth && !edge; ++dx)
                    if (dx * dx + dy * dy <= outlineWidth * outlineWidth &&
                        !inside(silhouette, x + dx, y + dy))
                        edge = true;
            if (edge)
                out.setPixel(x, y, outline.rgb());
            // This check runs after the outline is painted, so an outline colour equal to the key
            // is shifted as well.
            if ((out.pixel(x, y) & 0xFFFFFFu) == (key & 0xFFFFFFu))
                out.setPixel(x, y, nearKey);
        }
    }
    return out;
}
