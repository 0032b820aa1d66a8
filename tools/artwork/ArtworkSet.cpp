// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArtworkSet.h"

#include "BubblePainter.h"
#include "CardPainter.h"
#include "CharacterPainter.h"
#include "FlipPainter.h"
#include "IconPainter.h"

#include <QFile>
#include <cstdio>
#include <vector>

namespace {

using Mouth = Face::Mouth;

// The screens the pictures are drawn for: device pixels to a pixel, and the file name's mark
// that Qt looks for.
struct Scale {
    double factor;
    QString suffix;
};
const Scale scales[] = {{1, ""}, {1.5, "@1.5x"}, {2, "@2x"}};

// Starts from a default Face and lets the lambda change only what a frame needs, so each frame
// below lists just its differences from the resting face.
Face face(auto&& setUp) {
    Face f;
    setUp(f);
    return f;
}

// Falling asleep, idle A and idle B, in the order the animation names the frames.
std::vector<Face> nuboFrames() {
    // Ten frames: four with the lids closing and the yawn and the sleep mark growing, three with
    // the look offset growing and the brows rising, three with a grin and growing blush;
    // characters() saves them as nubo4 to nubo13.
    return {
        face([](Face& f) { f.lidLeft = f.lidRight = 0.45; }),
        face([](Face& f) {
            f.lidLeft = f.lidRight = 0.7;
            f.mouth = Mouth::Yawn;
            f.mouthAmount = 0.35;
        }),
        face([](Face& f) {
            f.lidLeft = f.lidRight = 0.88;
            f.mouth = Mouth::Yawn;
            f.mouthAmount = 0.75;
            f.sleepZ = 0.4;
        }),
        face([](Face& f) {
            f.lidLeft = f.lidRight = 1;
            f.mouth = Mouth::Yawn;
            f.mouthAmount = 1;
            f.sleepZ = 1;
        }),
        face([](Face& f) { f.look = QPointF(-1.5, 0); }),
        face([](Face& f) {
            f.look = QPointF(-2.8, -0.8);
            f.browRaise = 0.5;
        }),
        face([](Face& f) {
            f.look = QPointF(-3.3, -1.8);
            f.browRaise = 1;
            f.mouth = Mouth::Oh;
        }),
        face([](Face& f) {
            f.mouth = Mouth::Grin;
            f.blush = 0.5;
        }),
        face([](Face& f) {
            f.mouth = Mouth::Grin;
            f.blush = 0.75;
            f.lidLeft = f.lidRight = 0.4;
        }),
        face([](Face& f) {
            f.mouth = Mouth::Grin;
            f.blush = 1;
            f.happyEyes = 1;
        }),
    };
}

std::vector<Face> zelFrames() {
    // Nine frames: three falling asleep, three with look and glow growing together, then the right
    // lid half and fully shut with the blush rising, the last two with a grin and with the tongue;
    // saved as zel4 to zel12.
    return {
        face([](Face& f) { f.lidLeft = f.lidRight = 0.5; }),
        face([](Face& f) {
            f.lidLeft = f.lidRight = 0.8;
            f.mouth = Mouth::Yawn;
            f.mouthAmount = 0.45;
            f.sleepZ = 0.4;
        }),
        face([](Face& f) {
            f.lidLeft = f.lidRight = 1;
            f.mouth = Mouth::Yawn;
            f.mouthAmount = 1;
            f.sleepZ = 1;
        }),
        face([](Face& f) {
            f.look = QPointF(1.5, -1.5);
            f.glow = 0.35;
        }),
        face([](Face& f) {
            f.look = QPointF(2.6, -2.8);
            f.glow = 0.7;
            f.browRaise = 0.5;
        }),
        face([](Face& f) {
            f.look = QPointF(3, -3.6);
            f.glow = 1;
            f.browRaise = 1;
            f.mouth = Mouth::Oh;
        }),
        face([](Face& f) {
            f.lidRight = 0.5;
            f.blush = 0.5;
        }),
        face([](Face& f) {
            f.lidRight = 1;
            f.mouth = Mouth::Grin;
            f.blush = 0.7;
        }),
        face([](Face& f) {
            f.lidRight = 1;
            f.mouth = Mouth::Tongue;
            f.blush = 0.85;
        }),
    };
}

} // namespace

