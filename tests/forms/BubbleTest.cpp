// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include "Assets.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Each test starts from the built-in phrases, with the scheduler advanced by 1 so the bubble's
// first update has already run.
class Bubble : public ProgramFixture {
protected:
    void SetUp() override {
        writeBuiltins();
        start();
        scheduler.advance(1);
    }
    // The outline counts as shown only when a region is set and is not empty; no region and an
    // empty one both mean hidden.
    bool outlineShown() const {
        const auto& region = speechBubble->region().current();
        return region && !region->isEmpty();
    }
};
} // namespace

TEST_F(Bubble, ShowsWhileSpeakingOnlyWithTheOptionOn) {
    EXPECT_FALSE(outlineShown());
    recognizer.hear("zel listen");
    EXPECT_EQ(speechBubble->text(), "I hear you");
    // Hearing a phrase sets the text at once, but the outline waits until the voice has started
    // and the scheduler has advanced.
    voice.start();
    scheduler.advance(1);
    EXPECT_TRUE(outlineShown());
    EXPECT_EQ(speechBubble->tag, "1");
    voice.finish();
    scheduler.advance(1);
    EXPECT_FALSE(outlineShown());

    // With the option off the text is still set, yet the outline stays hidden through the speech.
    form1->bub->trigger(); // off
    recognizer.hear("stop speak");
    EXPECT_EQ(speechBubble->text(), "Ok I will shut up"); // the text is still set
    voice.start();
    scheduler.advance(1);
    EXPECT_FALSE(outlineShown());
}

// The option is switched back on while the voice is already speaking, so this speech stays without
// an outline. Only the start after finish shows it.
TEST_F(Bubble, TurningTheOptionOnDuringSpeechWaitsForTheNextSpeech) {
    form1->bub->trigger(); // off
    voice.start();
    form1->bub->trigger(); // on again
    scheduler.advance(1);
    EXPECT_FALSE(outlineShown());
    voice.finish();
    voice.start();
    scheduler.advance(1);
    EXPECT_TRUE(outlineShown());
}

TEST_F(Bubble, FollowsTheCharacterAtItsNextTick) {
    character->move(400, 500);
    scheduler.advance(1);
    // 500 twips left of and 2500 twips above the character's corner.
    EXPECT_EQ(speechBubble->pos(), QPoint(400 - 33, 500 - 167));
    // In the screen's corner there is no room above: the bubble stays whole on the screen, clear
    // of the character.
    character->move(5, 10);
    // Near the screen's corner the bubble must stay within the available geometry and must not
    // overlap the character.
    scheduler.advance(1);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(speechBubble->geometry())) << speechBubble->geometry().y();
    EXPECT_FALSE(speechBubble->geometry().intersects(character->geometry()));
    // Turned over, its tail points up at the character and its text sits lower.
    EXPECT_TRUE(speechBubble->isUnder());
    // Turned under, the label moves to bubbleLabelUnder; once the character is back where there is
    // room above, it returns to bubbleLabel.
    EXPECT_EQ(speechBubble->Label1->pos(), Assets::rect(ArtworkLayout::bubbleLabelUnder).topLeft());
    character->move(400, 500);
    scheduler.advance(1);
    EXPECT_FALSE(speechBubble->isUnder());
    EXPECT_EQ(speechBubble->Label1->pos(), Assets::rect(ArtworkLayout::bubbleLabel).topLeft());
}

// x is the character's left minus 33 and y its top minus 167, as in "room above": 850 - 33 = 817
// and 423 - 167 = 256. At y 167 the bubble lands exactly at 0 and still counts as above. When the
// top would cross the screen's top, the bubble goes under at bottom + 18, e.g. 100 + 83 + 18 =
// 201. x is clamped into the screen, to 0 at the left and 1280 - 185 = 1095 at the right. A screen
// too low for either puts it at 200 - 149 = 51. With no screen, the plain offsets stand: -533,
// -667.
TEST(BubblePlace, AboveTheCharacterWhereItFitsOtherwiseBelowItAndOnTheScreen) {
    const QSize size(185, 149);
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        const char* name;
        QRect character;
        QRect screen;
        QPoint expected;
        bool under;
    } cases[] = {
        {"room above", {850, 423, 81, 83}, screen, {817, 256}, false},
        {"just room above", {850, 167, 81, 83}, screen, {817, 0}, false},
        {"near the top", {850, 100, 81, 83}, screen, {817, 100 + 83 + 18}, true},
        {"near the left", {10, 423, 81, 83}, screen, {0, 256}, false},
        {"near the right", {1250, 423, 30, 30}, screen, {1280 - 185, 256}, false},
        {"top-left corner", {0, 0, 86, 96}, screen, {0, 96 + 18}, true},
        {"a panel above", {850, 180, 81, 83}, {0, 24, 1280, 1000}, {817, 180 + 83 + 18}, true},
        {"a screen too low for either",
         {850, 10, 81, 83},
         {0, 0, 1280, 200},
         {817, 200 - 149},
         true},
        {"a second screen", {1300, 100, 81, 83}, {1280, 0, 1024, 768}, {1280, 100 + 83 + 18}, true},
        {"on no screen", {-500, -500, 81, 83}, screen, {-533, -667}, false},
    };
    for (const auto& c : cases) {
        const bubble::Place place = bubble::placeFor(c.character, c.screen, size);
        EXPECT_EQ(place.at, c.expected) << c.name;
        EXPECT_EQ(place.under, c.under) << c.name;
    }
}

TEST_F(Bubble, TheLabelWrapsPlainText) {
    // The markup is shown literally. The label wraps words inside a fixed 153 by 97 box inset 16
    // from the bubble's corner.
    speechBubble->setText("<b>not bold</b>");
    EXPECT_EQ(speechBubble->Label1->textFormat(), Qt::PlainText);
    EXPECT_TRUE(speechBubble->Label1->wordWrap());
    EXPECT_EQ(speechBubble->Label1->geometry(), QRect(16, 16, 153, 97));
}

TEST_F(Bubble, HidingTheCharacterWithTheOptionOnTurnsItOffForGood) {
    // Hiding the character while the option is on shrinks it to 0 by 0, then unchecks and disables
    // bub. The first two List2 entries gain a trailing space.
    form1->hii->trigger();
    EXPECT_EQ(character->characterSize(), QSize(0, 0));
    EXPECT_FALSE(form1->bub->isChecked());
    EXPECT_FALSE(form1->bub->isEnabled());
    EXPECT_EQ(form1->List2.item(0), "I hear you ");
    EXPECT_EQ(form1->List2.item(1), "What ever ");
    // Showing it again re-enables bub but leaves it unchecked, so the option stays off until
    // chosen again.
    form1->hii->trigger();
    EXPECT_EQ(character->characterSize(), QSize(81, 83));
    EXPECT_TRUE(form1->bub->isEnabled());
    EXPECT_FALSE(form1->bub->isChecked());
}

TEST_F(Bubble, ChoosingACharacterWhileHiddenShowsItAgain) {
    // With the option off first, hiding leaves bub enabled. Choosing a character then restores it
    // at 86 by 96 and sets the menu text back, and List2 loses its trailing space.
    form1->bub->trigger(); // off, so hiding leaves the item enabled
    form1->hii->trigger();
    EXPECT_TRUE(form1->bub->isEnabled());
    form1->firstCharacterMenu->trigger();
    scheduler.advance(1);
    EXPECT_EQ(character->characterSize(), QSize(86, 96));
    EXPECT_EQ(form1->hii->text(), "Hide Character");
    EXPECT_EQ(form1->List2.item(1), "What ever");
}
