/*
 * Connects the desktop's applications, windows and session events to the platform interface, using
 * Xlib, D-Bus, desktop entries and Qt's desktop services. Two watchers share one X connection and
 * report changes through callbacks, which are passed on to registered observers. Work on windows
 * starts from one list, topmost window first, so that the first match is the one to raise. Methods
 * that touch X or the watched index of desktop entries do so only on the main thread. Elsewhere
 * they read entries afresh, return the last announced value, or give an empty answer.
 */
#include "LinuxWorkspace.h"

#include "DesktopEntries.h"
#include "DesktopLauncher.h"
#include "LogindSessionWatcher.h"
#include "X11ActiveWindowWatcher.h"
#include "X11Connection.h"
#include "X11ScreenSaverWatcher.h"
#include "X11WindowProperty.h"
#include "XdgSchemeHandlers.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>

#include <signal.h>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

constexpr long kSourceIndicationPager = 2;

// A list of windows on the root window; empty when it is not set.
std::vector<unsigned long> windowList(Display* display, Window root, Atom name) {
    const auto property = X11WindowProperty::read(display, root, name, 1L << 16, XA_WINDOW);
    // Xlib hands over 32-bit property items as longs, which is what a window id is here. Any other
    // format is not a list of windows and counts as not set.
    if (!property || property->format != 32)
        return {};
    return property->numbers;
}

// Whether the window manager keeps the window iconified (ICCCM WM_STATE).
bool isIconic(Display* display, Window window) {
    // The property's type is the WM_STATE atom itself, so the same atom serves as name and as
    // expected type. Its first item is the state and its second the icon window, hence only the
    // front is compared. A window without the property counts as not iconic.
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const auto property = X11WindowProperty::read(display, window, wmState, 2, wmState);
    return property && property->format == 32 && !property->numbers.empty() && property->numbers.front() == IconicState;
}

} // namespace

// The path given as the bundle path is that of the executable, not of a desktop entry, and no
// bundle identifier is set. The activation policy is fixed at accessory and is not read from the
// desktop.
platform::RunningApplication LinuxWorkspace::thisApplication() const {
    platform::RunningApplication application;
    application.localizedName = QCoreApplication::applicationName();
    application.processIdentifier = QCoreApplication::applicationPid();
    application.bundlePath = QCoreApplication::applicationFilePath();
    application.activationPolicy = platform::ActivationPolicy::accessory;
    return application;
}

bool LinuxWorkspace::hasTerminated(const platform::RunningApplication& application) const {
    // A process that is gone, or that is only a zombie waiting for its parent, has quit.
    return application.processIdentifier <= 0 || ::kill(static_cast<pid_t>(application.processIdentifier), 0) != 0;
}

bool LinuxWorkspace::activateThisApplication() {
    return m_ownWindows.activateMostRecent();
}

LinuxWorkspace::LinuxWorkspace()
    : m_x11(std::make_unique<X11Connection>())
    , m_logind(std::make_unique<LogindSessionWatcher>([this](platform::SessionEvent event) { sessionEvent(event); })) {
    // Every event has its list from the start, so that the map never changes while events are delivered.
    for (auto event : {platform::SessionEvent::willSleep, platform::SessionEvent::didWake,
                       platform::SessionEvent::screensDidSleep, platform::SessionEvent::screensDidWake,
                       platform::SessionEvent::sessionDidResignActive, platform::SessionEvent::sessionDidBecomeActive})
        m_sessionObservers[event];
    // Both watchers keep to the X connection made above, so they can only be built once it exists.
    // Their callbacks lead back into this object, where the observer lists have been filled by
    // now.
    m_activeWindow = std::make_unique<X11ActiveWindowWatcher>(
        *m_x11,
        [this](const std::optional<platform::RunningApplication>& application) { applicationActivated(application); });
    m_screenSaver = std::make_unique<X11ScreenSaverWatcher>(*m_x11, [this](bool asleep) {
        sessionEvent(asleep ? platform::SessionEvent::screensDidSleep : platform::SessionEvent::screensDidWake);
    });
    // Seeds the announced application with the present one, so that other threads get an answer
    // before the first change of window. The lock is the one frontmostApplication() takes when it
    // reads the value.
    std::lock_guard lock(m_announcedMutex);
    m_announced = m_activeWindow->activeApplication();
}

