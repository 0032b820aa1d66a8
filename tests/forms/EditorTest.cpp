// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFixture.h"

#include "Assets.h"
#include "editor/AddPage.h"
#include "editor/ChangePanel.h"
#include "editor/ElidedLabel.h"
#include "editor/ExecutableChooser.h"
#include "editor/NewsStrip.h"
#include "editor/PictureButton.h"
#include "shapes/Shapes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

namespace {
// Each test starts from a six-entry brain written as three parallel lists: phrases, arguments and
// types. The first four phrases are the built-in ones. The program is started, the manual
// scheduler is moved on by 200 and the editor is shown before the test body runs.
class Editor : public ProgramFixture {
protected:
    void SetUp() override {
        writeBrain({"zel listen", "stop listen", "stop speak", "go to sleep", "hello", "copy it"},
                   {"I hear you", "What ever", "Ok I will shut up", "I hope I am sleepy",
                    "Hi there", "^{c}"},
                   {"Speak", "Speak", "Speak", "Speak", "Speak", "Type"});
        start();
        scheduler.advance(200);
        form2->showEditor();
    }
    AddPage& page() { return *form2->frame1; }
    void flipToAddPage() {
        // The flip to the add page takes sixteen frames of 62 each, as the flip test below
        // records, so advancing by 62 * 16 runs it to its end. The flip back takes fifteen, hence
        // the 62 * 15 found throughout.
        form2->Image11->clicked();
        scheduler.advance(62 * 16);
        ASSERT_FALSE(form2->frame1->isHidden());
    }
    // As the user's click or key would, which is news for the upkeep timers.
    void select(int index) {
        form2->List1->setCurrentRow(index);
        scheduler.newsArrived();
    }
    bool shown(QWidget* widget) const { return !widget->isHidden(); }
    // The editor as the screen shows it, with the keyboard's focus in it.
    bool activate() {
        form2->activateWindow();
        return QTest::qWaitForWindowActive(form2.get());
    }
    QWidget* focused() const { return form2->focusWidget(); }
    void key(Qt::Key which) {
        QTest::keyClick(focused(), which);
        scheduler.newsArrived();
    }
    // How many pixels of the window, where a control of that page stands, are as dark as the
    // blue faces of the picture buttons; the card itself is pale everywhere.
    int buttonFacePixels(QWidget* control) const {
        // The whole window is grabbed, and the control's rectangle is mapped into window
        // coordinates. A pixel counts as dark when its red part is below 140, so a hidden control
        // over the pale card gives 0.
        const QImage seen = form2->grab().toImage();
        const QRect at(control->mapTo(form2.get(), QPoint(0, 0)), control->size());
        int dark = 0;
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right(); ++x)
                dark += qRed(seen.pixel(x, y)) < 140 ? 1 : 0;
        return dark;
    }
    Strings mainColumn(const StringList& list) const { return list.items(); }
};
} // namespace

// Rows 0 to 3 are the built-in entries: selecting any of them keeps Change (Image5) and Remove
// (Command2) hidden, while the argument and type lists follow the phrase list's row. Row 4 is the
// first entry the user may change. After one more tick the status line reads "type: argument".
TEST_F(Editor, OffersChangeAndRemoveOnlyPastTheBuiltInEntries) {
    scheduler.advance(1);
    EXPECT_FALSE(shown(form2->Image5)); // nothing selected: the first refresh hides them
    for (int index = 0; index < 4; ++index) {
        select(index);
        EXPECT_FALSE(shown(form2->Image5)) << index;
        EXPECT_FALSE(shown(form2->Command2)) << index;
        EXPECT_EQ(form2->List2->currentRow(), index);
        EXPECT_EQ(form2->List3->currentRow(), index);
    }
    select(4);
    EXPECT_TRUE(shown(form2->Image5));
    EXPECT_TRUE(shown(form2->Command2));
    scheduler.advance(1);
    EXPECT_EQ(form2->Label6->text(), "Speak: Hi there");
}

// The program is restarted on a brain whose fifth type is written "type" in lower case. Row 3
// hides the buttons first, and row 4 does not bring them back, because its type is not matched as
// "Type".
TEST_F(Editor, AHandEditedLowerCaseTypeIsNotOfferedForChanging) {
    form1->Exit->trigger();
    writeBrain({"a", "b", "c", "d", "e"}, {"1", "2", "3", "4", "5"},
               {"Speak", "Speak", "Speak", "Speak", "type"});
    start();
    scheduler.advance(1);
    select(3);
    select(4);
    EXPECT_FALSE(shown(form2->Image5));
    EXPECT_FALSE(shown(form2->Command2)); // kept as it was
}

// Row -1 leaves nothing selected: the status line empties and both buttons are hidden again.
TEST_F(Editor, TheStatusLineNamesNoEntryWhileNothingIsSelected) {
    select(5);
    scheduler.advance(1);
    EXPECT_EQ(form2->Label6->text(), "Type: ^{c}");
    select(-1);
    scheduler.advance(1);
    EXPECT_TRUE(form2->Label6->text().isEmpty());
    EXPECT_FALSE(shown(form2->Image5));
    EXPECT_FALSE(shown(form2->Command2));
}

