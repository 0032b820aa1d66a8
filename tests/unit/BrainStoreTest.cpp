// SPDX-License-Identifier: GPL-3.0-or-later
#include "brain/BrainStore.h"
#include "FakeRecognizer.h"
#include "TempFolder.h"
#include "brain/BuiltinEntries.h"
#include "brain/StringList.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Strings = std::vector<std::string>;

// The exact text expected for the four builtin phrases; it is used both to seed files and to check
// saves.
const std::string builtinPhraseFile = "[Grammer]\r\ntype=cfg\r\n[<start>]\r\n"
                                      "<start>=zel listen\r\n<start>=stop listen\r\n"
                                      "<start>=stop speak\r\n<start>=go to sleep\r\n\r\n";

// Members are built in declaration order, so the folder, the recognizer and all six lists exist
// before store, which is declared last, takes them.
class BrainStoreTest : public ::testing::Test {
protected:
    BrainStoreTest()
        : store(recognizer, BrainPaths::inFolder(folder.path()), {phrases, arguments, types}) {
        // The editor lists are attached after construction; loading is expected to copy into them
        // as well.
        store.attachEditorLists({editorPhrases, editorArguments, editorTypes});
    }

    // Writes raw file contents without going through the store, so tests can start from any brain
    // on disk.
    void writeBrain(const std::string& listen, const std::string& commandi,
                    const std::string& action) {
        TempFolder::write(folder / "listen", listen);
        TempFolder::write(folder / "commandi", commandi);
        TempFolder::write(folder / "action", action);
    }
    // Appends each builtin entry to the main lists only; the editor lists are filled only by a
    // load.
    void fillBuiltins() {
        for (const auto& entry : Builtin::entries)
            BrainLists{phrases, arguments, types}.append(
                std::string(entry.phrase), std::string(entry.argument), std::string(entry.type));
    }
    std::string file(const char* name) { return TempFolder::read(folder / name); }

    TempFolder folder;
    FakeRecognizer recognizer;
    StringList phrases, arguments, types;
    StringList editorPhrases, editorArguments, editorTypes;
    BrainStore store;
};

} // namespace