// The watchers go before the connection they read.
LinuxWorkspace::~LinuxWorkspace() {
    m_screenSaver.reset();
    m_activeWindow.reset();
    m_x11.reset();
}

bool LinuxWorkspace::openUrl(const QUrl& url) {
    const QString scheme = url.scheme();
    if (!url.isValid() || !XdgSchemeHandlers::isValidScheme(scheme))
        return false;
    // Only these three schemes go to the generic opener. For instance, "HTTPS" counts as one of
    // them, while "mailto" goes through schemeHandlerPath() and fails if that returns an empty
    // path.
    const bool byDefault = scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
                           scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ||
                           scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
    if (!byDefault) {
        // Another scheme opens in the application that handles it, or not at all: handing it to the desktop's
        // generic opener could end in a browser.
        const QString handler = schemeHandlerPath(scheme);
        return !handler.isEmpty() && DesktopLauncher::launchEntry(handler, {url.toString(QUrl::FullyEncoded)});
    }
    // Qt's desktop services need the graphical application object.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}

// Returns the path as a string rather than the entry found, because away from the main thread the
// entry belongs to a local index that is gone when the method returns.
QString LinuxWorkspace::schemeHandlerPath(const QString& scheme) {
    if (onMainThread()) {
        const DesktopEntry* handler = XdgSchemeHandlers::preferredHandler(scheme, m_activeWindow->desktopEntries());
        return handler ? handler->path : QString();
    }
    // The watched index belongs to the main thread.
    DesktopEntries entries;
    const DesktopEntry* handler = XdgSchemeHandlers::preferredHandler(scheme, entries);
    return handler ? handler->path : QString();
}

// Asks the file manager over the session bus to show the items, and falls back to opening one
// folder when there is no bus or the call fails. The call is asynchronous, so the method returns
// before the outcome is known.
void LinuxWorkspace::revealInFileManager(const QStringList& paths) {
    QStringList uris;
    QString firstFolder;
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        // The fallback folder is the one holding the first path that is not empty: for
        // "/a/b/c.txt" followed by "/d/e.txt" it is "/a/b", and "/d" is not opened.
        if (firstFolder.isEmpty())
            firstFolder = info.absolutePath();
        uris.append(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded));
    }
    if (uris.isEmpty())
        return;
    // Captures the folder by value, since the D-Bus answer may call this long after the method has
    // returned.
    const auto openFolder = [firstFolder] {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QDesktopServices::openUrl(QUrl::fromLocalFile(firstFolder));
    };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // An error answer means that no file manager offers the service.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    // The watcher is its own context object and nothing else owns it, so it must delete itself. It
    // does so with deleteLater() because it is still emitting its signal at this point.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [openFolder](QDBusPendingCallWatcher* finished) {
                         if (finished->isError())
                             openFolder();
                         finished->deleteLater();
                     });
}

// The index is asked first, as its id is the one running applications are known by. The file
// itself is read for a path the index does not hold, and for every call from another thread. A
// file that cannot be read as an entry gives no identifier.
std::optional<QString> LinuxWorkspace::applicationIdentifier(const QString& applicationPath) const {
    if (onMainThread())
        if (const DesktopEntry* entry =
                m_activeWindow->desktopEntries().byPath(QFileInfo(applicationPath).absoluteFilePath()))
            return entry->id;
    const std::optional<DesktopEntry> entry = DesktopEntries::readFile(applicationPath);
    if (!entry)
        return std::nullopt;
    return entry->id;
}

std::optional<platform::InstalledApplication>
LinuxWorkspace::installedApplication(const QString& bundleIdentifier) const {
    // Builds the result while the index is still alive: the pointer returned by byId() must not
    // outlast the local index used on other threads.
    const auto describe = [](const DesktopEntry& entry) {
        return platform::InstalledApplication{entry.id, entry.path, entry.name, entry.iconName};
    };
    if (onMainThread()) {
        const DesktopEntry* entry = m_activeWindow->desktopEntries().byId(bundleIdentifier);
        return entry ? std::optional(describe(*entry)) : std::nullopt;
    }
    // The watched index belongs to the main thread.
    DesktopEntries entries;
    const DesktopEntry* entry = entries.byId(bundleIdentifier);
    return entry ? std::optional(describe(*entry)) : std::nullopt;
}

