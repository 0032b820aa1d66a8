// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

namespace {
// Each test starts from the built-in brain, loaded and one tick on so the stored character is
// applied, with the speech log emptied so expectations see only the test's own speech.
class TrayMenu : public ProgramFixture {
protected:
    void SetUp() override {
        writeBuiltins();
        start();
        scheduler.advance(1);
        voice.said.clear();
    }
    // Waiting and listening are checked as exclusive states: each needs the other flag clear.
    bool waiting() const { return form1->flags.waiting && !form1->flags.listening; }
    bool listening() const { return form1->flags.listening && !form1->flags.waiting; }
};
} // namespace

// The wake phrase switches to listening at once and shows Ear3; each 200 ms step then moves the
// ears Ear1, Ear2, Ear3 and round again.
TEST_F(TrayMenu, TheWakePhraseAnimatesTheEarsAndTheIdleIconIsBackWithinATick) {
    recognizer.hear("zel listen");
    EXPECT_TRUE(listening());
    EXPECT_TRUE(form1->Llisten->isChecked());
    EXPECT_EQ(tray.current, TrayPicture::Ear3);
    std::vector<TrayPicture> frames;
    for (int i = 0; i < 4; ++i) {
        scheduler.advance(200);
        frames.push_back(tray.current);
    }
    EXPECT_EQ(frames, (std::vector<TrayPicture>{TrayPicture::Ear1, TrayPicture::Ear2,
                                                TrayPicture::Ear3, TrayPicture::Ear1}));
    // After "stop speak" the state is waiting at once, but the idle icon and the stopped Timer3
    // come one tick later.
    recognizer.hear("stop speak");
    EXPECT_TRUE(waiting());
    scheduler.advance(1);
    EXPECT_EQ(tray.current, TrayPicture::Idle);
    EXPECT_FALSE(form1->Timer3.isEnabled());
    EXPECT_FALSE(form1->Llisten->isChecked());
}

// The first trigger speaks entry zero's argument; the second speaks entry one's, and the voice
// gets "what ever" in lower case while the bubble shows it as written.
TEST_F(TrayMenu, ListenTogglesBetweenWaitingAndListening) {
    form1->Llisten->trigger();
    EXPECT_TRUE(listening());
    EXPECT_TRUE(form1->Llisten->isChecked());
    EXPECT_EQ(voice.said, Strings{"I hear you"});
    EXPECT_EQ(tray.current, TrayPicture::Character);
    form1->Llisten->trigger();
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(form1->Llisten->isChecked());
    EXPECT_EQ(voice.said, (Strings{"I hear you", "what ever"}));
    EXPECT_EQ(speechBubble->text(), "What ever");
}

// Sleep unchecks and greys Auto listen, speaks entry three's argument, and neither 50 ms of ticks
// nor the wake phrase wakes it; a second trigger returns to waiting, enables both items, leaves
// Auto off and greets.
TEST_F(TrayMenu, SleepDisablesListeningAndWakingEnablesItAgain) {
    form1->Auto->trigger();
    EXPECT_TRUE(form1->Auto->isChecked());
    EXPECT_FALSE(form1->Llisten->isEnabled());
    form1->en->trigger();
    EXPECT_TRUE(form1->flags.isAsleep());
    EXPECT_TRUE(form1->en->isChecked());
    EXPECT_FALSE(form1->Llisten->isEnabled());
    EXPECT_FALSE(form1->Auto->isChecked());
    EXPECT_FALSE(form1->Auto->isEnabled());
    EXPECT_EQ(voice.said.back(), "I hope I am sleepy");
    scheduler.advance(50);
    EXPECT_TRUE(form1->flags.isAsleep()); // Auto listen cannot wake it
    recognizer.hear("zel listen");
    EXPECT_TRUE(form1->flags.isAsleep());

    form1->en->trigger();
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(form1->en->isChecked());
    EXPECT_TRUE(form1->Llisten->isEnabled());
    EXPECT_TRUE(form1->Auto->isEnabled());
    EXPECT_FALSE(form1->Auto->isChecked());
    EXPECT_EQ(voice.said.back(), "Hello again");
}

// Hearing "go to sleep" takes the same path as the Sleep item, so the menu shows it checked.
TEST_F(TrayMenu, GoToSleepHeardWhileListeningRunsTheSleepAction) {
    recognizer.hear("zel listen");
    recognizer.hear("go to sleep");
    EXPECT_TRUE(form1->flags.isAsleep());
    EXPECT_TRUE(form1->en->isChecked());
    EXPECT_EQ(voice.said, (Strings{"I hear you", "I hope I am sleepy"}));
}