TEST_F(Editor, AddsAnEntryOfEachChoiceAndHearsItAtOnce) {
    // Each case gives the choice, the phrase, how to fill the page, and the type and argument the
    // lists must then hold. Read without a fill stores "the time". Read arguments 1 and 2 give the
    // date and the selected text, and an Action of "Tab" is stored as a Type of "{TAB}".
    const struct {
        AddPage::Choice choice;
        const char* phrase;
        std::function<void(AddPage&)> fill;
        const char* type;
        const char* argument;
    } cases[] = {
        {AddPage::Choice::Speak, "say hi", [](AddPage& p) { p.Text3->setText("Hi!"); }, "Speak",
         "Hi!"},
        {AddPage::Choice::Type, "type name", [](AddPage& p) { p.Text3->setText("Ann{ENTER}"); },
         "Type", "Ann{ENTER}"},
        {AddPage::Choice::Read, "what time", [](AddPage&) {}, "Read", "the time"},
        {AddPage::Choice::Read, "what date", [](AddPage& p) { p.clickReadArgument(1); }, "Read",
         "the date"},
        {AddPage::Choice::Read, "read it", [](AddPage& p) { p.clickReadArgument(2); }, "Read",
         "the selected text"},
        {AddPage::Choice::Open, "run tool", [](AddPage& p) { p.Text3->setText("/usr/bin/tool"); },
         "Open", "/usr/bin/tool"},
        {AddPage::Choice::Action, "press tab", [](AddPage& p) { p.Combo1->setEditText("Tab"); },
         "Type", "{TAB}"},
    };
    for (const auto& c : cases) {
        flipToAddPage();
        page().Text1->setText(c.phrase);
        page().clickChoice(c.choice);
        c.fill(page());
        ASSERT_TRUE(shown(page().Command1)) << c.phrase;
        // The recognizer's calls are cleared just before Add, so the count of 3 below holds only
        // the calls of the grammar reload.
        recognizer.calls.clear();
        page().Command1->clicked();
        EXPECT_EQ(form1->List1.items().back(), c.phrase);
        EXPECT_EQ(form1->List2.items().back(), c.argument) << c.phrase;
        EXPECT_EQ(form1->List3.items().back(), c.type) << c.phrase;
        EXPECT_EQ(editorPhrases().back(), c.phrase);
        // The listen file holds each phrase as a "<start>=" line that ends in "\r\n".
        EXPECT_NE(file("listen").find(std::string("<start>=") + c.phrase + "\r\n"),
                  std::string::npos);
        EXPECT_EQ(recognizer.calls.size(), 3u) << "the grammar is reloaded";
        EXPECT_TRUE(page().Text1->text().isEmpty());
        EXPECT_TRUE(page().Text3->text().isEmpty());
        EXPECT_TRUE(page().isHidden());
        // After the fifteen frames of the flip back the first row is current, so the next round
        // starts again from the list page.
        scheduler.advance(62 * 15);
        EXPECT_EQ(form2->List1->currentRow(), 0) << "the flip back selects the first entry";
    }
}

TEST_F(Editor, ActionStoresEveryKeyByItsCode) {
    // Each key name is stored as the code beside it, with the case of the code kept as written:
    // "{enter}" but "{DELETE}" and "{TAB}", and Space as a plain " ".
    const std::pair<const char*, const char*> namedKeys[] = {
        {"Enter", "{enter}"},
        {"Space", " "},
        {"Left Key", "{left}"},
        {"Right Key", "{right}"},
        {"Up Key", "{up}"},
        {"Down Key", "{down}"},
        {"Copy", "^{c}"},
        {"Paste", "^{v}"},
        {"Cut", "^{x}"},
        {"Delete", "{DELETE}"},
        {"Backspace", "{backspace}"},
        {"Tab", "{TAB}"},
    };
    // Each round flips back after Add, so the next flipToAddPage starts again from the list page.
    for (const auto& [name, code] : namedKeys) {
        flipToAddPage();
        page().Text1->setText(QString("press ") + name);
        page().clickChoice(AddPage::Choice::Action);
        page().Combo1->setEditText(name);
        ASSERT_TRUE(shown(page().Command1)) << name;
        page().Command1->clicked();
        EXPECT_EQ(form1->List2.items().back(), code) << name;
        EXPECT_EQ(form1->List3.items().back(), "Type") << name;
        scheduler.advance(62 * 15);
    }
}

TEST_F(Editor, ActionOffersAddOnlyForAKeyName) {
    flipToAddPage();
    page().Text1->setText("press it");
    page().clickChoice(AddPage::Choice::Action);
    // The drop-down starts on "Enter", so Add shows as soon as there is a phrase. Lower-case
    // "enter" and "Shift", which is no key name of the list, both hide it.
    EXPECT_TRUE(shown(page().Command1)); // "Enter" at the start
    page().Combo1->setEditText("enter"); // names are exact
    EXPECT_FALSE(shown(page().Command1));
    page().Combo1->setEditText("Shift");
    EXPECT_FALSE(shown(page().Command1));
    page().Combo1->setEditText("Copy");
    EXPECT_TRUE(shown(page().Command1));
}

TEST_F(Editor, TheChoicesSetThePageUp) {
    flipToAddPage();
    // Action keeps the argument but makes it read-only and shows Picture4. Open empties it, keeps
    // it read-only, and shows Command3 and Label1 at a width of 193. Read fills in "the time" and
    // widens the field to 225.
    EXPECT_EQ(page().choice(), AddPage::Choice::Speak); // every arrival starts with Speak
    page().Text3->setText("keep me");
    page().clickChoice(AddPage::Choice::Action);
    EXPECT_EQ(page().Text3->text(), "keep me"); // Action leaves the argument
    EXPECT_TRUE(page().Text3->isReadOnly());
    EXPECT_TRUE(shown(page().Picture4));
    page().clickChoice(AddPage::Choice::Open);
    EXPECT_TRUE(page().Text3->text().isEmpty());
    EXPECT_TRUE(page().Text3->isReadOnly());
    EXPECT_TRUE(shown(page().Command3));
    EXPECT_TRUE(shown(page().Label1));
    EXPECT_EQ(page().Text3->width(), 193);
    page().Text1->setText("open it");
    // With Open and no path chosen yet the argument is empty, so Add is hidden even though there
    // is a phrase.
    EXPECT_FALSE(shown(page().Command1)); // nothing chosen yet
    page().clickChoice(AddPage::Choice::Read);
    EXPECT_EQ(page().Text3->text(), "the time");
    EXPECT_TRUE(shown(page().Command1));
    EXPECT_EQ(page().Text3->width(), 225);
    // Read argument 2 is picked, then the page goes to Speak and back to Read: the field shows the
    // selected text again and not "the time".
    page().clickReadArgument(2);
    page().clickChoice(AddPage::Choice::Speak);
    page().clickChoice(AddPage::Choice::Read);
    EXPECT_EQ(page().Text3->text(), "the selected text"); // the indicator remembers
}

