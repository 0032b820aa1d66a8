// SPDX-License-Identifier: GPL-3.0-or-later
#include "EspeakSynthesizer.h"

#include "EspeakEngine.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "engine/AudioOutput.h"
#include "engine/OwnVoice.h"
#include "engine/WavFile.h"

#include <algorithm>
#include <chrono>

// Runs espeak-ng on one worker thread fed by a job queue, while the user-interface thread keeps
// its own bookkeeping. speak() gives each sentence a rising id. stopSpeaking() raises two
// watermarks: cancelledUpTo_, under the mutex and read by the worker between chunks, and
// ignoredUpTo_, used on the interface side to drop events already posted. The worker synthesizes a
// whole sentence, opens the output if needed, and plays it chunk by chunk, or waits out its length
// when there is no output. Started and finished events go through the scheduler, guarded by the
// shared alive flag.
EspeakSynthesizer::EspeakSynthesizer(Scheduler& scheduler, std::unique_ptr<AudioOutput> output,
                                     OwnVoice* ownVoice, WaitClock& waitClock)
    : scheduler_(scheduler)
    , output_(std::move(output))
    , ownVoice_(ownVoice)
    , waitClock_(waitClock)
    , worker_([this] { run(); }) {}

EspeakSynthesizer::~EspeakSynthesizer() {
    *alive_ = false;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        // Cancelling every id lets a synthesis or a silent wait in progress end early, so join()
        // does not wait out the sentence.
        cancelledUpTo_ = nextId_;
    }
    wake_.notify_all();
    worker_.join();
    // The worker has returned by now, so this thread may use the output.
    if (output_)
        output_->close();
}

void EspeakSynthesizer::speak(const std::string& text) {
    // Ids start at 1, so 0 can stand for none in startedId_ and in both watermarks.
    const std::uint64_t id = nextId_++;
    outstanding_.insert(id);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{id, text, wordsPerMinute_});
    }
    wake_.notify_all();
}

void EspeakSynthesizer::stopSpeaking() {
    // With nothing outstanding there is nothing to stop, and no finished event is raised.
    if (outstanding_.empty())
        return;
    // Every id given out so far is cancelled: after ids 1..3, nextId_ is 4 and both watermarks
    // become 3.
    ignoredUpTo_ = nextId_ - 1;
    outstanding_.clear();
    {
        std::lock_guard lock(mutex_);
        cancelledUpTo_ = ignoredUpTo_;
        jobs_.clear();
    }
    wake_.notify_all();
    // Only a sentence whose started event was delivered gets a finished event here. Queued
    // sentences that never started get neither.
    if (startedId_ != 0) {
        startedId_ = 0;
        // Posted, as the silent voice does, so that the handler never runs inside stopSpeaking().
        scheduler_.post([this, alive = alive_] {
            if (*alive)
                raiseSpeakingFinished();
        });
    }
}

void EspeakSynthesizer::silent(const std::string& because) {
    std::lock_guard lock(mutex_);
    silentBecause_ = because;
}

Synthesizer::Condition EspeakSynthesizer::condition() const {
    std::lock_guard lock(mutex_);
    if (!output_)
        return {false, "silent: no sound output"};
    if (!silentBecause_.empty())
        return {false, "silent: " + silentBecause_};
    return {true, "speaking through the sound server"};
}

void EspeakSynthesizer::setIntegerSetting(int value) {
    wordsPerMinute_ = std::clamp(value, 80, 450);
}

void EspeakSynthesizer::postStarted(std::uint64_t id) {
    scheduler_.post([this, id, alive = alive_] {
        // Events posted before a stopSpeaking() but run after it are dropped, because their ids
        // are at or below ignoredUpTo_.
        if (!*alive || id <= ignoredUpTo_)
            return;
        startedId_ = id;
        raiseSpeakingStarted();
    });
}

void EspeakSynthesizer::postFinished(std::uint64_t id) {
    scheduler_.post([this, id, alive = alive_] {
        if (!*alive || id <= ignoredUpTo_)
            return;
        // Erasing only here keeps isSpeaking() true until the finished event has been delivered.
        outstanding_.erase(id);
        if (startedId_ == id)
            startedId_ = 0;
        raiseSpeakingFinished();
    });
}

bool EspeakSynthesizer::cancelled(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    return id <= cancelledUpTo_;
}

