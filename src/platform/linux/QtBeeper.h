// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Beeper.h"

// The desktop's bell.
class QtBeeper final : public Beeper {
public:
    void beep() override;
};
