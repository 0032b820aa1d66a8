// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtBeeper.h"

#include <QApplication>

// Forwards straight to Qt's application bell and reports nothing back.
void QtBeeper::beep() {
    QApplication::beep();
}
