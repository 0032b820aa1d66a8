// SPDX-License-Identifier: GPL-3.0-or-later
#include "RegionBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Little-endian, lowest byte first: 0x01020304 is stored as 04 03 02 01.
void putUnsigned(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Four fields, left, top, right, bottom, four bytes each; a negative edge is stored as its
// two's-complement bit pattern.
void putRect(std::uint8_t* at, const ShapeRect& rect) {
    putUnsigned(at, static_cast<std::uint32_t>(rect.left));
    putUnsigned(at + 4, static_cast<std::uint32_t>(rect.top));
    putUnsigned(at + 8, static_cast<std::uint32_t>(rect.right));
    putUnsigned(at + 12, static_cast<std::uint32_t>(rect.bottom));
}

} // namespace

// regionData holds lastIndex + 1 zeroed bytes, so lastIndex is its highest valid index.
RegionBuffer::RegionBuffer(std::size_t lastIndex, std::size_t lastCleared, std::size_t size)
    : regionData(lastIndex + 1, 0)
    , regionDataSize(size)
    , lastCleared_(lastCleared) {}

namespace {

// The header, the bounding rectangle and the rectangles from `out` on.
void writeBlock(std::uint8_t* out, std::span<const ShapeRect> rects, const ShapeRect& bounds) {
    // Header fields at offsets 0, 4, 8 and 12 are the header's size, the value 1, the rectangle
    // count and the rectangles' byte count; the bounds fill 16 to 31 and the rectangles follow
    // from 32.
    const auto count = static_cast<std::uint32_t>(rects.size());
    putUnsigned(out, static_cast<std::uint32_t>(RegionBuffer::headerBytes));
    putUnsigned(out + 4, 1); // rectangles
    putUnsigned(out + 8, count);
    putUnsigned(out + 12, count * static_cast<std::uint32_t>(RegionBuffer::rectBytes));
    putRect(out + 16, bounds);
    out += RegionBuffer::headerBytes;
    for (const ShapeRect& rect : rects) {
        putRect(out, rect);
        out += RegionBuffer::rectBytes;
    }
}

} // namespace

void RegionBuffer::build(const Shape& shape) {
    const std::size_t bytes = blockBytes(shape);
    // Blocks are never written beyond lastCleared_, so the bytes after it stay as the constructor
    // zeroed them. For the bubble, 60 rectangles make 32 + 960 = 992 bytes, which fits its 1001
    // cleared bytes.
    if (bytes > lastCleared_ + 1)
        throw std::length_error("shape block larger than the window's region buffer");
    std::fill(regionData.begin(),
              regionData.begin() + static_cast<std::ptrdiff_t>(lastCleared_) + 1, 0);
    writeBlock(regionData.data(), shape.rects, shape.bounds);
}

void RegionBuffer::blockOf(std::span<const ShapeRect> rects, std::vector<std::uint8_t>& block) {
    ShapeRect bounds{0, 0, 0, 0};
    // Bounds start at the first rectangle and widen with each later one; no rectangles leave them
    // all zero.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const ShapeRect& r = rects[i];
        bounds =
            i == 0 ? r
                   : ShapeRect{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                               std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
    }
    block.assign(headerBytes + rectBytes * rects.size(), 0);
    writeBlock(block.data(), rects, bounds);
}

// Never longer than the buffer itself, even if regionDataSize is set above it.
std::span<const std::uint8_t> RegionBuffer::handedOver() const {
    return std::span<const std::uint8_t>(regionData)
        .first(std::min(regionDataSize, regionData.size()));
}
