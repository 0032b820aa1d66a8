// SPDX-License-Identifier: GPL-3.0-or-later
// Leaks on purpose from a timer inside Qt's event loop, where every stack has Qt's frames, so that
// the leak checker is shown to see a leak of ours there despite the suppressions.
#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>

namespace {
void* volatile lastBlock = nullptr;

[[gnu::noinline]] void parlonLeakCanary() {
    for (int i = 0; i < 64; ++i)
        lastBlock = std::malloc(4096);
    lastBlock = nullptr;
}

// The checker scans the stack too: a stale copy of a pointer there would hide the leak.
[[gnu::noinline]] void overwriteStaleStack() {
    volatile char scratch[65536];
    for (auto& byte : scratch)
        byte = 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, &app, [] {
        parlonLeakCanary();
        overwriteStaleStack();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
