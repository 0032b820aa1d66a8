// SPDX-License-Identifier: GPL-3.0-or-later
#include "PulsePlayback.h"

#include <pulse/error.h>
#include <pulse/simple.h>

PulsePlayback::PulsePlayback(std::string streamName)
    : streamName_(std::move(streamName)) {}

PulsePlayback::~PulsePlayback() {
    close();
}

// Any stream already open is closed first, so reopening at another rate replaces it rather than
// leaking it.
Status PulsePlayback::open(int sampleRate) {
    close();
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = static_cast<std::uint32_t>(sampleRate);
    spec.channels = 1;
    // 60 ms ahead of the sink: writes of 20 ms chunks keep it fed, and a flush drops little.
    pa_buffer_attr buffer{};
    // Fields set to -1 are left for the server to choose.
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    // At 16000 Hz this is 60000 µs, which is 960 samples of 2 bytes, or 1920 bytes.
    buffer.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(60000, &spec));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    // This call blocks until the stream is connected. The null server and device pick the
    // defaults, and a failure leaves stream_ null, so isOpen() reports false.
    stream_ = pa_simple_new(nullptr, "Parlon", PA_STREAM_PLAYBACK, nullptr, streamName_.c_str(),
                            &spec, nullptr, &buffer, &error);
    if (!stream_)
        return Status::failure(std::string("no sound server or output device (") +
                               pa_strerror(error) + ")");
    return Status::success();
}

Status PulsePlayback::write(const std::int16_t* samples, std::size_t count) {
    if (!stream_)
        return Status::failure("the sound output is closed");
    int error = 0;
    // count is in samples and is turned into bytes here. The write blocks while the buffer is
    // full.
    if (pa_simple_write(stream_, samples, count * sizeof(std::int16_t), &error) < 0)
        return Status::failure(std::string("the sound server stopped playing (") +
                               pa_strerror(error) + ")");
    return Status::success();
}

Status PulsePlayback::drain() {
    if (!stream_)
        return Status::success();
    int error = 0;
    // This waits until everything written has been played. A closed stream counts as already
    // drained.
    if (pa_simple_drain(stream_, &error) < 0)
        return Status::failure(std::string("the sound server stopped playing (") +
                               pa_strerror(error) + ")");
    return Status::success();
}

void PulsePlayback::flush() {
    if (!stream_)
        return;
    int error = 0;
    // A failed flush only lets the last few milliseconds play out; the next write reports a dead
    // stream.
    (void)pa_simple_flush(stream_, &error);
}

std::int64_t PulsePlayback::latencyUs() {
    if (!stream_)
        return 0;
    int error = 0;
    const pa_usec_t latency = pa_simple_get_latency(stream_, &error);
    // A failed query returns (pa_usec_t)-1, which is reported as 0, the same as a closed stream.
    return latency == static_cast<pa_usec_t>(-1) ? 0 : static_cast<std::int64_t>(latency);
}

void PulsePlayback::close() {
    if (stream_) {
        pa_simple_free(stream_);
        // Nulling the pointer lets close() run again, as the destructor does, without freeing
        // twice.
        stream_ = nullptr;
    }
}
