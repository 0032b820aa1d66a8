// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A one-line label that cuts a text too long for it with an ellipsis instead of mid-word, and
// offers the whole text as its tooltip.
class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent);

    // What the label shows of its text.
    QString shownText() const;

protected:
    void paintEvent(class QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
