// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ComfortNoise.h"
#include "core/Status.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct ps_decoder_s;

// PocketSphinx with the en-us model, decoding a stream of 16 kHz mono samples against a grammar
// of whole phrases. The stream is cut into utterances where speech pauses, unless the grammar goes
// on from what was heard; each utterance gives the phrase heard, or nothing when it was not one of
// the grammar's phrases. Used from one
// thread at a time.
class SphinxDecoder {
public:
    struct Settings {
        std::string modelFolder = "/usr/share/pocketsphinx/model/en-us";
        // The decoder's own defaults, a plain grammar and no rejection: the baseline that the
        // recognition benchmark compares with.
        bool stock = false;
        // More decoder arguments, name then value, after the program's own (for tuning).
        std::vector<std::string> decoderArguments;
    };

    struct Heard {
        std::string key;       // the phrase's words joined by blanks; empty when rejected
        std::string candidate; // the grammar's best phrase, also when rejected
        std::int64_t startSample = 0;
        // Where the speech's end was found: endSilenceSamples after its last sound.
        std::int64_t endSample = 0;
        double framesPerPhone = 0;
        double scorePerFrame = 0;
        double coverage = 0; // share of the utterance's speech that the phrase's words cover
        // Acoustic score per frame of the phrase's words minus that of the best free phone
        // sequence over the same frames: near 0 when the words explain the sound as well as any
        // phones could, far below when the grammar forced other talk onto its nearest phrase.
        double phoneLoopGap = 0;
        // The phones heard freely over the phrase's frames, as edits of the phrase's own phones
        // per phone of the phrase.
        double phoneDistance = 0;
        // Speech heard freely outside the phrase's frames, per frame of the phrase.
        double speechOutside = 0;
        // The phone-loop gap of the phrase's worst-matched word: talk that shares some words
        // with a phrase is forced onto it through the others.
        double worstWordGap = 0;
        // How unevenly the phone-loop gap falls on the phrase's words (their standard
        // deviation): a voice the model hears poorly misses on every word alike, while talk
        // forced onto a phrase fits some of its words and not the others.
        double wordGapSpread = 0;
        // Share of the phrase's frames that the free phones hear as silence or noise: a short
        // word forced onto a longer phrase leaves the phrase stretched over the pauses around it.
        double silenceInside = 0;
        // Log of the phones heard freely over the phrase's frames per phone of the phrase.
        double heardPhoneRatio = 0;
        // Frames per phone of the phrase's most squeezed and most stretched words (logs).
        double fastestWord = 0;
        double slowestWord = 0;
        int words = 0;
        int phones = 0;
        double acceptance = -1e9; // see acceptance(); nothing to accept without a candidate
    };

    static Status checkModel(const Settings& settings);
    static std::unique_ptr<SphinxDecoder> create(const Settings& settings, Status& status);
    ~SphinxDecoder();
    SphinxDecoder(const SphinxDecoder&) = delete;
    SphinxDecoder& operator=(const SphinxDecoder&) = delete;

    // Word sequences of the phrases; words missing from the dictionary get pronunciations from
    // espeak-ng. Sequences that cannot be pronounced are left out and listed in skipped.
    Status setGrammar(const std::vector<std::vector<std::string>>& sequences,
                      std::vector<std::string>* skipped = nullptr);
    bool hasGrammar() const { return hasGrammar_; }

    // Feeds samples; every utterance that ended within them is appended to heard.
    void process(const std::int16_t* samples, std::size_t count, std::vector<Heard>& heard);
    // Ends the stream: speech still going on ends here.
    void finish(std::vector<Heard>& heard);
    // Drops the utterance in progress (its audio may hold the program's own voice).
    void restartUtterance();
    bool inSpeech() const { return inUtterance_; }
    // Whether an utterance that starts from now on may wait through a pause (on by default). Off
    // while the program's own voice may be in what is heard: its echo is never a phrase to wait
    // for, and a wait would hold the utterance open into the user's next words.
    void holdPauses(bool hold) { holdPauses_ = hold; }
    std::int64_t samplesFed() const { return fed_; }
    // Whether the decoders rest through digital silence (a muted microphone) at the moment.
    bool isResting() const { return resting_; }

