// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtLayeredWindow.h"

#include <QWidget>

QtLayeredWindow::QtLayeredWindow(QWidget& window)
    : window_(window) {}

// The colour key is ignored; without the alpha flag the window is fully opaque, and with it an
// alpha of 128 gives opacity 128/255 ≈ 0.50.
void QtLayeredWindow::setLayeredAttributes(std::uint32_t, std::uint8_t alpha, std::int32_t flags) {
    const double opacity = (flags & alphaFlag) ? alpha / 255.0 : 1.0;
    if (window_.windowOpacity() != opacity)
        window_.setWindowOpacity(opacity);
}
