// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RegionBuffer.h"
#include "Shape.h"

#include <cstdint>
#include <vector>

class WindowRegionPort;

// A window cut to the outline of its picture: its region port and its own region buffer.
class ShapedWindow {
public:
    enum class Kind { Editor, Character, Bubble };

    ShapedWindow(Kind kind, WindowRegionPort& port);

    Kind kind() const { return kind_; }
    WindowRegionPort& port() { return port_; }

    RegionBuffer buffer;
    // Where the block of a device-pixel outline is built on a scaled screen.
    std::vector<std::uint8_t> deviceBlock;

private:
    Kind kind_;
    WindowRegionPort& port_;
};

// Builds the shape's region-data block in the window's buffer and makes the region it describes
// the window's region. The editor first sizes the block by the flip frame of the shape. On a
// scaled screen the outline is the one made from the picture drawn at that scale, or where there
// is none the shape's rectangles scaled, in device pixels.
void ApplyShape(ShapedWindow& window, const Shape& shape);
