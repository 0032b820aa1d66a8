// SPDX-License-Identifier: GPL-3.0-or-later
// The real recognizer, hearing espeak-ng's speech through a microphone that the test plays.
#include "engine/pocketsphinx/PocketSphinxRecognizer.h"
#include "EngineTestSupport.h"
#include "FastForwardClock.h"
#include "SpeechSamples.h"
#include "engine/OwnVoice.h"
#include "engine/QueuedAudioInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {
// Writes grammar files for the recognizer into a temporary folder of this process and deletes the
// folder with everything in it when the object goes out of scope.
class PhraseFiles {
public:
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing or deleting each other's files.
    PhraseFiles()
        : folder_(std::filesystem::temp_directory_path() /
                  ("parlon-recognizer-test-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~PhraseFiles() { std::filesystem::remove_all(folder_); }

    // The file gets three header lines, then one "<start>=" line per phrase, with CRLF line ends
    // and a closing blank line, and the full path is returned. An empty list leaves only the
    // header, which the refusal test relies on.
    std::string write(const std::string& name, const std::vector<std::string>& phrases) {
        const auto path = folder_ / name;
        std::ofstream file(path, std::ios::binary);
        file << "[Grammer]\r\ntype=cfg\r\n[<start>]\r\n";
        for (const auto& phrase : phrases)
            file << "<start>=" << phrase << "\r\n";
        file << "\r\n";
        return path.string();
    }
    // Gives a path in the folder without writing anything, so a test can name a file that does not
    // exist.
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
};

// The test's microphone, noting on the recognizer's wait clock when it was lost and when the
// recognizer tried to open it.
class WatchedMicrophone final : public AudioInput {
public:
    WatchedMicrophone(std::unique_ptr<QueuedAudioInput> inner, const WaitClock& clock)
        : inner_(std::move(inner))
        , clock_(clock) {}

    // The try is noted before the inner open, so failed openings are recorded as well as
    // successful ones.
    Status open() override {
        note();
        return inner_->open();
    }
    bool isOpen() const override { return inner_->isOpen(); }
    // Only a failed read is noted: that is the moment the device is lost, while successful reads
    // leave the record unchanged.
    Status read(std::int16_t* samples, std::size_t count) override {
        const Status got = inner_->read(samples, count);
        if (!got)
            note();
        return got;
    }
    void close() override { inner_->close(); }

    // When the microphone was lost or its opening was tried.
    std::vector<WaitClock::TimePoint> moments() const {
        std::lock_guard lock(mutex_);
        return moments_;
    }

private:
    // The time comes from the recognizer's own clock. With FastForwardClock that is the clock's
    // time, so the gaps between notes equal the recognizer's waits exactly, whatever the real time
    // taken.
    void note() {
        std::lock_guard lock(mutex_);
        moments_.push_back(clock_.now());
    }
    std::unique_ptr<QueuedAudioInput> inner_;
    const WaitClock& clock_;
    mutable std::mutex mutex_;
    std::vector<WaitClock::TimePoint> moments_;
};

// Builds one recognizer with a scheduled microphone and records each phrase handed to the phrase
// handler in heard. The microphone and watchedMicrophone pointers stay valid only while recognizer
// lives. scheduler and own are declared before recognizer, so they exist when it is built and are
// destroyed after it.
struct Ears {
    // An empty openFailure lets the microphone open. A message makes opening fail with it. The
    // clock defaults to the system clock.
    explicit Ears(std::string openFailure = {}, SphinxDecoder::Settings settings = {},
                  WaitClock& clock = WaitClock::system()) {
        auto input = std::make_unique<QueuedAudioInput>(std::move(openFailure));
        microphone = input.get();
        auto watched = std::make_unique<WatchedMicrophone>(std::move(input), clock);
        watchedMicrophone = watched.get();
        recognizer = std::make_unique<PocketSphinxRecognizer>(scheduler, std::move(watched), &own,
                                                              settings, clock);
        recognizer->setPhraseHandler(
            [this](const std::string& phrase) { heard.push_back(phrase); });
    }
    // Deactivate, load, activate, as LoadBrain does; then waits for the grammar to be in place.
    void load(const std::string& path) {
        recognizer->deactivate();
        ASSERT_TRUE(recognizer->loadGrammarFromFile(path).ok());
        ASSERT_TRUE(recognizer->activate().ok());
        bool ready = false;
        // whenGrammarReady's callback sets the flag, and runUntil runs the scheduler until it is
        // set. An ASSERT failing here ends only this helper, not the test.
        recognizer->whenGrammarReady([&] { ready = true; });
        ASSERT_TRUE(scheduler.runUntil([&] { return ready; }));
    }
    // Plays the words into the microphone and waits until they have been heard out.
    void hear(const std::string& words) {
        // The quiet after the words ends the utterance long before it has all been read.
        microphone->queue(SpeechSamples::say(words, "en-us+f2", 300, 1500));
        // Draining the queue means every sample has been read. runPosted then delivers the phrases
        // the recognizer posted while doing so.
        ASSERT_TRUE(scheduler.runUntil([&] { return microphone->drained(); }));
        scheduler.runPosted();
    }

    PostedTasks scheduler;
    OwnVoice own;
    QueuedAudioInput* microphone;
    WatchedMicrophone* watchedMicrophone;
    std::unique_ptr<PocketSphinxRecognizer> recognizer;
    std::vector<std::string> heard;
};
} // namespace

// Two of the three phrases differ only in case and punctuation, so one utterance of them is
// reported once under each written form, and the grammar counts two distinct phrases.
TEST(PocketSphinxRecognizer, ReportsPhrasesExactlyAsThePhraseFileWritesThem) {
    PhraseFiles files;
    Ears ears;
    ears.load(files.write("listen", {"Zel Listen", "go to sleep", "zel listen!"}));
    ears.hear("zel listen");
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"Zel Listen", "zel listen!"}));
    EXPECT_TRUE(ears.recognizer->condition().working);
    EXPECT_EQ(ears.recognizer->grammarPhraseCount(), 2); // three written, two spoken alike
}

