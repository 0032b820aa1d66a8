// SPDX-License-Identifier: GPL-3.0-or-later
#include "IconPainter.h"

#include "CharacterPainter.h"

#include <QBuffer>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace {

// Every icon canvas is painted this many times larger than its final size and then scaled down
// with smooth filtering, so a 16-pixel tray icon is drawn on a 128 x 128 canvas.
constexpr int detail = 8; // drawn this many times larger, then reduced

// KeepAspectRatio fits the image inside a pixels x pixels box without stretching; the square
// canvases used here come out exactly pixels square.
QImage reduced(const QImage& large, int pixels) {
    return large.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The canvas starts transparent, so the icons have no key-colour background; canvas(16) gives 128
// x 128, which matches the 16-unit grid once the painter is scaled by detail.
QImage canvas(int pixels) {
    QImage image(pixels * detail, pixels * detail, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Coordinates are on the 16-unit grid, so the caller must scale the painter by detail first; the
// ear is filled and stroked as one closed shape, then the inner curl is only stroked.
void paintEar(QPainter& painter) {
    // Drawn on a 16 x 16 grid.
    QPainterPath ear(QPointF(3.2, 6.2));
    ear.cubicTo(QPointF(3.2, 2.2), QPointF(9.8, 1.6), QPointF(10, 6.4));
    ear.cubicTo(QPointF(10.1, 9.2), QPointF(7.2, 9.4), QPointF(7.2, 12));
    ear.cubicTo(QPointF(7.2, 14.6), QPointF(3.6, 15.2), QPointF(3.4, 12.2));
    painter.setPen(QPen(QColor(130, 72, 50), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient skin(2, 2, 10, 14);
    skin.setColorAt(0, QColor(255, 214, 180));
    skin.setColorAt(1, QColor(236, 160, 120));
    painter.setBrush(skin);
    painter.drawPath(ear);
    QPainterPath inner(QPointF(5.2, 6.4));
    inner.cubicTo(QPointF(5.3, 4.2), QPointF(8.2, 4.2), QPointF(8.1, 6.4));
    inner.cubicTo(QPointF(8, 7.8), QPointF(6.2, 8.2), QPointF(6.1, 9.6));
    // The inner curl is an open curve; with the skin brush still set, QPainter would fill the
    // region between the curve and its closing chord.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(176, 96, 70), 0.9, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(inner);
}

} // namespace

// The portrait is painted at detail scale and centred across a square whose side is its height,
// leaving (height - width) / 2 transparent pixels on each side before the reduction.
QImage IconPainter::characterIcon(const CharacterPainter& character, int pixels) {
    QImage portrait = character.portrait(Face{}, detail);
    QImage square(portrait.height(), portrait.height(), QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((square.width() - portrait.width()) / 2, 0, portrait);
    // Painting is ended before the square is read and scaled.
    painter.end();
    return reduced(square, pixels);
}

// The SVG user units are the portrait's own units, and the view box equals the size, so one unit
// maps to one pixel of the same square the PNG icons use.
QByteArray IconPainter::characterIconSvg(const CharacterPainter& character) {
    // The PNG icons' square: the portrait's height, the portrait in the middle.
    const QSize portrait = character.size();
    const int side = portrait.height();
    QByteArray svg;
    QBuffer out(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&out);
    generator.setSize(QSize(side, side));
    generator.setViewBox(QRect(0, 0, side, side));
    generator.setTitle("Parlon");
    QPainter painter(&generator);
    painter.setRenderHint(QPainter::Antialiasing);
    // This uses the same centring offset as characterIcon, only at scale 1.
    painter.translate((side - portrait.width()) / 2, 0);
    character.paintPortrait(painter, Face{});
    painter.end();
    // The generator states the size in millimetres; an icon's is in pixels.
    QString text = QString::fromUtf8(svg);
    // Only the attributes of the opening svg tag are matched; for example, with a side of 64 they
    // become width="64" height="64" with no unit, and the view box stays unchanged.
    text.replace(QRegularExpression(R"(<svg width="[^"]*" height="[^"]*")"),
                 QString(R"(<svg width="%1" height="%1")").arg(side));
    return text.toUtf8();
}

// A speech bubble with two white eyes and a smile, drawn on the 16-unit grid and then reduced.
QImage IconPainter::trayIdle(int pixels) {
    QImage image = canvas(16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(detail, detail);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.8, 1.2, 14.4, 10.6), 4.2, 4.2);
    QPainterPath tail(QPointF(3.6, 10.6));
    tail.lineTo(2.6, 15);
    tail.lineTo(7.6, 10.8);
    tail.closeSubpath();
    QLinearGradient fill(0, 1, 0, 15);
    fill.setColorAt(0, QColor(104, 146, 202));
    fill.setColorAt(1, QColor(56, 88, 140));
    painter.setPen(QPen(QColor(34, 54, 90), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    // Stroking the union gives one outline; stroking the bubble and the tail separately would draw
    // the bubble's lower border across the tail's root.
    painter.drawPath(bubble.united(tail));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QPointF(5.6, 5.4), 1.2, 1.4);
    painter.drawEllipse(QPointF(10.4, 5.4), 1.2, 1.4);
    painter.setPen(QPen(QColor(255, 255, 255), 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath smile(QPointF(5.4, 8.1));
    smile.quadTo(QPointF(8, 10.2), QPointF(10.6, 8.1));
    painter.drawPath(smile);
    painter.end();
    return reduced(image, pixels);
}

// Each wave is an arc around (10, 7.5) with radius 2.2 + 2.1 i, so 2.2, 4.3 and 6.4 for three
// waves; zero or fewer waves leaves the bare ear.
QImage IconPainter::ear(int waves, int pixels) {
    QImage image = canvas(16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(detail, detail);
    paintEar(painter);
    const QColor wave(40, 120, 220);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < waves; ++i) {
        const double r = 2.2 + 2.1 * i;
        painter.setPen(QPen(wave, 1.25, Qt::SolidLine, Qt::RoundCap));
        // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock,
        // so this arc spans from 50 degrees below the horizontal to 50 degrees above it, on the
        // right side.
        painter.drawArc(QRectF(10 - r, 7.5 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    }
    painter.end();
    return reduced(image, pixels);
}

// All drawing uses the 487 x 115 logical layout, and the painter's scale maps it onto an image
// whose size is rounded from that layout times scale.
QImage IconPainter::banner(double scale) {
    QImage image(qRound(487 * scale), qRound(115 * scale), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    QLinearGradient sky(0, 0, 487, 115);
    sky.setColorAt(0, QColor(64, 104, 168));
    sky.setColorAt(1, QColor(40, 150, 150));
    painter.fillRect(QRect(0, 0, 487, 115), sky);
    // Soft circles, like sound spreading.
    painter.setPen(Qt::NoPen);
    // The circles shrink and grow more opaque, with radii 120, 94, 68, 42 and alpha 18, 24, 30,
    // 36, all on one centre, so the overlapping middle builds up the most white.
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(QColor(255, 255, 255, 18 + 6 * i));
        const double r = 120 - 26 * i;
        painter.drawEllipse(QPointF(420, 57), r, r);
    }
    const CharacterPainter nubo(CharacterPainter::Who::Nubo);
    const CharacterPainter zel(CharacterPainter::Who::Zel);
    // The portraits are rendered at detail 4 and drawn into rectangles given in logical units, so
    // SmoothPixmapTransform filters them down.
    painter.drawImage(QRectF(352, 10, 51.6, 57.6), nubo.portrait(Face{}, 4));
    // The second character winks: the right lid is shut, the mouth grins and the blush is stronger
    // than the default.
    Face wink;
    wink.lidRight = 1;
    wink.mouth = Face::Mouth::Grin;
    wink.blush = 0.7;
    painter.drawImage(QRectF(404, 42, 60.75, 62.25), zel.portrait(wink, 4));

    QFont title("DejaVu Sans");
    title.setPixelSize(44);
    title.setBold(true);
    painter.setFont(title);
    // A translucent copy offset by (2, 2) is drawn first, so the white title on top appears to
    // cast a shadow.
    painter.setPen(QColor(18, 36, 66, 90));
    painter.drawText(QRect(26, 14, 320, 56), Qt::AlignLeft | Qt::AlignVCenter, "Parlon 2");
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QRect(24, 12, 320, 56), Qt::AlignLeft | Qt::AlignVCenter, "Parlon 2");
    QFont line("DejaVu Sans");
    line.setPixelSize(14);
    painter.setFont(line);
    painter.setPen(QColor(230, 242, 255));
    painter.drawText(QRect(26, 68, 330, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     "A voice companion for your desktop");
    painter.setPen(QColor(200, 222, 246));
    line.setPixelSize(11);
    painter.setFont(line);
    painter.drawText(QRect(26, 88, 330, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     "Double-click for the credits");
    return image;
}
