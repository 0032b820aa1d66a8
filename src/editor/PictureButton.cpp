// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureButton.h"

#include <QLabel>
#include <QPainter>

namespace {
// Bright enough on the blue faces and on the pale card alike.
const QColor focusRing(236, 178, 72);
} // namespace

PictureButton::PictureButton(QWidget* parent, const char* name, const char* captionName,
                             const QString& text, const QPixmap& face)
    : QAbstractButton(parent)
    , face_(face)
    , caption_(new QLabel(text, this)) {
    setObjectName(name);
    setAccessibleName(text);
    setFocusPolicy(Qt::StrongFocus);
    // In window pixels: a face drawn for a scaled screen has more device pixels than that.
    resize(face.isNull() ? QSize(82, 27) : face.deviceIndependentSize().toSize());
    setCursor(Qt::PointingHandCursor);
    caption_->setObjectName(captionName);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setGeometry(rect());
    caption_->setStyleSheet(
        QStringLiteral("color: white; font-weight: bold; background: transparent;"));
    // Clicks on the caption reach the button.
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureButton::resizeEvent(QResizeEvent*) {
    caption_->setGeometry(rect());
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!face_.isNull())
        painter.drawPixmap(0, 0, face_);
    if (isDown()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 40));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -2), 8, 8);
    }
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(focusRing, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
}
