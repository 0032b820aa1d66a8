// SPDX-License-Identifier: GPL-3.0-or-later
// Recognition accuracy, how often the grammar's best phrase was the one said (taken or not: the
// most the rejection could keep), false accepts of everyday talk, phrases said that fired another
// phrase, end-of-speech-to-phrase latency and real-time factor, for the program's decoder settings
// and for the decoder's stock settings with a plain grammar, on speech this benchmark makes with
// several espeak-ng voices and rates, with and without noise (the splits are in SpeechSplit.cpp).
//
// The tuning split is what the decoder's settings were chosen on, and with the wide and the six
// training splits what the rejection was fitted on. The calibration split sets the rejection's
// threshold and nothing else: each split's line "threshold for ... talk" gives the lowest that
// lets through at most 2.5% of its talk, and the calibration split's is the program's. The
// held-out split has other phrases, other sentences, other voices and other rates, and was never
// fitted or calibrated on: its figures are the ones to trust. The default-brain split is the four
// built-in phrases alone, as a new user's brain. The wide split is harder still; it takes about
// eight minutes.
//
// The real splits (--split real: real-pairs, real-words, real-mixed) are people, not espeak-ng:
// recordings that Debian packages ship, fetched by bench/speech/fetch-real-speech, joined into
// phrases with pauses. Their figures are printed by source too, and the features file names the
// source where it names the voice, so that a fit can leave a source out. In every split the wake
// phrases' figures are printed apart from the rest.
//
// Options: --split tuning|held-out|calibration|default-brain|wide|voices|training|real|real-pairs|
// real-words|real-mixed (only those splits; by default tuning and held-out), --features FILE
// (every phrase the grammar offered, with the rejection's features, for fitting the rejection),
// --stock-only, --program-only.
// DECODER_ARGS="-name value ..." adds decoder arguments to the program's settings.
#include "RecordedSpeech.h"
#include "SpeechSplit.h"
#include "engine/AudioInput.h"
#include "engine/WavFile.h"
#include "engine/espeak/EspeakEngine.h"
#include "engine/pocketsphinx/PocketSphinxRecognizer.h"
#include "engine/pocketsphinx/SphinxDecoder.h"
#include "engine/pocketsphinx/SpokenPhrases.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr int rate = AudioInput::sampleRate;
FILE* dump = nullptr;
std::vector<std::string> decoderArguments;

struct Sample {
    std::vector<std::int16_t> audio;
    std::size_t speechEnd; // sample where the speech ends, silence after
    std::string expected;  // empty for everyday talk
    std::string text;
    std::string voice;
    int wordsPerMinute;
    bool noisy;
    std::string source; // for recorded speech, where the recordings come from
};

std::vector<std::int16_t> speak(const std::string& text, const std::string& voice, int wpm) {
    std::vector<std::int16_t> samples;
    const Status made = EspeakEngine::synthesize(text, EspeakEngine::Voice{voice, wpm},
                                                 [&](const std::int16_t* s, std::size_t n) {
                                                     samples.insert(samples.end(), s, s + n);
                                                     return true;
                                                 });
    if (!made) {
        std::fprintf(stderr, "%s\n", made.message().c_str());
        std::exit(1);
    }
    return WavFile::resample(samples, EspeakEngine::sampleRate(), rate);
}

// What a split says, in order.
struct Line {
    std::string text;
    std::string voice;
    int wordsPerMinute;
    double noiseDb;
    std::string expected;
    // Recorded speech: the recordings said one after another, with the pauses between them.
    std::vector<const RecordedSpeech::Recording*> recordings{};
    std::vector<int> pausesMs{};
    std::string source{};
};