TEST_F(Editor, RefusesTheReservedPhrasesExactly) {
    flipToAddPage();
    // Setting a reserved phrase empties the field at once, so Add stays hidden. Only the exact
    // phrases are refused: a capital letter, another first word or a longer ending are all kept.
    for (const char* reserved : {"zel listen", "stop listen", "stop speak", "go to sleep"}) {
        page().Text1->setText(reserved);
        EXPECT_TRUE(page().Text1->text().isEmpty()) << reserved;
        EXPECT_FALSE(shown(page().Command1));
    }
    for (const char* accepted : {"Stop listen", "nubo listen", "stop listening"}) {
        page().Text1->setText(accepted);
        EXPECT_EQ(page().Text1->text(), accepted);
    }
}

// Change opens the panel with the phrase in Text5 and the argument in Text4, which is editable for
// a Speak entry. Save (Image8) hides while the phrase is empty. Saving writes row 4 of all three
// lists and the commandi file, closes the panel and empties the status line.
TEST_F(Editor, ChangesAnEntryInPlace) {
    select(4);
    form2->Image5->clicked();
    ChangePanel& panel = *form2->Picture2;
    ASSERT_TRUE(shown(&panel));
    EXPECT_EQ(panel.Text5->text(), "hello");
    EXPECT_EQ(panel.Text4->toPlainText(), "Hi there");
    EXPECT_FALSE(panel.Text4->isReadOnly());
    panel.Text5->clear();
    EXPECT_FALSE(shown(panel.Image8));
    panel.Text5->setText("stop speak"); // the panel does not check reserved phrases
    EXPECT_TRUE(shown(panel.Image8));
    panel.Text4->setPlainText("Hello again");
    panel.Image8->clicked();
    EXPECT_EQ(form1->List1.item(4), "stop speak");
    EXPECT_EQ(form1->List2.item(4), "Hello again");
    EXPECT_EQ(form1->List3.item(4), "Speak");
    EXPECT_NE(file("commandi").find("Hello again"), std::string::npos);
    EXPECT_FALSE(shown(&panel));
    EXPECT_TRUE(form2->Label6->text().isEmpty());
}

// The program is restarted with a Read entry at row 4 and an Open entry at row 5. Both keep the
// argument read-only, and only Open shows Image9 on the change panel. Image7 is pressed and then
// clicked in between to close the first panel.
TEST_F(Editor, ReadAndOpenArgumentsAreNotTyped) {
    form1->Exit->trigger();
    writeBrain({"a", "b", "c", "d", "what time", "run"}, {"1", "2", "3", "4", "the time", "/bin/x"},
               {"Speak", "Speak", "Speak", "Speak", "Read", "Open"});
    start();
    select(4);
    form2->Image5->clicked();
    EXPECT_TRUE(form2->Picture2->Text4->isReadOnly());
    EXPECT_FALSE(shown(form2->Picture2->Image9));
    form2->Picture2->Image7->pressed();
    form2->Picture2->Image7->clicked();
    select(5);
    form2->Image5->clicked();
    EXPECT_TRUE(form2->Picture2->Text4->isReadOnly());
    EXPECT_TRUE(shown(form2->Picture2->Image9));
}

// Cancelling the change leaves the listen file and row 5 as they were. By the end the phrase half
// typed on the add page is gone as well.
TEST_F(Editor, CancellingAChangeSavesNothing) {
    const std::string before = file("listen");
    page().Text1->setText("half typed");
    select(5);
    form2->Image5->clicked();
    form2->Picture2->Text5->setText("changed");
    form2->Picture2->Image7->pressed();
    form2->Picture2->Image7->clicked();
    EXPECT_FALSE(shown(form2->Picture2));
    EXPECT_EQ(file("listen"), before);
    EXPECT_EQ(form1->List1.item(5), "copy it");
    EXPECT_TRUE(page().Text1->text().isEmpty());
}

// Return and Enter each beep once, two beeps in all, and add no line break. The panel stays open
// because an empty phrase leaves nothing to save.
TEST_F(Editor, TheArgumentRefusesLineBreaksWithABeep) {
    select(4);
    form2->Image5->clicked();
    form2->Picture2->Text5->clear(); // nothing to save, so Enter has nothing to do
    QPlainTextEdit* field = form2->Picture2->Text4;
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Enter);
    EXPECT_EQ(beeper.beeps, 2);
    EXPECT_FALSE(field->toPlainText().contains('\n'));
    EXPECT_TRUE(shown(form2->Picture2));
}

// Removing row 5 shrinks the three lists of form1 and the three of the editor to five rows each.
// The action file is written again with each type followed by "\r\n\r\n".
TEST_F(Editor, RemovesTheSelectedEntryFromAllSixListsAndTheFiles) {
    select(5);
    form2->Command2->clicked();
    EXPECT_EQ(form1->List1.items(),
              (Strings{"zel listen", "stop listen", "stop speak", "go to sleep", "hello"}));
    EXPECT_EQ(form1->List2.count(), 5);
    EXPECT_EQ(form1->List3.count(), 5);
    EXPECT_EQ(form2->List1->count(), 5);
    EXPECT_EQ(form2->List2->count(), 5);
    EXPECT_EQ(form2->List3->count(), 5);
    EXPECT_EQ(file("listen").find("copy it"), std::string::npos);
    EXPECT_EQ(file("action"), "Speak\r\n\r\nSpeak\r\n\r\nSpeak\r\n\r\nSpeak\r\n\r\nSpeak\r\n\r\n");
}

