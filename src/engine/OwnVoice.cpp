// SPDX-License-Identifier: GPL-3.0-or-later
#include "OwnVoice.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {
// The end time of a sentence still being spoken: larger than any real time, so such a span
// overlaps every later moment.
constexpr std::int64_t speaking = std::numeric_limits<std::int64_t>::max();
}

std::int64_t OwnVoice::nowMs() {
    return nowUs() / 1000;
}

// The steady clock is unaffected by changes to the wall clock.
std::int64_t OwnVoice::nowUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

OwnVoice::OwnVoice(std::function<std::int64_t()> clockMs)
    : clockMs_(std::move(clockMs)) {}

// Closes any sentence still open, forgets those that ended more than memoryMs ago, then opens a
// new span at now.
void OwnVoice::began(const std::string& text) {
    std::lock_guard lock(mutex_);
    const std::int64_t now = clockMs_();
    // Left open, a sentence would look like speech for ever and be kept for ever.
    if (!spans_.empty() && spans_.back().to == speaking)
        spans_.back().to = now;
    std::erase_if(spans_, [now](const Span& span) { return span.to < now - memoryMs; });
    spans_.push_back(Span{now, speaking, text, {}, 0});
}

void OwnVoice::sounds(std::vector<std::int16_t> samples, std::int64_t firstHeardUs) {
    std::lock_guard lock(mutex_);
    // Samples only go to an open span; after ended they are dropped, and a second call replaces
    // the first batch.
    if (spans_.empty() || spans_.back().to != speaking)
        return;
    spans_.back().samples = std::move(samples);
    spans_.back().firstHeardUs = firstHeardUs;
}

void OwnVoice::ended() {
    std::lock_guard lock(mutex_);
    // With no open span this does nothing, so a second call keeps the first end.
    if (!spans_.empty() && spans_.back().to == speaking)
        spans_.back().to = clockMs_();
}

bool OwnVoice::heardBetween(std::int64_t fromMs, std::int64_t toMs,
                            std::vector<std::string>* texts) const {
    std::lock_guard lock(mutex_);
    bool heard = false;
    for (const auto& span : spans_) {
        // A finished sentence counts as audible for echoTailMs more, for its echo in the room.
        const std::int64_t audibleUntil = span.to == speaking ? span.to : span.to + echoTailMs;
        // Inclusive overlap: a span from 1000 to 2000 matches a query from 2000 to 2500, and every
        // matching span adds its text, repeats included.
        if (span.from <= toMs && fromMs <= audibleUntil) {
            heard = true;
            if (texts)
                texts->push_back(span.text);
        }
    }
    return heard;
}

void OwnVoice::played(std::int64_t atUs, std::size_t count, std::int16_t* out) const {
    // The output holds what was playing for count samples starting at atUs; silence where nothing
    // was, and where spans overlap the later span wins.
    std::fill(out, out + count, 0);
    auto toSamples = [](std::int64_t us) { return us * sampleRate / 1000000; };
    auto toUs = [](std::int64_t samples) { return samples * 1000000 / sampleRate; };
    const std::int64_t untilUs = atUs + toUs(static_cast<std::int64_t>(count));
    std::lock_guard lock(mutex_);
    for (const auto& span : spans_) {
        if (span.samples.empty())
            continue;
        // A stopped sentence is cut: what was still buffered plays out for a moment at most.
        const std::int64_t endUs =
            std::min(span.firstHeardUs + toUs(static_cast<std::int64_t>(span.samples.size())),
                     span.to == speaking ? speaking : span.to * 1000 + 100000);
        if (span.firstHeardUs >= untilUs || endUs <= atUs)
            continue;
        // When a sentence starts inside the window, first is negative and the leading samples stay
        // zero.
        const std::int64_t first = toSamples(atUs - span.firstHeardUs);
        const std::int64_t last = toSamples(endUs - span.firstHeardUs);
        for (std::size_t i = 0; i < count; ++i) {
            const std::int64_t index = first + static_cast<std::int64_t>(i);
            if (index >= 0 && index < last)
                out[i] = span.samples[static_cast<std::size_t>(index)];
        }
    }
}

std::size_t OwnVoice::sentencesRemembered() const {
    std::lock_guard lock(mutex_);
    return spans_.size();
}

std::size_t OwnVoice::samplesRemembered() const {
    std::lock_guard lock(mutex_);
    std::size_t total = 0;
    // Capacity counts the memory held, which can exceed the samples stored.
    for (const auto& span : spans_)
        total += span.samples.capacity();
    return total;
}