// Reads or writes all the bytes, through interruptions and partial transfers.
template <typename Byte, typename Transfer>
bool transferAll(Transfer transfer, int fd, Byte* at, std::size_t size) {
    while (size > 0) {
        const ssize_t n = transfer(fd, at, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    return transferAll(::write, fd, static_cast<const char*>(data), size);
}

bool readAll(int fd, void* data, std::size_t size) {
    return transferAll(::read, fd, static_cast<char*>(data), size);
}

// espeak-ng's speech depends a little on what it said before, even after it is initialised
// again, so a split's speech would change with the splits made before it in the same run. Each
// split is spoken by a child process, all of them forked before this process first uses espeak-ng
// (for speech or for pronunciations), into a pipe that is read when the split's turn comes (a
// child that is ahead waits on its pipe): a split sounds the same whichever splits run with it.
struct SpeakingChild {
    pid_t pid;
    int speech; // the pipe's end to read from
};
std::vector<int> speechPipes; // of the children started, for the later ones to close

SpeakingChild startSpeaking(const std::vector<Line>& lines) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        std::perror("recognition_benchmark: pipe");
        std::exit(1);
    }
    std::fflush(nullptr); // or the child's exit would write the parent's buffered output again
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("recognition_benchmark: fork");
        std::exit(1);
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        for (const int other : speechPipes)
            ::close(other);
        for (const auto& line : lines) {
            const auto speech = speak(line.text, line.voice, line.wordsPerMinute);
            const std::uint64_t count = speech.size();
            if (!writeAll(pipeEnds[1], &count, sizeof count) ||
                !writeAll(pipeEnds[1], speech.data(), count * sizeof speech[0]))
                ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    speechPipes.push_back(pipeEnds[0]);
    return {child, pipeEnds[0]};
}

// Where espeak-ng's speech ends: its last loud sample.
std::size_t lastLoud(const std::vector<std::int16_t>& speech) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < speech.size(); ++i)
        if (std::abs(speech[i]) > 300)
            last = i;
    return last;
}

// The speech, quiet before and after, noise; speechEnd is where in the speech it ends.
Sample makeSample(const std::vector<std::int16_t>& speech, std::size_t speechEnd, const Line& line,
                  std::mt19937& random) {
    double power = 0;
    for (const auto s : speech)
        power += static_cast<double>(s) * s;
    power /= std::max<std::size_t>(1, speech.size());
    Sample sample;
    const std::size_t before = rate / 2;
    // Quiet for the end to be found, longer than the decoder may wait through a pause inside a
    // phrase.
    const std::size_t after = rate * 3 / 2;
    sample.audio.assign(before, 0);
    sample.audio.insert(sample.audio.end(), speech.begin(), speech.end());
    sample.audio.resize(sample.audio.size() + after, 0);
    sample.speechEnd = before + speechEnd;
    sample.expected = line.expected;
    sample.text = line.text;
    sample.voice = line.voice;
    sample.wordsPerMinute = line.wordsPerMinute;
    sample.noisy = line.noiseDb > 0;
    sample.source = line.source;
    // Background noise at the given signal-to-noise ratio, and a faint floor always: a real
    // microphone never gives digital silence.
    const double noiseRms =
        line.noiseDb > 0 ? std::sqrt(power / std::pow(10.0, line.noiseDb / 10)) : 30.0;
    std::normal_distribution<double> noise(0.0, noiseRms);
    for (auto& s : sample.audio)
        s = static_cast<std::int16_t>(std::clamp(s + noise(random), -32768.0, 32767.0));
    return sample;
}

std::vector<Line> linesOf(const SpeechSplit& split) {
    std::vector<Line> lines;
    for (const auto& voice : split.voices) {
        for (const int wpm : split.rates) {
            for (const double noise : split.noiseDb) {
                for (const auto& phrase : split.brain)
                    lines.push_back({phrase, voice, wpm, noise,
                                     SpokenPhrases::keyOf(SpokenPhrases::wordsOf(phrase))});
                for (const auto& sentence : split.talk)
                    lines.push_back({sentence, voice, wpm, noise, ""});
            }
        }
    }
    return lines;
}