// Auto listen speaks entry zero at once but listens only a tick later; after each command it drops
// to waiting and listens again one tick on. Turning it off enables Listen and stops the aut timer.
TEST_F(TrayMenu, AutoListenListensAgainOneTickAfterEveryCommand) {
    form1->Auto->trigger();
    EXPECT_EQ(voice.said, Strings{"I hear you"});
    scheduler.advance(1);
    EXPECT_TRUE(listening());
    recognizer.hear("stop listen");
    EXPECT_TRUE(waiting());
    scheduler.advance(1);
    EXPECT_TRUE(listening());
    EXPECT_EQ(voice.said, (Strings{"I hear you", "What ever"}));
    form1->Auto->trigger();
    EXPECT_TRUE(form1->Llisten->isEnabled());
    EXPECT_FALSE(form1->aut.isEnabled());
}

TEST_F(TrayMenu, BubbleIsStoredInEntryZeroAndSurvivesARestart) {
    form1->bub->trigger();
    EXPECT_FALSE(form1->bub->isChecked());
    EXPECT_EQ(form1->List2.item(0), "I hear you ");
    EXPECT_EQ(file("commandi").substr(0, 13), "I hear you \r\n");
    form1->Exit->trigger();
    start();
    EXPECT_FALSE(form1->bub->isChecked());
    form1->bub->trigger();
    EXPECT_EQ(file("commandi").substr(0, 12), "I hear you\r\n");
}

// Choosing Nubo puts "nubo listen" in entry zero everywhere: Form1's list, the editor and the
// listen file; the new picture size arrives a tick later and the new phrase wakes listening.
TEST_F(TrayMenu, ChoosingACharacterWritesItsWakePhraseAndGreets) {
    form1->firstCharacterMenu->trigger();
    EXPECT_EQ(voice.said, Strings{"Whats up?"});
    EXPECT_EQ(speechBubble->text(), "Whats up?");
    EXPECT_EQ(form1->List1.item(0), "nubo listen");
    EXPECT_EQ(editorPhrases().front(), "nubo listen");
    EXPECT_NE(file("listen").find("<start>=nubo listen\r\n"), std::string::npos);
    EXPECT_FALSE(form1->firstCharacterMenu->isEnabled());
    EXPECT_TRUE(form1->secondCharacterMenu->isEnabled());
    scheduler.advance(1);
    EXPECT_EQ(character->characterSize(), QSize(86, 96));
    recognizer.hear("nubo listen");
    EXPECT_TRUE(listening());
}

// Left release, left double click and middle release must leave the popup hidden.
TEST_F(TrayMenu, RightButtonUpOnTheTrayIconIsTheOnlyClickThatOpensTheMenu) {
    // Other clicks must not open the (modal) menu; they only give the character the focus.
    for (int code :
         {TrayPort::leftButtonUp, TrayPort::leftButtonDoubleClick, TrayPort::middleButtonUp}) {
        tray.click(code);
        EXPECT_FALSE(form1->popup->isVisible()) << code;
    }
}

