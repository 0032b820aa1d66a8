// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardPainter.h"

#include "ArtworkLayout.h"
#include "Keying.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace {

const QColor ink(44, 62, 94);
const QColor border(61, 90, 128);
const QColor cardTop(246, 248, 252);
const QColor cardBottom(214, 224, 240);
const QColor coral(224, 122, 95);
const QColor teal(61, 154, 139);
const QColor gold(236, 178, 72);
const QColor panelTint(229, 236, 246);
// Used only as the key colour in keyed(); nothing here paints with it.
const QRgb red = qRgb(255, 0, 0);

// Sized in pixels, so text scales with the painter's transform like every other shape.
QFont font(int pixels, bool bold = false) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

using namespace ArtworkLayout;

// `down` moves the box by that many rows; panels pass panelTop so a box measured from the panel's
// top, say at y 10, lands on window row 107.
QRect rect(const Box& b, int down = 0) {
    return QRect(b.x, b.y + down, b.width, b.height);
}

// Panels cover the card from its top, at window row 97.
constexpr int panelTop = 97;

// Valid for 0 to 4 only; the order is the one ArtworkSet names the type files in.
const char* typeName(int type) {
    static const char* names[] = {"Action", "Open", "Speak", "Type", "Read"};
    return names[type];
}

} // namespace

CardPainter::CardPainter(double scale)
    : scale_(scale) {}

// The card's silhouette at scale 1 in window coordinates, built from rows of pixels with inclusive
// corner points: the widest band, rows 103 to 293, spans columns 1 to 285, and the rows above and
// below step inward to cut the round corners. simplified() merges the rectangles into one outline.
QPainterPath CardPainter::outline() {
    static const QRect rects[] = {
        QRect(QPoint(7, 97), QPoint(279, 97)),   QRect(QPoint(5, 98), QPoint(281, 98)),
        QRect(QPoint(4, 99), QPoint(282, 99)),   QRect(QPoint(3, 100), QPoint(283, 100)),
        QRect(QPoint(2, 101), QPoint(284, 102)), QRect(QPoint(1, 103), QPoint(285, 293)),
        QRect(QPoint(2, 294), QPoint(284, 296)), QRect(QPoint(3, 297), QPoint(283, 297)),
        QRect(QPoint(4, 298), QPoint(282, 298)), QRect(QPoint(7, 299), QPoint(279, 299)),
    };
    QPainterPath path;
    for (const QRect& r : rects)
        path.addRect(r);
    return path.simplified();
}

int CardPainter::indicatorLeft(int type) {
    return dotLefts[type];
}

// Layout boxes are at scale 1; callers scale the result with atScale before cropping.
QRect CardPainter::typeImageRect(int type) {
    return rect(typeImages[type]);
}

// Each of x, y, width and height is rounded on its own: QRect(13, 265, 82, 27) at 1.5 becomes (20,
// 398, 123, 41), qRound taking halves up.
QRect CardPainter::atScale(const QRect& rect, double scale) {
    return QRect(qRound(rect.x() * scale), qRound(rect.y() * scale), qRound(rect.width() * scale),
                 qRound(rect.height() * scale));
}

// The canvas comes back unfilled; each caller fills it before painting.
QImage CardPainter::canvas(QSize size) const {
    return QImage(atScale(QRect(QPoint(0, 0), size)).size(), QImage::Format_ARGB32);
}

// `place` is in scale-1 units and only that point is scaled; the transform is reset because
// `picture` is already at device size and would otherwise be enlarged again, and save/restore
// hands the caller back its scale.
void CardPainter::drawAt(QPainter& painter, QPoint place, const QImage& picture) const {
    painter.save();
    painter.resetTransform();
    painter.drawImage(atScale(QRect(place, QSize(0, 0))).topLeft(), picture);
    painter.restore();
}

QImage CardPainter::keyed(const QImage& painted) const {
    // The outline is mapped to device pixels to match the painted image and given to Keying with
    // red as the key and the border colour for the edge; the last argument is 1 at scales 1 and
    // 1.5 and 2 at scale 2.
    const QPainterPath scaled = QTransform::fromScale(scale_, scale_).map(outline());
    return Keying::apply(painted, Keying::silhouette(painted.size(), scaled), red, border,
                         std::max(1, static_cast<int>(scale_)));
}