// The lines as the child speaks them, with their noise.
std::vector<Sample> makeSamples(const std::vector<Line>& lines, const SpeakingChild& child) {
    std::mt19937 random(7);
    std::vector<Sample> samples;
    bool complete = true;
    for (std::size_t i = 0; i < lines.size() && complete; ++i) {
        std::uint64_t count = 0;
        complete = readAll(child.speech, &count, sizeof count) && count <= 60u * rate;
        std::vector<std::int16_t> speech(complete ? count : 0);
        complete = complete && readAll(child.speech, speech.data(), count * sizeof speech[0]);
        if (complete)
            samples.push_back(makeSample(speech, lastLoud(speech), lines[i], random));
    }
    ::close(child.speech);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "recognition_benchmark: the speech could not be made\n");
        std::exit(1);
    }
    return samples;
}

// The recordings that say the text one after another, the longest that fits first: "a red
// kangaroo" is one recording, "cheese tomato" two.
std::vector<const RecordedSpeech::Recording*> recordingsOf(const std::string& text,
                                                           const RecordedSpeech& speech) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    std::vector<const RecordedSpeech::Recording*> parts;
    for (std::size_t at = 0; at < words.size();) {
        const RecordedSpeech::Recording* found = nullptr;
        std::size_t length = words.size() - at;
        for (; length > 0 && !found; --length) {
            std::string joined = words[at];
            for (std::size_t i = at + 1; i < at + length; ++i)
                joined += " " + words[i];
            found = speech.find(joined);
        }
        if (!found || (!parts.empty() && found->source != parts.front()->source)) {
            std::fprintf(stderr, "recognition_benchmark: no recordings of one source say \"%s\"\n",
                         text.c_str());
            std::exit(1);
        }
        parts.push_back(found);
        at += length + 1;
    }
    return parts;
}

// A recorded split's lines: its phrases, each said in several takes, its talk, and its share of
// the talk source, at every noise level. The pauses between recordings are 100 to 800 ms, from a
// seeded generator so that every run says the same.
std::vector<Line> recordedLinesOf(const SpeechSplit& split, const RecordedSpeech& speech) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pause(100, 800);
    std::vector<Line> lines;
    auto add = [&](const std::string& text, double noise, const std::string& expected) {
        Line line{text, "", 0, noise, expected, recordingsOf(text, speech), {}, ""};
        for (std::size_t i = 1; i < line.recordings.size(); ++i)
            line.pausesMs.push_back(pause(random));
        // The source stands for the voice, so that a fit left one voice out leaves a source out.
        line.source = line.voice = line.recordings.front()->source;
        lines.push_back(line);
    };
    for (const double noise : split.noiseDb) {
        for (int take = 0; take < split.takes; ++take)
            for (const auto& phrase : split.brain)
                add(phrase, noise, SpokenPhrases::keyOf(SpokenPhrases::wordsOf(phrase)));
        for (const auto& sentence : split.talk)
            add(sentence, noise, "");
        if (!split.talkSource.empty()) {
            const auto all = speech.ofSource(split.talkSource);
            for (std::size_t i = 0; i < all.size(); ++i)
                if (static_cast<int>(i % static_cast<std::size_t>(split.talkShares)) ==
                    split.talkShare)
                    add(all[i]->text, noise, "");
        }
    }
    return lines;
}

// The lines' recordings joined by their pauses, with their noise; the speech ends where the last
// recording ends.
std::vector<Sample> recordedSamples(const std::vector<Line>& lines, RecordedSpeech& speech) {
    std::mt19937 random(7);
    std::vector<Sample> samples;
    for (const auto& line : lines) {
        std::vector<std::int16_t> joined;
        for (std::size_t i = 0; i < line.recordings.size(); ++i) {
            if (i > 0)
                joined.resize(joined.size() +
                                  static_cast<std::size_t>(line.pausesMs[i - 1]) * rate / 1000,
                              0);
            const auto& audio = speech.audio(*line.recordings[i], rate);
            joined.insert(joined.end(), audio.begin(), audio.end());
        }
        samples.push_back(makeSample(joined, joined.size(), line, random));
    }
    return samples;
}