// Two removals in a row, the last entry each time, leave the four built-in arguments.
TEST_F(Editor, RemovingTheLastEntryRemovesItFromEveryList) {
    select(5);
    form2->Command2->clicked();
    select(4);
    form2->Command2->clicked();
    EXPECT_EQ(form1->List2.items(),
              (Strings{"I hear you", "What ever", "Ok I will shut up", "I hope I am sleepy"}));
}

// play advances 62 at a time while picani runs. At each step the window picture must show
// flipFrame, and the window region's bounding box must equal that frame's shape bounds, with width
// right - left and height bottom - top. The frames shown are recorded for the checks after each
// flip.
TEST_F(Editor, FlipsInSixteenTicksFirstAndFifteenAfterWithOutlineAndPictureOfEachFrame) {
    std::vector<int> frames;
    auto play = [&] {
        frames.clear();
        while (form2->picani.isEnabled()) {
            scheduler.advance(62);
            const int frame = form2->flipFrame;
            frames.push_back(frame);
            EXPECT_EQ(form2->windowPictureFrame(), frame);
            const ShapeRect bounds = flipShape(frame).bounds;
            ASSERT_TRUE(form2->region().current().has_value());
            EXPECT_EQ(form2->region().current()->boundingRect(),
                      QRect(bounds.left, bounds.top, bounds.right - bounds.left,
                            bounds.bottom - bounds.top))
                << "frame " << frame;
        }
    };
    form2->Image11->clicked();
    EXPECT_TRUE(form2->List1->isHidden());
    EXPECT_TRUE(form2->Image1->isHidden());
    EXPECT_TRUE(form2->Picture10->isHidden());
    // Before the flip the list page's list, hide image and news strip are hidden. The first flip
    // forward then shows all sixteen frames and ends with flipForward false.
    play();
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_FALSE(form2->flipForward);
    EXPECT_TRUE(shown(form2->frame1));
    EXPECT_TRUE(form2->Image1->isHidden()); // the editor hides only from the list page

    page().Image3->clicked(); // Cancel
    EXPECT_TRUE(page().isHidden());
    EXPECT_EQ(form2->windowPictureFrame(), 16); // until the first tick
    // Cancel starts the flip back at 15 and ends it at 1 with flipForward true, with the list page
    // shown and row 0 current.
    play();
    EXPECT_EQ(frames, (std::vector<int>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(form2->flipForward);
    EXPECT_TRUE(shown(form2->List1));
    EXPECT_TRUE(shown(form2->Picture10));
    EXPECT_EQ(form2->List1->currentRow(), 0);

    // Frame 1 is still on screen when the second forward flip starts, so it begins at 2 and needs
    // only fifteen steps.
    form2->Image11->clicked();
    play();
    EXPECT_EQ(frames.size(), 15u); // frames 2 to 16
    EXPECT_EQ(frames.front(), 2);
}

// A mouse click on Image1 hides the editor. The ed action shows it again, with row 5 still
// current.
TEST_F(Editor, TheHideImageHidesTheEditorAndItComesBackAsItWas) {
    select(5);
    QTest::mouseClick(form2->Image1, Qt::LeftButton);
    EXPECT_FALSE(form2->isVisible());
    form1->ed->trigger();
    EXPECT_TRUE(form2->isVisible());
    EXPECT_EQ(form2->List1->currentRow(), 5);
}

// Only the .pnx file in the program's plugins folder is listed, and notes.txt is not. Clicking
// Label1 shows the plugin list in place of Command3. Clicking an item writes the plugin's full
// path, joined with "/", into the argument, and Add appears because a phrase is set.
TEST_F(Editor, PluginsAreListedAndGiveTheirPathWithForwardSlashes) {
    form1->Exit->trigger();
    std::filesystem::create_directory(programFolder / "plugins");
    TempFolder::write(programFolder / "plugins" / "clock.pnx", "#!/bin/sh\n");
    TempFolder::write(programFolder / "plugins" / "notes.txt", "");
    start();
    flipToAddPage();
    page().clickChoice(AddPage::Choice::Open);
    ASSERT_EQ(page().plugini->count(), 1);
    QTest::mouseClick(page().Label1, Qt::LeftButton);
    EXPECT_TRUE(shown(page().plugini));
    EXPECT_FALSE(shown(page().Command3));
    page().Text1->setText("clock");
    page().plugini->itemClicked(page().plugini->item(0));
    EXPECT_EQ(page().Text3->text().toStdString(),
              programFolder.path().string() + "/plugins/clock.pnx");
    EXPECT_TRUE(shown(page().Command1));
    page().clickChoice(AddPage::Choice::Open);
    EXPECT_TRUE(shown(page().Command3)); // back only when Open is chosen again
}

// The user's clock.pnx hides the program's own, and notes.txt is left out. The user's plugins come
// first in name order, then the program's. Each row's tip is its full path, and clicking a row
// writes that path into the argument.
TEST_F(Editor, TheUsersPluginsComeFirstAndHideTheProgramsOfTheSameName) {
    form1->Exit->trigger();
    const auto mine = folder / "plugins";
    const auto shipped = programFolder / "plugins";
    std::filesystem::create_directory(mine);
    std::filesystem::create_directory(shipped);
    for (const char* name : {"weather.pnx", "clock.pnx", "notes.txt"})
        TempFolder::write(mine / name, "#!/bin/sh\n");
    for (const char* name : {"clock.pnx", "alarm.pnx"})
        TempFolder::write(shipped / name, "#!/bin/sh\n");
    start();
    flipToAddPage();
    page().clickChoice(AddPage::Choice::Open);
    QTest::mouseClick(page().Label1, Qt::LeftButton);
    const std::vector<std::pair<std::string, std::filesystem::path>> offered = {
        {"clock.pnx", mine / "clock.pnx"},
        {"weather.pnx", mine / "weather.pnx"},
        {"alarm.pnx", shipped / "alarm.pnx"},
    };
    ASSERT_EQ(page().plugini->count(), static_cast<int>(offered.size()));
    for (int row = 0; row < page().plugini->count(); ++row) {
        const auto& [name, path] = offered[static_cast<std::size_t>(row)];
        QListWidgetItem* item = page().plugini->item(row);
        EXPECT_EQ(item->text().toStdString(), name);
        EXPECT_EQ(item->toolTip().toStdString(), path.string());
        page().plugini->itemClicked(item);
        EXPECT_EQ(page().Text3->text().toStdString(), path.string()) << name;
    }
}

// perms::all masks away the special bits, so the folder's mode must be exactly owner_all. The rest
// runs a whole round: a plugin added after a restart is offered and chosen, and hearing its phrase
// while listening makes the launcher start its path.
TEST_F(Editor, AUsersPluginIsOfferedChosenAndStarted) {
    // The folder is made at start, for its user alone.
    const auto mine = folder / "plugins";
    const auto made = std::filesystem::status(mine);
    ASSERT_TRUE(std::filesystem::is_directory(made));
    EXPECT_EQ(made.permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    EXPECT_EQ(page().plugini->count(), 0);

    form1->Exit->trigger();
    TempFolder::write(mine / "weather.pnx", "#!/bin/sh\n");
    start();
    flipToAddPage();
    page().clickChoice(AddPage::Choice::Open);
    QTest::mouseClick(page().Label1, Qt::LeftButton);
    ASSERT_EQ(page().plugini->count(), 1);
    page().Text1->setText("what is the weather");
    page().plugini->itemClicked(page().plugini->item(0));
    ASSERT_TRUE(shown(page().Command1));
    page().Command1->clicked();
    scheduler.advance(62 * 15);
    form1->Llisten->trigger();
    recognizer.hear("what is the weather");
    EXPECT_EQ(launcher.launched, Strings{(mine / "weather.pnx").string()});
}

// Only "run" is offered: "readme" has no execute permission and "sub" is a folder. OK writes the
// chosen path into both the add page's argument and the change panel's argument, then hides the
// chooser. With no row selected in "/" the file name is empty.
TEST_F(Editor, TheChooserWritesThePathIntoBothArgumentFields) {
    TempFolder programs;
    TempFolder::write(programs / "run", "#!/bin/sh\n");
    std::filesystem::permissions(programs / "run", std::filesystem::perms::owner_all);
    TempFolder::write(programs / "readme", "");
    std::filesystem::create_directory(programs / "sub");
    ExecutableChooser& chooser = *form2->Picture3;
    chooser.openFolder(programs.path().string());
    ASSERT_EQ(chooser.File1->count(), 1);
    chooser.File1->setCurrentRow(0);
    form2->Picture2->Text4->setPlainText("old");
    chooser.okClicked();
    const QString expected = QString::fromStdString(programs.path().string() + "/run");
    EXPECT_EQ(page().Text3->text(), expected);
    EXPECT_EQ(form2->Picture2->Text4->toPlainText(), expected);
    EXPECT_FALSE(shown(&chooser));

    chooser.openFolder("/");
    chooser.File1->setCurrentRow(-1);
    chooser.okClicked();
    EXPECT_EQ(page().Text3->text(), "//"); // the root's own "/" and the added one
}

// An added Speak entry is heard at once once listening starts: the recognizer hears the new phrase
// and the voice speaks the new answer.
TEST_F(Editor, EditingTheBrainEndsInTheSaveAndReload) {
    flipToAddPage();
    page().Text1->setText("new phrase");
    page().Text3->setText("New answer");
    page().Command1->clicked();
    scheduler.advance(62 * 15);
    form1->Llisten->trigger();
    recognizer.hear("new phrase");
    EXPECT_EQ(voice.said.back(), "New answer");
}

// Thresholds of more than 100 dark pixels, or 50 for the small Command3, tell a drawn face apart.
// A hidden control must leave none at all. Cancel and the flip back return to the list page for
// the change panel's part.
TEST_F(Editor, AHiddenControlLeavesNothingBehindInThePicture) {
    select(0); // a built-in entry: Change and Remove are hidden
    EXPECT_GT(buttonFacePixels(form2->Image11), 100); // a shown button draws its face
    EXPECT_EQ(buttonFacePixels(form2->Command2), 0);
    EXPECT_EQ(buttonFacePixels(form2->Image5), 0);

    flipToAddPage();
    ASSERT_FALSE(shown(page().Command1)); // nothing typed yet
    EXPECT_GT(buttonFacePixels(page().Image3), 100);
    EXPECT_EQ(buttonFacePixels(page().Command1), 0);
    EXPECT_EQ(buttonFacePixels(page().Command3), 0); // "..." only for Open
    page().clickChoice(AddPage::Choice::Open);
    EXPECT_GT(buttonFacePixels(page().Command3), 50);
    page().Image3->clicked();
    scheduler.advance(62 * 15);

    select(4); // a Speak entry: no "..." on its change panel
    form2->Image5->clicked();
    ChangePanel& panel = *form2->Picture2;
    EXPECT_EQ(buttonFacePixels(panel.Image9), 0);
    EXPECT_GT(buttonFacePixels(panel.Image8), 100);
    panel.Text5->clear(); // an empty phrase: no Save
    EXPECT_EQ(buttonFacePixels(panel.Image8), 0);
}

// With a phrase typed but no argument Add is hidden, so in Speak the Tab walk is: the five choice
// pictures, the argument, Cancel, and back round to the phrase. Under Read the three Read rows
// join after the argument, and Add comes before Cancel.
TEST_F(Editor, TheKeyboardWalksTheAddPageInReadingOrder) {
    ASSERT_TRUE(activate());
    flipToAddPage();
    EXPECT_EQ(focused(), page().Text1); // typing can start at once
    QTest::keyClicks(page().Text1, "say hello");
    const std::vector<QWidget*> speakOrder = {page().Image13, page().Image14, page().Image15,
                                              page().Image16, page().Image17, page().Text3,
                                              page().Image3,  page().Text1};
    std::vector<QWidget*> walked;
    for (std::size_t i = 0; i < speakOrder.size(); ++i) {
        key(Qt::Key_Tab);
        walked.push_back(focused());
    }
    EXPECT_EQ(walked, speakOrder);

    // Read: the argument is there, Add is offered, and the Read rows join the walk.
    page().clickChoice(AddPage::Choice::Read);
    page().Text3->setFocus();
    walked.clear();
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
        walked.push_back(focused());
    }
    EXPECT_EQ(walked, (std::vector<QWidget*>{page().Image18, page().Image10, page().Image2,
                                             page().Command1, page().Image3}));
    // Space presses the focused picture, as a click does.
    page().Image10->setFocus();
    // Image10 is the second Read row, which gives "the date", and Image14 is the second choice,
    // which is Open.
    key(Qt::Key_Space);
    EXPECT_EQ(page().Text3->text(), "the date");
    page().Image14->setFocus();
    key(Qt::Key_Space);
    EXPECT_EQ(page().choice(), AddPage::Choice::Open);
}

// Return with no phrase leaves the page open. Enter with a choice focused adds the entry, and
// after the flip back the list has the focus. In the Action drop-down Return adds the entry with
// its code, and the drop-down keeps its 12 key names. Escape starts the flip back without adding.
TEST_F(Editor, EnterAddsAndEscapeCancelsOnTheAddPage) {
    ASSERT_TRUE(activate());
    flipToAddPage();
    key(Qt::Key_Return); // no phrase: nothing to add
    EXPECT_TRUE(shown(&page()));
    QTest::keyClicks(page().Text1, "say hello");
    page().Text3->setFocus();
    QTest::keyClicks(page().Text3, "Hello!");
    page().Image15->setFocus(); // a focused choice leaves Enter to the page
    key(Qt::Key_Enter);
    EXPECT_EQ(form1->List1.items().back(), "say hello");
    EXPECT_EQ(form1->List2.items().back(), "Hello!");
    scheduler.advance(62 * 15);
    EXPECT_EQ(focused(), form2->List1);

    // Action: Enter in the key drop-down adds the entry with the key's code.
    flipToAddPage();
    QTest::keyClicks(page().Text1, "press tab");
    page().clickChoice(AddPage::Choice::Action);
    page().Combo1->setFocus();
    page().Combo1->setEditText("Tab");
    key(Qt::Key_Return);
    EXPECT_EQ(form1->List1.items().back(), "press tab");
    EXPECT_EQ(form1->List2.items().back(), "{TAB}");
    EXPECT_EQ(page().Combo1->count(), 12); // the typed text is no new key name
    scheduler.advance(62 * 15);

    const Strings before = form1->List1.items();
    flipToAddPage();
    QTest::keyClicks(page().Text1, "half typed");
    key(Qt::Key_Escape);
    EXPECT_TRUE(page().isHidden());
    EXPECT_TRUE(form2->picani.isEnabled());
    scheduler.advance(62 * 15);
    EXPECT_EQ(form1->List1.items(), before);
    EXPECT_EQ(page().Text1->text(), "half typed"); // Cancel keeps the fields, as ever
}

// The panel opens with the focus in the phrase. Tab goes from the phrase to the argument and from
// the argument to Save, leaving the argument's text unchanged. Return in the argument saves
// without a beep. Escape closes without saving, leaves the argument editable and hands the focus
// back to the list.
TEST_F(Editor, EnterSavesAndEscapeCancelsTheChangePanel) {
    ASSERT_TRUE(activate());
    select(4);
    form2->Image5->click();
    ChangePanel& panel = *form2->Picture2;
    EXPECT_EQ(focused(), panel.Text5);
    panel.Text5->selectAll();
    QTest::keyClicks(panel.Text5, "good day");
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), panel.Text4);
    key(Qt::Key_Tab); // no tab goes into the argument
    EXPECT_EQ(focused(), panel.Image8);
    EXPECT_EQ(panel.Text4->toPlainText(), "Hi there");
    panel.Text4->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(form1->List1.item(4), "good day");
    EXPECT_FALSE(shown(&panel));
    EXPECT_EQ(beeper.beeps, 0);

    const std::string savedPhrases = file("listen");
    select(5);
    form2->Image5->click();
    panel.Text5->setText("never kept");
    key(Qt::Key_Escape);
    EXPECT_FALSE(shown(&panel));
    EXPECT_EQ(file("listen"), savedPhrases);
    EXPECT_FALSE(panel.Text4->isReadOnly());
    EXPECT_EQ(focused(), form2->List1);
}

