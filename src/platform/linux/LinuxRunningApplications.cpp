#include "LinuxRunningApplications.h"

#include "LinuxApplicationIcon.h"
#include "LinuxProcessSignals.h"
#include "LinuxProcessTable.h"
#include "platform/linux/proc/ProcDirectory.h"
#include "platform/linux/proc/ProcessExitWatcher.h"
#include "platform/linux/proc/ProcessStat.h"
#include "platform/linux/x11/X11ActiveWindowWatcher.h"
#include "platform/linux/x11/X11ClientWindows.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11ProcessWindows.h"
#include "platform/linux/x11/X11WindowProperty.h"
#include "platform/linux/x11/X11WindowRequests.h"
#include "platform/linux/xdg/DesktopEntries.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include <cerrno>
#include <cstdlib>

#include <signal.h>
#include <unistd.h>

// Xlib's macros clash with Qt's headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

// How far apart two readings of one process's start may lie.
constexpr qint64 kSameLaunchToleranceMs = 1000;

// Whether the window manager keeps the window iconified (ICCCM WM_STATE).
bool isIconic(Display* display, Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const auto property = X11WindowProperty::read(display, window, wmState, 2, wmState);
    return property && property->format == 32 && !property->numbers.empty() && property->numbers.front() == IconicState;
}

// The picture of a window's WM_HINTS icon pixmap; null when it names none.
QImage iconOfHints(Display* display, unsigned long window, int pixelSize) {
    XWMHints* hints = XGetWMHints(display, window);
    if (!hints)
        return {};
    const unsigned long pixmap = (hints->flags & IconPixmapHint) ? hints->icon_pixmap : 0;
    const unsigned long mask = (hints->flags & IconMaskHint) ? hints->icon_mask : 0;
    XFree(hints);
    return LinuxApplicationIcon::fromIconPixmap(display, pixmap, mask, pixelSize);
}

// Each window's value: as the batch kept it, else read with the other unread windows in one call, and kept.
template <typename Value, typename Read>
std::vector<Value> readOnce(std::unordered_map<unsigned long, Value>& kept, const std::vector<unsigned long>& windows,
                            Read read) {
    std::vector<unsigned long> unread;
    for (const unsigned long window : windows)
        if (!kept.contains(window))
            unread.push_back(window);
    if (!unread.empty()) {
        const auto values = read(unread);
        for (std::size_t index = 0; index < unread.size(); ++index)
            kept.emplace(unread[index], index < values.size() ? Value(values[index]) : Value());
    }
    std::vector<Value> shown;
    shown.reserve(windows.size());
    for (const unsigned long window : windows)
        shown.push_back(kept.at(window));
    return shown;
}

} // namespace

std::vector<platform::RunningApplication> LinuxRunningApplications::allRunningApplications() const {
    return listedApplications(0);
}