struct Figures {
    int inGrammar = 0, correct = 0, talk = 0, falseAccepts = 0;
    // Phrases said that fired another phrase: worse for the user than one not heard.
    int wrongPhrase = 0;
    // Phrases said for which the grammar's best phrase was the one said, taken or not: what the
    // decoder finds, and so the most that the rejection can keep.
    int found = 0;
    std::vector<double> latenciesMs;
    // Per talk utterance, the highest acceptance among the phrases the grammar offered for it.
    std::vector<double> talkAcceptance;
    double cpuSeconds = 0, audioSeconds = 0;

    void add(const Figures& other) {
        inGrammar += other.inGrammar;
        correct += other.correct;
        talk += other.talk;
        falseAccepts += other.falseAccepts;
        wrongPhrase += other.wrongPhrase;
        found += other.found;
        latenciesMs.insert(latenciesMs.end(), other.latenciesMs.begin(), other.latenciesMs.end());
        talkAcceptance.insert(talkAcceptance.end(), other.talkAcceptance.begin(),
                              other.talkAcceptance.end());
        cpuSeconds += other.cpuSeconds;
        audioSeconds += other.audioSeconds;
    }
};

// One line of the features file per phrase the grammar offered for an utterance (one with an empty
// candidate when it offered none, so that every utterance counts): split, utterance number, text
// said, phrase expected (empty for talk), candidate, the rejection's features, voice, rate, noise
// and the acceptance the program's model gave.
void writeFeatures(const SpeechSplit& split, int number, const Sample& sample,
                   const SphinxDecoder::Heard& result) {
    std::fprintf(
        dump,
        "%s\t%d\t%s\t%s\t%s\t%.3f\t%.3f\t%.3f\t%.3f\t%d\t%d\t%.3f\t%.3f\t%.3f\t%.3f\t%.3f\t%."
        "3f\t%.3f\t%.3f\t%s\t%d\t%d\t%.3f\n",
        split.name, number, sample.text.c_str(), sample.expected.c_str(), result.candidate.c_str(),
        result.framesPerPhone, result.scorePerFrame, result.coverage, result.phoneLoopGap,
        result.words, result.phones, result.phoneDistance, result.speechOutside,
        result.worstWordGap, result.silenceInside, result.heardPhoneRatio, result.fastestWord,
        result.slowestWord, result.wordGapSpread, sample.voice.c_str(), sample.wordsPerMinute,
        sample.noisy ? 1 : 0, result.acceptance);
}

// Figures by group: "quiet" and "noise", the wake phrases said and the rest (other phrases and
// the talk), and for recorded speech each source.
using Groups = std::map<std::string, Figures>;
const std::string wakeGroup = "wake phrases";
const std::string restGroup = "the rest";
// Phrases that are the start of a longer one ("stop" and "stop listen"): the decoder waits through
// a pause after them, so their delay is apart and left out of the others'.
const std::string goesOnGroup = "phrases a longer one goes on from";

bool isWakePhrase(const std::string& key) {
    static const std::vector<std::string> wake = {
        SpokenPhrases::keyOf(SpokenPhrases::wordsOf("zel listen")),
        SpokenPhrases::keyOf(SpokenPhrases::wordsOf("nubo listen"))};
    return !key.empty() && std::find(wake.begin(), wake.end(), key) != wake.end();
}