// An existing file keeps its content, and a missing one is created empty with mode 0600.
TEST_F(BrainStoreTest, CreatesMissingFilesEmptyAndPrivate) {
    TempFolder::write(folder / "listen", "keep");
    ASSERT_TRUE(store.createMissingFiles().ok());
    EXPECT_EQ(file("listen"), "keep");
    EXPECT_EQ(file("commandi"), "");
    struct stat info {};
    ASSERT_EQ(::stat((folder / "action").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(BrainStoreTest, CreatesTheBrainFolderWhenMissing) {
    // Two folder levels do not exist yet, and createMissingFiles must create both.
    BrainStore nested(recognizer, BrainPaths::inFolder(folder / "a" / "parlon"),
                      {phrases, arguments, types});
    ASSERT_TRUE(nested.createMissingFiles().ok());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "a" / "parlon" / "listen"));
}

TEST_F(BrainStoreTest, BuiltinsWriteByteForByteAndReadBackIdentical) {
    fillBuiltins();
    // Trailing spaces are put on the first two arguments to show that they survive a save and a
    // load.
    arguments.setItem(0, "I hear you ");
    arguments.setItem(1, "What ever ");
    ASSERT_TRUE(store.SaveBrain().ok());
    EXPECT_EQ(file("listen"), builtinPhraseFile);
    EXPECT_EQ(file("commandi"), "I hear you \r\n\r\nWhat ever \r\n\r\nOk I will shut up\r\n\r\n"
                                "I hope I am sleepy\r\n\r\n");
    EXPECT_EQ(file("action"), "Speak\r\n\r\nSpeak\r\n\r\nSpeak\r\n\r\nSpeak\r\n\r\n");

    store.clearAllLists();
    ASSERT_TRUE(store.LoadBrain().ok());
    EXPECT_EQ(phrases.items(), (Strings{"zel listen", "stop listen", "stop speak", "go to sleep"}));
    EXPECT_EQ(arguments.items(),
              (Strings{"I hear you ", "What ever ", "Ok I will shut up", "I hope I am sleepy"}));
    EXPECT_EQ(editorPhrases.items(), phrases.items());
    EXPECT_EQ(editorArguments.items(), arguments.items());
    EXPECT_EQ(editorTypes.items(), types.items());
    // Loading reloads the grammar in this order: deactivate, load the listen file's path, then
    // activate.
    EXPECT_EQ(recognizer.calls,
              (Strings{"deactivate", "load " + (folder / "listen").string(), "activate"}));
}

TEST_F(BrainStoreTest, ARefusedGrammarStillFillsTheListsAndReportsTheError) {
    writeBrain(builtinPhraseFile, "a\r\nb\r\nc\r\nd\r\n", "Speak\r\nSpeak\r\nSpeak\r\nSpeak\r\n");
    recognizer.refuseGrammar = true;
    const Status loaded = store.LoadBrain();
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(phrases.count(), 4);
    EXPECT_EQ(editorPhrases.count(), 4);
    // Even though the recognizer refuses the grammar, the four entries reach the main and editor
    // lists, the load reports failure, and maySeed stays true.
    EXPECT_TRUE(store.maySeed()); // only the files decide; the watch sees a full phrase list
}

TEST_F(BrainStoreTest, AnEntryWithAnEmptyFieldIsSkippedWholeSoNoLaterEntryShifts) {
    BrainLists lists{phrases, arguments, types};
    lists.append("one", "1", "Speak");
    lists.append("two", "", "Speak");
    lists.append("", "3", "Speak");
    lists.append("four", "4", "");
    lists.append("five", "5", "Speak");
    // Every entry with any empty field is dropped whole on save, so "one" and "five" reload with
    // their own arguments and types.
    ASSERT_TRUE(store.SaveBrain().ok());
    store.clearAllLists();
    ASSERT_TRUE(store.LoadBrain().ok());
    EXPECT_EQ(phrases.items(), (Strings{"one", "five"}));
    EXPECT_EQ(arguments.items(), (Strings{"1", "5"}));
    EXPECT_EQ(types.items(), (Strings{"Speak", "Speak"}));
}

TEST_F(BrainStoreTest, NoCharacterIsLostToTheCodePage) {
    BrainLists lists{phrases, arguments, types};
    const std::string french = "caf\xC3\xA9 cr\xC3\xA8me";
    const std::string japanese = "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF";
    lists.append(french, japanese, "Speak");
    ASSERT_TRUE(store.SaveBrain().ok());
    // The phrase is found in the listen file in its single-byte form, while the argument, which
    // has none, is written as its UTF-8 bytes; loading gives back both exactly.
    EXPECT_NE(file("listen").find("caf\xE9 cr\xE8me"), std::string::npos); // Windows-1252 fits
    EXPECT_EQ(file("commandi"), japanese + "\r\n\r\n"); // UTF-8 where it does not
    store.clearAllLists();
    ASSERT_TRUE(store.LoadBrain().ok());
    EXPECT_EQ(phrases.items(), Strings{french});
    EXPECT_EQ(arguments.items(), Strings{japanese});
}

TEST_F(BrainStoreTest, ReadsAUtf16BrainSavedByATextEditor) {
    // The length 8 keeps the embedded zero bytes of this UTF-16 little-endian text after its FF FE
    // byte-order mark.
    const std::string text = "\xFF\xFE" + std::string("h\0i\0\r\0\n\0", 8);
    writeBrain("<start>=hi\r\n", text, "Speak\r\n");
    ASSERT_TRUE(store.LoadBrain().ok());
    EXPECT_EQ(arguments.items(), Strings{"hi"});
}

TEST_F(BrainStoreTest, UnequalEntryCountsLoadAndOnlyWholeEntriesAreSavedAgain) {
    // The counts are 3, 1 and 2. Loading keeps each list as read, but saving writes only the
    // single complete entry, so listen keeps just "a".
    writeBrain("<start>=a\r\n<start>=b\r\n<start>=c\r\n", "1\r\n", "Speak\r\nSpeak\r\n");
    ASSERT_TRUE(store.LoadBrain().ok());
    EXPECT_EQ(phrases.count(), 3);
    EXPECT_EQ(arguments.count(), 1);
    EXPECT_EQ(types.count(), 2);
    ASSERT_TRUE(store.SaveBrain().ok());
    EXPECT_EQ(file("listen"), "[Grammer]\r\ntype=cfg\r\n[<start>]\r\n<start>=a\r\n\r\n");
    EXPECT_EQ(file("commandi"), "1\r\n\r\n");
}

TEST_F(BrainStoreTest, AFailedWriteLeavesTheOldFilesAndIsReported) {
    fillBuiltins();
    ASSERT_TRUE(store.SaveBrain().ok());
    const std::string oldListen = file("listen");
    const std::string oldCommandi = file("commandi");

    // These long fields push the new files past the 1024-byte limit set below.
    phrases.append(std::string(200, 'x'));
    arguments.append(std::string(5000, 'y'));
    types.append("Speak");
    // A file-size limit makes the write fail part way, as a full disk does.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored, so exceeding the limit makes the write fail with an error instead of
    // ending the process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Status saved_ = store.SaveBrain();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_.ok());
    EXPECT_EQ(file("listen"), oldListen);
    EXPECT_EQ(file("commandi"), oldCommandi);
    // No file whose name starts with a dot may be left in the folder after the failed save.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().front() == '.', false) << entry.path();
}

TEST_F(BrainStoreTest, AFailedSaveKeepsTheChangeInMemoryAndTheEditorInStep) {
    fillBuiltins();
    store.createMissingFiles().ok();
    std::filesystem::remove(folder / "commandi");
    // Turning commandi into a directory makes the save fail. The four entries must still be in
    // memory, and the editor lists must match the main lists.
    std::filesystem::create_directory(folder / "commandi"); // cannot be replaced by a file
    const Status done = store.saveAndReload();
    EXPECT_FALSE(done.ok());
    EXPECT_EQ(phrases.count(), 4);
    EXPECT_EQ(editorPhrases.items(), phrases.items());
    EXPECT_EQ(editorArguments.items(), arguments.items());
    EXPECT_EQ(editorTypes.items(), types.items());
}

TEST_F(BrainStoreTest, WhatCouldNotBeReadIsNeverWrittenOver) {
    TempFolder::write(folder / "listen", builtinPhraseFile);
    std::filesystem::create_directory(folder / "commandi");
    TempFolder::write(folder / "action", "Speak\r\n");
    // commandi cannot be read, so the load fails, maySeed is false, and SaveBrain refuses, leaving
    // listen as it was.
    EXPECT_FALSE(store.LoadBrain().ok());
    EXPECT_FALSE(store.maySeed());
    EXPECT_FALSE(store.SaveBrain().ok());
    EXPECT_EQ(file("listen"), builtinPhraseFile);
}

TEST_F(BrainStoreTest, LoadsAtMostTheBrainsLimitAndNeverShortensTheFilesAtExit) {
    std::string listen = "[Grammer]\r\ntype=cfg\r\n[<start>]\r\n";
    std::string values;
    std::string kinds;
    // 32770 entries are written, but only 32767 load, indices 0 to 32766. saveAtShutdown must then
    // leave listen with all 32770 entries.
    for (int i = 0; i < 32770; ++i) {
        listen += "<start>=p" + std::to_string(i) + "\r\n";
        values += "a" + std::to_string(i) + "\r\n\r\n";
        kinds += "Speak\r\n\r\n";
    }
    writeBrain(listen, values, kinds);
    ASSERT_TRUE(store.LoadBrain().ok());
    EXPECT_EQ(phrases.count(), 32767);
    EXPECT_EQ(arguments.item(32766), "a32766");
    EXPECT_TRUE(store.lastLoadTruncated());
    ASSERT_TRUE(store.saveAtShutdown().ok());
    EXPECT_EQ(file("listen"), listen);
}

TEST_F(BrainStoreTest, KeepsACopyOfNonEmptyFiles) {
    // backupFiles copies each non-empty file to its .bak name; the empty commandi gets no copy.
    writeBrain("junk", "", "more junk");
    ASSERT_TRUE(store.backupFiles().ok());
    EXPECT_EQ(file("listen.bak"), "junk");
    EXPECT_FALSE(std::filesystem::exists(folder / "commandi.bak"));
    EXPECT_EQ(file("action.bak"), "more junk");
}

TEST_F(BrainStoreTest, ABrainFileKeptThroughALinkStaysALink) {
    TempFolder elsewhere;
    TempFolder::write(elsewhere / "listen", "");
    std::filesystem::create_symlink(elsewhere / "listen", folder / "listen");
    fillBuiltins();
    // Saving writes through the link into its target, and the link stays a link.
    ASSERT_TRUE(store.SaveBrain().ok());
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "listen"));
    EXPECT_EQ(TempFolder::read(elsewhere / "listen"), builtinPhraseFile);
}

