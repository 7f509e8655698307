// Reading the clipboard from owners that misbehave: one that never answers, one that offers far too much, and an
// honest one that hands a long text over in pieces. The program's main thread keeps running meanwhile.
#include "core/actions/Performs.h"
#include "platform/linux/LinuxBackgroundQueue.h"
#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxMainQueue.h"
#include "platform/linux/LinuxPasteboard.h"
#include "platform/linux/x11/XcbReplies.h"
#include "support/ActionTest.h"
#include "support/EventLoopWaits.h"

#include <QElapsedTimer>
#include <QTimer>

#include <poll.h>

#include <atomic>
#include <thread>

namespace tessavane {
namespace {

using desktop::LinuxPasteboard;
using desktop::XcbReplies;
using platform::PasteboardText;

/// Owns CLIPBOARD on a connection and thread of its own. Silent, it never answers; otherwise it hands its text over
/// as UTF-8 in pieces of 64 KB (an incremental transfer that announces the whole size first).
class FakeClipboardOwner {
public:
    FakeClipboardOwner(bool silent, QByteArray text) : m_silent(silent), m_text(std::move(text)) {
        m_thread = std::thread([this] { serve(); });
        while (!m_ready.load())
            std::this_thread::yield();
    }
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
        const char* names[] = {"CLIPBOARD", "UTF8_STRING", "INCR"};
        const std::vector<std::uint32_t> atoms = XcbReplies::internAtoms(c, names);
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, 0, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                          nullptr);
        xcb_set_selection_owner(c, window, atoms[0], XCB_CURRENT_TIME);
        XcbReplies::Owned<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atoms[0]), nullptr));
        m_owns = owner && owner->owner == window;
        m_ready = true;
        // The transfer under way: its requestor, property and how far it got.
        xcb_window_t requestor = XCB_NONE;
        xcb_atom_t property = XCB_NONE;
        qsizetype sent = 0;
        while (!m_stop) {
            xcb_generic_event_t* raw = xcb_poll_for_event(c);
            if (!raw) {
                pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
                ::poll(&socket, 1, 20);
                continue;
            }
            const XcbReplies::Owned<xcb_generic_event_t> event(raw);
            const int type = event->response_type & 0x7f;
            if (type == XCB_SELECTION_REQUEST && !m_silent) {
                const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event.get());
                xcb_selection_notify_event_t notify{};
                notify.response_type = XCB_SELECTION_NOTIFY;
                notify.time = request->time;
                notify.requestor = request->requestor;
                notify.selection = request->selection;
                notify.target = request->target;
                notify.property = XCB_NONE;
                if (request->target == atoms[1]) {
                    requestor = request->requestor;
                    property = request->property;
                    sent = 0;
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
                if (change->window != requestor || change->atom != property || change->state != XCB_PROPERTY_DELETE ||
                    sent > m_text.size())
                    continue;
                // The requestor took the last piece (or the announcement): the next one, empty at the end.
                const auto length = static_cast<std::uint32_t>(std::min<qsizetype>(kPiece, m_text.size() - sent));
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, atoms[1], 8, length,
                                    m_text.constData() + sent);
                sent += length == 0 ? 1 : length;
                xcb_flush(c);
            }
        }
        xcb_disconnect(c);
    }

    bool m_silent;
    QByteArray m_text;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_owns{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class ClipboardDesktopTest : public test::ActionTest {
protected:
    ClipboardDesktopTest() { m_pasteboard.setReadLimits({std::chrono::milliseconds(kBound), 8 * 1024 * 1024}); }

    // The actions' context of the simulated desktop, with the real clipboard.
    actions::ActionContext linuxContext() {
        const actions::ActionContext c = context();
        return actions::ActionContext{c.mainQueue,     c.backgroundQueue, c.clock,
                                      c.console,       c.userDefaults,    c.preferenceDomains,
                                      c.files,         c.launcher,        c.runningApplications,
                                      c.keyEvents,     c.processes,       m_pasteboard,
                                      c.openPanels,    c.keepAwake,       c.screens,
                                      c.eventMonitors, c.windows,         c.accessibilityWindows,
                                      c.alerts,        c.maximizeFrames,  c.colorSampler,
                                      c.networkFetch,  c.toasts,          c.tools};
    }

    // Reads the clipboard while a timer ticks on the main thread; the read's answer and the ticks seen.
    std::pair<PasteboardText, int> readWhileTicking(qint64& elapsed) {
        std::optional<PasteboardText> answer;
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(20);
        QElapsedTimer clock;
        clock.start();
        m_pasteboard.readString([&](PasteboardText read) { answer = std::move(read); });
        EXPECT_TRUE(desktop::testing::waitUntil([&] { return answer.has_value(); }, 10000));
        elapsed = clock.elapsed();
        return {answer.value_or(PasteboardText{}), ticks};
    }

    static constexpr int kBound = 400;
    desktop::LinuxClock m_clock;
    desktop::LinuxMainQueue m_mainQueue{m_clock};
    desktop::LinuxBackgroundQueue m_background{m_mainQueue};
    LinuxPasteboard m_pasteboard{m_mainQueue, m_background};
};

TEST_F(ClipboardDesktopTest, AnOwnerThatNeverAnswersEndsInTheNoticeWithinTheBoundWhileTheMainThreadRuns) {
    FakeClipboardOwner owner(true, "never sent");
    ASSERT_TRUE(owner.owns());
    qint64 elapsed = 0;
    const auto [read, ticks] = readWhileTicking(elapsed);
    EXPECT_EQ(read.outcome, PasteboardText::Outcome::timedOut);
    EXPECT_GE(elapsed, kBound - 50);
    EXPECT_LT(elapsed, kBound + 1000);
    // A blocked main thread would see the timer once at most, after the read.
    EXPECT_GE(ticks, 3) << "the main thread's timer kept firing";

    // The action says so; the statistics panel never shows.
    actions::clipboardCount(linuxContext(), std::nullopt);
    EXPECT_TRUE(desktop::testing::waitUntil(
        [&] {
            settle();
            return !surfaces().toastsShown.empty();
        },
        10000));
    EXPECT_EQ(toasts(), std::vector{failure("Error: Could not read the clipboard")});
    EXPECT_TRUE(surfaces().floatingPanels.empty());
}

TEST_F(ClipboardDesktopTest, ThirtyMegabytesAreRefusedAtOnceAndALongTextInPiecesArrivesWhole) {
    {
        FakeClipboardOwner owner(false, QByteArray(30 * 1024 * 1024, 'a'));
        ASSERT_TRUE(owner.owns());
        qint64 elapsed = 0;
        EXPECT_EQ(readWhileTicking(elapsed).first.outcome, PasteboardText::Outcome::tooLarge);
        EXPECT_LT(elapsed, kBound);
    }
    QByteArray text;
    for (int i = 0; text.size() < 300 * 1024; ++i)
        text += QByteArray::number(i) + " Grüße, ½ ✓\n";
    FakeClipboardOwner owner(false, text);
    ASSERT_TRUE(owner.owns());
    qint64 elapsed = 0;
    const PasteboardText read = readWhileTicking(elapsed).first;
    EXPECT_EQ(read.outcome, PasteboardText::Outcome::text);
    EXPECT_TRUE(read.text == QString::fromUtf8(text)) << read.text.size();

    // The program's own text is read without a transfer.
    m_pasteboard.setString(QStringLiteral("own"));
    EXPECT_EQ(readWhileTicking(elapsed).first.text, QStringLiteral("own"));
}

} // namespace
} // namespace tessavane
