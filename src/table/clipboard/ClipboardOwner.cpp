// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/clipboard/ClipboardOwner.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string_view>
#include <xcb/xcb.h>

namespace {

// Asks the X clipboard's owner for its list of formats over a private connection, and tells
// whether a reply came within the limit. clipboardOwnerAnswers sets the deadline, connects, looks
// up the atoms and the owner, and sends the request in the name of a window of its own; answered
// then waits on that connection. A reply that refuses the request counts too, since only the
// answering matters.
xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Waits for the owner's answer to the request for TARGETS made for window, until deadline.
bool answered(xcb_connection_t *connection, xcb_window_t window,
              std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // The queue is emptied before each sleep: xcb may already have read the reply off the
        // socket, and poll would not wake for it.
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            // The top bit marks an event sent by another client, as a selection's answer is, so it
            // is masked off before the type is compared.
            const bool notify =
                (event->response_type & 0x7f) == XCB_SELECTION_NOTIFY &&
                reinterpret_cast<xcb_selection_notify_event_t *>(event)->requestor == window;
            free(event);
            if (notify)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection))
            return false;
        pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left.count()));
    }
}

} // namespace

bool clipboardOwnerAnswers(std::chrono::milliseconds limit)
{
    // Qt has no call that asks the owner with a limit of one's own (Qt 6.4); libxcb does.
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QGuiApplication::clipboard()->ownsClipboard())
        return true;
    // Taken before connecting, so time spent on the X server's round trips comes off the wait: of
    // 500 ms, 20 spent here leave about 480.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return true; // Qt's own connection will tell
    xcb_connection_t *c = connection.get();
    const xcb_atom_t selection = atom(c, "CLIPBOARD");
    const xcb_atom_t targets = atom(c, "TARGETS");
    const xcb_atom_t property = atom(c, "PELMARON_PROBE");
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr), &free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return true; // nobody to wait for
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_convert_selection(c, window, selection, targets, property, XCB_CURRENT_TIME);
    // xcb only buffers requests; unflushed, this one would never reach the owner.
    xcb_flush(c);
    return answered(c, window, deadline);
}