// Filled with the border colour first, so the rows above 97 and the cut corners hold it; the
// card's gradient then covers rows 97 to 300 across the full width.
QImage CardPainter::blankCard() const {
    QImage image = canvas(windowSize());
    image.fill(border);
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    QLinearGradient shade(0, 97, 0, 300);
    shade.setColorAt(0, cardTop);
    shade.setColorAt(1, cardBottom);
    painter.fillRect(QRect(0, 97, 287, 204), shade);
    // A fine inner rim, lighter than the edge: a row of pixels, at any scale.
    painter.fillRect(QRectF(8, 99, 271, 1), QColor(255, 255, 255, 150));
    return image;
}

void CardPainter::paintTitle(QPainter& painter, QRect rect, const QString& text,
                             bool strong) const {
    // Bold either way; a strong title is 12 pixels, a plain one 10, set vertically centred in
    // `rect`.
    painter.setFont(font(strong ? 12 : 10, true));
    painter.setPen(ink);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The half-pixel inset puts the one-pixel pen on pixel centres so the frame stays sharp, and the
// faint dark line just inside the top edge reads as an inner shadow; save/restore keeps pen, brush
// and hint from reaching the caller.
void CardPainter::paintField(QPainter& painter, QRect rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 168, 196), 1));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(QPen(QColor(0, 0, 0, 28), 1));
    painter.drawLine(QPointF(rect.left() + 3, rect.top() + 1.5),
                     QPointF(rect.right() - 2, rect.top() + 1.5));
    painter.restore();
}

void CardPainter::paintButton(QPainter& painter, QRect rect, const QString& caption) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The face is trimmed by 1.5 at the bottom so its shadow, the same shape moved 1.2 down, still
    // fits inside `rect`; an empty caption draws no text, as button() needs.
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 50, 80, 45));
    painter.drawRoundedRect(r.translated(0, 1.2), 9, 9);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(120, 158, 206));
    face.setColorAt(0.5, QColor(82, 124, 178));
    face.setColorAt(1, QColor(64, 100, 152));
    painter.setPen(QPen(QColor(40, 64, 102), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(r, 9, 9);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.drawLine(QPointF(r.left() + 8, r.top() + 1.5), QPointF(r.right() - 8, r.top() + 1.5));
    if (!caption.isEmpty()) {
        painter.setFont(font(11, true));
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(r, Qt::AlignCenter, caption);
    }
    painter.restore();
}

// A rounded tab outlined in a darker shade of its own colour, with a light line near its top edge.
void CardPainter::paintTab(QPainter& painter, QRectF rect, QColor colour) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(140), 1));
    painter.setBrush(colour);
    painter.drawRoundedRect(rect, 5, 5);
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1));
    painter.drawLine(QPointF(rect.left() + 3, rect.top() + 2.5),
                     QPointF(rect.right() - 4, rect.top() + 2.5));
    painter.restore();
}

// The pages and panels hold only the card and what never changes on it: every control draws
// itself, so one that is hidden leaves nothing behind.
QImage CardPainter::listPage() const {
    QImage image = blankCard();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    paintTitle(painter, QRect(36, 101, 200, 20), "Parlon brain", true);

    // The news strip and, under it, the link label's ground.
    painter.setPen(QPen(QColor(20, 32, 52), 1));
    QLinearGradient strip(0, 124, 0, 152);
    strip.setColorAt(0, QColor(44, 64, 98));
    strip.setColorAt(1, QColor(32, 48, 76));
    painter.setBrush(strip);
    // Grown by half a pixel so the one-pixel border sits on pixel centres just outside the layout
    // box.
    painter.drawRoundedRect(QRectF(rect(newsStrip)).adjusted(-0.5, -0.5, 0.5, 0.5), 4, 4);

    // Index tabs peeking out beside the phrase list.
    paintTab(painter, QRectF(251.5, 165.5, 25, 18), coral);
    paintTab(painter, QRectF(251.5, 190.5, 25, 18), teal);
    paintTab(painter, QRectF(251.5, 215.5, 25, 18), gold);
    painter.setPen(QPen(border, 1));
    painter.setBrush(QColor(200, 212, 232));
    painter.drawRoundedRect(QRectF(251.5, 156.5, 16, 90), 4, 4);

    // The phrase list's frame.
    paintField(painter, rect(phraseListFrame));
    // The painter must end before keyed() reads the image.
    painter.end();
    return keyed(image);
}

