// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakePorts.h"
#include "FakeRecognizer.h"
#include "FakeSynthesizer.h"
#include "TempFolder.h"
#include "bubble/bubble.h"
#include "character/frmSmiley.h"
#include "core/ManualScheduler.h"
#include "editor/Form2.h"
#include "platform/FileSystemBrowser.h"
#include "platform/linux/UpkeepEventWatcher.h"
#include "shell/Form1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

// The whole program on the manual scheduler, with fake engines and ports and a brain in a
// temporary folder.
class ProgramFixture : public ::testing::Test {
protected:
    using Strings = std::vector<std::string>;

    // Form1 comes first because the editor and character take it; the bubble asks the character
    // for its geometry only when called; attachWindows ties the windows together last. A test can
    // hook a window between build and load.
    void build() {
        form1 = std::make_unique<Form1>(Form1::Parts{scheduler, recognizer, voice, clock, keys,
                                                     clipboard, launcher, messages, tray,
                                                     BrainPaths::inFolder(folder.path())});
        form2 = std::make_unique<Form2>(
            *form1, Form2::Parts{scheduler, urls, beeper, files, programFolder.path().string(),
                                 (folder / "plugins").string(), newsAddress,
                                 QStringLiteral("https://parlon.example.org/")});
        character = std::make_unique<frmSmiley>(*form1, scheduler);
        speechBubble =
            std::make_unique<bubble>(scheduler, [this] { return character->geometry(); });
        form1->attachWindows(form2.get(), character.get(), speechBubble.get());
    }
    // Calling start again replaces every window through the unique pointers.
    void start() {
        build();
        form1->load();
    }
    // Writes the three brain files, matched by index: phrase i goes with argument i and type i.
    // Phrases {"a"} give "[Grammer]\r\ntype=cfg\r\n[<start>]\r\n<start>=a\r\n\r\n"; the other two
    // files end each item with "\r\n\r\n".
    void writeBrain(const Strings& phrases, const Strings& arguments, const Strings& types) {
        std::string listen = "[Grammer]\r\ntype=cfg\r\n[<start>]\r\n";
        for (const auto& p : phrases)
            listen += "<start>=" + p + "\r\n";
        listen += "\r\n";
        auto values = [](const Strings& items) {
            std::string text;
            for (const auto& item : items)
                text += item + "\r\n\r\n";
            return text;
        };
        TempFolder::write(folder / "listen", listen);
        TempFolder::write(folder / "commandi", values(arguments));
        TempFolder::write(folder / "action", values(types));
    }
    // The four built-in entries in their fixed order; tests vary the first two arguments, for
    // example adding a trailing space to turn the bubble or the character off.
    void writeBuiltins(const std::string& wake = "zel listen",
                       const std::string& bubbleArg = "I hear you",
                       const std::string& shownArg = "What ever") {
        writeBrain({wake, "stop listen", "stop speak", "go to sleep"},
                   {bubbleArg, shownArg, "Ok I will shut up", "I hope I am sleepy"},
                   {"Speak", "Speak", "Speak", "Speak"});
    }
    std::string file(const char* name) const { return TempFolder::read(folder / name); }
    // Items of the editor's phrase list, for comparing with Form1's list.
    Strings editorPhrases() const {
        Strings items;
        for (int i = 0; i < form2->List1->count(); ++i)
            items.push_back(form2->List1->item(i)->text().toStdString());
        return items;
    }

    TempFolder folder;
    ManualScheduler scheduler;
    // Events reach the sleeping upkeep timers as they do in the program.
    UpkeepEventWatcher events{scheduler};
    FakeRecognizer recognizer{&scheduler};
    FakeSynthesizer voice{&scheduler};
    FixedClock clock;
    FakeKeySender keys;
    FakeClipboard clipboard;
    FakeLauncher launcher;
    FakeMessageBox messages;
    FakeTray tray;
    FakeUrlOpener urls;
    FakeBeeper beeper;
    FileSystemBrowser files;
    TempFolder programFolder;
    // Points at the page built into the program, so no network is needed.
    QUrl newsAddress{QStringLiteral("qrc:/news/news.html")};
    std::unique_ptr<Form1> form1;
    std::unique_ptr<Form2> form2;
    std::unique_ptr<frmSmiley> character;
    std::unique_ptr<bubble> speechBubble;
};