TEST(PocketSphinxRecognizer, RefusesAGrammarWithoutPhrases) {
    PhraseFiles files;
    Ears ears;
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"only the header lines", files.write("empty", {})},
        {"nothing but punctuation", files.write("punctuation", {"?!", "..."})},
        {"a missing file", files.path("missing")},
    };
    // The same recognizer takes every case, and each refusal must come with a message saying why.
    for (const auto& c : cases) {
        const Status loaded = ears.recognizer->loadGrammarFromFile(c.path);
        EXPECT_FALSE(loaded.ok()) << c.what;
        EXPECT_FALSE(loaded.message().empty()) << c.what;
    }
}

TEST(PocketSphinxRecognizer, ActivationFailsClearlyWithoutAMicrophoneOrAModel) {
    PhraseFiles files;
    const std::string grammar = files.write("listen", {"zel listen"});
    SphinxDecoder::Settings noModel;
    noModel.modelFolder = "/nonexistent/model";
    const struct {
        const char* what;
        std::string openFailure;
        SphinxDecoder::Settings settings;
        const char* expected;
    } cases[] = {
        {"no microphone", "no sound server or microphone", {}, "no sound server or microphone"},
        {"no model", "", noModel, "pocketsphinx-en-us"},
    };
    // Each case gets a fresh Ears, so one failed activation leaves no state behind for the next.
    for (const auto& c : cases) {
        Ears ears(c.openFailure, c.settings);
        ASSERT_TRUE(ears.recognizer->loadGrammarFromFile(grammar).ok()) << c.what;
        const Status activated = ears.recognizer->activate();
        EXPECT_FALSE(activated.ok()) << c.what;
        EXPECT_NE(activated.message().find("cannot listen"), std::string::npos) << c.what;
        // The activation message must carry both the general "cannot listen" and the specific
        // cause: the microphone's own text or the model package name.
        EXPECT_NE(activated.message().find(c.expected), std::string::npos) << activated.message();
        // parlonctl status says the same.
        EXPECT_FALSE(ears.recognizer->condition().working) << c.what;
        EXPECT_EQ(ears.recognizer->condition().detail, activated.message()) << c.what;
    }
}

