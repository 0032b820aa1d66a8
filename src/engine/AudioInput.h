// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Status.h"

#include <cstddef>
#include <cstdint>

// Where the recognizer's samples come from: 16 kHz mono 16-bit. Opened on the user-interface
// thread (so that a missing device is reported at once), read on the recognizer's thread, which
// also opens it again after it was lost; never both at once.
class AudioInput {
public:
    static constexpr int sampleRate = 16000;

    virtual ~AudioInput() = default;

    virtual Status open() = 0;
    virtual bool isOpen() const = 0;
    // Blocks until count samples have been captured. A failure closes the input.
    virtual Status read(std::int16_t* samples, std::size_t count) = 0;
    virtual void close() = 0;
    // Whether the recognizer needs each block as soon as it is captured (while speech is heard),
    // or can take them in larger batches and so be woken less often (while it waits). Read thread.
    virtual void deliverPromptly(bool /*prompt*/) {}
    // From any thread: a read in progress, and every read after, fails at once. For shutting down.
    virtual void interrupt() {}
};