std::vector<platform::RunningApplication> LinuxRunningApplications::listedApplications(qint64 pid) const {
    std::vector<platform::RunningApplication> applications;
    if (!onMainThread() || !m_x11->isOpen())
        return applications;
    std::vector<unsigned long> windows = clientWindowsTopFirst();
    if (pid > 0) {
        // A batch that has read the owner of every window knows the process's windows; otherwise the windows of the
        // other processes are left out first, with one request for all of them.
        if (m_batch && std::all_of(windows.begin(), windows.end(),
                                   [this](unsigned long window) { return m_batch->owners.contains(window); })) {
            std::erase_if(windows, [this, pid](unsigned long window) {
                const auto& owner = m_batch->owners.at(window);
                return !owner || owner->application.processIdentifier != pid;
            });
        } else {
            const auto owned = clientsOfProcess(pid);
            const std::set<std::uint32_t> ofProcess(owned.begin(), owned.end());
            std::erase_if(windows, [&ofProcess](unsigned long window) {
                return !ofProcess.contains(static_cast<std::uint32_t>(window));
            });
        }
        if (windows.empty())
            return applications;
    }
    const auto owners = ownersOf(windows);
    // Minimised is not hidden: an application counts as hidden only while this program's hiding keeps it so.
    const std::vector<bool> minimised = minimisedOf(windows);
    const std::optional<qint64> bootTime = ProcessStat::bootTime();
    // Whether each listed application owns a normal window or a dialog, which makes it a regular application.
    std::vector<bool> regular;
    std::vector<std::vector<HiddenWindows::Client>> clients;
    for (std::size_t index = 0; index < owners.size(); ++index) {
        const auto& owner = owners[index];
        if (!owner)
            continue;
        std::optional<platform::RunningApplication> application = owner->application;
        // Windows without a process are told apart by their application alone.
        const auto known = std::find_if(applications.begin(), applications.end(), [&](const auto& other) {
            return other.processIdentifier == application->processIdentifier &&
                   (application->processIdentifier != 0 || other.bundleIdentifier == application->bundleIdentifier);
        });
        const bool ordinary =
            owner->kind == X11ClientWindows::Kind::normal || owner->kind == X11ClientWindows::Kind::dialog;
        const HiddenWindows::Client client{windows[index], index < minimised.size() && minimised[index], ordinary};
        if (known != applications.end()) {
            const auto at = static_cast<std::size_t>(known - applications.begin());
            if (ordinary)
                regular[at] = true;
            clients[at].push_back(client);
            continue;
        }
        application->launchDate = ProcessStat::launchDate(application->processIdentifier, bootTime);
        watchForExit(*application);
        applications.push_back(*application);
        regular.push_back(ordinary);
        clients.push_back({client});
    }
    const std::vector<bool> hidden = m_hiddenWindows->keepHidden(clients);
    for (std::size_t i = 0; i < applications.size(); ++i) {
        applications[i].activationPolicy =
            regular[i] ? platform::ActivationPolicy::regular : platform::ActivationPolicy::accessory;
        applications[i].hidden = hidden[i];
    }
    if (m_exitWatcher && pid == 0 && m_exitWatcher->polledCount() > 0) {
        // The processes watched without a descriptor are checked when the applications are listed (as the switcher
        // opens) and when their windows go; the windows each shows now are what tells the latter.
        for (std::size_t i = 0; i < applications.size(); ++i) {
            std::vector<unsigned long> shown;
            for (const HiddenWindows::Client& client : clients[i])
                shown.push_back(client.window);
            m_exitWatcher->noteWindows(applications[i].processIdentifier, std::move(shown));
        }
        m_exitWatcher->checkPolled(applications);
    }
    return applications;
}

bool LinuxRunningApplications::runsProgram(const platform::RunningApplication& application, const QString& path) const {
    if (application.processIdentifier <= 0 || !QFileInfo(path).isAbsolute())
        return false;
    const QFileInfo program(path);
    const QString resolved = program.canonicalFilePath();
    if (resolved.isEmpty() || !program.isFile())
        return false;
    // A program replaced or removed since the process started reads as "<path> (deleted)" and matches nothing.
    const std::optional<QByteArray> executable = ProcDirectory(application.processIdentifier).readLink("exe");
    return executable && QFile::decodeName(*executable) == resolved;
}

platform::RunningApplication LinuxRunningApplications::thisApplication() const {
    const qint64 pid = QCoreApplication::applicationPid();
    // Listed like any other application while the program shows a window of its own.
    for (const platform::RunningApplication& application : listedApplications(pid))
        if (application.processIdentifier == pid)
            return application;
    // Otherwise by its entry when one runs its executable, else by the name Qt gives its windows' class.
    platform::RunningApplication application;
    const QString executable = QCoreApplication::applicationFilePath();
    const DesktopEntry* entry = onMainThread() ? m_activeWindow->desktopEntries().byProgram(executable) : nullptr;
    application.bundleIdentifier = entry ? entry->id : QCoreApplication::applicationName();
    application.bundlePath = entry ? entry->path : executable;
    application.localizedName = entry ? entry->name : QCoreApplication::applicationName();
    application.processIdentifier = pid;
    // Without a window it is only a tray icon.
    application.activationPolicy = platform::ActivationPolicy::accessory;
    application.launchDate = ProcessStat::launchDate(pid);
    return application;
}