QImage CardPainter::addPage() const {
    QImage image = blankCard();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    painter.setRenderHint(QPainter::Antialiasing);
    paintTitle(painter, QRect(16, 100, 255, 16), "When I hear", false);
    // The ground of the Read panel, the key chooser and the plugin list.
    painter.setPen(QPen(QColor(176, 192, 218), 1));
    painter.setBrush(panelTint);
    // readPanel() later cuts exactly this box out of the add page, so the panel's ground there
    // matches this one.
    painter.drawRoundedRect(QRectF(rect(lowerPanel)).adjusted(-0.5, -0.5, 0.5, 0.5), 5, 5);
    painter.end();
    return keyed(image);
}

// The list page with the controls that draw themselves on the real page painted in, for the page
// flip; it is not keyed again, since everything added lies inside the card.
QImage CardPainter::listPageTurning() const {
    QImage image = listPage();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    // hideImage() is already at device size, so it goes through drawAt rather than through the
    // scaled painter.
    drawAt(painter, QPoint(ArtworkLayout::hideImage.x, ArtworkLayout::hideImage.y), hideImage());
    paintButton(painter, QRect(13, 265, 82, 27), "Add new");
    painter.end();
    return image;
}

// The add page with its two fields, the five type buttons, the indicator under type 2 (Speak) and
// the Cancel button, for the other end of the flip.
QImage CardPainter::addPageTurning() const {
    QImage image = addPage();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    paintField(painter, rect(phraseField));
    for (int type = 0; type < 5; ++type)
        drawAt(painter, typeImageRect(type).topLeft(), typeImage(type));
    drawAt(painter, QPoint(dotLefts[2], dotTop), typeIndicator());
    paintField(painter, rect(argumentField));
    paintButton(painter, QRect(193, 265, 82, 27), "Cancel");
    painter.end();
    return image;
}

QImage CardPainter::changePanel() const {
    QImage image = blankCard();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    painter.setRenderHint(QPainter::Antialiasing);
    paintTitle(painter, QRect(16, 101, 255, 14), "Phrase", false);
    paintTitle(painter, QRect(16, 140, 255, 14), "Answer", false);
    painter.end();
    // Cut from window row 97, the card's top, 286 by 203 units at scale 1, after keying so the
    // corners stay cut.
    return keyed(image).copy(atScale(QRect(0, 97, 286, 203)));
}

QImage CardPainter::viewerPanel() const {
    QImage image = blankCard();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    painter.setRenderHint(QPainter::Antialiasing);
    paintTitle(painter, QRect(16, panelTop + 5, 255, 14), "The whole text", false);
    // The field is two units larger on each side than the text box, so its border lies outside the
    // text area.
    paintField(painter, rect(viewerText, panelTop).adjusted(-2, -2, 2, 2));
    painter.end();
    return keyed(image).copy(atScale(QRect(0, panelTop, 286, 203)));
}

// A tinted band at the top, the two list fields and a teal divider centred on chooserDivider and
// inset 8 units from the top and bottom of the folders field, all placed from the panel's top row.
QImage CardPainter::chooserPanel() const {
    QImage image = blankCard();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    painter.setRenderHint(QPainter::Antialiasing);
    const int top = panelTop;
    painter.setPen(QPen(QColor(150, 168, 196), 1));
    painter.setBrush(panelTint);
    painter.drawRoundedRect(QRectF(13.5, top + 13.5, 261, 26), 5, 5);
    paintField(painter, rect(chooserFolders, top));
    paintField(painter, rect(chooserPrograms, top));
    // A divider between the folders and the programs.
    painter.setPen(Qt::NoPen);
    painter.setBrush(teal);
    painter.drawRoundedRect(
        QRectF(chooserDivider - 1, top + chooserFolders.y + 8, 3, chooserFolders.height - 16), 1.5,
        1.5);
    painter.end();
    return keyed(image).copy(atScale(QRect(0, top, 286, 203)));
}