void EspeakSynthesizer::run() {
    for (;;) {
        Job job;
        bool closeOutput = false;
        {
            std::unique_lock lock(mutex_);
            const auto work = [this] { return quit_ || !jobs_.empty(); };
            // An open stream that plays nothing keeps the sound server's device running, and
            // with it a microphone that shares the device's clock: let it go once the voice has
            // been quiet for a while, and open it again for the next sentence.
            if (output_ && output_->isOpen())
                closeOutput =
                    !waitClock_.waitUntil(wake_, lock, waitClock_.now() + idleOutputTime, work);
            else
                wake_.wait(lock, work);
            // quit_ is checked before a job is taken, so jobs still queued at destruction are
            // never spoken.
            if (quit_)
                return;
            // closeOutput means the idle wait ran out with no job and no quit, so nothing is taken
            // from the queue.
            if (!closeOutput) {
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
        }
        // Both closing and speaking happen outside the lock, so speak() and stopSpeaking() are not
        // held up meanwhile.
        if (closeOutput)
            output_->close();
        else
            say(job);
    }
}

void EspeakSynthesizer::say(const Job& job) {
    std::vector<std::int16_t> samples;
    const Status made =
        EspeakEngine::synthesize(job.text, EspeakEngine::Voice{"en-us", job.wordsPerMinute},
                                 [&](const std::int16_t* chunk, std::size_t count) {
                                     samples.insert(samples.end(), chunk, chunk + count);
                                     // Returning false stops espeak-ng as soon as the sentence is
                                     // cancelled.
                                     return !cancelled(job.id);
                                 });
    // A cancelled sentence raises no events here; stopSpeaking() already settled the interface
    // side.
    if (cancelled(job.id))
        return;
    const int rate = EspeakEngine::sampleRate();
    if (!made || rate <= 0) {
        // A success that came without a rate is reported as a failure that says so.
        Log::reportOnce("speaking", made ? Status::failure("espeak-ng gave no sample rate") : made);
        // Without a voice the sentence is still paced, from its words, so that the events come.
        const std::size_t words =
            static_cast<std::size_t>(std::count(job.text.begin(), job.text.end(), ' ') + 1);
        paceSilently(job, words * 16000 * 60 / static_cast<std::size_t>(job.wordsPerMinute), 16000);
        return;
    }
    if (output_ && !output_->isOpen()) {
        // Tried again for every sentence, so that the voice comes back with the sound server.
        const Status opened = output_->open(rate);
        // condition() still reflects the previous sentence, so only a change between silent and
        // audible is logged.
        const bool wasSilent = !condition().working;
        if (!opened && !wasSilent)
            Log::warning("speech is silent: " + opened.message());
        if (opened && wasSilent)
            Log::info("speech is audible again: the sound server is back");
        // An empty reason marks the voice as heard again.
        silent(opened ? std::string() : opened.message());
    }
    if (output_ && output_->isOpen())
        play(job, samples, rate);
    else
        paceSilently(job, samples.size(), rate);
}

void EspeakSynthesizer::play(const Job& job, const std::vector<std::int16_t>& samples, int rate) {
    // For example, at 22050 Hz a chunk of chunkMs is 441 samples.
    const std::size_t chunk = static_cast<std::size_t>(rate * chunkMs / 1000);
    if (ownVoice_)
        ownVoice_->began(job.text);
    bool started = false;
    WaitClock::TimePoint heardAt{};
    std::size_t at = 0;
    while (at < samples.size()) {
        // Checked before each chunk, so a stop takes effect within one chunk. The output is
        // flushed and the own voice is marked as ended.
        if (cancelled(job.id)) {
            output_->flush();
            if (ownVoice_)
                ownVoice_->ended();
            return;
        }
        const std::size_t count = std::min(chunk, samples.size() - at);
        const Status written = output_->write(samples.data() + at, count);
        if (!written) {
            Log::warning("speech is silent: " + written.message());
            silent(written.message());
            output_->close();
            if (ownVoice_)
                ownVoice_->ended();
            // Started is posted here because the pacing below is given empty text and will not
            // post it.
            if (!started)
                postStarted(job.id);
            // Empty text keeps paceSilently from posting started a second time. Only the unplayed
            // rest of the sentence is waited out.
            paceSilently(Job{job.id, {}, job.wordsPerMinute}, samples.size() - at, rate);
            return;
        }
        if (at == 0) {
            // The first sample is heard once what is buffered ahead of the chunk's end has played.
            const std::int64_t ahead = std::max<std::int64_t>(
                0, output_->latencyUs() - static_cast<std::int64_t>(count) * 1000000 / rate);
            heardAt = waitClock_.now() + std::chrono::microseconds(ahead);
            // What the microphone may hear back, for the recognizer to take out.
            if (ownVoice_)
                ownVoice_->sounds(WavFile::resample(samples, rate, OwnVoice::sampleRate),
                                  OwnVoice::nowUs() + ahead);
        }
        at += count;
        // Started is posted after the first chunk written at or after the moment the first sample
        // is heard.
        if (!started && waitClock_.now() >= heardAt) {
            started = true;
            postStarted(job.id);
        }
    }
    // Waiting for the output to drain makes finished follow the last sample heard.
    const Status drained = output_->drain();
    if (!drained) {
        Log::warning("speech is silent: " + drained.message());
        silent(drained.message());
        output_->close();
    }
    if (ownVoice_)
        ownVoice_->ended();
    // A stop that arrives during the drain suppresses both events.
    if (cancelled(job.id))
        return;
    if (!started)
        postStarted(job.id);
    postFinished(job.id);
}

void EspeakSynthesizer::paceSilently(const Job& job, std::size_t sampleCount, int rate) {
    // Empty text marks the rest of a sentence whose started event play() already posted.
    if (!job.text.empty())
        postStarted(job.id);
    const auto until =
        waitClock_.now() + std::chrono::microseconds(static_cast<std::int64_t>(sampleCount) *
                                                     1000000 / std::max(1, rate));
    std::unique_lock lock(mutex_);
    // The wait ends early on quit or cancellation; only a wait that runs to its deadline posts
    // finished.
    const bool stopped =
        waitClock_.waitUntil(wake_, lock, until, [&] { return quit_ || job.id <= cancelledUpTo_; });
    lock.unlock();
    if (!stopped)
        postFinished(job.id);
}