    // The silence that ends an utterance (22 frames) when what was heard is a whole phrase that
    // no longer phrase goes on from: short enough to answer within 250 ms of the end of speech.
    static constexpr std::int64_t endSilenceSamples = 22 * 160;
    // People pause between the words of a phrase ("open ... the browser", "i ... c ... q"): while
    // what was heard is the beginning of a longer phrase, a pause ends the utterance only once it
    // lasted this much more than endSilenceSamples.
    static constexpr std::int64_t pauseInPhraseSamples = 16000;

    // How likely the best phrase was really said, from its features (a log-odds score), and
    // whether that is enough to report it.
    static double acceptance(const Heard& heard);
    static bool accepts(const Heard& heard) { return heard.acceptance > acceptThreshold; }
    // Set by the recognition benchmark's calibration split, whose talk no fit has seen: the lowest
    // bar that lets through at most 2.5% of it, a margin under the goal of 3% (the benchmark prints
    // it to two places; rounded up, so that the bar is never below it).
    static constexpr double acceptThreshold = -0.50;
    // While the program's own voice is taken out of what it hears, the user's words come through
    // fainter and score lower; only the barge-in phrase can count then, so less is asked of it.
    static constexpr double bargeInThreshold = -1.5;
    // What the second decoding of a rejected utterance must reach: with two tries, everyday talk
    // gets more chances to pass, so more is asked of the second (chosen on the tuning split).
    static constexpr double againThreshold = 1.0;

private:
    explicit SphinxDecoder(const Settings& settings);
    // Adds the words the decoder does not know yet, from the model's dictionary or else from
    // espeak-ng; those that get no pronunciation go into unpronounced.
    Status pronounce(const std::set<std::string, std::less<>>& words,
                     std::set<std::string, std::less<>>& unpronounced);
    Status addWord(const std::string& word, const std::vector<std::string>& phones);
    // Each word's pronunciations as phones, looked up once per grammar.
    struct Pronunciations {
        ps_decoder_s* decoder;
        std::map<std::string, std::vector<std::vector<std::string>>, std::less<>> byWord;
        const std::vector<std::vector<std::string>>& of(const std::string& word);
    };
    // The word's variants for being said straight after a word ending in one of lastPhones,
    // added to the decoder as needed.
    std::vector<std::string> joinedVariants(const std::set<std::string, std::less<>>& lastPhones,
                                            const std::string& word,
                                            Pronunciations& pronunciations);
    void endUtterance(std::vector<Heard>& heard);
    // Whether the grammar goes on from the words heard so far, by the search's best path.
    bool phraseMayGoOn();
    // The grammar's best phrase for the utterance just ended, with its features.
    Heard readResult();
    // The decoders' live cepstral mean lags behind a change of voice, microphone or noise (and
    // starts from the model's own at startup): the first utterance after one is heard against
    // the old mean and mostly lost. A rejected utterance is therefore decoded once more from its
    // kept audio, normalised by its own mean. With today's rejection, the wide split gets 15
    // phrases more right for 3 talk utterances and 3 wrong phrases let through, and the held-out
    // split 94.7% to 96.1% right; it costs about a third of the decoding time, spent on talk.
    Heard decodeAgain();
    void decode(const std::int16_t* samples, std::size_t count, std::vector<Heard>& heard);
    void endBoth();
    struct WordSpan {
        int start, end, acoustic, phones;
    };
    void comparePhoneLoop(Heard& result, const std::vector<WordSpan>& spans,
                          const std::vector<std::string>& hypothesisPhones);

    Settings settings_;
    ComfortNoise comfortNoise_;
    ps_decoder_s* decoder_ = nullptr;
    ps_decoder_s* phoneLoop_ = nullptr; // the same audio decoded into free phones
    bool hasGrammar_ = false;
    bool started_ = false;
    bool inUtterance_ = false;
    std::int64_t fed_ = 0;
    std::int64_t utteranceStart_ = 0;
    std::int64_t speechEnded_ = 0; // where the speech of the utterance was last heard to end
    bool pausing_ = false;         // in a pause that may still be inside a phrase
    bool holdPauses_ = true;
    bool utteranceMayPause_ = true; // holdPauses_ as the utterance started
    // The word sequences that some longer phrase goes on from, by their keys.
    std::set<std::string, std::less<>> goOnFrom_;
    // The audio since the decoders' utterance started, up to some quiet before the speech; empty
    // when the speech went on too long to be a phrase.
    std::vector<std::int16_t> audio_;
    bool keepAudio_ = true;
    std::int64_t silentSamples_ = 0; // digital silence heard in a row
    bool resting_ = false;           // fed nothing since that went on too long
};
