/*
 * Keeps two lists: batches of followed windows with a shared purpose and deadline, and the windows
 * whose event mask was widened here. A change of WM_STATE takes its window out of every batch at
 * once, while a timer takes out whole batches whose deadline has passed and asks the server about
 * the windows left in them. Following windows starts both the listener and the timer; the timer
 * stops when no batch is left. The event mask of a window is narrowed again only after it has left
 * the last batch.
 */
#include "IconifyCheck.h"

#include "X11Connection.h"
#include "X11ErrorTrap.h"
#include "X11WindowProperty.h"
#include "platform/api/Console.h"

#include <QTimer>

#include <algorithm>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

// How often the deadlines are looked at; no request goes to the server meanwhile.
constexpr int kIconifyCheckIntervalMs = 100;

} // namespace

IconifyCheck::IconifyCheck(X11Connection& connection, platform::Console& console)
    : m_connection(connection)
    , m_console(console) {}

IconifyCheck::~IconifyCheck() = default;

void IconifyCheck::follow(const std::vector<unsigned long>& windows, const QString& purpose) {
    if (windows.empty() || !m_connection.isOpen())
        return;
    Display* display = m_connection.display();
    if (!m_listening.isActive()) {
        const Atom wmState = XInternAtom(display, "WM_STATE", False);
        m_listening = m_connection.addEventListener([this, wmState](XEvent& event) {
            if (event.type == PropertyNotify && event.xproperty.atom == wmState)
                stateChanged(event.xproperty.window);
        });
    }
    // The window manager's change of WM_STATE is what tells that it took the request: it is listened for, the
    // connection's other selections on the window kept.
    X11ErrorTrap trap(m_connection);
    for (const unsigned long window : windows) {
        XWindowAttributes attributes{};
        // A window already selected for property changes is left out of m_selected, so release
        // never takes away a selection made elsewhere, and following a window twice does not list
        // it twice.
        if (!XGetWindowAttributes(display, window, &attributes) || (attributes.your_event_mask & PropertyChangeMask))
            continue;
        XSelectInput(display, window, attributes.your_event_mask | PropertyChangeMask);
        m_selected.push_back(window);
    }
    trap.failed();
    // The whole list is followed, including windows whose attributes could not be read: one that
    // is gone drops out when stillNormal asks about it.
    m_followed.push_back({windows, purpose, QDeadlineTimer(kPatienceMs)});
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(kIconifyCheckIntervalMs);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] { checkDeadlines(); });
    }
    if (!m_timer->isActive())
        m_timer->start();
}

bool IconifyCheck::followed(unsigned long window) const {
    return std::any_of(m_followed.begin(), m_followed.end(), [window](const Followed& followed) {
        return std::find(followed.windows.begin(), followed.windows.end(), window) != followed.windows.end();
    });
}

void IconifyCheck::release(unsigned long window) {
    const auto selected = std::find(m_selected.begin(), m_selected.end(), window);
    // A window must have left m_followed before this call has any effect.
    if (selected == m_selected.end() || followed(window))
        return;
    m_selected.erase(selected);
    if (!m_connection.isOpen())
        return;
    Display* display = m_connection.display();
    X11ErrorTrap trap(m_connection);
    XWindowAttributes attributes{};
    // The mask is read again here, so that events selected since follow are kept and only the
    // property bit is cleared.
    if (XGetWindowAttributes(display, window, &attributes))
        XSelectInput(display, window, attributes.your_event_mask & ~PropertyChangeMask);
    trap.failed();
}

// The new state is not read, as any change settles the window. Emptied batches are erased so that
// they do not keep the timer running until their deadline.
void IconifyCheck::stateChanged(unsigned long window) {
    for (Followed& followed : m_followed)
        std::erase(followed.windows, window);
    std::erase_if(m_followed, [](const Followed& followed) { return followed.windows.empty(); });
    release(window);
}

bool IconifyCheck::stillNormal(unsigned long window) {
    Display* display = m_connection.display();
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    X11ErrorTrap trap(m_connection);
    const auto state = X11WindowProperty::read(display, window, wmState, 2, wmState);
    // The state is the first number of the property; a failed request, a missing property or an
    // unexpected format all count as not Normal.
    if (trap.failed() || !state || state->format != 32 || state->numbers.empty())
        return false;
    return state->numbers.front() == NormalState;
}

void IconifyCheck::checkDeadlines() {
    if (!m_connection.isOpen()) {
        m_followed.clear();
        m_selected.clear();
        m_timer->stop();
        return;
    }
    // Changes that have arrived count before the deadline is judged.
    m_connection.dispatchPending();
    std::vector<Followed> due;
    // Expired batches leave m_followed before they are judged, so that followed() no longer finds
    // their windows and release can let them go. With a tick every 100 ms, a batch of 2000 ms is
    // normally judged within about one tick after its deadline.
    std::erase_if(m_followed, [&due](Followed& followed) {
        if (!followed.deadline.hasExpired())
            return false;
        due.push_back(std::move(followed));
        return true;
    });
    for (Followed& followed : due) {
        // Of three windows left in a batch, one gone and two still Normal, the line speaks of 2
        // windows.
        std::erase_if(followed.windows, [this](unsigned long window) { return !stillNormal(window); });
        if (!followed.windows.empty())
            m_console.line(
                followed.windows.size() == 1
                    ? QStringLiteral("The window manager did not minimise the window for %1.").arg(followed.purpose)
                    : QStringLiteral("The window manager did not minimise %1 windows for %2.")
                          .arg(followed.windows.size())
                          .arg(followed.purpose));
    }
    // The windows reported, and those found Iconic without their change heard, are let go alike.
    for (const unsigned long window : std::vector<unsigned long>(m_selected))
        release(window);
    if (m_followed.empty())
        m_timer->stop();
}

} // namespace tessavane::desktop