// Each Escape closes only the topmost layer: first the viewer (Picture1), which had focused
// Image4, then the chooser (Picture3), which disabled the add page while it was open. The next
// Escape cancels the add page, and after the flip back the last one hides the whole editor.
TEST_F(Editor, EscapeClosesTheViewerAndTheChooserAndHidesTheCard) {
    ASSERT_TRUE(activate());
    select(4);
    form2->showViewer("Hi there");
    EXPECT_EQ(focused(), form2->Image4);
    key(Qt::Key_Escape);
    EXPECT_FALSE(shown(form2->Picture1));
    EXPECT_EQ(focused(), form2->List1);

    flipToAddPage();
    page().clickChoice(AddPage::Choice::Open);
    page().Command3->click();
    ASSERT_TRUE(shown(form2->Picture3));
    EXPECT_EQ(focused(), form2->Picture3->Dir1);
    EXPECT_FALSE(page().isEnabled()); // what the chooser covers is out of the keyboard's reach
    key(Qt::Key_Escape);
    EXPECT_FALSE(shown(form2->Picture3));
    EXPECT_TRUE(page().isEnabled());
    key(Qt::Key_Escape);
    scheduler.advance(62 * 15);
    key(Qt::Key_Escape); // on the list page
    EXPECT_FALSE(form2->isVisible());
}