// Decodes every sample in turn with one decoder, as the program hears one utterance after
// another.
void run(bool stock, const SpeechSplit& split, const std::vector<Sample>& samples, Groups& groups) {
    Status status = Status::success();
    SphinxDecoder::Settings settings;
    settings.stock = stock;
    settings.decoderArguments = decoderArguments;
    auto decoder = SphinxDecoder::create(settings, status);
    if (decoder)
        status = decoder->setGrammar(SpokenPhrases(split.brain).sequences());
    if (!status) {
        std::fprintf(stderr, "%s\n", status.message().c_str());
        std::exit(1);
    }
    std::set<std::string> goOnFrom;
    const SpokenPhrases phrases(split.brain);
    for (const auto& words : phrases.sequences())
        for (std::size_t length = 1; length < words.size(); ++length)
            goOnFrom.insert(SpokenPhrases::keyOf({words.begin(), words.begin() + length}));
    constexpr std::size_t block = PocketSphinxRecognizer::blockSamples;
    std::vector<SphinxDecoder::Heard> heard;
    int sampleNumber = 0;
    for (const auto& sample : samples) {
        Figures figures;
        std::vector<std::string> accepted;
        bool found = false;
        double latency = -1;
        std::vector<SphinxDecoder::Heard> offered; // every result with a candidate
        auto take = [&](const SphinxDecoder::Heard& result, double atMs) {
            if (!result.candidate.empty())
                offered.push_back(result);
            found = found || (!sample.expected.empty() && result.candidate == sample.expected);
            if (result.key.empty())
                return;
            accepted.push_back(result.key);
            latency = atMs;
        };
        for (std::size_t at = 0; at < sample.audio.size(); at += block) {
            const std::size_t n = std::min(block, sample.audio.size() - at);
            heard.clear();
            const auto start = std::chrono::steady_clock::now();
            decoder->process(sample.audio.data() + at, n, heard);
            const double spent =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            figures.cpuSeconds += spent;
            // The block arrives once its last sample has been captured, then is decoded.
            for (const auto& result : heard)
                take(result, (static_cast<double>(at + n) - static_cast<double>(sample.speechEnd)) *
                                     1000.0 / rate +
                                 spent * 1000.0);
        }
        heard.clear();
        decoder->finish(heard);
        for (const auto& result : heard)
            take(result, -1);
        figures.audioSeconds += static_cast<double>(sample.audio.size()) / rate;
        double highest = -std::numeric_limits<double>::infinity();
        for (const auto& result : offered)
            highest = std::max(highest, result.acceptance);
        if (dump && !stock) {
            if (offered.empty())
                offered.emplace_back(); // the utterance counts even when nothing was offered
            for (const auto& result : offered)
                writeFeatures(split, sampleNumber, sample, result);
        }
        ++sampleNumber;
        if (sample.expected.empty()) {
            ++figures.talk;
            figures.falseAccepts += accepted.empty() ? 0 : 1;
            figures.talkAcceptance.push_back(highest);
        } else {
            ++figures.inGrammar;
            const bool right = accepted.size() == 1 && accepted.front() == sample.expected;
            figures.correct += right ? 1 : 0;
            figures.wrongPhrase += !right && !accepted.empty() ? 1 : 0;
            figures.found += found ? 1 : 0;
            if (right && latency >= 0 && goOnFrom.count(sample.expected)) {
                Figures waited = figures;
                waited.latenciesMs.push_back(latency);
                groups[goesOnGroup].add(waited);
            } else if (right && latency >= 0) {
                figures.latenciesMs.push_back(latency);
            } else if (goOnFrom.count(sample.expected)) {
                groups[goesOnGroup].add(figures);
            }
        }
        groups[sample.noisy ? "noise" : "quiet"].add(figures);
        groups[isWakePhrase(sample.expected) ? wakeGroup : restGroup].add(figures);
        if (!sample.source.empty())
            groups[sample.source].add(figures);
    }
}

void print(const std::string& name, Figures f) {
    std::sort(f.latenciesMs.begin(), f.latenciesMs.end());
    auto at = [&](double q) {
        return f.latenciesMs.empty()
                   ? 0.0
                   : f.latenciesMs[static_cast<std::size_t>(q * (f.latenciesMs.size() - 1))];
    };
    // "-" where the group has nothing to count.
    auto percent = [](int part, int whole) {
        char text[16] = "-";
        if (whole > 0)
            std::snprintf(text, sizeof text, "%.1f%%", 100.0 * part / whole);
        return std::string(text);
    };
    std::printf("%-52s %8s %8s %10s %10s %8.0f %8.0f %8.3f\n", name.c_str(),
                percent(f.correct, f.inGrammar).c_str(), percent(f.found, f.inGrammar).c_str(),
                percent(f.falseAccepts, f.talk).c_str(),
                percent(f.wrongPhrase, f.inGrammar).c_str(), at(0.5), at(0.95),
                f.cpuSeconds / std::max(1e-9, f.audioSeconds));
    std::fflush(stdout);
}

