// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArtworkLayout.h"
#include "Assets.h"
#include "PictureGrid.h"
#include "shapes/KeyColour.h"
#include "shapes/ShapeRule.h"
#include "shapes/Shapes.h"

#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Picture {
    std::string name;
    int width;
    int height;
};

std::vector<Picture> pictures() {
    std::vector<Picture> all{
        {"nubo.png", 86, 96},
        {"zel.png", 81, 83},
        {"nubomad.png", 86, 96},
        {"zelmad.png", 81, 83},
        {"nubowink.png", 52, 19},
        {"zelwink.png", 52, 19},
        {"bubble.png", 186, 155},
        {"bubble-under.png", 186, 155},
        {"card.png", 287, 389},
        {"frame1.png", 287, 389},
        {"button.png", 82, 27},
        {"tray-idle.png", 16, 16},
        {"banner.png", 487, 115},
        {"icon-48.png", 48, 48},
        {"icon-32.png", 32, 32},
        {"icon-16.png", 16, 16},
        {"hide.png", 21, 21},
        {"listdeco.png", 26, 91},
        {"dot.png", 38, 4},
        {"readme.png", 253, 55},
        {"dotti.png", 8, 8},
        {"browse.png", 28, 19},
        {"change.png", 286, 203},
        {"chooser.png", 286, 203},
        {"viewer.png", 286, 203},
        {"ok.png", 79, 25},
        {"chooser-cancel.png", 85, 29},
        {"save.png", 82, 27},
        {"cancel.png", 82, 27},
    };
    for (int i = 1; i <= 3; ++i) {
        all.push_back({"nubo" + std::to_string(i) + ".png", 33, 20});
        all.push_back({"zel" + std::to_string(i) + ".png", 29, 19});
        all.push_back({"ear" + std::to_string(i) + ".png", 16, 16});
    }
    for (int i = 4; i <= 13; ++i)
        all.push_back({"nubo" + std::to_string(i) + ".png", 86, 96});
    for (int i = 4; i <= 12; ++i)
        all.push_back({"zel" + std::to_string(i) + ".png", 81, 83});
    for (int i = 1; i <= 15; ++i)
        all.push_back({"flipp" + std::to_string(i) + ".png", 287, 389});
    for (const char* type : {"action", "open", "speak", "type", "read"})
        all.push_back({std::string("type-") + type + ".png", 42, 32});
    return all;
}

// Every picture of the editor.
std::vector<std::string> editorPictures() {
    std::vector<std::string> all{"card.png",     "frame1.png", "button.png",         "hide.png",
                                 "listdeco.png", "dot.png",    "readme.png",         "dotti.png",
                                 "browse.png",   "change.png", "chooser.png",        "viewer.png",
                                 "ok.png",       "save.png",   "chooser-cancel.png", "cancel.png"};
    for (int i = 1; i <= 15; ++i)
        all.push_back("flipp" + std::to_string(i) + ".png");
    for (const char* type : {"action", "open", "speak", "type", "read"})
        all.push_back(std::string("type-") + type + ".png");
    return all;
}

QImage load(const std::string& name) {
    QImage image = Assets::image(QString::fromStdString(name));
    if (image.isNull())
        ADD_FAILURE() << "no picture " << name;
    return image;
}

std::vector<ShapeRect> rectsOf(const Shape& shape) {
    return std::vector<ShapeRect>(shape.rects.begin(), shape.rects.end());
}

TEST(Pictures, EveryPictureIsCompiledInAtItsSize) {
    for (const Picture& picture : pictures()) {
        const QImage image = load(picture.name);
        EXPECT_EQ(image.width(), picture.width) << picture.name;
        EXPECT_EQ(image.height(), picture.height) << picture.name;
    }
}

