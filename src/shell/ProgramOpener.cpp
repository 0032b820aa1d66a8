// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramOpener.h"

#include "Speaker.h"
#include "core/Log.h"
#include "platform/MessageBox.h"
#include "platform/ProgramLauncher.h"

ProgramOpener::ProgramOpener(Speaker& speaker, ProgramLauncher& launcher, MessageBox& messages)
    : speaker_(speaker)
    , launcher_(launcher)
    , messages_(messages) {}

// Any current speech is cut before the reply. On failure the status is logged and the failure
// message shown, and false makes the dispatcher end its walk.
bool ProgramOpener::openProgram(const std::string& commandLine) {
    speaker_.stopSpeaking();
    // The bubble gets its text before the speech starts.
    speaker_.show("Roger that!");
    speaker_.say("Roger that!");
    const Status started = launcher_.launch(commandLine);
    if (started)
        return true;
    Log::report("opening a program", started);
    messages_.show(failureMessage);
    return false;
}