// Each picture, choice and command is a QAbstractButton that Tab can reach, while the argument and
// type lists (List2, List3) take no focus. From row 4 on the list page the walk goes Image11,
// Command2, Image5, Image1 and back to the list, passing over the hidden Image4.
TEST_F(Editor, TheChoicesAndButtonsAreFocusableButtonsAndTheHiddenListsAreNot) {
    std::vector<QWidget*> buttons = {
        form2->Image1,           form2->Image11,          form2->Command2,
        form2->Image5,           form2->Image4,           page().Image13,
        page().Image14,          page().Image15,          page().Image16,
        page().Image17,          page().Image18,          page().Image10,
        page().Image2,           page().Command3,         page().Label1,
        page().Command1,         page().Image3,           form2->Picture2->Image9,
        form2->Picture2->Image8, form2->Picture2->Image7, form2->Picture3->Image12,
        form2->Picture3->Image6};
    for (QWidget* control : buttons) {
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(control)) << control->objectName().toStdString();
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->objectName().toStdString();
    }
    EXPECT_EQ(form2->List2->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(form2->List3->focusPolicy(), Qt::NoFocus);

    // Around the list page and back, the walk never leaves the card's visible controls.
    ASSERT_TRUE(activate());
    select(4);
    form2->List1->setFocus();
    std::vector<QWidget*> walked;
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
        walked.push_back(focused());
    }
    EXPECT_EQ(walked, (std::vector<QWidget*>{form2->Image11, form2->Command2, form2->Image5,
                                             form2->Image1, form2->List1}));
}