// A replaced picture must not silently part from the outline compiled for it.
TEST(Pictures, EveryShapeTableIsTheRuleAppliedToItsPicture) {
    for (const Shape* shape : allShapes()) {
        if (shape->picture.empty())
            continue;
        const QImage image = load(std::string(shape->picture));
        const ShapeTable table = ShapeRule::make(PictureGrid::fromImage(image), shape->keyColour);
        EXPECT_EQ(table.rects, rectsOf(*shape)) << shape->name;
        EXPECT_EQ(table.bounds, shape->bounds) << shape->name;
    }
    for (const Shape* shape : {&BubbleUnderShape}) {
        const ShapeTable table = ShapeRule::make(
            PictureGrid::fromImage(load(std::string(shape->picture))), shape->keyColour);
        EXPECT_EQ(table.rects, rectsOf(*shape)) << shape->name;
    }
    const ShapeTable firstFrame =
        ShapeRule::make(PictureGrid::fromImage(load("flipp1.png")), KeyColour::editor);
    EXPECT_EQ(firstFrame.rects, rectsOf(FlipShape1));
}

// The window keeps the base picture's outline while layers show over it: a layer with the key
// colour inside that outline would show the key.
void expectNoKeyInside(const PixelGrid& base, const PixelGrid& layer, int left, int top,
                       const std::string& name) {
    int uncovered = 0;
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (base.at(left + x, top + y) != KeyColour::character &&
                layer.at(x, y) == KeyColour::character)
                ++uncovered;
    EXPECT_EQ(uncovered, 0) << name;
}

TEST(Pictures, CharacterLayersShowNoKeyColourInsideTheOutline) {
    using namespace ArtworkLayout;
    struct Character {
        std::string key;
        int lastFrame;
        Box mouth;
    };
    for (const Character& c : {Character{"nubo", 13, nuboMouth}, Character{"zel", 12, zelMouth}}) {
        const PixelGrid base = PictureGrid::fromImage(load(c.key + ".png"));
        const ShapeTable outline = ShapeRule::make(base, KeyColour::character);
        std::vector<std::string> heads{c.key + "mad.png"};
        for (int i = 4; i <= c.lastFrame; ++i)
            heads.push_back(c.key + std::to_string(i) + ".png");
        for (const std::string& head : heads) {
            const PixelGrid layer = PictureGrid::fromImage(load(head));
            EXPECT_EQ(ShapeRule::make(layer, KeyColour::character), outline) << head;
        }
        for (int i = 1; i <= 3; ++i) {
            const std::string name = c.key + std::to_string(i) + ".png";
            expectNoKeyInside(base, PictureGrid::fromImage(load(name)), c.mouth.x, c.mouth.y, name);
        }
        expectNoKeyInside(base, PictureGrid::fromImage(load(c.key + "wink.png")), eyeStrip.x,
                          eyeStrip.y, c.key + "wink.png");
    }
}

TEST(Pictures, TheBubbleHasRoomForItsLabel) {
    for (const auto& [name, label] :
         {std::pair{"bubble.png", ArtworkLayout::bubbleLabel},
          std::pair{"bubble-under.png", ArtworkLayout::bubbleLabelUnder}}) {
        const PixelGrid bubble = PictureGrid::fromImage(load(name));
        int cut = 0;
        for (int y = label.y; y < label.y + label.height; ++y)
            for (int x = label.x; x < label.x + label.width; ++x)
                if (bubble.at(x, y) == KeyColour::bubble)
                    ++cut;
        EXPECT_EQ(cut, 0) << name;
    }
    // Turned over, its tail is at the top and it still fits the window's 149 rows.
    EXPECT_LT(BubbleUnderShape.bounds.top, 5);
    EXPECT_LE(BubbleUnderShape.bounds.bottom, 149);
}