bool LinuxRunningApplications::hasTerminated(const platform::RunningApplication& application) const {
    if (application.processIdentifier <= 0)
        return true;
    const std::optional<ProcessStat> stat = ProcessStat::read(application.processIdentifier);
    if (!stat) {
        // Without /proc, only a process that does not exist has quit (EPERM: it runs under another user).
        return ::kill(static_cast<pid_t>(application.processIdentifier), 0) != 0 && errno == ESRCH;
    }
    // A zombie has quit though its parent has not collected it yet.
    if (stat->hasEnded())
        return true;
    // A process started at another time is another program that was given the same number. The boot time is kept
    // in whole seconds and moves when the wall clock is set, so the dates are compared to within a second.
    if (application.launchDate) {
        const std::optional<QDateTime> started = ProcessStat::launchDate(application.processIdentifier);
        if (started && std::abs(started->msecsTo(*application.launchDate)) > kSameLaunchToleranceMs)
            return true;
    }
    return false;
}

bool LinuxRunningApplications::terminate(const platform::RunningApplication& application) {
    if (hasTerminated(application))
        return false;
    // Another user's windows shown on this display are that user's to close.
    const std::optional<platform::ProcessEntry> entry = LinuxProcessTable().entry(application.processIdentifier);
    if (!entry || entry->identity.uid != static_cast<quint32>(::geteuid()))
        return false;
    return m_processWindows->closeClientsOf(application.processIdentifier) > 0;
}

bool LinuxRunningApplications::forceTerminate(const platform::RunningApplication& application) {
    if (application.processIdentifier <= 0)
        return false;
    // The identity is read before the launch date is compared, so a process that took the id meanwhile fails the
    // comparison or, later, the identity check of the signal.
    const std::optional<platform::ProcessEntry> entry = LinuxProcessTable().entry(application.processIdentifier);
    if (!entry || entry->zombie || entry->identity.uid != static_cast<quint32>(::geteuid()) ||
        hasTerminated(application))
        return false;
    return LinuxProcessSignals().signal(entry->identity, platform::ProcessSignal::kill) ==
           platform::SignalOutcome::sent;
}

bool LinuxRunningApplications::activateThisApplication() {
    return m_ownWindows.activateMostRecent();
}

LinuxRunningApplications::LinuxRunningApplications()
    : m_x11(std::make_unique<X11Connection>())
    , m_processWindows(std::make_unique<X11ProcessWindows>())
    , m_hiddenWindows(std::make_unique<HiddenWindows>(*m_x11))
    , m_iconified(std::make_unique<IconifyCheck>(*m_x11, m_console)) {
    m_activeWindow = std::make_unique<X11ActiveWindowWatcher>(
        *m_x11,
        [this](const std::optional<platform::RunningApplication>& application) { applicationActivated(application); });
    std::lock_guard lock(m_announcedMutex);
    m_announced = m_activeWindow->activeApplication();
}

// The watchers go before the connection they read.
LinuxRunningApplications::~LinuxRunningApplications() {
    m_clientListEvents = {};
    m_clientListBatches = {};
    m_activeWindow.reset();
    m_hiddenWindows.reset();
    m_iconified.reset();
    m_x11.reset();
}

platform::Subscription LinuxRunningApplications::onApplicationDidBecomeActive(std::function<void()> observer) {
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

std::optional<platform::RunningApplication> LinuxRunningApplications::frontmostApplication() const {
    // Xlib's connection is the main thread's; elsewhere the last announcement is the best answer.
    auto* application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread())
        return m_activeWindow->activeApplication();
    std::lock_guard lock(m_announcedMutex);
    return m_announced;
}

std::optional<QRect> LinuxRunningApplications::activeWindowFrame() const {
    if (!onMainThread())
        return std::nullopt;
    return m_activeWindow->activeWindowFrame();
}

