/*
 * Plays another X11 client that holds the clipboard, so that tests can read from it in the same
 * process. The constructor starts a thread that claims the selection and then answers requests on
 * its own connection until the destructor stops it. A transfer is driven by the reader: the
 * announcement goes out first, and each deletion of the property by the reader brings the next
 * piece. The two threads share only atomic flags and members that stay unchanged after
 * construction.
 */
#pragma once

#include "platform/linux/x11/XcbReplies.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include <poll.h>

namespace tessavane::desktop::testing {

/// Owns CLIPBOARD on a connection and thread of its own, as another program would. Silent, it never answers;
/// otherwise it lists its one form (UTF-8 text unless told otherwise) and hands its content over in that form in
/// pieces of 64 KB (an incremental transfer that announces the whole size first).
class FakeClipboardOwner {
public:
    // Returns once the claim has been tried, so owns() is meaningful straight away. The thread is
    // started in the body, when the members serve() reads are already set.
    FakeClipboardOwner(bool silent, QByteArray text, QByteArray form = "UTF8_STRING")
        : m_silent(silent)
        , m_text(std::move(text))
        , m_form(std::move(form)) {
        m_thread = std::thread([this] { serve(); });
        while (!m_ready.load())
            std::this_thread::yield();
    }
    // The join must come before the members go, since serve() reads them to the end. An idle
    // thread notices the flag within about 20 ms.
    ~FakeClipboardOwner() {
        m_stop = true;
        m_thread.join();
    }
    bool owns() const { return m_owns.load(); }

private:
    static constexpr int kPiece = 64 * 1024;

    void serve() {
        xcb_window_t root = XCB_NONE;
        xcb_connection_t* c = XcbReplies::connect(nullptr, root);
        // The order fixes the indexes used below: 0 the selection, 1 the content's form, 2 INCR, 3
        // TARGETS.
        const char* names[] = {"CLIPBOARD", m_form.constData(), "INCR", "TARGETS"};
        const std::vector<std::uint32_t> atoms = XcbReplies::internAtoms(c, names);
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, 0, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                          nullptr);
        xcb_set_selection_owner(c, window, atoms[0], XCB_CURRENT_TIME);
        // Asking back makes a round trip, so the server has handled the claim before the result is
        // published.
        XcbReplies::Owned<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atoms[0]), nullptr));
        m_owns = owner && owner->owner == window;
        // Set after m_owns, because the constructor waits for this flag alone.
        m_ready = true;
        // The transfer under way: its requestor, property and how far it got.
        xcb_window_t requestor = XCB_NONE;
        xcb_atom_t property = XCB_NONE;
        qsizetype sent = 0;
        while (!m_stop) {
            xcb_generic_event_t* raw = xcb_poll_for_event(c);
            if (!raw) {
                // Polling for events doesn't block, so the thread sleeps on the socket here,
                // briefly enough to see m_stop soon.
                pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
                ::poll(&socket, 1, 20);
                continue;
            }
            const XcbReplies::Owned<xcb_generic_event_t> event(raw);
            // The top bit only marks events sent by another client, so it is masked off.
            const int type = event->response_type & 0x7f;
            if (type == XCB_SELECTION_REQUEST && !m_silent) {
                const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
                xcb_selection_notify_event_t notify{};
                notify.response_type = XCB_SELECTION_NOTIFY;
                notify.time = request->time;
                notify.requestor = request->requestor;
                notify.selection = request->selection;
                notify.target = request->target;
                // A property of None means refusal; it stays so for any target other than the two
                // handled below.
                notify.property = XCB_NONE;
                if (request->target == atoms[3]) {
                    const std::array<std::uint32_t, 2> forms{atoms[3], atoms[1]};
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property, XCB_ATOM_ATOM,
                                        32, 2, forms.data());
                    notify.property = request->property;
                } else if (request->target == atoms[1]) {
                    requestor = request->requestor;
                    property = request->property;
                    sent = 0;
                    // Property events are selected before the announcement is written, or a quick
                    // reader's deletion of it could be missed.
                    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(c, requestor, XCB_CW_EVENT_MASK, &events);
                    const auto size = static_cast<std::uint32_t>(m_text.size());
                    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, atoms[2], 32, 1, &size);
                    notify.property = property;
                }
                xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&notify));
                xcb_flush(c);
            } else if (type == XCB_PROPERTY_NOTIFY) {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                // Writing a piece also raises a property event, as a new value; only a deletion
                // means the reader is ready for more.
                if (change->window != requestor || change->atom != property || change->state != XCB_PROPERTY_DELETE ||
                    sent > m_text.size())
                    continue;
                // The requestor took the last piece (or the announcement): the next one, empty at the end.
                const auto length = static_cast<std::uint32_t>(std::min<qsizetype>(kPiece, m_text.size() - sent));
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, atoms[1], 8, length,
                                    m_text.constData() + sent);
                // The empty piece ends the transfer, and the extra 1 marks it as sent. With 100000
                // bytes the pieces are 65536, 34464 and 0, leaving sent at 100001, so later
                // deletions are ignored.
                sent += length == 0 ? 1 : length;
                xcb_flush(c);
            }
        }
        xcb_disconnect(c);
    }

    bool m_silent;
    QByteArray m_text;
    QByteArray m_form;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_owns{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace tessavane::desktop::testing
