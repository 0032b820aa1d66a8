// SPDX-License-Identifier: GPL-3.0-or-later
// Grammar loading with the real recognizer at 100, 1,000, 10,000 and 32,767 phrases: a brain gets
// one new entry and goes through the save-and-reload. Prints how long the user-interface thread
// is held (the save and the load of the lists), and when the new phrase becomes recognizable
// (the decoder's grammar is in place on the recognizer's thread). Goal: at most 150 ms at 1,000.
// At 1,000 phrases the new phrase is then said and must be heard. Last, the same speech is decoded
// with each brain's grammar: the search visits every state of the grammar in every frame, so the
// real-time factor grows with the brain.
#include "brain/BrainFileFormat.h"
#include "brain/BrainStore.h"
#include "brain/StringList.h"
#include "core/ManualScheduler.h"
#include "engine/AudioInput.h"
#include "engine/OwnVoice.h"
#include "engine/QueuedAudioInput.h"
#include "engine/WavFile.h"
#include "engine/espeak/EspeakEngine.h"
#include "engine/pocketsphinx/PocketSphinxRecognizer.h"
#include "engine/pocketsphinx/SphinxDecoder.h"
#include "engine/pocketsphinx/SpokenPhrases.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

const char* const words[] = {
    "open",    "close",   "start",  "stop",    "play",   "pause",  "show",    "hide",   "read",
    "write",   "tell",    "call",   "send",    "find",   "search", "check",   "turn",   "set",
    "make",    "take",    "give",   "bring",   "go",     "come",   "the",     "my",     "a",
    "this",    "that",    "some",   "all",     "next",   "music",  "song",    "video",  "movie",
    "picture", "file",    "folder", "window",  "mail",   "email",  "message", "letter", "note",
    "list",    "page",    "book",   "weather", "time",   "date",   "day",     "week",   "month",
    "year",    "morning", "light",  "lights",  "sound",  "volume", "screen",  "door",   "kitchen",
    "garden",  "up",      "down",   "left",    "right",  "on",     "off",     "in",     "out",
    "red",     "blue",    "green",  "big",     "small",  "new",    "old",     "last",   "one",
    "two",     "three",   "four",   "five",    "ten",    "twenty", "hundred", "friend", "mother",
    "father",  "brother", "sister", "doctor",  "office", "home",   "coffee",  "tea",    "water",
    "dinner",  "lunch",   "news",   "sports",  "game"};
// Words missing from the dictionary, pronounced through espeak-ng.
const char* const madeUp[] = {"zorbo", "kwimble", "frandle", "plonky",  "snazzer",
                              "glimp", "trubble", "vexo",    "quandor", "blisket"};

std::vector<std::string> makePhrases(std::size_t count, std::mt19937& random) {
    std::vector<std::string> phrases = {"zel listen", "stop listen", "stop speak", "go to sleep"};
    std::uniform_int_distribution<std::size_t> word(0, std::size(words) - 1);
    std::uniform_int_distribution<std::size_t> odd(0, std::size(madeUp) - 1);
    std::uniform_int_distribution<int> length(2, 4);
    std::uniform_int_distribution<int> percent(0, 99);
    while (phrases.size() < count) {
        std::string phrase;
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            phrase += std::string(i ? " " : "") +
                      (percent(random) < 5 ? madeUp[odd(random)] : words[word(random)]);
        phrases.push_back(phrase);
    }
    return phrases;
}

std::vector<std::int16_t> say(const std::string& text) {
    std::vector<std::int16_t> samples(AudioInput::sampleRate / 2, 0);
    std::vector<std::int16_t> speech;
    const Status made = EspeakEngine::synthesize(text, {"en-us+f2", 150},
                                                 [&](const std::int16_t* s, std::size_t n) {
                                                     speech.insert(speech.end(), s, s + n);
                                                     return true;
                                                 });
    if (!made)
        std::fprintf(stderr, "%s\n", made.message().c_str());
    speech = WavFile::resample(speech, EspeakEngine::sampleRate(), AudioInput::sampleRate);
    samples.insert(samples.end(), speech.begin(), speech.end());
    samples.resize(samples.size() + AudioInput::sampleRate, 0);
    return samples;
}

// Times the recognizer's part of the load on the user-interface thread.
class TimedRecognizer final : public Recognizer {
public:
    explicit TimedRecognizer(Recognizer& real)
        : real_(real) {}
    void deactivate() override { real_.deactivate(); }
    Status loadGrammarFromFile(const std::string& path) override {
        const auto start = Clock::now();
        Status loaded = real_.loadGrammarFromFile(path);
        lastMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return loaded;
    }
    Status activate() override { return real_.activate(); }
    double lastMs = 0;

private:
    Recognizer& real_;
};

