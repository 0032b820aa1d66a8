// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Clock.h"

// The machine's local time zone, read through the C library.
class SystemClock final : public Clock {
public:
    LocalDateTime now() const override;
};
