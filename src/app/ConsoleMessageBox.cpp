// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleMessageBox.h"

#include "ConsoleOutput.h"

// Passes the text to ConsoleOutput::message and returns without waiting for any input.
void ConsoleMessageBox::show(const std::string& text) {
    ConsoleOutput::message(text);
}
