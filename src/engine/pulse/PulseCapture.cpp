// SPDX-License-Identifier: GPL-3.0-or-later
#include "PulseCapture.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <algorithm>
#include <cstring>

namespace {
const pa_sample_spec captureSpec{PA_SAMPLE_S16LE, PulseCapture::sampleRate, 1};

// While the reader is away (a grammar being built) the server holds the sound for it; what one
// dispatch brings is kept here up to about as much as the server holds, two minutes.
constexpr std::size_t mostSamplesKept = 120 * PulseCapture::sampleRate;

pa_buffer_attr fragmentsOf(int ms) {
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = buffer.prebuf = buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(
        pa_usec_to_bytes(static_cast<pa_usec_t>(ms) * 1000, &captureSpec));
    return buffer;
}

} // namespace

PulseCapture::PulseCapture(std::string streamName)
    : streamName_(std::move(streamName)) {}

PulseCapture::~PulseCapture() {
    close();
}

Status PulseCapture::open() {
    if (isOpen())
        return Status::success();
    release();
    {
        std::lock_guard lock(loopMutex_);
        loop_ = pa_mainloop_new();
    }
    if (!loop_)
        return Status::failure("no sound server or microphone (cannot make a sound loop)");
    context_ = pa_context_new(pa_mainloop_get_api(loop_), "Parlon");
    std::string error;
    if (context_) {
        pa_context_set_state_callback(context_, &PulseCapture::onContextState, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
            while (PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) &&
                   pa_context_get_state(context_) != PA_CONTEXT_READY &&
                   pa_mainloop_iterate(loop_, 1, nullptr) >= 0) {
            }
        }
    }
    if (!context_ || pa_context_get_state(context_) != PA_CONTEXT_READY) {
        error = lastError();
    } else {
        stream_ = pa_stream_new(context_, streamName_.c_str(), &captureSpec, nullptr);
        if (stream_) {
            pa_stream_set_state_callback(stream_, &PulseCapture::onStreamState, this);
            pa_stream_set_read_callback(stream_, &PulseCapture::onReadable, this);
            // Adjusting the latency makes the source itself deliver at the fragment's pace,
            // instead of in the small packets it would send anyway.
            prompt_ = false;
            captured_.clear();
            readFrom_ = 0;
            const pa_buffer_attr buffer = fragmentsOf(quietFragmentMs);
            if (pa_stream_connect_record(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY) >=
                0) {
                while (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)) &&
                       pa_stream_get_state(stream_) != PA_STREAM_READY &&
                       pa_mainloop_iterate(loop_, 1, nullptr) >= 0) {
                }
            }
        }
        if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
            error = lastError();
    }
    failed_ = false;
    if (!error.empty()) {
        release();
        return Status::failure("no sound server or microphone (" + error + ")");
    }
    open_ = true;
    return Status::success();
}

Status PulseCapture::read(std::int16_t* samples, std::size_t count) {
    if (!isOpen())
        return Status::failure("the microphone is closed");
    // The reading thread runs the sound server's connection itself: it is woken when a fragment
    // arrives, and by nothing else.
    while (!failed_ && !interrupted_ && captured_.size() - readFrom_ < count) {
        if (pa_mainloop_iterate(loop_, 1, nullptr) < 0)
            failed_ = true;
    }
    if (interrupted_)
        return Status::failure("the microphone was interrupted");
    if (failed_) {
        const std::string error = lastError();
        close();
        return Status::failure("the sound server stopped recording (" + error + ")");
    }
    std::copy_n(captured_.begin() + static_cast<std::ptrdiff_t>(readFrom_), count, samples);
    readFrom_ += count;
    // Read sound is let go once it is a second's worth, not moved for every read.
    if (readFrom_ == captured_.size() || readFrom_ >= sampleRate) {
        captured_.erase(captured_.begin(),
                        captured_.begin() + static_cast<std::ptrdiff_t>(readFrom_));
        readFrom_ = 0;
    }
    return Status::success();
}

void PulseCapture::deliverPromptly(bool prompt) {
    if (!isOpen() || prompt == prompt_ || failed_)
        return;
    prompt_ = prompt;
    const pa_buffer_attr buffer = fragmentsOf(prompt ? promptFragmentMs : quietFragmentMs);
    // Nothing waits for the answer: a server that cannot change it keeps the old size.
    if (pa_operation* changed = pa_stream_set_buffer_attr(stream_, &buffer, nullptr, nullptr))
        pa_operation_unref(changed);
}

void PulseCapture::interrupt() {
    interrupted_ = true;
    std::lock_guard lock(loopMutex_);
    if (loop_)
        pa_mainloop_wakeup(loop_);
}

void PulseCapture::close() {
    // Torn down before it says it is closed: until then nobody opens it again.
    release();
    open_ = false;
}

void PulseCapture::release() {
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    std::lock_guard lock(loopMutex_);
    if (loop_) {
        pa_mainloop_free(loop_);
        loop_ = nullptr;
    }
}

std::string PulseCapture::lastError() const {
    return pa_strerror(context_ ? pa_context_errno(context_) : PA_ERR_CONNECTIONREFUSED);
}

void PulseCapture::onContextState(pa_context* context, void* self) {
    auto* capture = static_cast<PulseCapture*>(self);
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        capture->failed_ = true;
}

void PulseCapture::onStreamState(pa_stream* stream, void* self) {
    auto* capture = static_cast<PulseCapture*>(self);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        capture->failed_ = true;
}

void PulseCapture::onReadable(pa_stream* stream, std::size_t, void* self) {
    auto* capture = static_cast<PulseCapture*>(self);
    std::vector<std::int16_t>& captured = capture->captured_;
    const void* data = nullptr;
    std::size_t bytes = 0;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 &&
           bytes > 0) {
        const std::size_t count = bytes / sizeof(std::int16_t);
        if (data) {
            const auto* samples = static_cast<const std::int16_t*>(data);
            captured.insert(captured.end(), samples, samples + count);
        } else {
            captured.insert(captured.end(), count, 0); // a hole: sound the server never had
        }
        pa_stream_drop(stream);
    }
    if (captured.size() - capture->readFrom_ > mostSamplesKept) {
        captured.erase(captured.begin(),
                       captured.end() - static_cast<std::ptrdiff_t>(mostSamplesKept));
        capture->readFrom_ = 0;
    }
}
