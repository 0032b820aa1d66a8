// SPDX-License-Identifier: GPL-3.0-or-later
#include "SilentSynthesizer.h"

#include "core/Scheduler.h"

#include <algorithm>
#include <sstream>

// Times sentences without producing any sound. speak() queues text and starts it if idle. A
// sentence ends through a posted finishCurrent() in instant pace, or when the timer, set to its
// estimated length, fires. finishCurrent() raises finished and chains to the next queued sentence.
// stopSpeaking() drops the queue and posts finished instead of raising it inline.
SilentSynthesizer::SilentSynthesizer(Scheduler& scheduler, Pace pace)
    : scheduler_(scheduler)
    , pace_(pace)
    , playing_(scheduler, "silentSpeech", 1, [this] { finishCurrent(); }) {}

int SilentSynthesizer::durationMs(const std::string& text) const {
    std::istringstream words(text);
    std::string word;
    int count = 0;
    while (words >> word)
        ++count;
    // At least one word is counted and 150 ms added: three words at 150 wpm give 3 * 60000 / 150 +
    // 150 = 1350 ms.
    return std::max(1, count) * 60000 / std::max(1, wordsPerMinute_) + 150;
}

void SilentSynthesizer::speak(const std::string& text) {
    queue_.push_back(text);
    if (!speaking_)
        startNext();
}

void SilentSynthesizer::startNext() {
    if (queue_.empty())
        return;
    const std::string text = queue_.front();
    queue_.pop_front();
    speaking_ = true;
    scheduler_.post([this] { raiseSpeakingStarted(); });
    if (pace_ == Pace::Instant) {
        scheduler_.post([this] { finishCurrent(); });
    } else {
        playing_.setInterval(durationMs(text));
        playing_.start();
    }
}

void SilentSynthesizer::finishCurrent() {
    // The timer or a posted call can arrive after stopSpeaking() already ended the sentence; it
    // then does nothing.
    if (!speaking_)
        return;
    playing_.stop();
    speaking_ = false;
    raiseSpeakingFinished();
    startNext();
}

void SilentSynthesizer::stopSpeaking() {
    queue_.clear();
    if (!speaking_)
        return;
    playing_.stop();
    speaking_ = false;
    scheduler_.post([this] { raiseSpeakingFinished(); });
}

void SilentSynthesizer::setIntegerSetting(int value) {
    wordsPerMinute_ = std::clamp(value, 80, 450);
}
