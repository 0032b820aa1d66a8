// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShapedWindow.h"

#include "Shapes.h"
#include "platform/WindowRegionPort.h"

#include <cmath>

namespace {

// Bubble and any other value get the bubble's buffer.
RegionBuffer bufferOf(ShapedWindow::Kind kind) {
    switch (kind) {
    case ShapedWindow::Kind::Editor:
        return RegionBuffer::forEditor();
    case ShapedWindow::Kind::Character:
        return RegionBuffer::forCharacter();
    case ShapedWindow::Kind::Bubble:
        break;
    }
    return RegionBuffer::forBubble();
}

// Pixel edges scaled to the nearest device pixel edge, so neighbouring rectangles still meet.
int scaled(int edge, double scale) {
    return static_cast<int>(std::lround(edge * scale));
}

std::vector<ShapeRect> atDeviceScale(const Shape& shape, double scale) {
    // A shape drawn for this scale, when shapeAtScale has one, is used as it stands.
    if (const Shape* drawn = shapeAtScale(shape, scale))
        return {drawn->rects.begin(), drawn->rects.end()};
    std::vector<ShapeRect> rects;
    rects.reserve(shape.rects.size());
    for (const ShapeRect& r : shape.rects)
        rects.push_back({scaled(r.left, scale), scaled(r.top, scale), scaled(r.right, scale),
                         scaled(r.bottom, scale)});
    return rects;
}

} // namespace

ShapedWindow::ShapedWindow(Kind kind, WindowRegionPort& port)
    : buffer(bufferOf(kind))
    , kind_(kind)
    , port_(port) {}

void ApplyShape(ShapedWindow& window, const Shape& shape) {
    // Any scale other than exactly 1 bypasses the window buffer and its sizes; the block is sized
    // to the rectangles alone.
    if (const double scale = window.port().deviceScale(); scale != 1) {
        RegionBuffer::blockOf(atDeviceScale(shape, scale), window.deviceBlock);
        window.port().setDeviceRegion(window.deviceBlock);
        return;
    }
    if (window.kind() == ShapedWindow::Kind::Editor)
        window.buffer.regionDataSize = shape.flipFrame <= 4 ? 3248 : 3312;
    window.buffer.build(shape);
    window.port().setRegion(window.buffer.handedOver());
}