TEST(PocketSphinxRecognizer, ListensAgainByItselfWhenTheMicrophoneComesBack) {
    PhraseFiles files;
    const std::string grammar = files.write("listen", {"zel listen", "go to sleep"});
    const struct {
        const char* what;
        bool absentAtStart;
        const char* trouble;
    } cases[] = {
        {"no sound server when the program starts", true, "cannot listen"},
        {"the sound server dies while listening", false, "stopped listening"},
    };
    for (const auto& c : cases) {
        // The fast-forward clock lets the seconds of back-off pass at once, while the moments the
        // microphone notes still show the intended spacing.
        FastForwardClock clock;
        Ears ears(c.absentAtStart ? "no sound server or microphone" : "", {}, clock);
        ASSERT_TRUE(ears.recognizer->loadGrammarFromFile(grammar).ok()) << c.what;
        EXPECT_EQ(ears.recognizer->activate().ok(), !c.absentAtStart) << c.what;
        if (!c.absentAtStart) {
            ears.hear("go to sleep");
            // The open failure is set before the device is lost, so every reopen tried after the
            // loss fails until the test clears it.
            ears.microphone->setOpenFailure("no sound server or microphone");
            ears.microphone->loseDevice("the sound server stopped recording");
        }
        ASSERT_TRUE(ears.scheduler.runUntil([&] { return !ears.recognizer->condition().working; }))
            << c.what;
        EXPECT_NE(ears.recognizer->condition().detail.find(c.trouble), std::string::npos)
            << ears.recognizer->condition().detail;
        // Long enough away for the tries to thin out to their slowest.
        ASSERT_TRUE(ears.scheduler.runUntil([&] {
            // Seven notes cover the gaps 0.5, 1, 2 and 4 s and two more at 4 s, enough to see the
            // waits stop growing.
            return ears.watchedMicrophone->moments().size() >= 7;
        })) << c.what;

        // Clearing the failure lets the next retry open the microphone, and the recognizer must
        // report itself working again without being told.
        ears.microphone->setOpenFailure("");
        ASSERT_TRUE(ears.scheduler.runUntil([&] { return ears.recognizer->condition().working; }))
            << c.what;
        ears.hear("zel listen");
        // When the microphone was absent from the start, nothing was heard before the retries.
        const std::vector<std::string> expected =
            c.absentAtStart ? std::vector<std::string>{"zel listen"}
                            : std::vector<std::string>{"go to sleep", "zel listen"};
        EXPECT_EQ(ears.heard, expected) << c.what;

        // Tried again soon at first, then every 4 s: 0.5, 1, 2, 4, 4, ... s apart.
        std::vector<WaitClock::TimePoint> moments = ears.watchedMicrophone->moments();
        // Only in the lost-device case did activate() open successfully and leave a note before
        // the trouble. After it is erased, moments[0] is the failed read.
        if (!c.absentAtStart)
            moments.erase(moments.begin()); // the opening by activate()
        ASSERT_GE(moments.size(), 7u) << c.what;
        for (std::size_t i = 1; i < moments.size(); ++i) {
            const auto apart =
                std::chrono::duration_cast<std::chrono::milliseconds>(moments[i] - moments[i - 1]);
            // Expected gaps are 500 shifted left by i-1 capped at 3: i=1 gives 500 ms, 2 gives
            // 1000, 3 gives 2000, and 4 and above give 4000.
            EXPECT_EQ(apart.count(), std::min(500 << std::min<std::size_t>(i - 1, 3), 4000))
                << c.what << ", try " << i;
        }
    }
}

