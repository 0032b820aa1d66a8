// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/RegionBuffer.h"
#include "shapes/Shapes.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the first n bytes of regionData, so n must not exceed the buffer's size; every caller
// here stays inside the 1001-byte Bubble buffer or a larger one.
Bytes firstBytes(const RegionBuffer& buffer, std::size_t n) {
    return Bytes(buffer.regionData.begin(), buffer.regionData.begin() + static_cast<long>(n));
}

TEST(RegionBuffer, EmptyShapeIsAHeaderWithNoRectangles) {
    RegionBuffer buffer = RegionBuffer::forBubble();
    buffer.build(EmptyShape);
    // A shape with no rectangles still makes a full 32-byte block: the header word 32, then 1, a
    // rectangle count of 0, a rectangle byte count of 0, and all-zero bounds.
    const Bytes expected{32, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(firstBytes(buffer, 32), expected);
    // blockBytes is 32 header bytes plus 16 per rectangle, so it is 32 here and 64 for the
    // two-rectangle shape below.
    EXPECT_EQ(RegionBuffer::blockBytes(EmptyShape), 32u);
}

TEST(RegionBuffer, WritesHeaderBoundsAndRectanglesLittleEndian) {
    // Each rectangle is left, top, right, bottom; for example, 280 is 0x118 and is written as the
    // bytes 24, 1, 0, 0.
    const ShapeRect rects[] = {{7, 97, 280, 98}, {1, 103, 286, 294}};
    const Shape shape{"two", "", 0, 1, rects, {1, 97, 286, 294}};
    RegionBuffer buffer = RegionBuffer::forEditor();
    buffer.build(shape);
    // The fourth header word is the rectangle bytes, 2 × 16 = 32. The four zero bytes after the
    // 64-byte block show that build also clears the Editor buffer past the block's end.
    const Bytes expected{
        32, 0, 0, 0, 1,   0, 0, 0, 2,  0, 0, 0, 32, 0, 0, 0, // header: 2 rectangles, 32 bytes
        1,  0, 0, 0, 97,  0, 0, 0, 30, 1, 0, 0, 38, 1, 0, 0, // bounds 1, 97, 286, 294
        7,  0, 0, 0, 97,  0, 0, 0, 24, 1, 0, 0, 98, 0, 0, 0, // 7, 97, 280, 98
        1,  0, 0, 0, 103, 0, 0, 0, 30, 1, 0, 0, 38, 1, 0, 0, // 1, 103, 286, 294
        0,  0, 0, 0};
    EXPECT_EQ(firstBytes(buffer, expected.size()), expected);
}

// bytes is the full size of regionData, lastCleared is the highest index that build zeroes, and
// handedOver is the count that regionDataSize and the handedOver() span both report.
struct BufferCase {
    const char* window;
    RegionBuffer (*make)();
    std::size_t bytes;
    std::size_t lastCleared;
    std::size_t handedOver;
};

class WindowBuffers : public ::testing::TestWithParam<BufferCase> {};

TEST_P(WindowBuffers, HaveTheirSizesAndClearOnlyTheirRange) {
    const BufferCase& c = GetParam();
    RegionBuffer buffer = c.make();
    // ASSERT rather than EXPECT, because the loops below index the buffer up to c.bytes.
    ASSERT_EQ(buffer.regionData.size(), c.bytes);
    EXPECT_EQ(buffer.lastClearedIndex(), c.lastCleared);
    EXPECT_EQ(buffer.regionDataSize, c.handedOver);
    EXPECT_EQ(buffer.handedOver().size(), c.handedOver);

    // Filling with 0xAA makes any cleared byte visible. For Bubble, lastCleared + 1 equals bytes,
    // so the second loop never runs; for Editor, indices 4001 to 5000 must stay 0xAA.
    std::fill(buffer.regionData.begin(), buffer.regionData.end(), 0xAA);
    buffer.build(EmptyShape);
    for (std::size_t i = 32; i <= c.lastCleared; ++i)
        ASSERT_EQ(buffer.regionData[i], 0) << "index " << i;
    for (std::size_t i = c.lastCleared + 1; i < c.bytes; ++i)
        ASSERT_EQ(buffer.regionData[i], 0xAA) << "index " << i;
}

// The name generator uses each case's window field as the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowBuffers,
    ::testing::Values(BufferCase{"Editor", RegionBuffer::forEditor, 5001, 4000, 3248},
                      BufferCase{"Character", RegionBuffer::forCharacter, 4051, 4000, 2000},
                      BufferCase{"Bubble", RegionBuffer::forBubble, 1001, 1000, 912}),
    [](const ::testing::TestParamInfo<BufferCase>& test) { return test.param.window; });

TEST(RegionBuffer, RefusesABlockLargerThanItsClearedRange) {
    // 62 rectangles need a 1024-byte block, which is past the Bubble buffer's 1001 bytes and its
    // last cleared index of 1000, so build must throw length_error rather than write out of range.
    const std::vector<ShapeRect> many(62, ShapeRect{0, 0, 1, 1}); // 32 + 16 * 62 = 1024 bytes
    const Shape shape{"many", "", 0, 0, many, {0, 0, 1, 1}};
    RegionBuffer buffer = RegionBuffer::forBubble();
    EXPECT_THROW(buffer.build(shape), std::length_error);
}

} // namespace
