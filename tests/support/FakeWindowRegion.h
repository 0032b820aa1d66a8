// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/WindowRegionPort.h"

#include <cstdint>
#include <vector>

// Records every region block a window hands over, byte for byte.
class FakeWindowRegion final : public WindowRegionPort {
public:
    void setRegion(std::span<const std::uint8_t> block) override {
        blocks.emplace_back(block.begin(), block.end());
    }
    double deviceScale() const override { return scale; }
    void setDeviceRegion(std::span<const std::uint8_t> block) override {
        deviceBlocks.emplace_back(block.begin(), block.end());
    }
    std::vector<std::vector<std::uint8_t>> blocks;
    // On a scaled screen: its scale, and the blocks in device pixels.
    double scale = 1;
    std::vector<std::vector<std::uint8_t>> deviceBlocks;
};
