// SPDX-License-Identifier: GPL-3.0-or-later
#include "QueuedAudioInput.h"

#include <algorithm>
#include <thread>
#include <utility>

// Simulates a capture device. read() moves a running deadline forward by each block's playing time
// and sleeps until it, so blocks arrive at real-time pace. It then fills the block from the queued
// samples plus a faint pseudo-random floor, or with the floor alone once the queue is empty. One
// mutex covers all state, so a test thread can call queue(), loseDevice() and setOpenFailure()
// while another thread reads. open() must come before read(), and a lost device is reported by one
// read and then closes the input.
QueuedAudioInput::QueuedAudioInput(std::string openFailure)
    : openFailure_(std::move(openFailure)) {}

Status QueuedAudioInput::open() {
    std::lock_guard lock(mutex_);
    // An empty message means no failure, so open() succeeds unless the constructor or
    // setOpenFailure() supplied one.
    if (!openFailure_.empty())
        return Status::failure(openFailure_);
    open_ = true;
    // Pacing restarts from now on every open, so time spent closed is not owed as a burst of
    // instant reads.
    due_ = std::chrono::steady_clock::now();
    return Status::success();
}

bool QueuedAudioInput::isOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

Status QueuedAudioInput::read(std::int16_t* samples, std::size_t count) {
    std::chrono::steady_clock::time_point due;
    {
        std::lock_guard lock(mutex_);
        if (!open_)
            return Status::failure("the input is closed");
        if (!readFailure_.empty()) {
            open_ = false;
            // The message is cleared as it is returned, so after a reopen reads succeed again.
            return Status::failure(std::exchange(readFailure_, {}));
        }
        // With a sampleRate of 16000, a block of 320 samples moves the deadline 20000 µs later.
        due_ += std::chrono::microseconds(static_cast<std::int64_t>(count) * 1000000 / sampleRate);
        due = due_;
    }
    // A sound card hands a block over once it has been captured.
    std::this_thread::sleep_until(due);
    // The lock is taken again only after the sleep, so queue() and drained() are not held up while
    // a reader waits.
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < count; ++i) {
        // A linear congruential step from a fixed start of 1. The top six bits minus 32 give noise
        // in -32..31, the same sequence on every run.
        floor_ = floor_ * 1664525u + 1013904223u;
        const auto noise = static_cast<std::int16_t>(static_cast<int>(floor_ >> 26) - 32);
        if (queued_.empty()) {
            samples[i] = noise;
        } else {
            // The sum is clamped to 16 bits, so a queued 32767 plus noise of 5 stays 32767.
            samples[i] =
                static_cast<std::int16_t>(std::clamp(queued_.front() + noise, -32768, 32767));
            queued_.pop_front();
        }
    }
    return Status::success();
}

void QueuedAudioInput::close() {
    std::lock_guard lock(mutex_);
    open_ = false;
}

void QueuedAudioInput::queue(const std::vector<std::int16_t>& samples) {
    std::lock_guard lock(mutex_);
    queued_.insert(queued_.end(), samples.begin(), samples.end());
}

bool QueuedAudioInput::drained() const {
    std::lock_guard lock(mutex_);
    return queued_.empty();
}

void QueuedAudioInput::setOpenFailure(std::string failure) {
    std::lock_guard lock(mutex_);
    openFailure_ = std::move(failure);
}

void QueuedAudioInput::loseDevice(std::string failure) {
    std::lock_guard lock(mutex_);
    readFailure_ = std::move(failure);
}