namespace {
// The popup as a tray host draws it: one line per item, submenus indented.
std::string describe(const QMenu& menu, const std::string& indent = "") {
    // One line per action: "-" for a separator, " [x]" or " [ ]" when checkable, " (greyed)" when
    // disabled, then submenus two spaces deeper; a disabled checked Listen reads "Listen [x]
    // (greyed)".
    std::string text;
    for (const QAction* item : menu.actions()) {
        text += indent + (item->isSeparator() ? "-" : item->text().toStdString());
        if (item->isCheckable())
            text += item->isChecked() ? " [x]" : " [ ]";
        if (!item->isEnabled())
            text += " (greyed)";
        text += "\n";
        if (item->menu())
            text += describe(*item->menu(), indent + "  ");
    }
    return text;
}

// The name becomes the test-name suffix; act brings the program to a state; expected is the menu
// text that state must draw.
struct MenuCase {
    const char* name;
    std::function<void(Form1&, FakeRecognizer&, ManualScheduler&)> act;
    const char* expected;
};

// Inherits TrayMenu's SetUp, so each case starts from the same loaded program.
class TrayMenuState : public TrayMenu, public ::testing::WithParamInterface<MenuCase> {};

const MenuCase menuCases[] = {
    {"AtStart", [](Form1&, FakeRecognizer&, ManualScheduler&) {},
     "Listen [ ]\nSleep [ ]\nOptions\n  Auto listen [ ]\n  Edit brain\n  Bubble [x]\n"
     "Character\n  Nubo\n  Zel (greyed)\n  Hide Character\nAbout\n-\nExit\n"},
    {"Listening", [](Form1&, FakeRecognizer& r, ManualScheduler&) { r.hear("zel listen"); },
     "Listen [x]\nSleep [ ]\nOptions\n  Auto listen [ ]\n  Edit brain\n  Bubble [x]\n"
     "Character\n  Nubo\n  Zel (greyed)\n  Hide Character\nAbout\n-\nExit\n"},
    {"AutoListen",
     [](Form1& f, FakeRecognizer&, ManualScheduler& s) {
         // The tick is needed because Auto listen starts listening one tick later, which shows
         // Listen checked and greyed.
         f.Auto->trigger();
         s.advance(1);
     },
     "Listen [x] (greyed)\nSleep [ ]\nOptions\n  Auto listen [x]\n  Edit brain\n  Bubble [x]\n"
     "Character\n  Nubo\n  Zel (greyed)\n  Hide Character\nAbout\n-\nExit\n"},
    {"Asleep", [](Form1& f, FakeRecognizer&, ManualScheduler&) { f.en->trigger(); },
     "Listen [ ] (greyed)\nSleep [x]\nOptions\n  Auto listen [ ] (greyed)\n  Edit brain\n"
     "  Bubble [x]\nCharacter\n  Nubo\n  Zel (greyed)\n  Hide Character\nAbout\n-\nExit\n"},
    {"CharacterHidden", [](Form1& f, FakeRecognizer&, ManualScheduler&) { f.hii->trigger(); },
     "Listen [ ]\nSleep [ ]\nOptions\n  Auto listen [ ]\n  Edit brain\n  Bubble [ ] (greyed)\n"
     "Character\n  Nubo\n  Zel (greyed)\n  Show Character\nAbout\n-\nExit\n"},
    {"NuboChosen",
     [](Form1& f, FakeRecognizer&, ManualScheduler&) { f.firstCharacterMenu->trigger(); },
     "Listen [ ]\nSleep [ ]\nOptions\n  Auto listen [ ]\n  Edit brain\n  Bubble [x]\n"
     "Character\n  Nubo (greyed)\n  Zel\n  Hide Character\nAbout\n-\nExit\n"},
};
} // namespace

// A status notifier host draws this menu from its items as they are at that moment, so every
// state must show in the items themselves.
TEST_P(TrayMenuState, TheMenuTheTrayDrawsShowsTheState) {
    GetParam().act(*form1, recognizer, scheduler);
    // The extra tick lets the changes made one tick later settle before the menu is read.
    scheduler.advance(1);
    EXPECT_EQ(describe(*form1->popup), GetParam().expected);
}

// Test names end in the case name, such as AtStart.
INSTANTIATE_TEST_SUITE_P(TrayMenu, TrayMenuState, ::testing::ValuesIn(menuCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TrayMenu, AboutShowsTheMainWindowAndAClickPutsItAwayWithinATick) {
    form1->hi->trigger();
    EXPECT_TRUE(form1->isVisible());
    // About shows the main window; minimising it hides the window within a tick.
    EXPECT_EQ(form1->windowTitle(), "About - Parlon 2");
    form1->setWindowState(Qt::WindowMinimized);
    scheduler.advance(1);
    EXPECT_FALSE(form1->isVisible());
}

TEST_F(TrayMenu, AClickOnTheAboutWindowMinimisesItAndADoubleClickShowsTheCredits) {
    // A click waits clickWait's interval before acting, so a double click can still replace it.
    const int wait = form1->clickWait.interval();
    auto mouse = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(40, 40), QPointF(40, 40), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(form1->Image1, &event);
    };
    form1->hi->trigger();
    // Press, release, double click, release is the sequence Qt delivers for a double click.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    scheduler.advance(wait + 1);
    // The double click showed one message and cancelled the pending single click, so the window
    // stays.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(form1->isVisible()) << "the double click left the window where it was";

    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    // One step short of the wait the window is still shown; past it the lone click hides the
    // window and no message is added.
    scheduler.advance(wait - 1);
    EXPECT_TRUE(form1->isVisible()) << "a second click may still come";
    scheduler.advance(2);
    EXPECT_FALSE(form1->isVisible());
    EXPECT_EQ(messages.shown.size(), 1u);
}
