// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/ClipboardOwner.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

// Qt has no call that asks the owner with a limit of one's own (Qt 6.4); libxcb does. The
// questions are those of the ICCCM's selection protocol, incremental answers (INCR) included.
namespace clipboard {
namespace {

template <typename T> using Owned = std::unique_ptr<T, decltype(&free)>;
using Clock = std::chrono::steady_clock;

// The formats taken, the best first: text as Qt's own paste takes it, else an HTML table.
constexpr std::array<std::string_view, 4> textTargets{"UTF8_STRING", "text/plain;charset=utf-8",
                                                      "text/plain", "STRING"};
constexpr std::string_view htmlTarget = "text/html";

xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
            nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A connection and an input-only window of its own that the owner's answers are sent to.
class Asker {
public:
    Asker(xcb_connection_t *connection, std::chrono::milliseconds limit)
        : c_(connection), limit_(limit), window_(xcb_generate_id(connection)),
          selection_(atom(connection, "CLIPBOARD")), property_(atom(connection, "PELMARON_PASTE")),
          incr_(atom(connection, "INCR"))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
    }

    bool hasOwner() const
    {
        const Owned<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection_), nullptr),
            &free);
        return owner && owner->owner != XCB_WINDOW_NONE;
    }

    enum class Answer { Silent, Refused, TooBig, Data };

    // Asks for the clipboard in target's format; the data in bytes.
    Answer ask(xcb_atom_t target, std::size_t maxBytes, QByteArray &bytes)
    {
        xcb_convert_selection(c_, window_, selection_, target, property_, XCB_CURRENT_TIME);
        xcb_flush(c_);
        const Owned<xcb_generic_event_t> notify = next(XCB_SELECTION_NOTIFY);
        if (!notify)
            return Answer::Silent;
        if (reinterpret_cast<xcb_selection_notify_event_t *>(notify.get())->property ==
            XCB_ATOM_NONE)
            return Answer::Refused;
        xcb_atom_t type = XCB_ATOM_NONE;
        if (!take(maxBytes, type, bytes))
            return Answer::TooBig;
        if (type != incr_)
            return Answer::Data;
        // A large answer comes in parts, each put into the property after the last was taken;
        // an empty part ends it.
        bytes.clear();
        for (;;) {
            if (!next(XCB_PROPERTY_NOTIFY))
                return Answer::Silent;
            const qsizetype before = bytes.size();
            if (!take(maxBytes, type, bytes))
                return Answer::TooBig;
            if (bytes.size() == before)
                return Answer::Data;
        }
    }

    xcb_atom_t atomNamed(std::string_view name) const { return atom(c_, name); }

private:
    // The next event of kind for the window, waiting no longer than the limit. For property
    // changes only a new value of the property counts.
    Owned<xcb_generic_event_t> next(uint8_t kind)
    {
        const auto deadline = Clock::now() + limit_;
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(c_)) {
                Owned<xcb_generic_event_t> owned(event, &free);
                if ((event->response_type & 0x7f) != kind)
                    continue;
                if (kind == XCB_SELECTION_NOTIFY &&
                    reinterpret_cast<xcb_selection_notify_event_t *>(event)->requestor == window_)
                    return owned;
                const auto *change = reinterpret_cast<xcb_property_notify_event_t *>(event);
                if (kind == XCB_PROPERTY_NOTIFY && change->window == window_ &&
                    change->atom == property_ && change->state == XCB_PROPERTY_NEW_VALUE)
                    return owned;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(c_))
                return {nullptr, &free};
            pollfd wait{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&wait, 1, static_cast<int>(left.count()));
        }
    }

    // Appends the property's whole value to bytes, read in parts, then deletes it; false past
    // maxBytes in all.
    bool take(std::size_t maxBytes, xcb_atom_t &type, QByteArray &bytes)
    {
        constexpr uint32_t partWords = 64 * 1024;
        for (uint32_t offset = 0;;) {
            const Owned<xcb_get_property_reply_t> reply(
                xcb_get_property_reply(c_,
                                       xcb_get_property(c_, 0, window_, property_,
                                                        XCB_GET_PROPERTY_TYPE_ANY, offset,
                                                        partWords),
                                       nullptr),
                &free);
            if (!reply)
                break;
            type = reply->type;
            const int length = xcb_get_property_value_length(reply.get());
            if (static_cast<std::size_t>(bytes.size()) + static_cast<std::size_t>(length) >
                maxBytes)
                return false;
            bytes.append(static_cast<const char *>(xcb_get_property_value(reply.get())), length);
            if (reply->bytes_after == 0 || length == 0)
                break;
            offset += static_cast<uint32_t>(length) / 4;
        }
        xcb_delete_property(c_, window_, property_);
        xcb_flush(c_);
        return true;
    }

    xcb_connection_t *c_;
    std::chrono::milliseconds limit_;
    xcb_window_t window_;
    xcb_atom_t selection_;
    xcb_atom_t property_;
    xcb_atom_t incr_;
};

// The atoms of the formats offered, from the answer to TARGETS.
std::vector<xcb_atom_t> atoms(const QByteArray &targets)
{
    std::vector<xcb_atom_t> list(static_cast<std::size_t>(targets.size()) / sizeof(xcb_atom_t));
    std::memcpy(list.data(), targets.data(), list.size() * sizeof(xcb_atom_t));
    return list;
}

QString decoded(std::string_view target, QByteArray bytes)
{
    // Some owners end the text with a NUL, as C strings are.
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    if (target == "STRING")
        return QString::fromLatin1(bytes);
    // Browsers give HTML as UTF-16 with a byte order mark.
    if (target == htmlTarget && (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")))
        return QStringDecoder(QStringDecoder::Utf16).decode(bytes);
    return QString::fromUtf8(bytes);
}

} // namespace

std::optional<Offered> fetchFromOwner(std::chrono::milliseconds limit, std::size_t maxBytes)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        QGuiApplication::clipboard()->ownsClipboard())
        return std::nullopt;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt; // Qt's own connection will tell
    Asker asker(connection.get(), limit);
    if (!asker.hasOwner())
        return Offered{};
    QByteArray targets;
    const Asker::Answer named = asker.ask(asker.atomNamed("TARGETS"), 64 * 1024, targets);
    if (named == Asker::Answer::Silent)
        return Offered{Offer::Silent, {}};
    const std::vector<xcb_atom_t> offered = atoms(targets);
    std::vector<std::string_view> wanted(textTargets.begin(), textTargets.end());
    wanted.push_back(htmlTarget);
    for (const std::string_view name : wanted) {
        const xcb_atom_t target = asker.atomNamed(name);
        if (std::find(offered.begin(), offered.end(), target) == offered.end())
            continue;
        QByteArray data;
        switch (asker.ask(target, maxBytes, data)) {
        case Asker::Answer::Silent:
            return Offered{Offer::Silent, {}};
        case Asker::Answer::TooBig:
            return Offered{Offer::TooBig, {}};
        case Asker::Answer::Refused:
            continue;
        case Asker::Answer::Data:
            return Offered{name == htmlTarget ? Offer::Html : Offer::Plain, decoded(name, data)};
        }
    }
    return Offered{};
}

} // namespace clipboard
