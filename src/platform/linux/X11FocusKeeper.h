// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Timer.h"

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <set>
#include <vector>

class Scheduler;

// Keeps the focus where it was when a program starts. A startup id with time 0 asks for that,
// but window managers give a new window the focus whenever the user has not touched another one
// just before, and a spoken command touches nothing. So the first time a new window of a started
// program becomes the active one, the window that was active before the start is made active
// again, as a pager would at the user's request. Only on X11; elsewhere it does nothing.
class X11FocusKeeper final : public QAbstractNativeEventFilter {
public:
    // How long after a start a window of the program is still taken for its first one.
    static constexpr int watchMs = 30000;

    explicit X11FocusKeeper(Scheduler& scheduler);
    ~X11FocusKeeper() override;
    X11FocusKeeper(const X11FocusKeeper&) = delete;
    X11FocusKeeper& operator=(const X11FocusKeeper&) = delete;

    // A program was started in a session of its own, whose id is the program's process id.
    void programStarted(int session);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::uint32_t atom(const char* name);
    std::vector<std::uint32_t> windowsOf(std::uint32_t window, std::uint32_t property);
    std::uint32_t activeWindow();
    bool startedWindow(std::uint32_t window);
    void activate(std::uint32_t window, std::uint32_t instead);
    void onActiveWindowChanged();

    struct xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t activeAtom_ = 0;
    std::uint32_t clientListAtom_ = 0;
    std::uint32_t pidAtom_ = 0;
    Timer watch_;
    std::uint32_t previous_ = 0;
    std::vector<std::uint32_t> known_;
    std::set<int> sessions_;
};
