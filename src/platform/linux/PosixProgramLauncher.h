// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ChildReaper.h"
#include "platform/ProgramLauncher.h"

#include <functional>

// Starts programs with posix_spawn: no shell, a session of their own, standard streams on
// /dev/null, the home folder as working folder, and a startup-notification id that asks the
// window manager not to give the new window the focus.
class PosixProgramLauncher final : public ProgramLauncher {
public:
    Status launch(const std::string& commandLine) override;
    // Told the process id of every program started, which is also the id of its session.
    void setStartedHandler(std::function<void(int)> handler) { started_ = std::move(handler); }

    static bool isExecutableFile(const std::string& path);

private:
    ChildReaper reaper_;
    std::function<void(int)> started_;
};