void LinuxRunningApplications::applicationActivated(const std::optional<platform::RunningApplication>& application) {
    if (application) {
        platform::RunningApplication dated = *application;
        dated.launchDate = ProcessStat::launchDate(dated.processIdentifier);
        watchForExit(dated);
    }
    {
        std::lock_guard lock(m_announcedMutex);
        m_announced = application;
    }
    m_activationObservers.notify(application);
}

platform::Subscription LinuxRunningApplications::onApplicationActivated(
    std::function<void(const std::optional<platform::RunningApplication>&)> observer) {
    return m_activationObservers.add(std::move(observer));
}

bool LinuxRunningApplications::onMainThread() {
    // Xlib's connection is the main thread's.
    auto* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

DesktopEntries& LinuxRunningApplications::desktopEntries() {
    return m_activeWindow->desktopEntries();
}

// Another process of the same program must not take the front from the one just activated: activating an application
// and then opening it (as the switcher does) would otherwise end on whichever process stacks first.
const platform::RunningApplication&
LinuxRunningApplications::preferredInstance(const std::vector<platform::RunningApplication>& running) const {
    for (const platform::RunningApplication& application : running)
        if (application.processIdentifier == m_lastActivatedPid)
            return application;
    return running.front();
}

std::vector<platform::RunningApplication>
LinuxRunningApplications::runningApplications(const QString& bundleIdentifier) const {
    std::vector<platform::RunningApplication> applications;
    if (bundleIdentifier.isEmpty() || !onMainThread() || !m_x11->isOpen())
        return applications;
    for (const auto& owner : ownersOf(clientWindowsTopFirst())) {
        const auto& application = owner ? std::optional(owner->application) : std::nullopt;
        if (!application || application->bundleIdentifier != bundleIdentifier)
            continue;
        const bool known = std::any_of(applications.begin(), applications.end(), [&](const auto& other) {
            return other.processIdentifier == application->processIdentifier;
        });
        if (!known)
            applications.push_back(*application);
    }
    return applications;
}

bool LinuxRunningApplications::activate(const platform::RunningApplication& application, bool allWindows) {
    if (!onMainThread() || !m_x11->isOpen())
        return false;
    const std::vector<unsigned long> windows = windowsOf(application);
    if (windows.empty())
        return false;
    m_lastActivatedPid = application.processIdentifier;
    showDesktopOf(windows.front());
    // The most recent window goes last, so that it ends on top.
    if (allWindows)
        for (auto window = windows.rbegin(); window + 1 != windows.rend(); ++window)
            requestActivation(*window);
    requestActivation(windows.front());
    XFlush(m_x11->display());
    return true;
}

void LinuxRunningApplications::unhide(const platform::RunningApplication& application) {
    if (!onMainThread() || !m_x11->isOpen() || m_hiddenWindows->empty())
        return;
    Display* display = m_x11->display();
    // Oldest first, so that the most recent window ends on top.
    const std::vector<unsigned long> windows = windowsOf(application);
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (!m_hiddenWindows->contains(*window))
            continue;
        m_hiddenWindows->shown(*window);
        if (!isIconic(display, *window))
            continue;
        // A window manager that unmaps what it iconifies, as the ICCCM has it, shows a window again when its client
        // maps it. One that keeps iconified windows mapped (mutter) never sees a map of a mapped window: it is asked
        // to activate it instead, which shows it.
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, *window, &attributes) == 0)
            continue;
        if (attributes.map_state == IsUnmapped)
            XMapWindow(display, *window);
        else
            X11WindowRequests::activate(display, m_x11->rootWindow(), *window);
    }
    XFlush(display);
}

void LinuxRunningApplications::hide(const platform::RunningApplication& application) {
    if (!onMainThread() || !m_x11->isOpen())
        return;
    Display* display = m_x11->display();
    const std::vector<unsigned long> windows = windowsOf(application);
    m_hiddenWindows->hid(windows);
    for (const unsigned long window : windows)
        XIconifyWindow(display, window, XDefaultScreen(display));
    XFlush(display);
    m_iconified->follow(windows, QStringLiteral("hiding %1").arg(application.localizedName));
}

void LinuxRunningApplications::recordHidden(const std::vector<unsigned long>& windows) {
    if (onMainThread())
        m_hiddenWindows->hid(windows);
}

