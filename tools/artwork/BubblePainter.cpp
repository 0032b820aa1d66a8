// SPDX-License-Identifier: GPL-3.0-or-later
#include "BubblePainter.h"

#include "Keying.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

QImage BubblePainter::bubble(double scale, Tail tail) {
    // The shape is built at one unit a pixel and the painter scales it; at 1.5 the picture is 279
    // by qRound(232.5) = 233.
    const QSize size(qRound(186 * scale), qRound(155 * scale));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(3, 5, 178, 119), 20, 20);
    QPainterPath tailShape(QPointF(70, 118));
    tailShape.quadTo(QPointF(84, 128), QPointF(96, 148));
    tailShape.quadTo(QPointF(98, 132), QPointF(106, 118));
    tailShape.closeSubpath();
    // Uniting and simplifying gives one outline, so the stroke does not run across the join of
    // body and tail.
    shape = shape.united(tailShape).simplified();
    // Pointing up, the same bubble turned over within the window's 149 pixels.
    const double bodyTop = tail == Tail::Up ? visibleHeight - 124 : 5;
    if (tail == Tail::Up)
        shape = QTransform(1, 0, 0, -1, 0, visibleHeight).map(shape);

    const QColor ink(92, 74, 58);
    QImage painted(size, QImage::Format_ARGB32);
    // Starting from the outline colour makes antialiased edge pixels blend toward ink rather than
    // toward another ground.
    painted.fill(ink);
    {
        QPainter painter(&painted);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        const QRectF bounds = shape.boundingRect();
        QLinearGradient fill(0, bounds.top(), 0, bounds.bottom());
        fill.setColorAt(0, QColor(255, 253, 244));
        fill.setColorAt(1, QColor(255, 240, 204));
        painter.fillPath(shape, fill);
        painter.setPen(QPen(ink, 2.4));
        painter.drawPath(shape);
        // A soft shine in the upper left.
        painter.setPen(QPen(QColor(255, 255, 255, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(10, bodyTop + 6, 30, 30), 100 * 16, 60 * 16);
    }
    // The silhouette is mapped to device pixels to match the painted image; the last argument is 1
    // at scales 1 and 1.5 and 2 at scale 2.
    return Keying::apply(painted,
                         Keying::silhouette(size, QTransform::fromScale(scale, scale).map(shape)),
                         qRgb(255, 255, 255), ink, std::max(1, static_cast<int>(scale)));
}
