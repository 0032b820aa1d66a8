// SPDX-License-Identifier: GPL-3.0-or-later
#include "X11FocusKeeper.h"

#include "core/Log.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <xcb/xcb.h>

namespace {

// The session a process belongs to, from /proc/PID/stat (field 6); -1 when it cannot be read.
int sessionOf(std::uint32_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    // The command name in parentheses may hold blanks; the fields after it may not.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(stat.substr(close + 1));
    std::string state;
    int parent = 0, group = 0, session = -1;
    rest >> state >> parent >> group >> session;
    return rest ? session : -1;
}

} // namespace

X11FocusKeeper::X11FocusKeeper(Scheduler& scheduler)
    : watch_(scheduler, "focusWatch", watchMs, [this] {
        watch_.stop();
        sessions_.clear();
    }) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Other platforms (the offscreen one of --console, Wayland) have no X connection.
    if (!x11 || !x11->connection())
        return;
    connection_ = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    root_ = xcb_setup_roots_iterator(setup).data->root;
    activeAtom_ = atom("_NET_ACTIVE_WINDOW");
    clientListAtom_ = atom("_NET_CLIENT_LIST");
    pidAtom_ = atom("_NET_WM_PID");
    // Changes of the active window are news on the root window; Qt's own interest stays.
    auto cookie = xcb_get_window_attributes(connection_, root_);
    if (auto* attributes = xcb_get_window_attributes_reply(connection_, cookie, nullptr)) {
        const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        std::free(attributes);
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    qGuiApp->installNativeEventFilter(this);
}

X11FocusKeeper::~X11FocusKeeper() {
    if (connection_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

std::uint32_t X11FocusKeeper::atom(const char* name) {
    auto cookie =
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    auto* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
    const std::uint32_t value = reply ? reply->atom : 0;
    std::free(reply);
    return value;
}

std::vector<std::uint32_t> X11FocusKeeper::windowsOf(std::uint32_t window, std::uint32_t property) {
    std::vector<std::uint32_t> values;
    auto cookie = xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, 4096);
    auto* reply = xcb_get_property_reply(connection_, cookie, nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

std::uint32_t X11FocusKeeper::activeWindow() {
    const auto values = windowsOf(root_, activeAtom_);
    return values.empty() ? 0 : values.front();
}

void X11FocusKeeper::programStarted(int session) {
    if (!connection_)
        return;
    if (!watch_.isEnabled()) {
        previous_ = activeWindow();
        known_ = windowsOf(root_, clientListAtom_);
    }
    sessions_.insert(session);
    // A fresh start restarts the watch, for this program and any still awaited.
    watch_.stop();
    watch_.start();
}

bool X11FocusKeeper::startedWindow(std::uint32_t window) {
    if (std::find(known_.begin(), known_.end(), window) != known_.end())
        return false;
    // A window that names its process must be one of the started programs'; one that does not
    // (many older programs) is taken for one when it is new since the start.
    const auto pid = windowsOf(window, pidAtom_);
    if (pid.empty())
        return true;
    return sessions_.contains(sessionOf(pid.front()));
}

void X11FocusKeeper::activate(std::uint32_t window, std::uint32_t instead) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = activeAtom_;
    event.data.data32[0] = 2; // as a pager asks, on the user's behalf
    event.data.data32[1] = XCB_CURRENT_TIME;
    event.data.data32[2] = instead;
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

void X11FocusKeeper::onActiveWindowChanged() {
    const std::uint32_t active = activeWindow();
    if (active == 0 || active == previous_)
        return;
    if (startedWindow(active)) {
        if (previous_ != 0) {
            Log::info("a started program took the focus; it goes back to where it was");
            activate(previous_, active);
        }
    }
    // Whatever became active next, by the program or by the user, ends the watch: from now on
    // the user decides.
    watch_.stop();
    sessions_.clear();
}

bool X11FocusKeeper::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (!watch_.isEnabled() || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window == root_ && change->atom == activeAtom_)
        onActiveWindowChanged();
    return false;
}
