// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeWindowRegion.h"
#include "shapes/ShapedWindow.h"
#include "shapes/Shapes.h"

#include <gtest/gtest.h>

namespace {

// Reads four bytes as a little-endian 32-bit unsigned value; only the top byte is cast before its
// shift, because a byte of 0x80 or more moved left by 24 would overflow the int the byte is
// promoted to. Bytes 0x20, 0, 0, 0 give 32.
std::uint32_t unsignedAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Each ApplyShape hands the fake port one block, so sixteen frames give sixteen blocks, and the
// count of rectangles is read from offset 8 of each.
TEST(ApplyShape, TheEditorSizesTheBlockByFlipFrame) {
    FakeWindowRegion port;
    ShapedWindow editor(ShapedWindow::Kind::Editor, port);
    for (int frame = 1; frame <= 16; ++frame)
        ApplyShape(editor, flipShape(frame));
    ASSERT_EQ(port.blocks.size(), 16u);
    for (int frame = 1; frame <= 16; ++frame) {
        const auto& block = port.blocks[static_cast<std::size_t>(frame - 1)];
        // Frames 1 to 4 expect 3248 bytes and frames 5 to 16 expect 3312, so the block's size
        // depends on which frame it is, not on that frame's count of rectangles.
        EXPECT_EQ(block.size(), frame <= 4 ? 3248u : 3312u) << "frame " << frame;
        EXPECT_EQ(unsignedAt(block, 8), flipShape(frame).rects.size()) << "frame " << frame;
    }
}

// The character's first block is 2000 bytes whatever shape comes next, while the second still
// carries ZelShape's own count; the bubble's single block is 912 bytes.
TEST(ApplyShape, TheCharacterAndTheBubbleHandOverTheSizeSetAtLoad) {
    FakeWindowRegion characterPort;
    ShapedWindow character(ShapedWindow::Kind::Character, characterPort);
    ApplyShape(character, NuboShape);
    ApplyShape(character, ZelShape);
    ASSERT_EQ(characterPort.blocks.size(), 2u);
    EXPECT_EQ(characterPort.blocks[0].size(), 2000u);
    EXPECT_EQ(unsignedAt(characterPort.blocks[1], 8), ZelShape.rects.size());

    FakeWindowRegion bubblePort;
    ShapedWindow bubble(ShapedWindow::Kind::Bubble, bubblePort);
    ApplyShape(bubble, BubbleShape);
    ASSERT_EQ(bubblePort.blocks.size(), 1u);
    EXPECT_EQ(bubblePort.blocks[0].size(), 912u);
}

// After the bubble, EmptyShape must give a header of 32 at offset 0, a count of 0 and nothing but
// zeros from byte 12 on, so no rectangle of the bubble is left in the reused block.
TEST(ApplyShape, ASmallerShapeLeavesNothingOfTheLargerOneBehind) {
    FakeWindowRegion port;
    ShapedWindow bubble(ShapedWindow::Kind::Bubble, port);
    ApplyShape(bubble, BubbleShape);
    ApplyShape(bubble, EmptyShape);
    const auto& block = port.blocks.back();
    EXPECT_EQ(unsignedAt(block, 0), 32u);
    EXPECT_EQ(unsignedAt(block, 8), 0u);
    for (std::size_t i = 12; i < block.size(); ++i)
        ASSERT_EQ(block[i], 0) << "index " << i;
}

// On a scaled screen the outline is the one of the picture drawn for that scale, in device
// pixels; a shape whose picture was not drawn for it is its rectangles scaled.
TEST(ApplyShape, OnAScaledScreenTheOutlineIsInDevicePixels) {
    // Rectangle i is four 32-bit values (left, top, right, bottom) after a 32-byte header; for
    // example, i = 2 starts at byte 64.
    auto rectAt = [](const std::vector<std::uint8_t>& block, std::size_t i) {
        const std::size_t at = 32 + 16 * i;
        return ShapeRect{static_cast<std::int32_t>(unsignedAt(block, at)),
                         static_cast<std::int32_t>(unsignedAt(block, at + 4)),
                         static_cast<std::int32_t>(unsignedAt(block, at + 8)),
                         static_cast<std::int32_t>(unsignedAt(block, at + 12))};
    };
    FakeWindowRegion port;
    // With a scale other than 1 the block must go to deviceBlocks and blocks must stay empty.
    port.scale = 2;
    ShapedWindow character(ShapedWindow::Kind::Character, port);
    ApplyShape(character, ZelShape);
    const Shape* drawn = shapeAtScale(ZelShape, 2);
    ASSERT_NE(drawn, nullptr);
    EXPECT_GT(drawn->rects.size(), ZelShape.rects.size()) << "finer steps than the doubled outline";
    ASSERT_EQ(port.deviceBlocks.size(), 1u);
    EXPECT_TRUE(port.blocks.empty());
    const auto& block = port.deviceBlocks[0];
    ASSERT_EQ(unsignedAt(block, 8), drawn->rects.size());
    // The size is exactly the header plus 16 bytes per rectangle, so nothing of a longer block is
    // handed over.
    ASSERT_EQ(block.size(), 32 + 16 * drawn->rects.size());
    for (std::size_t i = 0; i < drawn->rects.size(); ++i)
        EXPECT_EQ(rectAt(block, i), drawn->rects[i]) << i;

    // No picture is drawn for 3x.
    FakeWindowRegion tripled;
    tripled.scale = 3;
    // With no picture for 3x, FlipShape8's own rectangles are multiplied by 3, as checked on the
    // first one.
    ASSERT_EQ(shapeAtScale(FlipShape8, 3), nullptr);
    ShapedWindow editor(ShapedWindow::Kind::Editor, tripled);
    ApplyShape(editor, FlipShape8);
    ASSERT_EQ(tripled.deviceBlocks.size(), 1u);
    const auto& scaled = tripled.deviceBlocks.back();
    ASSERT_EQ(unsignedAt(scaled, 8), FlipShape8.rects.size());
    const ShapeRect& first = FlipShape8.rects[0];
    EXPECT_EQ(rectAt(scaled, 0),
              (ShapeRect{first.left * 3, first.top * 3, first.right * 3, first.bottom * 3}));
    // An empty shape on the scaled character still gives a device block, with a count of 0.
    ApplyShape(character, EmptyShape);
    EXPECT_EQ(unsignedAt(port.deviceBlocks.back(), 8), 0u);
}

} // namespace