// Returns an empty subscription when there is no graphical application object or no observer.
// Otherwise the observer runs on each change to the active state, not on changes to inactive,
// hidden or suspended, and ending the subscription disconnects it.
platform::Subscription LinuxWorkspace::onApplicationDidBecomeActive(std::function<void()> observer) {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application || !observer)
        return {};
    const QMetaObject::Connection connection =
        QObject::connect(application, &QGuiApplication::applicationStateChanged, application,
                         [observer = std::move(observer)](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive)
                                 observer();
                         });
    return platform::Subscription([connection] { QObject::disconnect(connection); });
}

std::optional<platform::RunningApplication> LinuxWorkspace::frontmostApplication() const {
    // Xlib's connection is the main thread's; elsewhere the last announcement is the best answer.
    auto* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        return m_activeWindow->activeApplication();
    std::lock_guard lock(m_announcedMutex);
    return m_announced;
}

// No copy of the frame is kept for other threads, unlike the announced application, so they get no
// value here.
std::optional<QRect> LinuxWorkspace::activeWindowFrame() const {
    if (!onMainThread())
        return std::nullopt;
    return m_activeWindow->activeWindowFrame();
}

void LinuxWorkspace::applicationActivated(const std::optional<platform::RunningApplication>& application) {
    {
        // The lock ends before the observers run. An observer may therefore wait for another
        // thread that calls frontmostApplication() without a deadlock, and that thread already
        // sees the new application.
        std::lock_guard lock(m_announcedMutex);
        m_announced = application;
    }
    m_activationObservers.notify(application);
}

void LinuxWorkspace::sessionEvent(platform::SessionEvent event) {
    // Looks the event up instead of using the index operator, which would insert a list and so
    // change the map during delivery. An event without a list is dropped.
    if (const auto found = m_sessionObservers.find(event); found != m_sessionObservers.end())
        found->second.notify();
}

platform::Subscription LinuxWorkspace::onApplicationActivated(
    std::function<void(const std::optional<platform::RunningApplication>&)> observer) {
    return m_activationObservers.add(std::move(observer));
}

platform::Subscription LinuxWorkspace::onSessionEvent(platform::SessionEvent event, std::function<void()> observer) {
    const auto found = m_sessionObservers.find(event);
    return found == m_sessionObservers.end() ? platform::Subscription() : found->second.add(std::move(observer));
}

