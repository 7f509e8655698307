#include "X11ClipboardReader.h"

#include "XcbReplies.h"

#include <QByteArray>

#include <array>
#include <limits>
#include <optional>

#include <poll.h>

namespace tessavane::desktop {

namespace {

using ReadOutcome = platform::PasteboardText::Outcome;
using ReadClock = std::chrono::steady_clock;

enum ClipboardAtom : std::size_t {
    kClipboardSelection,
    kUtf8String,
    kIncr,
    kTransferProperty,
    kClipboardAtomCount
};
constexpr std::array<const char*, kClipboardAtomCount> kClipboardAtomNames{"CLIPBOARD", "UTF8_STRING", "INCR",
                                                                           "TESSAVANE_CLIPBOARD"};

// A whole property in one reply: the length is counted in 32-bit units.
constexpr std::uint32_t kWholeClipboardProperty = std::numeric_limits<std::uint32_t>::max() / 4;

class SelectionTransfer {
public:
    SelectionTransfer(xcb_connection_t* connection, std::vector<std::uint32_t> atoms, xcb_window_t window,
                      ReadClock::time_point deadline, std::int64_t limit)
        : m_connection(connection)
        , m_atoms(std::move(atoms))
        , m_window(window)
        , m_deadline(deadline)
        , m_limit(limit) {}

    xcb_atom_t utf8Atom() const { return m_atoms[kUtf8String]; }

    // Asks the owner for the text as `type` and collects it.
    platform::PasteboardText convert(xcb_atom_t type) {
        xcb_convert_selection(m_connection, m_window, m_atoms[kClipboardSelection], type, m_atoms[kTransferProperty],
                              XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        std::optional<bool> converted;
        while (!converted) {
            const XcbReplies::Owned<xcb_generic_event_t> event = nextEvent();
            if (!event)
                return {m_outcome, {}};
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->requestor == m_window && notify->selection == m_atoms[kClipboardSelection])
                converted = notify->property != XCB_NONE;
        }
        if (!*converted)
            return {};
        return collect(type);
    }

private:
    // The next event, waiting no longer than the deadline; none on time-out or a lost connection (`m_outcome` says
    // which).
    XcbReplies::Owned<xcb_generic_event_t> nextEvent() {
        for (;;) {
            // Replies read meanwhile may have queued events already: the socket alone does not tell.
            if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
                return XcbReplies::Owned<xcb_generic_event_t>(event);
            if (xcb_connection_has_error(m_connection)) {
                m_outcome = ReadOutcome::none;
                return nullptr;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - ReadClock::now());
            if (left.count() <= 0) {
                m_outcome = ReadOutcome::timedOut;
                return nullptr;
            }
            pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            static_cast<void>(::poll(&socket, 1, static_cast<int>(left.count()) + 1));
        }
    }

    XcbReplies::Owned<xcb_get_property_reply_t> property(bool remove, std::uint32_t length) {
        return XcbReplies::Owned<xcb_get_property_reply_t>(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, remove ? 1 : 0, m_window, m_atoms[kTransferProperty],
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, length),
                                   nullptr));
    }

    platform::PasteboardText text(const QByteArray& bytes, xcb_atom_t type) const {
        return {ReadOutcome::text,
                type == m_atoms[kUtf8String] ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes)};
    }

    platform::PasteboardText tooLarge() {
        xcb_delete_property(m_connection, m_window, m_atoms[kTransferProperty]);
        xcb_flush(m_connection);
        return {ReadOutcome::tooLarge, {}};
    }

    platform::PasteboardText collect(xcb_atom_t type) {
        // Its size first: a text over the limit is never fetched.
        const auto head = property(false, 0);
        if (!head || head->type == XCB_NONE)
            return {};
        if (head->type != m_atoms[kIncr]) {
            if (static_cast<std::int64_t>(head->bytes_after) > m_limit)
                return tooLarge();
            const auto whole = property(true, kWholeClipboardProperty);
            return whole ? text(XcbReplies::bytes(whole), type) : platform::PasteboardText{};
        }
        const auto announced = property(false, 1);
        const std::vector<std::uint32_t> size = XcbReplies::numbers(announced);
        if (!size.empty() && static_cast<std::int64_t>(size.front()) > m_limit)
            return tooLarge();
        // Deleting the announcement asks for the first piece; each piece read and deleted asks for the next, and an
        // empty one ends the text.
        xcb_delete_property(m_connection, m_window, m_atoms[kTransferProperty]);
        xcb_flush(m_connection);
        QByteArray bytes;
        for (;;) {
            const XcbReplies::Owned<xcb_generic_event_t> event = nextEvent();
            if (!event)
                return {m_outcome, {}};
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notify->window != m_window || notify->atom != m_atoms[kTransferProperty] ||
                notify->state != XCB_PROPERTY_NEW_VALUE)
                continue;
            const auto piece = property(true, kWholeClipboardProperty);
            // Gone already, or the announcement seen late: not a piece.
            if (!piece || piece->type == XCB_NONE || piece->type == m_atoms[kIncr])
                continue;
            const int length = xcb_get_property_value_length(piece.get());
            if (length == 0)
                return text(bytes, type);
            if (bytes.size() + length > m_limit)
                return tooLarge();
            bytes.append(static_cast<const char*>(xcb_get_property_value(piece.get())), length);
        }
    }

    xcb_connection_t* m_connection;
    std::vector<std::uint32_t> m_atoms;
    xcb_window_t m_window;
    ReadClock::time_point m_deadline;
    std::int64_t m_limit;
    ReadOutcome m_outcome = ReadOutcome::none;
};

} // namespace

platform::PasteboardText X11ClipboardReader::read(const char* displayName, Limits limits) {
    const ReadClock::time_point deadline = ReadClock::now() + limits.time;
    xcb_window_t root = XCB_NONE;
    xcb_connection_t* connection = XcbReplies::connect(displayName, root);
    struct Disconnect {
        xcb_connection_t* connection;
        ~Disconnect() { xcb_disconnect(connection); }
    } disconnect{connection};
    if (xcb_connection_has_error(connection) || root == XCB_NONE)
        return {};
    std::vector<std::uint32_t> atoms = XcbReplies::internAtoms(connection, kClipboardAtomNames);
    const XcbReplies::Owned<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atoms[kClipboardSelection]), nullptr));
    if (!owner || owner->owner == XCB_NONE)
        return {};
    // An unmapped window of its own receives the text, and the pieces of an incremental transfer as they come.
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, 0, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &events);
    SelectionTransfer transfer(connection, std::move(atoms), window, deadline, limits.bytes);
    platform::PasteboardText result = transfer.convert(transfer.utf8Atom());
    // Owners that know only the older form refuse UTF-8.
    if (result.outcome == ReadOutcome::none && xcb_connection_has_error(connection) == 0 && ReadClock::now() < deadline)
        result = transfer.convert(XCB_ATOM_STRING);
    xcb_destroy_window(connection, window);
    xcb_flush(connection);
    return result;
}

} // namespace tessavane::desktop