// The bare button on the card, cut to its box; RGB32 drops the alpha channel, so the picture is
// opaque with the card showing in the round corners.
QImage CardPainter::button() const {
    QImage image = blankCard();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    paintButton(painter, QRect(13, 265, 82, 27));
    painter.end();
    return image.copy(atScale(QRect(13, 265, 82, 27))).convertToFormat(QImage::Format_RGB32);
}

// Drawn at x 100 on row 265 so the round corners show the card gradient of those rows; `size` is
// at scale 1.
QImage CardPainter::smallButton(QSize size, const QString& caption) const {
    QImage image = blankCard();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    paintButton(painter, QRect(QPoint(100, 265), size), caption);
    painter.end();
    return image.copy(atScale(QRect(QPoint(100, 265), size))).convertToFormat(QImage::Format_RGB32);
}

QImage CardPainter::hideImage() const {
    // A round coral knob with a bar, on the card.
    QImage image = blankCard();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre (15, 108) lies up and left of the knob's centre (18.5, 111.5), giving
    // the knob its lit side there.
    QRadialGradient knob(QPointF(15, 108), 12);
    knob.setColorAt(0, coral.lighter(125));
    knob.setColorAt(1, coral.darker(115));
    painter.setPen(QPen(coral.darker(150), 1));
    painter.setBrush(knob);
    painter.drawEllipse(QRectF(9.5, 102.5, 18, 18));
    painter.setPen(QPen(QColor(255, 255, 255), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(14, 111.5), QPointF(23, 111.5));
    painter.end();
    return keyed(image).copy(atScale(rect(ArtworkLayout::hideImage)));
}

// A crop of the finished, keyed list page, so it matches that page pixel for pixel.
QImage CardPainter::listDecoration() const {
    return listPage().copy(atScale(rect(ArtworkLayout::listDecoration)));
}

// Each icon is drawn around the centre of `r` in scale-1 units; 0 to 3 pick key, folder, bubble
// and letters, and any other value draws the clock.
void CardPainter::paintTypeIcon(QPainter& painter, int type, QRectF r) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = r.center();
    painter.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (type) {
    case 0: { // a key with the Enter arrow
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRoundedRect(QRectF(c.x() - 8, c.y() - 6, 16, 12), 2.5, 2.5);
        QPainterPath arrow(QPointF(c.x() + 4, c.y() - 3));
        arrow.lineTo(c.x() + 4, c.y() + 1.5);
        arrow.lineTo(c.x() - 4, c.y() + 1.5);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arrow);
        painter.drawLine(QPointF(c.x() - 4, c.y() + 1.5), QPointF(c.x() - 1.5, c.y() - 1));
        painter.drawLine(QPointF(c.x() - 4, c.y() + 1.5), QPointF(c.x() - 1.5, c.y() + 4));
        break;
    }
    case 1: { // a folder
        painter.setBrush(gold);
        QPainterPath folder(QPointF(c.x() - 8, c.y() + 6));
        folder.lineTo(c.x() - 8, c.y() - 6);
        folder.lineTo(c.x() - 3, c.y() - 6);
        folder.lineTo(c.x() - 1, c.y() - 4);
        folder.lineTo(c.x() + 8, c.y() - 4);
        folder.lineTo(c.x() + 8, c.y() + 6);
        folder.closeSubpath();
        painter.drawPath(folder);
        painter.drawLine(QPointF(c.x() - 8, c.y() - 1.5), QPointF(c.x() + 8, c.y() - 1.5));
        break;
    }
    case 2: { // a speech bubble
        painter.setBrush(QColor(255, 255, 255));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(c.x() - 8, c.y() - 7, 16, 10), 4, 4);
        QPainterPath tail(QPointF(c.x() - 4, c.y() + 2));
        tail.lineTo(c.x() - 5, c.y() + 7);
        tail.lineTo(c.x() + 1, c.y() + 2);
        tail.closeSubpath();
        painter.drawPath(bubble.united(tail));
        painter.setPen(Qt::NoPen);
        painter.setBrush(teal);
        // Three dots 4 units apart across the middle of the bubble.
        for (int i = -1; i <= 1; ++i)
            painter.drawEllipse(QPointF(c.x() + 4 * i, c.y() - 2), 1.2, 1.2);
        break;
    }
    case 3: { // letters and a cursor
        painter.setFont(font(12, true));
        painter.drawText(QRectF(c.x() - 10, c.y() - 8, 16, 16), Qt::AlignCenter, "Aa");
        painter.setPen(QPen(coral, 1.6));
        painter.drawLine(QPointF(c.x() + 8, c.y() - 6), QPointF(c.x() + 8, c.y() + 6));
        break;
    }
    default: { // a clock
        painter.setBrush(QColor(255, 255, 255));
        painter.drawEllipse(c, 7, 7);
        painter.drawLine(c, c + QPointF(0, -4.5));
        painter.drawLine(c, c + QPointF(3.5, 1.5));
        break;
    }
    }
    painter.restore();
}

