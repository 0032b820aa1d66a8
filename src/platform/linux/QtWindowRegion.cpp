// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtWindowRegion.h"

#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// After Qt's headers: Xlib's macros would clash with their names.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace {

std::uint32_t unsignedAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

std::int32_t signedAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(unsignedAt(bytes, offset));
}

// Qt reads an empty mask as "no mask", which shows the whole window; a region of nothing must
// hide it, so it becomes one pixel outside the window.
const QRegion nothing(-1, -1, 1, 1);

// Platforms without window masks (offscreen, minimal) warn on every request.
bool platformHasMasks() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

} // namespace

QtWindowRegion::QtWindowRegion(QWidget& window)
    : window_(window) {}

std::optional<QRegion> QtWindowRegion::regionOf(std::span<const std::uint8_t> block) {
    constexpr std::size_t header = 32;
    if (block.size() < header || unsignedAt(block, 0) != header || unsignedAt(block, 4) != 1)
        return std::nullopt;
    const std::size_t count = unsignedAt(block, 8);
    if (count > (block.size() - header) / 16)
        return std::nullopt;
    QRegion region;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = header + 16 * i;
        const int left = signedAt(block, at);
        const int top = signedAt(block, at + 4);
        const int right = signedAt(block, at + 8);
        const int bottom = signedAt(block, at + 12);
        // Widened: sides far apart have a difference no int holds, and such a block is corrupt.
        const std::int64_t width = std::int64_t{right} - left;
        const std::int64_t height = std::int64_t{bottom} - top;
        if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
            return std::nullopt;
        if (width > 0 && height > 0)
            region += QRect(left, top, static_cast<int>(width), static_cast<int>(height));
    }
    return region;
}

bool QtWindowRegion::changeTo(std::optional<QRegion> region) {
    if (applied_ && region == current_)
        return false;
    current_ = std::move(region);
    applied_ = true;
    ++changes_;
    return platformHasMasks();
}

void QtWindowRegion::setRegion(std::span<const std::uint8_t> block) {
    if (!changeTo(regionOf(block)))
        return;
    if (!current_)
        window_.clearMask();
    else if (current_->isEmpty())
        window_.setMask(nothing);
    else
        window_.setMask(*current_);
    // Qt clips painting to the mask, so what changed while the window was cut away has not been
    // drawn yet: the window is repainted at once in its new outline.
    window_.update();
}

double QtWindowRegion::deviceScale() const {
    return window_.devicePixelRatioF();
}

void QtWindowRegion::setDeviceRegion(std::span<const std::uint8_t> block) {
    if (!changeTo(regionOf(block)))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) {
        // Qt takes masks in window pixels only: the outline as near as they can hold it.
        QRegion coarse;
        const double scale = deviceScale();
        for (const QRect& r : current_.value_or(QRegion()))
            coarse +=
                QRect(QPoint(static_cast<int>(r.left() / scale), static_cast<int>(r.top() / scale)),
                      QPoint(static_cast<int>(std::ceil((r.right() + 1) / scale)) - 1,
                             static_cast<int>(std::ceil((r.bottom() + 1) / scale)) - 1));
        if (!current_)
            window_.clearMask();
        else
            window_.setMask(coarse.isEmpty() ? nothing : coarse);
        window_.update();
        return;
    }
    // The X shape in device pixels, which Qt's masks cannot express; the window has no mask of
    // Qt's that could replace it.
    window_.clearMask();
    std::vector<XRectangle> rects;
    if (current_) {
        for (const QRect& r : *current_)
            rects.push_back({static_cast<short>(r.x()), static_cast<short>(r.y()),
                             static_cast<unsigned short>(r.width()),
                             static_cast<unsigned short>(r.height())});
    } else {
        // No region: the whole window.
        const QSize size = window_.size() * deviceScale();
        rects.push_back({0, 0, static_cast<unsigned short>(size.width() + 1),
                         static_cast<unsigned short>(size.height() + 1)});
    }
    XShapeCombineRectangles(x11->display(), static_cast<Window>(window_.winId()), ShapeBounding, 0,
                            0, rects.data(), static_cast<int>(rects.size()), ShapeSet, Unsorted);
    XFlush(x11->display());
    window_.update();
}
