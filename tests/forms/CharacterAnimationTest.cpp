// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include "Assets.h"

#include <QLabel>

namespace {
class Animation : public ProgramFixture {
protected:
    // Cases that loop call startWith again after triggering Exit, so each wake phrase gets its own
    // run of the program.
    void startWith(const std::string& wake) {
        writeBuiltins(wake);
        start();
        scheduler.advance(1);
    }
    // Which head frame shows now: "nubo5", "zel10", or "" for none.
    std::string frameShown() const {
        // Every visible frame is named and joined with "+". Two frames showing at once therefore
        // read as e.g. "nubo5+zel10" instead of passing as one.
        std::string shown;
        for (int n = 4; n <= 13; ++n) {
            if (character->nuboFrames[static_cast<std::size_t>(n)]->isVisibleTo(character.get()))
                shown += (shown.empty() ? "" : "+") + std::string("nubo") + std::to_string(n);
        }
        for (int n = 4; n <= 12; ++n) {
            if (character->zelFrames[static_cast<std::size_t>(n)]->isVisibleTo(character.get()))
                shown += (shown.empty() ? "" : "+") + std::string("zel") + std::to_string(n);
        }
        return shown;
    }
    // Plays aninubo tick by tick until it stops, writing down the frame after each tick.
    Strings playSequence() {
        // Steps of 160 are taken while aninubo is enabled. A sequence that never stops fails at 60
        // frames rather than hanging. The last entry is the frame after the timer has stopped, ""
        // for these sequences.
        Strings frames;
        while (character->aninubo.isEnabled() && frames.size() < 60) {
            scheduler.advance(160);
            frames.push_back(frameShown());
        }
        return frames;
    }
    // Closed eyes mean the eye overlay is visible.
    bool eyesClosed() const { return character->eye->isVisibleTo(character.get()); }
};
} // namespace

// startWith has already advanced 1, so 29999 more reaches 30000, when the first sequence starts. A
// sequence of n frames takes 160n; nubo's first takes 7 × 160 = 1120, so waiting 30000 - 1120
// starts the second sequence 30000 after the first began.
TEST_F(Animation, IdleSequencesAlternateEveryThirtySeconds) {
    const struct {
        std::string wake;
        Strings first;
        Strings second;
    } cases[] = {
        {"nubo listen",
         {"nubo8", "nubo9", "nubo10", "nubo10", "nubo9", "nubo8", ""},
         {"nubo11", "nubo12", "nubo13", "nubo13", "nubo13", "nubo13", "nubo12", "nubo11", ""}},
        {"zel listen",
         {"zel7", "zel8", "zel9", "zel8", "zel7", ""},
         {"zel10", "zel10", "zel11", "zel12", "zel11", "zel10", ""}},
    };
    for (const auto& c : cases) {
        startWith(c.wake);
        scheduler.advance(30000 - 1);
        ASSERT_TRUE(character->aninubo.isEnabled()) << c.wake;
        EXPECT_EQ(playSequence(), c.first) << c.wake;
        scheduler.advance(30000 - 160 * static_cast<int>(c.first.size()));
        EXPECT_EQ(playSequence(), c.second) << c.wake;
        form1->Exit->trigger();
    }
}

TEST_F(Animation, FallingAsleepAfterTheSleepReplyClosesTheEyesForGood) {
    const struct {
        std::string wake;
        Strings frames;
    } cases[] = {
        {"nubo listen", {"", "nubo4", "nubo5", "nubo6", "nubo7", "nubo6", "nubo5", "nubo4", ""}},
        {"zel listen", {"zel4", "zel5", "zel6", "zel6", "zel6", "zel5", "zel4", ""}},
    };
    for (const auto& c : cases) {
        startWith(c.wake);
        // The sleep reply closes the eyes and stops wink at once, before any speech.
        form1->en->trigger();
        EXPECT_TRUE(eyesClosed());
        EXPECT_FALSE(character->wink.isEnabled());
        voice.start();
        scheduler.advance(150);
        EXPECT_TRUE((c.wake == "nubo listen" ? character->mouth : character->zelmouth)
                        ->isVisibleTo(character.get()));
        voice.finish();
        // After the speech ends the sleep sequence plays, and the eyes stay closed, with wink
        // still off, even 5000 later.
        EXPECT_EQ(playSequence(), c.frames) << c.wake;
        EXPECT_TRUE(eyesClosed());
        EXPECT_FALSE(character->wink.isEnabled());
        scheduler.advance(5000);
        EXPECT_TRUE(eyesClosed()) << "no blinking while asleep";
        form1->Exit->trigger();
    }
}

// The numbers imply a tick of 10: 220 ticks are 2200, and the last ten are 100. The eyes start
// closed. At 1 + 2198 = 2199 they are still shut, and at 2200 they open. They are still open at
// 4290, closed from 4300, and open again at 4400.
TEST_F(Animation, BlinksForTheLastTenOfEvery220Ticks) {
    startWith("zel listen");
    EXPECT_TRUE(eyesClosed()); // until the count first comes round
    scheduler.advance(2200 - 1 - 1);
    EXPECT_TRUE(eyesClosed());
    scheduler.advance(1);
    EXPECT_FALSE(eyesClosed());
    scheduler.advance(2090);
    EXPECT_FALSE(eyesClosed());
    scheduler.advance(10);
    EXPECT_TRUE(eyesClosed());
    scheduler.advance(100);
    EXPECT_FALSE(eyesClosed());
}

