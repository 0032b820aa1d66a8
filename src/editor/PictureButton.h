// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QPixmap>

class QLabel;

// A button drawn as a picture, with a caption centred on it. It is a real button: it takes the
// focus from the keyboard, shows that it has it, and Space presses it. A click on the caption is
// the button's click.
class PictureButton final : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(QWidget* parent, const char* name, const char* captionName, const QString& text,
                  const QPixmap& face);

    QLabel* caption() const { return caption_; }
    const QPixmap& face() const { return face_; }

protected:
    void paintEvent(class QPaintEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;

private:
    QPixmap face_;
    QLabel* caption_;
};
