// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/AudioInput.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_mainloop;

// A record stream from the PulseAudio server's default source at 16 kHz mono. The server is asked
// for 100 ms fragments while the room is quiet, so that waiting for the wake phrase wakes the
// program ten times a second, and for 20 ms fragments while speech is heard, so that its end is
// seen soon. (With 200 ms fragments the first phrase after the stream opened went unheard.)
class PulseCapture final : public AudioInput {
public:
    explicit PulseCapture(std::string streamName);
    ~PulseCapture() override;

    Status open() override;
    bool isOpen() const override { return open_.load(); }
    Status read(std::int16_t* samples, std::size_t count) override;
    void close() override;
    void deliverPromptly(bool prompt) override;
    void interrupt() override;

    static constexpr int promptFragmentMs = 20;
    static constexpr int quietFragmentMs = 100;

private:
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onReadable(pa_stream* stream, std::size_t bytes, void* self);
    // The sound server's last error, for the user.
    std::string lastError() const;
    void release();

    std::string streamName_;
    std::atomic<bool> open_{false};
    std::atomic<bool> interrupted_{false};
    std::mutex loopMutex_; // guards loop_ itself, for interrupt() from another thread
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;

    // The connection is run by whichever thread opens or reads it, one at a time: the reader's
    // read() does, so a fragment wakes that thread alone, with no hand-off between threads.
    std::vector<std::int16_t> captured_;
    std::size_t readFrom_ = 0;
    bool failed_ = false;
    bool prompt_ = false;
};
