// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The speech bubble: a rounded balloon with room for the 153 x 97 label at (16, 16) and a tail
// pointing down to the character, keyed with pure white. Turned over, for a bubble below the
// character, its tail points up and the label sits lower (ArtworkLayout::bubbleLabelUnder).
class BubblePainter {
public:
    enum class Tail { Down, Up };
    // The rows of the picture the window shows.
    static constexpr int visibleHeight = 149;

    // `scale` device pixels to a pixel.
    static QImage bubble(double scale = 1, Tail tail = Tail::Down);
};