TEST(PocketSphinxRecognizer, APhraseHeardBeforeAReloadCountsOnlyIfTheNewGrammarHasIt) {
    PhraseFiles files;
    const std::string before = files.write("before", {"zel listen", "go to sleep"});
    const struct {
        const char* what;
        std::vector<std::string> newPhrases;
        std::vector<std::string> expected;
    } cases[] = {
        {"kept, written anew", {"Zel listen", "stop speak"}, {"Zel listen"}},
        {"removed", {"stop speak", "go to sleep"}, {}},
    };
    for (const auto& c : cases) {
        Ears ears;
        ears.load(before);
        // Counting posted tasks shows when the recognizer has posted the phrase. No runPosted is
        // called in the loop, so the phrase stays undelivered.
        const int posted = ears.scheduler.postedCount();
        ears.microphone->queue(SpeechSamples::say("zel listen", "en-us+f2", 300, 1000));
        // Heard with the old grammar and posted, but not yet delivered...
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Real time is polled here, up to 20 s in 1 ms sleeps, because decoding runs on its own.
        while (ears.scheduler.postedCount() == posted && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(ears.scheduler.postedCount(), posted) << c.what;
        // ...when the new grammar replaces it.
        ASSERT_TRUE(ears.recognizer->loadGrammarFromFile(files.write(c.what, c.newPhrases)).ok());
        ears.scheduler.runPosted();
        // A kept phrase comes out in the new file's writing ("Zel listen"), and a removed one not
        // at all.
        EXPECT_EQ(ears.heard, c.expected) << c.what;
    }
}

TEST(PocketSphinxRecognizer, WhileItsOwnVoiceIsHeardOnlyStopSpeakCountsAndNotWhenItSaysIt) {
    PhraseFiles files;
    const struct {
        const char* what;
        const char* ownText; // what the program is saying meanwhile; empty: it is quiet
        const char* user;
        std::vector<std::string> expected;
    } cases[] = {
        {"quiet", "", "go to sleep", {"go to sleep"}},
        {"speaking", "I tell you a long story", "go to sleep", {}},
        {"barge-in", "I tell you a long story", "stop speak", {"stop speak"}},
        {"saying it itself", "then he said stop speak", "stop speak", {}},
    };
    for (const auto& c : cases) {
        Ears ears;
        ears.load(files.write("listen", {"go to sleep", "stop speak"}));
        // An empty ownText leaves the program quiet. Otherwise OwnVoice is told the program began
        // saying that text before the user speaks.
        if (*c.ownText)
            ears.own.began(c.ownText);
        ears.hear(c.user);
        EXPECT_EQ(ears.heard, c.expected) << c.what;
    }
}

TEST(PocketSphinxRecognizer, TheLargestBrainLoadsAwayFromTheWindowsAndPhrasesHeardMeanwhileCount) {
    PhraseFiles files;
    Ears ears;
    ears.load(files.write("small", {"zel listen", "go to sleep"}));
    // 32,767 phrases; "go to sleep" is no longer one of them.
    std::vector<std::string> phrases = {"zel listen", "show the kwimble garden"};
    // Two fixed phrases plus "open page 0" to "open page 32764" make the 32,767 phrases.
    for (int i = 0; phrases.size() < 32767; ++i)
        phrases.push_back("open page " + std::to_string(i));
    const std::string large = files.write("large", phrases);

    ears.recognizer->deactivate();
    ASSERT_TRUE(ears.recognizer->loadGrammarFromFile(large).ok());
    ASSERT_TRUE(ears.recognizer->activate().ok());
    bool ready = false;
    ears.recognizer->whenGrammarReady([&] { ready = true; });
    // Said while the decoder's grammar is being built: the sound waits for the new grammar.
    ears.microphone->queue(SpeechSamples::say("go to sleep", "en-us+f2", 300, 1500));
    ears.microphone->queue(SpeechSamples::say("zel listen", "en-us+f2", 300, 1500));
    // The user-interface thread keeps running its events all along.
    int turns = 0;
    ASSERT_TRUE(ears.scheduler.runUntil(
        [&] {
            ++turns;
            return ready;
        },
        120000));
    // More than ten turns show the scheduler kept running its loop while the grammar was built,
    // rather than blocking until it was done.
    EXPECT_GT(turns, 10);
    ASSERT_TRUE(ears.scheduler.runUntil([&] { return ears.microphone->drained(); }));
    ears.scheduler.runPosted();
    // The phrase the new grammar lacks is never reported. (Among 32,767 near-alike phrases the
    // rejection, fitted on everyday brains, now and then lets it through as one of them, so what
    // else is heard is left to the recognition benchmark.)
    EXPECT_EQ(std::count(ears.heard.begin(), ears.heard.end(), "go to sleep"), 0);
    // Asserted first so that back() is never called on an empty list.
    ASSERT_FALSE(ears.heard.empty());
    EXPECT_EQ(ears.heard.back(), "zel listen");
    // And the new phrase is heard.
    ears.hear("show the kwimble garden");
    EXPECT_EQ(ears.heard.back(), "show the kwimble garden");
}