// Taking the focus by Tab must change how the button is drawn, so its grabbed image differs from
// the one before.
TEST_F(Editor, TheFocusedButtonShowsItHasTheFocus) {
    ASSERT_TRUE(activate());
    const QImage before = form2->Image11->grab().toImage();
    form2->Image11->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(form2->Image11->hasFocus());
    EXPECT_NE(form2->Image11->grab().toImage(), before);
}

// The loop adds "phrase 0" to "phrase 9" after the four built-ins, and the long phrase makes
// fifteen rows, enough for a scroll bar. childAt at the bar's middle must find the bar or a child
// of it. No horizontal bar may show, and the long row must fit the viewport's width. Scrolling to
// the end must show the last row whole.
TEST_F(Editor, EveryEntryCanBeReachedWithTheMouseAndNoneIsCutByAScrollBar) {
    form1->Exit->trigger();
    Strings phrases{"zel listen", "stop listen", "stop speak", "go to sleep"};
    for (int i = 0; phrases.size() < 14; ++i)
        phrases.push_back("phrase " + std::to_string(i));
    phrases.push_back("a phrase far too long to be shown whole on one row of the little list");
    writeBrain(phrases, Strings(phrases.size(), "x"), Strings(phrases.size(), "Speak"));
    start();
    form2->showEditor();
    QListWidget* list = form2->List1;
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    // Nothing lies over the scroll bar: the mouse reaches it where it is drawn.
    const QPoint middle = bar->mapTo(form2.get(), bar->rect().center());
    QWidget* hit = form2->childAt(middle);
    EXPECT_TRUE(hit == bar || bar->isAncestorOf(hit))
        << (hit ? hit->objectName().toStdString() : std::string("nothing"));
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    const QModelIndex last = list->model()->index(list->count() - 1, 0);
    EXPECT_LE(list->visualRect(last).width(), list->viewport()->width());
    // Dragging the bar to its end brings the last entry into view.
    bar->setValue(bar->maximum());
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(last)));
}

// agree moves time on by one, then checks that the row is current, is the only selected row, and
// matches the status line. focusIn makes row 0 current with NoUpdate, so nothing is selected until
// the upkeep selects it. The upkeep also selects again a current row that a Ctrl+click left
// unselected.
TEST_F(Editor, TheHighlightedEntryIsTheOneTheStatusLineShows) {
    QListWidget* list = form2->List1;
    auto agree = [&](int row, const char* status) {
        scheduler.advance(1);
        EXPECT_EQ(list->currentRow(), row);
        ASSERT_NE(list->item(row), nullptr);
        EXPECT_TRUE(list->item(row)->isSelected()) << row;
        EXPECT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(form2->Label6->text(), status);
    };
    // What the list does when it takes the focus with nothing current, as on the first show.
    auto focusIn = [&] {
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                                QItemSelectionModel::NoUpdate);
        scheduler.newsArrived();
    };
    EXPECT_EQ(list->currentRow(), -1);
    focusIn();
    agree(0, "Speak: I hear you");
    select(5);
    list->item(5)->setSelected(false); // a Ctrl+click on the current entry
    agree(5, "Type: ^{c}");

    // Saving through the change panel leaves nothing selected and the status line empty, until the
    // list takes the focus again.
    form2->Image5->click();
    form2->Picture2->Text4->setPlainText("^{v}");
    form2->Picture2->Image8->click();
    EXPECT_TRUE(form2->Label6->text().isEmpty());
    EXPECT_TRUE(list->selectedItems().isEmpty());
    focusIn();
    agree(0, "Speak: I hear you");

    // The brain read again from elsewhere (a character chosen in the tray menu) leaves nothing
    // selected; the status line follows.
    select(5);
    agree(5, "Type: ^{v}");
    form1->firstCharacterMenu->trigger();
    scheduler.advance(1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(form2->Label6->text().isEmpty());
}

// On the first show the focus is in the list, and after one tick the current row is selected. The
// status line shows row 0's Speak answer.
TEST_F(Editor, TheFirstShowHighlightsTheEntryTheStatusLineShows) {
    ASSERT_TRUE(activate());
    EXPECT_EQ(focused(), form2->List1); // the keys start in the list
    scheduler.advance(1);
    const int row = form2->List1->currentRow();
    ASSERT_GE(row, 0);
    EXPECT_TRUE(form2->List1->item(row)->isSelected());
    EXPECT_EQ(form2->Label6->text(), "Speak: I hear you");
}

