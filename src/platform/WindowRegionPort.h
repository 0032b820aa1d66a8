// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

// Gives a window its region: the part of its rectangle that is drawn and takes the mouse.
class WindowRegionPort {
public:
    virtual ~WindowRegionPort() = default;
    // `block` is a region-data block (a header, a bounding rectangle and the rectangles, all
    // little-endian) followed by zeros up to the byte count the window hands over. A block that
    // cannot be read leaves the window without a region, so its whole rectangle shows.
    virtual void setRegion(std::span<const std::uint8_t> block) = 0;

    // How many device pixels a window pixel spans: 1 unless the screen is scaled.
    virtual double deviceScale() const { return 1; }
    // The same in device pixels, for a window on a scaled screen: its outline as fine as its
    // pictures are drawn there.
    virtual void setDeviceRegion(std::span<const std::uint8_t> block) { setRegion(block); }
};