// Without an application object this is false on every thread, so the methods guarded by it then
// decline to touch the X connection.
bool LinuxWorkspace::onMainThread() const {
    // Xlib's connection is the main thread's.
    auto* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

bool LinuxWorkspace::openFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // Qt's desktop services need the graphical application object.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

// Brings a running application forward rather than starting it twice. A path that does not read as
// a desktop entry is launched as an executable. Away from the main thread running windows cannot
// be looked up, so the entry is always launched.
bool LinuxWorkspace::openApplication(const QString& path) {
    if (path.isEmpty())
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::optional<DesktopEntry> entry = DesktopEntries::readFile(absolute);
    if (!entry)
        return DesktopLauncher::launchExecutable(absolute);
    if (onMainThread()) {
        // The running application is known by the id its entry has in the index (folders joined with "-").
        const DesktopEntry* indexed = m_activeWindow->desktopEntries().byPath(absolute);
        const auto running = runningApplications(indexed ? indexed->id : entry->id);
        if (!running.empty())
            return activate(running.front(), false);
    }
    return DesktopLauncher::launchEntry(entry->path);
}

std::vector<platform::RunningApplication> LinuxWorkspace::runningApplications(const QString& bundleIdentifier) const {
    std::vector<platform::RunningApplication> applications;
    // An empty identifier is refused because windows whose application has none would otherwise
    // all match it. An empty result can also mean a call from another thread or a closed display,
    // not just that nothing is running.
    if (bundleIdentifier.isEmpty() || !onMainThread() || !m_x11->isOpen())
        return applications;
    for (const unsigned long window : clientWindowsTopFirst()) {
        const auto application = m_activeWindow->applicationOfWindow(window);
        if (!application || application->bundleIdentifier != bundleIdentifier)
            continue;
        // A process appears once however many windows it has, at the place of its topmost one. Two
        // processes of the same application both stay in the list.
        const bool known = std::any_of(applications.begin(), applications.end(), [&](const auto& other) {
            return other.processIdentifier == application->processIdentifier;
        });
        if (!known)
            applications.push_back(*application);
    }
    return applications;
}

// True means that the requests were sent, not that the window manager honoured them. It is false
// when the application has no client window.
bool LinuxWorkspace::activate(const platform::RunningApplication& application, bool allWindows) {
    if (!onMainThread() || !m_x11->isOpen())
        return false;
    const std::vector<unsigned long> windows = windowsOf(application);
    if (windows.empty())
        return false;
    // The most recent window goes last, so that it ends on top.
    if (allWindows)
        for (auto window = windows.rbegin(); window + 1 != windows.rend(); ++window)
            requestActivation(*window);
    requestActivation(windows.front());
    // Xlib only queues the requests, so without the flush they could sit in its buffer until some
    // later call. One flush covers all of them.
    XFlush(m_x11->display());
    return true;
}

void LinuxWorkspace::hide(const platform::RunningApplication& application) {
    if (!onMainThread() || !m_x11->isOpen())
        return;
    Display* display = m_x11->display();
    // Every window of the process is iconified, since one left open would keep the application in
    // view.
    for (const unsigned long window : windowsOf(application))
        XIconifyWindow(display, window, XDefaultScreen(display));
    XFlush(display);
}

std::optional<platform::RunningApplication> LinuxWorkspace::applicationOfWindow(unsigned long window) const {
    if (!onMainThread())
        return std::nullopt;
    return m_activeWindow->applicationOfWindow(window);
}

// Merges the two lists into one without duplicates, topmost first. With clients 1, 2, 3, 4 and
// stacking 2, 1, 9 the result is 1, 2, 4, 3: window 9 is no client and is skipped, and 4 and 3
// follow because the stacking list lacks them.
std::vector<unsigned long> LinuxWorkspace::clientWindowsTopFirst() const {
    Display* display = m_x11->display();
    const Window root = m_x11->rootWindow();
    const std::vector<unsigned long> clients =
        windowList(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False));
    const std::vector<unsigned long> stacking =
        windowList(display, root, XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False));
    auto contains = [](const std::vector<unsigned long>& windows, unsigned long window) {
        return std::find(windows.begin(), windows.end(), window) != windows.end();
    };
    std::vector<unsigned long> ordered;
    // The stacking list runs bottom to top; a client missing from it counts as newer the later it was listed.
    for (auto window = stacking.rbegin(); window != stacking.rend(); ++window)
        if (contains(clients, *window) && !contains(ordered, *window))
            ordered.push_back(*window);
    for (auto window = clients.rbegin(); window != clients.rend(); ++window)
        if (!contains(ordered, *window))
            ordered.push_back(*window);
    return ordered;
}

// Both the identifier and the process must match, so a second process of the same application
// keeps its windows out of the list. The topmost-first order is kept, and activate() relies on it.
std::vector<unsigned long> LinuxWorkspace::windowsOf(const platform::RunningApplication& application) const {
    std::vector<unsigned long> windows;
    for (const unsigned long window : clientWindowsTopFirst()) {
        const auto owner = m_activeWindow->applicationOfWindow(window);
        if (owner && owner->bundleIdentifier == application.bundleIdentifier &&
            owner->processIdentifier == application.processIdentifier)
            windows.push_back(window);
    }
    return windows;
}

// Only queues its requests; the caller has to flush the display.
void LinuxWorkspace::requestActivation(unsigned long window) {
    Display* display = m_x11->display();
    const Window root = m_x11->rootWindow();
    // An iconified window comes back when its client maps it again.
    if (isIconic(display, window))
        XMapWindow(display, window);
    // Clearing the whole event leaves the data items not set below at zero.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    // Asked on the user's behalf, like a pager: the window manager does not weigh it against focus stealing.
    event.xclient.data.l[0] = kSourceIndicationPager;
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = None;
    // The message names the client window but goes to the root window with these two masks, which
    // is how a window manager gets to see it. Sent to the window itself, it would reach the client
    // instead.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

} // namespace tessavane::desktop