TEST_F(Editor, TheNewsStripNamesTheChosenWakePhrase) {
    QTextBrowser* news = form2->Picture10->newsbar;
    // qWaitFor lets real events run until the strip holds the text, up to its own time limit. The
    // first character's menu entry changes the phrase at once; the second brings "zel" back only
    // after a tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return news->toPlainText().contains("Say zel listen"); }))
        << news->toPlainText().toStdString();
    form1->firstCharacterMenu->trigger(); // Nubo
    EXPECT_TRUE(news->toPlainText().contains("Say nubo listen"))
        << news->toPlainText().toStdString();
    form1->secondCharacterMenu->trigger();
    scheduler.advance(1);
    EXPECT_TRUE(news->toPlainText().contains("Say zel listen"));
}

// text() keeps the whole line, while shownText() is cut to end in the ellipsis character U+2026
// and fits the label's width. The tool-tip event makes the label offer the whole line as its tip.
TEST_F(Editor, TheStatusLineEndsALongTextWithAnEllipsisAndShowsItWholeAsATip) {
    form1->Exit->trigger();
    const std::string longAnswer =
        "a very long answer that the little status line under the list cannot show whole";
    writeBrain({"a", "b", "c", "d", "e"}, {"1", "2", "3", "4", longAnswer},
               {"Speak", "Speak", "Speak", "Speak", "Speak"});
    start();
    select(4);
    scheduler.advance(1);
    const QString whole = QString::fromStdString("Speak: " + longAnswer);
    EXPECT_EQ(form2->Label6->text(), whole);
    const QString shownText = form2->Label6->shownText();
    EXPECT_TRUE(shownText.endsWith(QChar(0x2026))) << shownText.toStdString();
    EXPECT_LE(form2->Label6->fontMetrics().horizontalAdvance(shownText), form2->Label6->width());
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), form2->Label6->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(form2->Label6, &tip);
    EXPECT_EQ(form2->Label6->toolTip(), whole);
}

// Each of the five choices gives the argument field its own non-empty placeholder, so removing
// duplicates leaves five. The tip "Locate the executable" appears for Open and for no other
// choice.
TEST_F(Editor, TheArgumentFieldIsLabelledForEachChoice) {
    flipToAddPage();
    QStringList labels;
    for (const auto choice :
         {AddPage::Choice::Action, AddPage::Choice::Open, AddPage::Choice::Speak,
          AddPage::Choice::Type, AddPage::Choice::Read}) {
        page().clickChoice(choice);
        EXPECT_FALSE(page().Text3->placeholderText().isEmpty());
        labels << page().Text3->placeholderText();
        EXPECT_EQ(page().Text3->toolTip() == "Locate the executable",
                  choice == AddPage::Choice::Open);
    }
    labels.removeDuplicates();
    EXPECT_EQ(labels.size(), 5); // each choice its own
}

// The three Read rows stand at equal steps. The plugin link must lie inside the plugin panel
// shrunk by 2 pixels on each side, clear of its border.
TEST_F(Editor, TheReadRowsAreEvenlySpacedAndThePluginLinkSitsInsideItsPanel) {
    flipToAddPage();
    const int first = page().Image18->y(), second = page().Image10->y(), third = page().Image2->y();
    EXPECT_EQ(second - first, third - second);
    page().clickChoice(AddPage::Choice::Open);
    const QRect panel = page().listplug->geometry().adjusted(2, 2, -2, -2);
    EXPECT_TRUE(panel.contains(page().Label1->geometry())) << "clear of the panel's border";
}

TEST_F(Editor, TheChoosersListsShowSeveralRowsEach) {
    TempFolder programs;
    // Nine folders and nine executable programs give each list more rows than it can show at once.
    for (int i = 0; i < 9; ++i) {
        std::filesystem::create_directory(programs / ("folder" + std::to_string(i)));
        const auto program = programs / ("program" + std::to_string(i));
        TempFolder::write(program, "#!/bin/sh\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    ExecutableChooser& chooser = *form2->Picture3;
    chooser.openFolder(programs.path().string());
    chooser.show();
    for (QListWidget* list : {chooser.Dir1, chooser.File1}) {
        // doItemsLayout lays the rows out at once, so visualItemRect is current. A row counts only
        // when it lies wholly inside the viewport, and each list must show at least five.
        list->doItemsLayout();
        int whole = 0; // rows seen from top to bottom
        for (int row = 0; row < list->count(); ++row) {
            const QRect at = list->visualItemRect(list->item(row));
            whole += at.top() >= 0 && at.bottom() < list->viewport()->height();
        }
        EXPECT_GE(whole, 5) << list->objectName().toStdString();
    }
}

// A face drawn for a scaled screen has more device pixels than the button has window pixels: the
// button keeps its size, and the face shows at that size, sharp.
TEST(PictureButtonFace, AFaceDrawnForAScaledScreenKeepsTheButtonsSize) {
    // For each face, the size at scale 1 is the size the button must keep.
    for (const char* name : {"button.png", "save.png", "ok.png", "chooser-cancel.png", "browse.png",
                             "hide.png", "type-read.png"}) {
        const QSize size = Assets::image(name, 1).size();
        for (const double scale : {1.5, 2.0}) {
            // The face drawn for 1.5 or 2 carries that device pixel ratio. The button keeps its
            // size at scale 1 and its caption fills the whole button.
            const QImage face = Assets::image(name, scale);
            ASSERT_EQ(face.devicePixelRatio(), scale) << name;
            QWidget parent;
            PictureButton button(&parent, "Button", "Caption", "Caption", QPixmap::fromImage(face));
            EXPECT_EQ(button.size(), size) << name << " at " << scale;
            EXPECT_EQ(button.caption()->geometry(), button.rect()) << name << " at " << scale;
        }
    }
}