ArtworkSet::ArtworkSet(const QDir& folder)
    : folder_(folder) {}

// Every group runs even after a failed write, since save() only records the failure; the result is
// false if any file could not be written.
bool ArtworkSet::drawAll(const QDir& folder) {
    ArtworkSet set(folder);
    set.characters();
    set.editor();
    set.bubble();
    set.icons();
    return set.ok_;
}

// Returns the running result, not this write's own: after one failure every later call returns
// false too.
bool ArtworkSet::save(const QString& name, const QImage& image) {
    const QString path = folder_.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "parlon_artwork: cannot write %s\n", qPrintable(path));
        ok_ = false;
    }
    return ok_;
}

// A short write counts as a failure just as a failed open does; Truncate drops whatever an older
// file held beyond the new bytes.
bool ArtworkSet::save(const QString& name, const QByteArray& bytes) {
    QFile file(folder_.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "parlon_artwork: cannot write %s\n", qPrintable(file.fileName()));
        ok_ = false;
    }
    return ok_;
}

// For each character and scale: the whole resting head, talking-mouth and closed-eye patches, the
// whole angry head with its own patches, then the animation frames, all under the character's key
// such as "nubo".
void ArtworkSet::characters() {
    for (const auto who : {CharacterPainter::Who::Nubo, CharacterPainter::Who::Zel}) {
        for (const Scale& scale : scales) {
            // The painter depends only on the character; the scale goes to each head() call
            // instead.
            const CharacterPainter painter(who);
            const QString key = who == CharacterPainter::Who::Nubo ? "nubo" : "zel";
            const QString at = scale.suffix + ".png";
            const double s = scale.factor;
            auto head = [&](const Face& f) { return painter.head(f, s); };
            // head() returns the picture in device pixels, so the crop rectangles are scaled the
            // same way before copy() uses them.
            const QRect mouth = CharacterPainter::atScale(painter.mouthRect(), s);
            const QRect eyes = CharacterPainter::atScale(CharacterPainter::eyeStripRect(), s);
            // The resting head is saved whole; the patches that follow are cut from heads drawn
            // the same way at the same scale.
            save(key + at, head(Face{}));
            const Mouth talking[] = {Mouth::Talk1, Mouth::Talk2, Mouth::Talk3};
            // Three talking mouths cut to the mouth rectangle, key1 to key3; the animation frames
            // continue the numbering from 4.
            for (int i = 0; i < 3; ++i)
                save(key + QString::number(i + 1) + at,
                     head(face([&](Face& f) { f.mouth = talking[i]; })).copy(mouth));
            // Both lids shut, cut to the eye strip, saved as the "wink" patch.
            save(key + "wink" + at,
                 head(face([](Face& f) { f.lidLeft = f.lidRight = 1; })).copy(eyes));
            save(key + "mad" + at, head(face([](Face& f) {
                     f.angry = true;
                     f.mouth = Mouth::Frown;
                 })));
            // The mouth and the closed eyes once more on the angry face, which lies under them: a
            // calm one there would show as a box of the calm face's colour.
            for (int i = 0; i < 3; ++i)
                save(key + "mad" + QString::number(i + 1) + at, head(face([&](Face& f) {
                                                                    f.angry = true;
                                                                    f.mouth = talking[i];
                                                                })).copy(mouth));
            save(key + "madwink" + at, head(face([](Face& f) {
                                           f.angry = true;
                                           f.lidLeft = f.lidRight = 1;
                                       })).copy(eyes));
            const std::vector<Face> frames =
                who == CharacterPainter::Who::Nubo ? nuboFrames() : zelFrames();
            // The first frame gets number 4, after the three talking patches, so the numbers never
            // clash.
            for (std::size_t i = 0; i < frames.size(); ++i)
                save(key + QString::number(static_cast<int>(i) + 4) + at, head(frames[i]));
        }
    }
}