// The button face is drawn on a blank card so the corners outside its rounded rectangle show the
// card, then cut to the layout box; the icon takes an 18-unit band from one unit below the top and
// the name the 11 units from 19 down.
QImage CardPainter::typeImage(int type) const {
    const QRect rect = typeImageRect(type);
    QImage image = blankCard();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, QColor(255, 255, 255));
    face.setColorAt(1, QColor(226, 234, 246));
    painter.setPen(QPen(QColor(150, 168, 196), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(r, 5, 5);
    paintTypeIcon(painter, type, QRectF(r.left(), r.top() + 1, r.width(), 18));
    painter.setFont(font(9, true));
    painter.setPen(ink);
    painter.drawText(QRectF(r.left(), r.top() + 19, r.width(), 11), Qt::AlignCenter,
                     typeName(type));
    painter.end();
    return image.copy(atScale(rect)).convertToFormat(QImage::Format_RGB32);
}

// A 38 by 4 bar drawn off the card, so it is neither keyed nor cut: coral, lighter on the top row
// and darker on the bottom one; at scale 2 each row is two device rows.
QImage CardPainter::typeIndicator() const {
    QImage image = canvas(QSize(38, 4));
    image.fill(coral);
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    painter.fillRect(QRectF(0, 0, 38, 1), coral.lighter(130));
    painter.fillRect(QRectF(0, 3, 38, 1), coral.darker(125));
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// The labels sit 22 units right of `origin` and 3 above each ring's top, so their 14-unit rows
// centre on the 9-unit rings at top + 4.
void CardPainter::paintReadRows(QPainter& painter, QPoint origin) const {
    static const char* rows[] = {"the time", "the date", "the selected text"};
    painter.save();
    painter.setFont(font(10));
    painter.setPen(ink);
    for (int i = 0; i < 3; ++i)
        painter.drawText(QRect(origin.x() + 22, origin.y() + dottiTops[i] - 3, 200, 14),
                         Qt::AlignLeft | Qt::AlignVCenter, rows[i]);
    painter.restore();
}

// The crop makes the panel's top-left corner the new origin, so dottiLeft and dottiTops are panel
// coordinates here, as is the origin (0, 0) handed to paintReadRows.
QImage CardPainter::readPanel() const {
    // On the panel's ground as the add page has it, rounded border and all.
    QImage image = addPage().copy(atScale(rect(lowerPanel))).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(176, 192, 218), 1));
    painter.setBrush(Qt::NoBrush);
    // Empty rings only; readIndicator() supplies the filled dot.
    for (const int top : dottiTops)
        painter.drawEllipse(QRectF(dottiLeft - 0.5, top - 0.5, 9, 9));
    paintReadRows(painter, QPoint(0, 0));
    return image;
}

// An opaque 8 by 8 square filled with the panel's tint, so the dot's corners blend into the panel;
// the gradient's centre at (3, 3) puts its light part up and to the left.
QImage CardPainter::readIndicator() const {
    QImage image(atScale(QRect(0, 0, 8, 8)).size(), QImage::Format_RGB32);
    image.fill(panelTint);
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient dot(QPointF(3, 3), 5);
    dot.setColorAt(0, teal.lighter(140));
    dot.setColorAt(1, teal.darker(110));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    painter.drawEllipse(QRectF(0.5, 0.5, 7, 7));
    return image;
}

// A "..." button on the card, cut to the browse box and made opaque like the other buttons.
QImage CardPainter::browseImage() const {
    QImage image = blankCard();
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    paintButton(painter, rect(browseButton), "...");
    painter.end();
    return image.copy(atScale(rect(browseButton))).convertToFormat(QImage::Format_RGB32);
}
