// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParlonApp.h"

// Hands the command line to ParlonApp and returns its exit status.
int main(int argc, char** argv) {
    return ParlonApp().run(argc, argv);
}