// Per scale: the list page as "card", the add page as "frame1", the fifteen flip frames between
// them, then each control and panel picture cut from the card.
void ArtworkSet::editor() {
    for (const Scale& scale : scales) {
        const CardPainter card(scale.factor);
        const QString at = scale.suffix + ".png";
        const QImage listPage = card.listPage();
        const QImage addPage = card.addPage();
        save("card" + at, listPage);
        save("frame1" + at, addPage);
        // FlipPainter gets the plain list page and both pages with their controls painted in,
        // since on the real pages those controls draw themselves.
        const FlipPainter flip(listPage, card.listPageTurning(), card.addPageTurning(),
                               scale.factor);
        // Fifteen frames, flipp1 to flipp15.
        for (int frame = 1; frame <= 15; ++frame)
            save("flipp" + QString::number(frame) + at, flip.frame(frame));
        save("button" + at, card.button());
        save("hide" + at, card.hideImage());
        save("listdeco" + at, card.listDecoration());
        // The names must stay in CardPainter's type order, Action, Open, Speak, Type, Read, since
        // index i picks both the file name and the picture.
        const char* types[] = {"type-action", "type-open", "type-speak", "type-type", "type-read"};
        for (int i = 0; i < 5; ++i)
            save(types[i] + at, card.typeImage(i));
        save("dot" + at, card.typeIndicator());
        save("readme" + at, card.readPanel());
        save("dotti" + at, card.readIndicator());
        save("browse" + at, card.browseImage());
        save("change" + at, card.changePanel());
        save("chooser" + at, card.chooserPanel());
        save("viewer" + at, card.viewerPanel());
        // Sizes are in scale-1 pixels; the two Cancel buttons differ, 85 x 29 for "chooser-cancel"
        // and 82 x 27 for "cancel".
        save("ok" + at, card.smallButton(QSize(79, 25), "OK"));
        save("chooser-cancel" + at, card.smallButton(QSize(85, 29), "Cancel"));
        save("save" + at, card.smallButton(QSize(82, 27), "Save"));
        save("cancel" + at, card.smallButton(QSize(82, 27), "Cancel"));
    }
}

void ArtworkSet::bubble() {
    // Each scale gets the bubble with its tail down and the same one turned over with its tail up.
    for (const Scale& scale : scales) {
        save("bubble" + scale.suffix + ".png", BubblePainter::bubble(scale.factor));
        save("bubble-under" + scale.suffix + ".png",
             BubblePainter::bubble(scale.factor, BubblePainter::Tail::Up));
    }
}

// The character icon is drawn at six fixed pixel sizes and once as SVG; the tray pictures, ears
// and banner follow the three screen scales.
void ArtworkSet::icons() {
    const CharacterPainter zel(CharacterPainter::Who::Zel);
    // 64 px and up are for the desktop's menus and software centres, not for the program.
    for (const int px : {256, 128, 64, 48, 32, 16})
        save(QString("icon-%1.png").arg(px), IconPainter::characterIcon(zel, px));
    save("icon.svg", IconPainter::characterIconSvg(zel));
    for (const Scale& scale : scales) {
        // 16 pixels at each scale: 16, 24 and 32 device pixels.
        const int pixels = qRound(16 * scale.factor);
        save("tray-idle" + scale.suffix + ".png", IconPainter::trayIdle(pixels));
        // ear1 to ear3, one more wave in each file.
        for (int waves = 1; waves <= 3; ++waves)
            save(QString("ear%1").arg(waves) + scale.suffix + ".png",
                 IconPainter::ear(waves, pixels));
    }
    for (const Scale& scale : scales)
        save("banner" + scale.suffix + ".png", IconPainter::banner(scale.factor));
}