// The pictures drawn for scaled screens: each as large in device pixels as its picture times the
// scale, so it shows at the same size in window pixels; and each outline made from them is the
// rule applied to that picture.
TEST(Pictures, PicturesDrawnForAScaleAreTheirSizeTimesTheScale) {
    int drawn = 0;
    for (const Picture& picture : pictures()) {
        for (const double scale : {1.5, 2.0}) {
            const QImage image = Assets::image(QString::fromStdString(picture.name), scale);
            if (image.devicePixelRatio() == 1)
                continue;
            ++drawn;
            EXPECT_EQ(image.devicePixelRatio(), scale) << picture.name;
            EXPECT_NEAR(image.width(), picture.width * scale, 1) << picture.name << " " << scale;
            EXPECT_NEAR(image.height(), picture.height * scale, 1) << picture.name << " " << scale;
        }
    }
    // Every picture of the character, the bubble, the tray and the editor, at both scales.
    EXPECT_GE(drawn,
              2 * (2 * 3 + 2 * 2 + 1 + 1 + 3 + 10 + 9 + static_cast<int>(editorPictures().size())));
    std::vector<const Shape*> shapes(allShapes().begin(), allShapes().end());
    shapes.push_back(&BubbleUnderShape);
    for (const Shape* shape : shapes) {
        for (const double scale : {1.5, 2.0}) {
            const Shape* scaled = shapeAtScale(*shape, scale);
            if (!scaled)
                continue;
            const QImage image =
                Assets::image(QString::fromStdString(std::string(shape->picture)), scale);
            const ShapeTable table =
                ShapeRule::make(PictureGrid::fromImage(image), shape->keyColour);
            EXPECT_EQ(table.rects, rectsOf(*scaled)) << shape->name << " " << scale;
        }
    }
    for (const Shape* shape : shapes)
        for (const double scale : {1.5, 2.0})
            EXPECT_EQ(shapeAtScale(*shape, scale) == nullptr, shape->picture.empty())
                << shape->name << " " << scale;
}

QRegion regionOf(std::span<const ShapeRect> rects, int scale = 1) {
    QRegion region;
    for (const ShapeRect& r : rects)
        region += QRect(r.left * scale, r.top * scale, (r.right - r.left) * scale,
                        (r.bottom - r.top) * scale);
    return region;
}

// The card, the add page and the edge-on card keep their fixed outlines at 2x, twice as fine.
TEST(Pictures, TheCardsFixedOutlinesHoldAt2x) {
    for (const Shape* shape : {&FlipShape1, &FlipShape16, &FlipShape8}) {
        const Shape* drawn = shapeAtScale(*shape, 2);
        ASSERT_NE(drawn, nullptr) << shape->name;
        EXPECT_EQ(regionOf(drawn->rects), regionOf(shape->rects, 2)) << shape->name;
    }
}

// The editor's pictures are drawn for 2x, not enlarged from 1x: averaged back to window pixels
// each is its 1x picture, in the same place; and each has detail finer than a window pixel, which
// an enlargement by whole pixels has not. (That they show sharp on a 2x screen, pixel for pixel, is
// for the screen-scale desktop test.)
TEST(Pictures, TheEditorsPicturesAreDrawnFor2xNotEnlarged) {
    for (const std::string& name : editorPictures()) {
        const QImage one = load(name).convertToFormat(QImage::Format_RGB32);
        const QImage two =
            Assets::image(QString::fromStdString(name), 2).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(two.size(), one.size() * 2) << name;
        double difference = 0;
        int finer = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                const QRgb block[] = {two.pixel(2 * x, 2 * y), two.pixel(2 * x + 1, 2 * y),
                                      two.pixel(2 * x, 2 * y + 1), two.pixel(2 * x + 1, 2 * y + 1)};
                finer += !std::all_of(std::begin(block), std::end(block),
                                      [&](QRgb p) { return p == block[0]; });
                for (const int shift : {0, 8, 16}) {
                    int sum = 0;
                    for (const QRgb p : block)
                        sum += (p >> shift) & 0xFF;
                    difference += std::abs(sum / 4.0 - ((one.pixel(x, y) >> shift) & 0xFF));
                }
            }
        const double pixels = one.width() * one.height();
        EXPECT_LT(difference / (3 * pixels), 16) << name << ": mean difference from 1x";
        // Stripes of whole pixels, its 2x picture is its 1x one enlarged.
        if (name != "dot.png") {
            EXPECT_GT(finer, 0) << name;
        }
    }
}

} // namespace
