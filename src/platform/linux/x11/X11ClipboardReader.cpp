#include "X11ClipboardReader.h"

#include "XcbReplies.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

#include <poll.h>

namespace tessavane::desktop {

namespace {

using ReadOutcome = platform::PasteboardText::Outcome;
using ReadClock = std::chrono::steady_clock;

using Content = X11ClipboardReader::Content;

enum ClipboardAtom : std::size_t {
    kClipboardSelection,
    kUtf8String,
    kIncr,
    kTransferProperty,
    kTargets,
    kClipboardAtomCount
};
constexpr std::array<const char*, kClipboardAtomCount> kClipboardAtomNames{"CLIPBOARD", "UTF8_STRING", "INCR",
                                                                           "TESSAVANE_CLIPBOARD", "TARGETS"};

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

    xcb_atom_t atom(ClipboardAtom name) const { return m_atoms[name]; }

    // Asks the owner for the content as `type` and collects it.
    Content convert(xcb_atom_t type) {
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
        return collect();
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

    // A property's value as it is, whatever its item size.
    static QByteArray valueBytes(const XcbReplies::Owned<xcb_get_property_reply_t>& reply) {
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    Content tooLarge() {
        xcb_delete_property(m_connection, m_window, m_atoms[kTransferProperty]);
        xcb_flush(m_connection);
        return {ReadOutcome::tooLarge, {}};
    }

    Content collect() {
        // Its size first: a text over the limit is never fetched.
        const auto head = property(false, 0);
        if (!head || head->type == XCB_NONE)
            return {};
        if (head->type != m_atoms[kIncr]) {
            if (static_cast<std::int64_t>(head->bytes_after) > m_limit)
                return tooLarge();
            const auto whole = property(true, kWholeClipboardProperty);
            return whole ? Content{ReadOutcome::text, valueBytes(whole)} : Content{};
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
                return {ReadOutcome::text, bytes};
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

namespace {

// A connection of the read's own with an unmapped window that receives the content, and the pieces of an
// incremental transfer as they come; `transfer` is null without a display or an owner.
class ClipboardRequestor {
public:
    ClipboardRequestor(const char* displayName, X11ClipboardReader::Limits limits)
        : m_deadline(ReadClock::now() + limits.time) {
        xcb_window_t root = XCB_NONE;
        m_connection = XcbReplies::connect(displayName, root);
        if (xcb_connection_has_error(m_connection) || root == XCB_NONE)
            return;
        std::vector<std::uint32_t> atoms = XcbReplies::internAtoms(m_connection, kClipboardAtomNames);
        const XcbReplies::Owned<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, atoms[kClipboardSelection]), nullptr));
        if (!owner || owner->owner == XCB_NONE)
            return;
        m_window = xcb_generate_id(m_connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, 0, m_window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        m_transfer.emplace(m_connection, std::move(atoms), m_window, m_deadline, limits.bytes);
    }
    ~ClipboardRequestor() {
        if (m_window != XCB_NONE) {
            xcb_destroy_window(m_connection, m_window);
            xcb_flush(m_connection);
        }
        xcb_disconnect(m_connection);
    }
    ClipboardRequestor(const ClipboardRequestor&) = delete;
    ClipboardRequestor& operator=(const ClipboardRequestor&) = delete;

    // Whether another form may still be asked for after a refusal.
    bool canGoOn() const { return xcb_connection_has_error(m_connection) == 0 && ReadClock::now() < m_deadline; }
    xcb_connection_t* connection() const { return m_connection; }
    SelectionTransfer* transfer() { return m_transfer ? &*m_transfer : nullptr; }

private:
    std::optional<SelectionTransfer> m_transfer;
    ReadClock::time_point m_deadline;
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = XCB_NONE;
};

} // namespace

platform::PasteboardText X11ClipboardReader::read(const char* displayName, Limits limits) {
    ClipboardRequestor requestor(displayName, limits);
    if (!requestor.transfer())
        return {};
    SelectionTransfer& transfer = *requestor.transfer();
    Content content = transfer.convert(transfer.atom(kUtf8String));
    if (content.outcome == ReadOutcome::text)
        return {ReadOutcome::text, QString::fromUtf8(content.bytes)};
    // Owners that know only the older form refuse UTF-8.
    if (content.outcome == ReadOutcome::none && requestor.canGoOn())
        content = transfer.convert(XCB_ATOM_STRING);
    if (content.outcome == ReadOutcome::text)
        return {ReadOutcome::text, QString::fromLatin1(content.bytes)};
    return {content.outcome, {}};
}

X11ClipboardReader::Content X11ClipboardReader::readForm(const char* displayName, const QByteArrayList& forms,
                                                         Limits limits) {
    ClipboardRequestor requestor(displayName, limits);
    if (!requestor.transfer() || forms.isEmpty())
        return {};
    SelectionTransfer& transfer = *requestor.transfer();
    std::vector<const char*> names;
    names.reserve(static_cast<std::size_t>(forms.size()));
    for (const QByteArray& form : forms)
        names.push_back(form.constData());
    const std::vector<std::uint32_t> wanted = XcbReplies::internAtoms(requestor.connection(), names);
    // The forms the owner offers, a list of atoms; an owner that gives none is asked for the first wanted form.
    const Content targets = transfer.convert(transfer.atom(kTargets));
    if (targets.outcome == ReadOutcome::timedOut || targets.outcome == ReadOutcome::tooLarge)
        return {targets.outcome, {}};
    std::vector<std::uint32_t> offered(static_cast<std::size_t>(targets.bytes.size()) / sizeof(std::uint32_t));
    if (!offered.empty())
        std::memcpy(offered.data(), targets.bytes.constData(), offered.size() * sizeof(std::uint32_t));
    for (std::size_t index = 0; index < wanted.size(); ++index) {
        const bool listed = std::find(offered.begin(), offered.end(), wanted[index]) != offered.end();
        if (wanted[index] == XCB_ATOM_NONE || !(listed || (offered.empty() && index == 0)))
            continue;
        // A refusal of a listed form tries the next one; running out of time ends the read.
        Content content = transfer.convert(wanted[index]);
        if (content.outcome != ReadOutcome::none || !requestor.canGoOn())
            return content;
    }
    return {};
}

} // namespace tessavane::desktop