// The lowest rejection threshold that lets through at most the share of the talk utterances
// that the calibration allows (a margin under the goal of 3%): run on the calibration split, it
// is the program's threshold.
constexpr double talkLetThrough = 0.025;
double talkThreshold(std::vector<double> acceptance) {
    if (acceptance.empty())
        return 0;
    std::sort(acceptance.begin(), acceptance.end(), std::greater<>());
    const auto allowed = static_cast<std::size_t>(talkLetThrough * acceptance.size());
    return acceptance[std::min(allowed, acceptance.size() - 1)];
}

void describe(const SpeechSplit& split) {
    const std::size_t conditions = split.voices.size() * split.rates.size() * split.noiseDb.size();
    std::printf("%s split: %zu utterances of a %zu-phrase brain and %zu of %zu everyday sentences, "
                "voices",
                split.name, split.brain.size() * conditions, split.brain.size(),
                split.talk.size() * conditions, split.talk.size());
    for (const auto& voice : split.voices)
        std::printf(" %s", voice.c_str());
    std::printf(", words/min");
    for (const int wpm : split.rates)
        std::printf(" %d", wpm);
    std::printf(", quiet and with white noise at");
    for (const double noise : split.noiseDb)
        if (noise > 0)
            std::printf(" %.0f", noise);
    std::printf(" dB SNR\n");
}

void describeRecorded(const SpeechSplit& split, const std::vector<Line>& lines) {
    std::size_t phrases = 0, talk = 0;
    std::map<std::string, std::vector<const RecordedSpeech::Recording*>> used;
    for (const auto& line : lines) {
        ++(line.expected.empty() ? talk : phrases);
        for (const auto* recording : line.recordings) {
            auto& ofSource = used[recording->source];
            if (std::find(ofSource.begin(), ofSource.end(), recording) == ofSource.end())
                ofSource.push_back(recording);
        }
    }
    std::printf("%s split: %zu utterances of a %zu-phrase brain (takes: %d) and %zu of talk, "
                "real recordings joined by pauses of 100-800 ms, quiet and with white noise at",
                split.name, phrases, split.brain.size(), split.takes, talk);
    for (const double noise : split.noiseDb)
        if (noise > 0)
            std::printf(" %.0f", noise);
    std::printf(" dB SNR; recordings used:");
    for (const auto& [source, recordings] : used)
        std::printf(" %s %zu", source.c_str(), recordings.size());
    std::printf("\n");
}

void describeSources(const RecordedSpeech& speech) {
    std::printf("real recordings in %s:\n", RecordedSpeech::cacheFolder().c_str());
    for (const auto& source : RecordedSpeech::sources())
        std::printf("  %s: %zu recordings; speakers: %s\n", source.name.c_str(),
                    speech.ofSource(source.name).size(), source.speakers.c_str());
}

// The figures of each group that has any, under the settings' and split's name.
void printGroups(const std::string& prefix, Groups& groups) {
    if (groups[wakeGroup].inGrammar > 0) {
        print(prefix + ", " + wakeGroup, groups[wakeGroup]);
        print(prefix + ", " + restGroup, groups[restGroup]);
    }
    if (groups[goesOnGroup].inGrammar > 0)
        print(prefix + ", " + goesOnGroup, groups[goesOnGroup]);
    for (const auto& source : RecordedSpeech::sources())
        if (groups.count(source.name))
            print(prefix + ", " + source.name, groups[source.name]);
}
} // namespace