TEST_F(BrainStoreTest, LeavingWithoutAChangeKeepsTheFilesAsTheyAre) {
    writeBrain("<start>=a\n<start>=b\n", "1\n2\n", "Speak\nSpeak\n"); // a hand-edited brain
    ASSERT_TRUE(store.LoadBrain().ok());
    TempFolder::write(folder / "commandi", "one\ntwo\n"); // edited again while the program runs
    // With nothing changed since loading, the shutdown save writes nothing, not even over the
    // outside edit to commandi.
    ASSERT_TRUE(store.saveAtShutdown().ok());
    EXPECT_EQ(file("listen"), "<start>=a\n<start>=b\n");
    EXPECT_EQ(file("commandi"), "one\ntwo\n");

    arguments.setItem(1, "changed"); // a change that could not be saved when it was made
    ASSERT_TRUE(store.saveAtShutdown().ok());
    // After a change in memory, the shutdown save rewrites commandi from the lists, in CRLF form,
    // replacing the outside edit.
    EXPECT_EQ(file("commandi"), "1\r\n\r\nchanged\r\n\r\n");
}

TEST_F(BrainStoreTest, SavingOverIncompleteEntriesKeepsTheOldFilesBeside) {
    writeBrain("<start>=a\r\n<start>=b\r\n<start>=c\r\n", "1\r\n",
               "Speak\r\nSpeak\r\nRead\r\nOpen\r\n");
    ASSERT_TRUE(store.LoadBrain().ok());
    // The entries are incomplete (3, 1 and 4), so saving first keeps the old files as .bak copies;
    // action then holds its one complete entry.
    ASSERT_TRUE(store.SaveBrain().ok());
    EXPECT_EQ(file("listen.bak"), "<start>=a\r\n<start>=b\r\n<start>=c\r\n");
    EXPECT_EQ(file("action.bak"), "Speak\r\nSpeak\r\nRead\r\nOpen\r\n");
    EXPECT_EQ(file("action"), "Speak\r\n\r\n");
}
