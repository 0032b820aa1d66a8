// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtMessageBox.h"

#include <QMessageBox>

// exec blocks in its own event loop until OK is pressed or the box is closed; the title is fixed.
void QtMessageBox::show(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Parlon"), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}