TEST_F(Animation, TheMouthCyclesWhileSpeakingAndContinuesAtTheNextSpeech) {
    startWith("nubo listen");
    voice.start();
    // The random timer is stopped for as long as the voice speaks.
    EXPECT_FALSE(character->random.isEnabled());
    scheduler.advance(150);
    EXPECT_EQ(character->mouthStep, 1);
    EXPECT_TRUE(character->mouth->isVisibleTo(character.get()));
    voice.finish();
    EXPECT_FALSE(character->mouth->isVisibleTo(character.get()));
    EXPECT_FALSE(character->talk.isEnabled());
    voice.start();
    scheduler.advance(300);
    // mouthStep runs on from the last speech rather than resetting: it was 1, two more steps show
    // frames 2 and 3, and it wraps to 0.
    EXPECT_EQ(character->mouthStep, 0); // frames 2 and 3 this time
    voice.finish();
    // The next idle sequence comes 30 s after the end of speech.
    scheduler.advance(29999);
    EXPECT_FALSE(character->aninubo.isEnabled());
    scheduler.advance(1);
    EXPECT_TRUE(character->aninubo.isEnabled());
}

// Switching heads mid-speech sets mouthStep to 0 and hides nubo's mouth. The next 150 then shows
// zel's mouth at its first frame.
TEST_F(Animation, ASwitchDuringSpeechStartsTheNewMouthAtFrameOne) {
    startWith("nubo listen");
    voice.start();
    scheduler.advance(150);
    form1->secondCharacterMenu->trigger();
    scheduler.advance(1);
    EXPECT_EQ(character->head, "zel");
    EXPECT_EQ(character->mouthStep, 0);
    EXPECT_FALSE(character->mouth->isVisibleTo(character.get()));
    scheduler.advance(150);
    EXPECT_TRUE(character->zelmouth->isVisibleTo(character.get()));
}

// A press shows only the current head's angry face, not the other head's; the release hides it.
TEST_F(Animation, APressShowsTheAngryFaceAndReleaseHidesIt) {
    startWith("zel listen");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(character->Image1, &press);
    EXPECT_TRUE(character->zelmad->isVisibleTo(character.get()));
    EXPECT_FALSE(character->nubomad->isVisibleTo(character.get()));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(character->Image1, &release);
    EXPECT_FALSE(character->zelmad->isVisibleTo(character.get()));
}

TEST_F(Animation, TheStepTableLeavesUnlistedStepsAlone) {
    startWith("nubo listen");
    // Step 18 shows nubo9. Each unlisted step, including negative and very large ones, must leave
    // that frame as it is.
    character->applyAnimationStep(18);
    for (int step : {12, 13, 20, 27, 28, 29, 40, -5, 46, 1000}) {
        character->applyAnimationStep(step);
        EXPECT_EQ(frameShown(), "nubo9") << step;
    }
}

TEST_F(Animation, TheFaceStaysAngryWhileTheWindowManagerDragsTheWindow) {
    startWith("nubo listen");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(character->Image1, &press);
    // What the drag gives Qt in place of the release the window manager keeps.
    QMouseEvent standIn(QEvent::MouseButtonRelease, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A release at (0, 0) with no button and timestamp 1 does not end the angry face; the next
    // mouse move does.
    standIn.setTimestamp(1);
    QApplication::sendEvent(character->Image1, &standIn);
    EXPECT_TRUE(character->nubomad->isVisibleTo(character.get()));
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 12), QPointF(12, 12), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(character->Image1, &move);
    EXPECT_FALSE(character->nubomad->isVisibleTo(character.get()));
}

// Pixels of the character's mouth and eye strip that show the calm face on the angry one: the
// box a calm mouth frame leaves there.
TEST_F(Animation, TheMouthAndTheClosedEyesShowNoBoxOnTheAngryFace) {
    // Each head is pressed into its angry face and then speaks, so the eyes close. After each of
    // the three mouth frames the widget is grabbed, and the test counts pixels in the mouth box
    // and eye strip that match the calm image but not the angry one.
    const struct {
        std::string wake;
        const char* name;
        ArtworkLayout::Box mouth;
    } cases[] = {
        {"nubo listen", "nubo", ArtworkLayout::nuboMouth},
        {"zel listen", "zel", ArtworkLayout::zelMouth},
    };
    for (const auto& c : cases) {
        startWith(c.wake);
        const QImage calm = Assets::image(QString(c.name) + ".png");
        const QImage angry = Assets::image(QString(c.name) + "mad.png");
        ASSERT_FALSE(calm.isNull() || angry.isNull()) << c.name;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(character->Image1, &press);
        voice.start();
        ASSERT_TRUE(eyesClosed());
        for (int frame = 1; frame <= 3; ++frame) {
            scheduler.advance(150);
            const QImage shown = character->grab().toImage();
            int calmPixels = 0;
            for (const QRect area : {Assets::rect(c.mouth), Assets::rect(ArtworkLayout::eyeStrip)})
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x) {
                        const QRgb pixel = shown.pixel(x, y);
                        // Pixels the two images share are skipped, since they cannot tell which
                        // face shows.
                        if (pixel == calm.pixel(x, y) && pixel != angry.pixel(x, y))
                            ++calmPixels;
                    }
            // A box is hundreds of pixels; the ink of the talking mouth may still meet the calm
            // face's smile at a pixel or two.
            EXPECT_LT(calmPixels, 10) << c.name << " frame " << frame;
        }
        // Calm again, the mouth is the calm face's.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(character->Image1, &release);
        const QImage calmMouth = Assets::image(QString(c.name) + "1.png");
        // After the release, while still speaking, the mouth box's top-left pixel must match the
        // head's "1.png" frame.
        EXPECT_EQ(character->grab().toImage().copy(Assets::rect(c.mouth)).pixel(0, 0),
                  calmMouth.pixel(0, 0))
            << c.name;
        voice.finish();
        form1->Exit->trigger();
    }
}
