// SPDX-License-Identifier: GPL-3.0-or-later
#include "bubble.h"

#include "Assets.h"
#include "character/CharacterPictures.h"
#include "core/Log.h"
#include "shapes/Shapes.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {
constexpr int twipsPerPixel = 15;
constexpr int shownWidth = 2775 / twipsPerPixel;   // 185
constexpr int bubbleHeight = 2235 / twipsPerPixel; // 149
constexpr int aboveCharacter = 2500;               // twips
constexpr int leftOfCharacter = 500;               // twips

// Rounds to the nearest pixel on both sides of zero: 2775 twips give 2782 / 15 = 185, and -1000
// give -1007 / 15 = -67, since integer division truncates toward zero.
int pixelsOf(int twips) {
    return (twips + (twips >= 0 ? 7 : -7)) / twipsPerPixel;
}
} // namespace

bubble::bubble(Scheduler& scheduler, CharacterPlace characterPlace)
    : Timer1(scheduler, "bubble.Timer1", 1, Timer::Upkeep{}, [this] { return onTimer1(); })
    , characterPlace_(std::move(characterPlace))
    , picture_(Assets::pixmap("bubble.png"))
    , pictureUnder_(Assets::pixmap("bubble-under.png"))
    , regionPort_(*this)
    , layeredPort_(*this)
    , shaped_(ShapedWindow::Kind::Bubble, regionPort_) {
    setObjectName("bubble");
    setWindowTitle(QStringLiteral("Parlon bubble"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(shownWidth, bubbleHeight);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    // In pixels the label sits 16 in from the top left and is 153 by 97.
    Label1->setGeometry(240 / twipsPerPixel, 240 / twipsPerPixel, 2295 / twipsPerPixel,
                        1455 / twipsPerPixel);
    Label1->setWordWrap(true);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bubble::~bubble() = default;

// The flag starts off and the outline empty, so the bubble stays unseen until showBubble and the
// next tick of Timer1.
void bubble::load() {
    raise();
    tag = "0";
    Log::report("making the bubble translucent", LayeredWnd1.SetAlphaWnd(&layeredPort_));
    Log::report("making the bubble translucent", LayeredWnd1.setAlpha(190));
    Log::report("making the bubble translucent",
                LayeredWnd1.setAlphaFlags(LayeredWindowPort::alphaFlag));
    ApplyShape(shaped_, EmptyShape);
    Timer1.start();
}

void bubble::setText(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
}

std::string bubble::text() const {
    return Label1->text().toStdString();
}

// Only the flag and size change here; the outline that makes the bubble visible is applied by the
// next tick of Timer1.
void bubble::showBubble() {
    tag = "1";
    resize(shownWidth, bubbleHeight);
}

void bubble::hideBubble() {
    // The width of nothing: the outline then cuts the whole bubble away.
    tag = "0";
}

void bubble::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, under_ ? pictureUnder_ : picture_);
}

bubble::Place bubble::placeFor(QRect character, QRect screen, QSize bubbleSize) {
    // For a character at (100, 100) the first place is (67, -67): 500 twips, about 33 pixels, to
    // the left, and 2500 twips, about 167 pixels, above.
    Place place{QPoint(pixelsOf(character.x() * twipsPerPixel - leftOfCharacter),
                       pixelsOf(character.y() * twipsPerPixel - aboveCharacter)),
                false};
    QPoint& at = place.at;
    if (screen.isEmpty() || !screen.intersects(character))
        return place;
    // With that place above the screen, a 149-pixel bubble would end at y 82, 18 pixels above the
    // character, so it turns over to 18 pixels below: y 201 for a character 83 pixels high.
    if (at.y() < screen.top()) {
        // As far below the character as it would hang above it.
        const int gap = character.top() - (at.y() + bubbleSize.height());
        at.setY(character.top() + character.height() + gap);
        place.under = true;
    }
    // The upper bound never falls below the lower one, as std::clamp requires, so a screen smaller
    // than the bubble pins it to its top left corner.
    at.setY(std::clamp(at.y(), screen.top(),
                       std::max(screen.top(), screen.bottom() + 1 - bubbleSize.height())));
    at.setX(std::clamp(at.x(), screen.left(),
                       std::max(screen.left(), screen.right() + 1 - bubbleSize.width())));
    return place;
}

bool bubble::onTimer1() {
    const QRect character = characterPlace_();
    // The screen is the one under the character's centre; with none, the empty rectangle makes
    // placeFor return the unclamped place.
    const QScreen* screen = QGuiApplication::screenAt(character.center());
    const Place where = placeFor(character, screen ? screen->availableGeometry() : QRect(),
                                 QSize(shownWidth, bubbleHeight));
    const QPoint place = where.at;
    // Turning over swaps the picture and moves the label, so both change only when the side
    // changes.
    if (where.under != under_) {
        under_ = where.under;
        const QRect label =
            Assets::rect(under_ ? ArtworkLayout::bubbleLabelUnder : ArtworkLayout::bubbleLabel);
        Label1->move(label.topLeft());
        update();
    }
    const bool moved = pos() != place;
    if (moved)
        move(place);
    // The result tells whether the bubble moved or the region port counted a new outline.
    const auto changesBefore = regionPort_.changes();
    ApplyShape(shaped_, tag != "1" ? EmptyShape : under_ ? BubbleUnderShape : BubbleShape);
    return moved || regionPort_.changes() != changesBefore;
}