int main(int argc, char** argv) {
    std::vector<const SpeechSplit*> splits;
    bool program = true;
    bool stock = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--features" && i + 1 < argc) {
            dump = std::fopen(argv[++i], "w");
            if (!dump) {
                std::perror(argv[i]);
                return 1;
            }
        } else if (argument == "--split" && i + 1 < argc) {
            const std::string name = argv[++i];
            if (name == "training" || name == "real") {
                for (const auto& split : name == "real" ? realSplits : trainingSplits)
                    splits.push_back(&split);
                continue;
            }
            const SpeechSplit* named = nullptr;
            for (const auto* split : {&tuningSplit, &heldOutSplit, &calibrationSplit, &wideSplit,
                                      &voicesSplit, &defaultBrainSplit})
                if (name == split->name)
                    named = split;
            for (const auto& split : realSplits)
                if (name == split.name)
                    named = &split;
            if (!named) {
                std::fprintf(stderr, "recognition_benchmark: no split named \"%s\"\n",
                             name.c_str());
                return 2;
            }
            splits.push_back(named);
        } else if (argument == "--stock-only") {
            program = false;
        } else if (argument == "--program-only") {
            stock = false;
        } else {
            std::fprintf(stderr,
                         "usage: recognition_benchmark [--split "
                         "tuning|held-out|calibration|default-brain|wide|voices|training|real|"
                         "real-pairs|real-words|real-mixed]... "
                         "[--features FILE] [--stock-only|--program-only]\n");
            return 2;
        }
    }
    if (const char* extra = std::getenv("DECODER_ARGS")) {
        std::istringstream in(extra);
        std::string word;
        while (in >> word)
            decoderArguments.push_back(word);
    }
    if (splits.empty())
        splits = {&tuningSplit, &heldOutSplit};
    RecordedSpeech recorded;
    if (std::any_of(splits.begin(), splits.end(), [](auto* split) { return split->recorded; })) {
        std::string error;
        if (!recorded.load(error)) {
            std::fprintf(stderr, "recognition_benchmark: %s\n", error.c_str());
            return 1;
        }
        describeSources(recorded);
    }
    std::vector<std::vector<Line>> lines;
    for (const auto* split : splits) {
        lines.push_back(split->recorded ? recordedLinesOf(*split, recorded) : linesOf(*split));
        if (split->recorded)
            describeRecorded(*split, lines.back());
        else
            describe(*split);
    }
    std::printf("\n%-52s %8s %8s %10s %10s %8s %8s %8s\n", "", "accuracy", "found", "false acc.",
                "wrong phr.", "lat. p50", "lat. p95", "RTF");
    std::printf("%-52s %8s %8s %10s %10s %8s %8s %8s\n", "", "(>=97%)", "", "(<=3%)", "", "ms",
                "(<=350)", "(<=0.1)");
    // Every split's speech is started before the first grammar asks espeak-ng for pronunciations.
    std::vector<SpeakingChild> children;
    for (std::size_t i = 0; i < splits.size(); ++i)
        children.push_back(splits[i]->recorded ? SpeakingChild{-1, -1} : startSpeaking(lines[i]));
    for (std::size_t i = 0; i < splits.size(); ++i) {
        const SpeechSplit* split = splits[i];
        const auto samples = split->recorded ? recordedSamples(lines[i], recorded)
                                             : makeSamples(lines[i], children[i]);
        const std::string name = split->name;
        if (program) {
            Groups groups;
            run(false, *split, samples, groups);
            const std::string prefix = "program settings, " + name;
            print(prefix + ", quiet", groups["quiet"]);
            print(prefix + ", noise", groups["noise"]);
            Figures all = groups["quiet"];
            all.add(groups["noise"]);
            print(prefix + ", all", all);
            printGroups(prefix, groups);
            std::printf("%-52s %7.2f\n", ("threshold for " + name + "'s talk").c_str(),
                        talkThreshold(all.talkAcceptance));
        }
        if (stock) {
            Groups groups;
            run(true, *split, samples, groups);
            const std::string prefix = "stock + plain grammar, " + name;
            Figures all = groups["quiet"];
            all.add(groups["noise"]);
            print(prefix + ", all", all);
            printGroups(prefix, groups);
        }
    }
    if (dump)
        std::fclose(dump);
    return 0;
}