// Runs posted tasks until done() or the time is up.
bool pump(ManualScheduler& scheduler, const std::function<bool()>& done, int timeoutMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (Clock::now() > until)
            return false;
        scheduler.drainPosted();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Phrases of the brain and talk outside it, about 23 seconds, with a faint floor of noise as
// from a real microphone.
const std::vector<std::int16_t>& testSpeech() {
    static const std::vector<std::int16_t> speech = [] {
        std::vector<std::int16_t> all;
        for (const char* text :
             {"zel listen", "stop speak", "go to sleep", "show the kwimble garden",
              "I will call you after lunch", "the soup needs more salt",
              "did you remember to feed the cat", "stop listen"}) {
            const auto said = say(text);
            all.insert(all.end(), said.begin(), said.end());
        }
        std::mt19937 random(7);
        std::normal_distribution<double> noise(0.0, 30.0);
        for (auto& s : all)
            s = static_cast<std::int16_t>(std::clamp(s + noise(random), -32768.0, 32767.0));
        return all;
    }();
    return speech;
}

double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Processor time over audio time for decoding testSpeech() with the program's settings.
double decodingRealTimeFactor(const std::vector<std::string>& phrases) {
    Status status = Status::success();
    auto decoder = SphinxDecoder::create(SphinxDecoder::Settings{}, status);
    if (decoder)
        status = decoder->setGrammar(SpokenPhrases(phrases).sequences());
    if (!status) {
        std::fprintf(stderr, "%s\n", status.message().c_str());
        std::exit(1);
    }
    const auto& speech = testSpeech();
    constexpr std::size_t block = PocketSphinxRecognizer::blockSamples;
    std::vector<SphinxDecoder::Heard> heard;
    // This thread's time only: the recognizer of the load measurement may still be running.
    const double start = threadSeconds();
    for (std::size_t at = 0; at < speech.size(); at += block)
        decoder->process(speech.data() + at, std::min(block, speech.size() - at), heard);
    decoder->finish(heard);
    const double seconds = threadSeconds() - start;
    return seconds / (static_cast<double>(speech.size()) / AudioInput::sampleRate);
}

struct Result {
    double uiMs;      // the save-and-reload on the user-interface thread
    double grammarMs; // of which the recognizer reading the phrase file
    double readyMs;   // until the decoder's grammar holds the new phrase
    bool heard;       // the new phrase, said afterwards, was heard (1,000 only)
    int saidTimes;
    double realTimeFactor; // decoding testSpeech() with this brain's grammar
};

Result measure(std::size_t count, const std::filesystem::path& folder, bool sayIt) {
    std::mt19937 random(static_cast<unsigned>(count));
    std::vector<std::string> phrases = makePhrases(count - 1, random);
    const std::string newPhrase = "show the kwimble garden";

    ManualScheduler scheduler;
    auto input = std::make_unique<QueuedAudioInput>();
    QueuedAudioInput& microphone = *input;
    OwnVoice ownVoice;
    PocketSphinxRecognizer recognizer(scheduler, std::move(input), &ownVoice);
    std::vector<std::string> heard;
    recognizer.setPhraseHandler([&](const std::string& phrase) { heard.push_back(phrase); });

    StringList phraseList, argumentList, typeList;
    const BrainPaths paths = BrainPaths::inFolder(folder);
    TimedRecognizer timed(recognizer);
    BrainStore store(timed, paths, BrainLists{phraseList, argumentList, typeList});
    for (const auto& phrase : phrases)
        store.mainLists().append(phrase, "an answer", "Speak");
    if (!store.createMissingFiles() || !store.SaveBrain()) {
        std::fprintf(stderr, "cannot write the brain in %s\n", folder.c_str());
        std::exit(1);
    }
    store.clearAllLists();
    bool ready = false;
    const Status loaded = store.LoadBrain();
    if (!loaded) {
        std::fprintf(stderr, "%s\n", loaded.message().c_str());
        std::exit(1);
    }
    recognizer.whenGrammarReady([&] { ready = true; });
    if (!pump(
            scheduler, [&] { return ready; }, 600000)) {
        std::fprintf(stderr, "the first grammar never got ready\n");
        std::exit(1);
    }

    // The editor's add: the new entry, then the save-and-reload.
    store.mainLists().append(newPhrase, "an answer", "Speak");
    ready = false;
    const auto start = Clock::now();
    const Status reloaded = store.saveAndReload();
    const auto uiDone = Clock::now();
    recognizer.whenGrammarReady([&] { ready = true; });
    if (!reloaded || !pump(
                         scheduler, [&] { return ready; }, 600000)) {
        std::fprintf(stderr, "the reload failed: %s\n", reloaded.message().c_str());
        std::exit(1);
    }
    Result result{std::chrono::duration<double, std::milli>(uiDone - start).count(),
                  timed.lastMs,
                  std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                  false,
                  0,
                  0};
    if (sayIt) {
        // Said up to three times, as a user would when it is not taken the first time: the
        // rejection turns down about one right phrase in ten.
        for (result.saidTimes = 1; result.saidTimes <= 3 && !result.heard; ++result.saidTimes) {
            microphone.queue(say(newPhrase));
            result.heard = pump(
                scheduler,
                [&] { return std::find(heard.begin(), heard.end(), newPhrase) != heard.end(); },
                10000);
        }
        --result.saidTimes;
        for (const auto& phrase : heard)
            if (phrase != newPhrase)
                std::fprintf(stderr, "heard instead: %s\n", phrase.c_str());
    }
    phrases.push_back(newPhrase);
    result.realTimeFactor = decodingRealTimeFactor(phrases);
    return result;
}
} // namespace

int main() {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("parlon-grammar-bench-" + std::to_string(::getpid()));
    std::printf("Save-and-reload of a brain that gets one new entry, with the real recognizer\n\n");
    std::printf("%8s %14s %20s %22s %14s %s\n", "phrases", "UI thread ms", "of which grammar ms",
                "recognizable after ms", "decoding RTF", "(goal at 1,000: <= 150 ms)");
    for (const std::size_t count : {100u, 1000u, 10000u, 32767u}) {
        const Result r = measure(count, folder / std::to_string(count), count == 1000);
        std::printf("%8zu %14.1f %20.1f %22.1f %14.3f%s\n", count, r.uiMs, r.grammarMs, r.readyMs,
                    r.realTimeFactor,
                    count == 1000 ? (r.heard ? "   the new phrase, said, was heard"
                                             : "   the new phrase, said, was NOT heard")
                                  : "");
        if (count == 1000)
            std::printf("%87s(said %d times)\n", "", r.saidTimes);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