std::vector<std::optional<platform::RunningApplication>>
LinuxRunningApplications::applicationsOfWindows(const std::vector<unsigned long>& windows) const {
    std::vector<std::optional<platform::RunningApplication>> applications(windows.size());
    if (!onMainThread())
        return applications;
    const auto owners = ownersOf(windows);
    for (std::size_t index = 0; index < owners.size(); ++index)
        if (owners[index])
            applications[index] = owners[index]->application;
    return applications;
}

std::vector<unsigned long> LinuxRunningApplications::clientWindowsTopFirst() const {
    if (!m_batch)
        return X11ClientWindows::topFirst(m_x11->display(), m_x11->rootWindow());
    if (!m_batch->topFirst)
        m_batch->topFirst = X11ClientWindows::topFirst(m_x11->display(), m_x11->rootWindow());
    return *m_batch->topFirst;
}

std::vector<std::uint32_t> LinuxRunningApplications::clientsOfProcess(qint64 pid) const {
    if (!m_batch)
        return m_processWindows->clientsOf(pid);
    // Every process's at once: a batch asks for several.
    if (!m_batch->clients)
        m_batch->clients = m_processWindows->clientsByPid();
    const auto owned = m_batch->clients->find(pid);
    return owned == m_batch->clients->end() ? std::vector<std::uint32_t>{} : owned->second;
}

std::vector<std::optional<X11ActiveWindowWatcher::WindowOwner>>
LinuxRunningApplications::ownersOf(const std::vector<unsigned long>& windows) const {
    if (!m_batch)
        return m_activeWindow->ownersOfWindows(windows);
    return readOnce(m_batch->owners, windows, [this](const std::vector<unsigned long>& unread) {
        return m_activeWindow->ownersOfWindows(unread);
    });
}

std::vector<bool> LinuxRunningApplications::minimisedOf(const std::vector<unsigned long>& windows) const {
    if (!m_batch)
        return m_processWindows->minimised(windows);
    return readOnce(m_batch->minimised, windows,
                    [this](const std::vector<unsigned long>& unread) { return m_processWindows->minimised(unread); });
}

std::vector<unsigned long> LinuxRunningApplications::windowsOf(const platform::RunningApplication& application) const {
    std::vector<std::uint32_t> owned;
    if (application.processIdentifier > 0)
        owned = clientsOfProcess(application.processIdentifier);
    return windowsAmong(application, owned, clientWindowsTopFirst());
}

std::vector<unsigned long> LinuxRunningApplications::windowsAmong(const platform::RunningApplication& application,
                                                                  const std::vector<std::uint32_t>& owned,
                                                                  const std::vector<unsigned long>& topFirst) const {
    // Telling whose a window is takes several requests each; the windows of other processes are left out first, with
    // one request for all of them.
    const std::set<std::uint32_t> ofProcess(owned.begin(), owned.end());
    std::vector<unsigned long> candidates;
    for (const unsigned long window : topFirst)
        if (application.processIdentifier <= 0 || ofProcess.contains(static_cast<std::uint32_t>(window)))
            candidates.push_back(window);
    const auto owners = ownersOf(candidates);
    std::vector<unsigned long> windows;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        const auto& owner = owners[index];
        if (owner && owner->application.bundleIdentifier == application.bundleIdentifier &&
            owner->application.processIdentifier == application.processIdentifier)
            windows.push_back(candidates[index]);
    }
    return windows;
}

void LinuxRunningApplications::showDesktopOf(unsigned long window) {
    Display* display = m_x11->display();
    const Window root = m_x11->rootWindow();
    const Atom windowDesktop = XInternAtom(display, "_NET_WM_DESKTOP", False);
    const Atom currentDesktop = XInternAtom(display, "_NET_CURRENT_DESKTOP", False);
    const auto on = X11WindowProperty::read(display, window, windowDesktop, 1, XA_CARDINAL);
    const auto current = X11WindowProperty::read(display, root, currentDesktop, 1, XA_CARDINAL);
    if (!on || on->numbers.empty() || !current || current->numbers.empty())
        return;
    const unsigned long desktop = on->numbers.front();
    // 0xFFFFFFFF: the window shows on every desktop.
    if (desktop == 0xFFFFFFFFul || desktop == current->numbers.front())
        return;
    X11WindowRequests::send(display, root, root, "_NET_CURRENT_DESKTOP", {static_cast<long>(desktop), 0, 0, 0, 0});
}

void LinuxRunningApplications::requestActivation(unsigned long window) {
    Display* display = m_x11->display();
    const Window root = m_x11->rootWindow();
    // An iconified window comes back when its client maps it again; it is no longer hidden.
    if (isIconic(display, window)) {
        m_hiddenWindows->shown(window);
        XMapWindow(display, window);
    }
    X11WindowRequests::activate(display, root, window);
}

platform::Subscription
LinuxRunningApplications::onApplicationTerminated(std::function<void(const platform::RunningApplication&)> observer) {
    auto subscription = m_terminationObservers.add(std::move(observer));
    if (!m_exitWatcher) {
        m_exitWatcher = std::make_unique<ProcessExitWatcher>(
            [this](const platform::RunningApplication& application) { m_terminationObservers.notify(application); },
            [this](const platform::RunningApplication& listed) { return !hasTerminated(listed); });
        // A change of the window manager's list of clients is read once per batch of events, and only while some
        // process is watched without a descriptor.
        if (m_x11->isOpen()) {
            const Atom clientList = XInternAtom(m_x11->display(), "_NET_CLIENT_LIST", False);
            const Window root = m_x11->rootWindow();
            m_clientListEvents = m_x11->addEventListener([this, clientList, root](XEvent& event) {
                if (event.type == PropertyNotify && event.xproperty.window == root &&
                    event.xproperty.atom == clientList)
                    m_clientListChanged = true;
            });
            m_clientListBatches = m_x11->addBatchListener([this] {
                if (std::exchange(m_clientListChanged, false) && m_exitWatcher && m_exitWatcher->polledCount() > 0)
                    m_exitWatcher->clientWindowsChanged(
                        X11ClientWindows::listed(m_x11->display(), m_x11->rootWindow()));
            });
        }
        // The applications that run now are watched from the start.
        allRunningApplications();
    }
    return subscription;
}

void LinuxRunningApplications::watchForExit(const platform::RunningApplication& application) const {
    if (!m_exitWatcher || !onMainThread() || application.processIdentifier == QCoreApplication::applicationPid())
        return;
    m_exitWatcher->watch(application);
}

platform::ApplicationIconRef LinuxRunningApplications::applicationIcon(const platform::RunningApplication& application,
                                                                       int pixelSize) {
    if (pixelSize <= 0 || !onMainThread())
        return nullptr;
    QImage image;
    if (application.bundleIdentifier)
        if (const DesktopEntry* entry = m_activeWindow->desktopEntries().byId(*application.bundleIdentifier))
            image = LinuxApplicationIcon::fromIconName(entry->iconName, pixelSize);
    if (image.isNull() && m_x11->isOpen()) {
        const std::vector<unsigned long> windows = windowsOf(application);
        // The largest picture the application's windows offer, else the older icon pixmap of the first that has one.
        image = LinuxApplicationIcon::fromNetWmIcon(m_processWindows->largestIconOf(windows), pixelSize);
        for (auto window = windows.begin(); image.isNull() && window != windows.end(); ++window)
            image = iconOfHints(m_x11->display(), *window, pixelSize);
    }
    if (image.isNull())
        image = LinuxApplicationIcon::generic(pixelSize);
    if (image.isNull())
        return nullptr;
    return std::make_shared<LinuxApplicationIcon>(std::move(image));
}

void LinuxRunningApplications::beginReadingBatch() {
    if (onMainThread() && m_batchDepth++ == 0)
        m_batch.emplace();
}

void LinuxRunningApplications::endReadingBatch() {
    if (!onMainThread() || m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    m_batch.reset();
}

} // namespace tessavane::desktop
