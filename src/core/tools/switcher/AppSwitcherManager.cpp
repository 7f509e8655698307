/*
 * Runs the application switcher: a toggle lists the regular applications grouped by space,
 * publishes the lists and fades the panel in; hiding or switching undoes that. The groups, the
 * flat list, the selection and the memory readings are the published state. The flat list joins
 * the groups in order, and the selection is an index into it. Posted steps and background readings
 * hold the manager weakly and look again at its state when they finish. Closing an application
 * corrects the lists and memory figures at once, ahead of later readings.
 */
#include "AppSwitcherManager.h"

#include "DesktopGrouping.h"
#include "FinderWindows.h"

#include "platform/api/Coordinates.h"
#include "platform/api/KeyCodes.h"

#include <algorithm>
#include <set>

namespace tessavane::tools {

namespace {

constexpr double kToggleDebounceSeconds = 0.25;
constexpr size_t kMruLimit = 128;
constexpr double kMinimumPanelWidth = 480;
constexpr double kPanelHeight = 245;
constexpr double kPanelHeightWithResidualList = 440;
constexpr double kFadeInSeconds = 0.15;
constexpr double kFadeOutSeconds = 0.12;
constexpr double kRepositionSeconds = 0.22;
constexpr double kListChangeSeconds = 0.25;
constexpr double kSelectingSeconds = 0.3;
const QString kFinderActivationScript = QStringLiteral("tell application \"Finder\" to activate");

std::vector<platform::RunningApplication> appsOfGroups(const std::vector<AppSwitcherSpaceGroup>& groups) {
    std::vector<platform::RunningApplication> apps;
    for (const auto& group : groups)
        apps.insert(apps.end(), group.apps.begin(), group.apps.end());
    return apps;
}

// Stops at zero instead of wrapping round: 250 less 100 is 150, while 100 less 250 is 0.
quint64 lowered(quint64 value, quint64 bytes) {
    return bytes >= value ? 0 : value - bytes;
}

} // namespace

AppSwitcherManager::AppSwitcherManager(const Services& services, SwitcherPanelFactory& panels,
                                       std::shared_ptr<AppIconCache> icons, std::shared_ptr<AppQuitter> quitter,
                                       std::shared_ptr<ResidualCleaner> cleaner)
    : spaceGroups(services.mainQueue)
    , runningApps(services.mainQueue)
    , selectedIndex(services.mainQueue, 0)
    , isVisible(services.mainQueue, false)
    , appMemoryMap(services.mainQueue)
    , systemMemory(services.mainQueue)
    , m_services(services)
    , m_panels(panels)
    , m_icons(std::move(icons))
    , m_quitter(std::move(quitter))
    , m_cleaner(std::move(cleaner))
    , m_memory(services.memoryStatistics, services.processTable) {}

AppSwitcherManager::~AppSwitcherManager() {
    removeEventMonitors();
    for (const auto& handle : m_pendingRefreshes)
        handle.cancel();
}

std::shared_ptr<AppSwitcherManager> AppSwitcherManager::create(const Services& services, SwitcherPanelFactory& panels,
                                                               std::shared_ptr<AppIconCache> icons,
                                                               std::shared_ptr<AppQuitter> quitter,
                                                               std::shared_ptr<ResidualCleaner> cleaner) {
    std::shared_ptr<AppSwitcherManager> manager(
        new AppSwitcherManager(services, panels, std::move(icons), std::move(quitter), std::move(cleaner)));
    // `start` takes `weak_from_this`, which is empty until a shared pointer owns the object, so it
    // cannot run in the constructor.
    manager->start();
    return manager;
}

void AppSwitcherManager::start() {
    std::weak_ptr<AppSwitcherManager> weak = weak_from_this();
    m_cleaner->showIn(weak);
    platform::MainQueue& queue = m_services.mainQueue;
    // Notices are handled on a later turn of the main queue, and the weak pointer makes one that
    // arrives after destruction do nothing. The queue is captured by reference and must outlive
    // the subscription.
    m_activationSubscription = m_services.runningApplications.onApplicationActivated(
        [weak, &queue](const std::optional<platform::RunningApplication>& application) {
            queue.post([weak, application] {
                if (auto self = weak.lock())
                    self->handleActivation(application);
            });
        });
    m_terminationSubscription = m_services.runningApplications.onApplicationTerminated(
        [weak, &queue](const platform::RunningApplication& application) {
            queue.post([weak, application] {
                if (auto self = weak.lock())
                    self->handleTermination(application);
            });
        });
}

// MARK: - Toggle, show and hide

void AppSwitcherManager::toggle() {
    const double now = m_services.clock.continuousSeconds();
    // An ignored toggle does not move the mark. With toggles at 10.00, 10.20 and 10.30 s, the
    // second is dropped at 0.20 s and the third acts, being 0.30 s after the first.
    if (m_lastToggleTime && now - *m_lastToggleTime <= kToggleDebounceSeconds)
        return;
    m_lastToggleTime = now;
    // `isVisible` turns false as soon as a fade-out begins, so a toggle during the fade opens the
    // panel again.
    if (isVisible.get())
        hidePanel();
    else
        showPanel();
}

void AppSwitcherManager::handleActivation(const std::optional<platform::RunningApplication>& application) {
    if (application && application->activationPolicy == platform::ActivationPolicy::regular)
        recordActivation(application->processIdentifier);
}

// Erasing first keeps a process id in the list once: with 7, 3, 9 stored, recording 9 gives 9, 7,
// 3. The oldest entry goes when the list passes 128.
void AppSwitcherManager::recordActivation(qint64 pid) {
    std::erase(m_mruPIDs, pid);
    m_mruPIDs.insert(m_mruPIDs.begin(), pid);
    if (m_mruPIDs.size() > kMruLimit)
        m_mruPIDs.resize(kMruLimit);
}

void AppSwitcherManager::handleTermination(const platform::RunningApplication& application) {
    const qint64 pid = application.processIdentifier;
    std::erase(m_mruPIDs, pid);
    appMemoryMap.modify([pid](auto& map) { map.erase(pid); });
    if (application.activationPolicy == platform::ActivationPolicy::regular)
        m_icons->removeIcons(application);
}

// The order matters: ids without a candidate leave the recent list first, the front application
// moves to its head before the grouping reads it, and the lists are published before the
// selection, whose index is found in them.
void AppSwitcherManager::refresh() {
    platform::RunningApplications& runningApplications = m_services.runningApplications;
    std::vector<platform::RunningApplication> candidates;
    for (const auto& application : runningApplications.allRunningApplications())
        if (application.activationPolicy == platform::ActivationPolicy::regular && !application.terminated)
            candidates.push_back(application);

    std::erase_if(m_mruPIDs, [&candidates](qint64 pid) {
        return std::none_of(candidates.begin(), candidates.end(),
                            [pid](const auto& application) { return application.processIdentifier == pid; });
    });
    m_icons->prune(candidates);
    const auto front = frontApp(m_services.processes.currentProcessIdentifier(), candidates);
    if (front) {
        std::erase(m_mruPIDs, front->processIdentifier);
        m_mruPIDs.insert(m_mruPIDs.begin(), front->processIdentifier);
    }

    QHash<qint64, std::vector<qint64>> windowsByProcess;
    auto groups = groupAppsBySpace({m_services.desktops, m_services.windows}, candidates, m_mruPIDs,
                                   runningApplications.thisApplication().bundleIdentifier, &windowsByProcess);
    m_icons->noteWindows(candidates, windowsByProcess);
    auto listedApps = appsOfGroups(groups);

    // Who each listed process is, so that quitting it later can never reach a process given its id since; read
    // before the lists are published, as whether an application is closable depends on it.
    m_quitter->rememberListed(listedApps);
    spaceGroups.set(std::move(groups));
    runningApps.set(std::move(listedApps));

    // The first entry of the front application is selected. Index 0 stands when the grouping left
    // that application out or when there is no front application.
    int index = 0;
    if (front) {
        const auto& apps = runningApps.get();
        const auto it = std::find_if(apps.begin(), apps.end(), [&front](const auto& application) {
            return application.processIdentifier == front->processIdentifier;
        });
        if (it != apps.end())
            index = int(it - apps.begin());
    }
    selectedIndex.set(index);
    refreshMemory();
}

// Tries three sources in turn: the frontmost application if it is regular and not this program,
// the most recently used candidate other than this program, then the first candidate. With this
// program in front, the application used before it is thus found.
std::optional<platform::RunningApplication>
AppSwitcherManager::frontApp(qint64 ownPid, const std::vector<platform::RunningApplication>& candidates) const {
    const auto frontmost = m_services.runningApplications.frontmostApplication();
    if (frontmost && frontmost->processIdentifier != ownPid &&
        frontmost->activationPolicy == platform::ActivationPolicy::regular)
        return frontmost;
    for (qint64 pid : m_mruPIDs) {
        if (pid == ownPid)
            continue;
        for (const auto& candidate : candidates)
            if (candidate.processIdentifier == pid)
                return candidate;
    }
    if (candidates.empty())
        return std::nullopt;
    return candidates.front();
}

void AppSwitcherManager::refreshMemory() {
    systemMemory.set(m_memory.systemMemory());
    std::vector<qint64> pids;
    for (const auto& application : runningApps.get())
        pids.push_back(application.processIdentifier);
    auto readings = std::make_shared<std::map<qint64, quint64>>();
    std::weak_ptr<AppSwitcherManager> weak = weak_from_this();
    // The task works on copies of the provider and the ids, so it does not touch the manager. The
    // readings pass to the second step through the shared map; a process without a reading has no
    // entry.
    MemoryProvider memory = m_memory;
    m_services.backgroundQueue.run(
        [memory, pids, readings] {
            for (qint64 pid : pids)
                if (const auto usage = memory.processUsage(pid))
                    (*readings)[pid] = usage->memoryBytes;
        },
        [weak, readings] {
            if (auto self = weak.lock())
                self->appMemoryMap.set(std::move(*readings));
        });
}

double AppSwitcherManager::panelWidth() const {
    const auto& groups = spaceGroups.get();
    // Handled first because `size() - 1` is unsigned and would wrap to a huge number for no
    // groups.
    if (groups.empty())
        return kMinimumPanelWidth;
    // Groups of 3 and 2 applications give 57 + 344 + 230 = 631; a single group of 3 gives 388,
    // which is raised to 480 below.
    double width = 44 + 13.0 * double(groups.size() - 1);
    for (const auto& group : groups) {
        const double n = double(group.apps.size());
        width += n * 104 + std::max(n - 1, 0.0) * 10 + 12;
    }
    return std::max(width, kMinimumPanelWidth);
}

std::optional<platform::ScreenInfo> AppSwitcherManager::screenUnderPointer() const {
    // Falls back to the main screen, then to the first one, when the pointer lies on none; with no
    // screen at all the result is absent.
    const QPointF pointer = m_services.eventMonitors.pointerLocation();
    const auto screens = m_services.screens.screens();
    for (const auto& screen : screens)
        if (platform::mouseInRect(pointer, screen.frame))
            return screen;
    if (auto main = m_services.screens.mainScreen())
        return main;
    if (!screens.empty())
        return screens.front();
    return std::nullopt;
}

QRectF AppSwitcherManager::panelFrame(const platform::ScreenInfo& screen) const {
    const QRectF visible = screen.visibleFrame;
    // On a visible area 1440 wide the limit is 1296, so a width of 631 stands and the left edge is
    // the centre less 315.5. On an area narrower than about 533 the limit wins over the minimum of
    // 480.
    const double width = std::min(0.9 * visible.width(), panelWidth());
    const double height = m_cleaner->showResidualList.get() ? kPanelHeightWithResidualList : kPanelHeight;
    return {visible.center().x() - width / 2, visible.center().y() - height / 2, width, height};
}

void AppSwitcherManager::showPanel() {
    // Cleared so that a reopening within 0.3 s of a switch accepts a new choice at once.
    m_isSelecting = false;
    // The listing, the grouping and the panel's first drawing read the same windows: once for all of them.
    const platform::RunningApplications::ReadingBatch reading(m_services.runningApplications);
    refresh();
    if (!m_panel)
        m_panel = m_panels.makeSwitcherPanel(weak_from_this());
    const auto screen = screenUnderPointer();
    if (!screen)
        return;
    m_panel->setFrame(panelFrame(*screen));
    isVisible.set(true);
    m_panel->setAcceptsMouseMovedEvents(true);
    // Made transparent before it comes to the front, so the fade starts from nothing without a
    // flash.
    m_panel->setAlpha(0);
    m_panel->orderFront();
    m_panel->animateAlpha(1, kFadeInSeconds, AnimationCurve::easeOut, {});
    installEventMonitors();
}

void AppSwitcherManager::positionPanel() {
    if (!isVisible.get() || !m_panel)
        return;
    // The panel's own screen comes first, so a pointer moved to another screen does not pull the
    // panel along.
    auto screen = m_panel->screen();
    if (!screen)
        screen = screenUnderPointer();
    if (!screen)
        return;
    m_panel->animateFrame(panelFrame(*screen), kRepositionSeconds, AnimationCurve::easeInOut, {});
}

void AppSwitcherManager::hidePanel() {
    if (!isVisible.get() || !m_panel)
        return;
    removeEventMonitors();
    cancelScheduledRefreshes();
    m_panel->setAcceptsMouseMovedEvents(false);
    // Set before the fade, so `positionPanel`, outside clicks and a new toggle already treat the
    // panel as closed.
    isVisible.set(false);
    m_cleaner->closeList();
    m_panels.setArrowCursor();
    std::weak_ptr<AppSwitcherManager> weak = weak_from_this();
    platform::MainQueue& queue = m_services.mainQueue;
    m_panel->animateAlpha(0, kFadeOutSeconds, AnimationCurve::easeIn, [weak, &queue] {
        // The panel is released on a later turn, never from inside its own animation.
        queue.post([weak] {
            // A `showPanel` during the fade has made the panel visible again, and it then keeps
            // its window and lists.
            if (auto self = weak.lock(); self && !self->isVisible.get())
                self->tearDownPanel();
        });
    });
}

void AppSwitcherManager::tearDownPanel() {
    if (m_panel) {
        m_panel->orderOut();
        // Released on a later turn: this may run inside one of the panel's own callbacks.
        std::shared_ptr<SwitcherPanel> released(std::move(m_panel));
        m_services.mainQueue.post([released] {});
    }
    spaceGroups.set({});
    runningApps.set({});
    appMemoryMap.set({});
    systemMemory.set(std::nullopt);
    // The icons stay for the next opening; a quit or a change of windows drops an application's.
}

void AppSwitcherManager::cancelScheduledRefreshes() {
    // The new number outdates work that cancelling cannot reach: a reading already on the
    // background queue finds a different generation and is discarded.
    ++m_refreshGeneration;
    for (const auto& handle : m_pendingRefreshes)
        handle.cancel();
    m_pendingRefreshes.clear();
}

void AppSwitcherManager::scheduleRefreshes() {
    cancelScheduledRefreshes();
    const qint64 generation = ++m_refreshGeneration;
    std::weak_ptr<AppSwitcherManager> weak = weak_from_this();
    // Quitting takes time, so system memory is read twice, 0.5 s and 1.5 s after the close. The
    // application lists are not read again here.
    for (const double delay : {0.5, 1.5}) {
        const bool last = delay > 1;
        m_pendingRefreshes.push_back(m_services.mainQueue.postAfter(delay, 0, [weak, generation, last] {
            auto self = weak.lock();
            if (!self || self->m_refreshGeneration != generation)
                return;
            auto reading = std::make_shared<MemoryProvider::SystemMemory>();
            MemoryProvider memory = self->m_memory;
            self->m_services.backgroundQueue.run([memory, reading] { *reading = memory.systemMemory(); },
                                                 [weak, generation, last, reading] {
                                                     auto owner = weak.lock();
                                                     // Checked again, since the panel may have been
                                                     // hidden or another application closed while the
                                                     // reading ran.
                                                     if (!owner || owner->m_refreshGeneration != generation)
                                                         return;
                                                     owner->animateChanges();
                                                     owner->systemMemory.set(*reading);
                                                     if (last)
                                                         owner->m_pendingRefreshes.clear();
                                                 });
        }));
    }
}

void AppSwitcherManager::animateChanges() {
    if (m_panel)
        m_panel->animateNextChanges(kListChangeSeconds, AnimationCurve::easeInOut);
}

// MARK: - Keys, clicks and switching

void AppSwitcherManager::installEventMonitors() {
    // Installing over live monitors would overwrite their handles and leave the old ones in place.
    removeEventMonitors();
    platform::EventMonitors& monitors = m_services.eventMonitors;
    platform::MainQueue& queue = m_services.mainQueue;
    std::weak_ptr<AppSwitcherManager> weak = weak_from_this();
    const platform::EventMask clicks = platform::eventMask(platform::EventType::leftMouseDown) |
                                       platform::eventMask(platform::EventType::rightMouseDown);
    // The frame the panel had when the click came in, and the click's time: a click inside the panel can shrink it
    // (dismissing the residual list, closing a tile) before the deferred test runs.
    auto hideWhenOutside = [weak](std::optional<QRectF> frameAtClick, std::uint64_t time) {
        auto self = weak.lock();
        if (!self || !self->isVisible.get() || !self->m_panel)
            return;
        // A press the panel reports as its own does not close it. Time 0, passed for local clicks,
        // skips this question.
        if (time != 0 && self->m_panel->tookPress(time))
            return;
        // Where the pointer is now, not where the click was.
        const QRectF frame = frameAtClick.value_or(self->m_panel->frame());
        if (!platform::rectContainsWithEdges(frame, self->m_services.eventMonitors.pointerLocation()))
            self->hidePanel();
    };
    auto currentFrame = [weak]() -> std::optional<QRectF> {
        auto self = weak.lock();
        return self && self->m_panel ? std::optional(self->m_panel->frame()) : std::nullopt;
    };
    m_globalClickMonitor =
        monitors.addGlobalMonitor(clicks, [&queue, hideWhenOutside, currentFrame](const platform::InputEvent& event) {
            // The frame is read while the event is being delivered; the test against it waits for
            // a later turn.
            queue.post([hideWhenOutside, frame = currentFrame(), time = event.time] { hideWhenOutside(frame, time); });
        });
    // Local clicks are tested at once, so the panel's current frame serves and none is passed.
    m_localClickMonitor = monitors.addLocalMonitor(
        clicks, [hideWhenOutside](const platform::InputEvent&) { hideWhenOutside(std::nullopt, 0); });
    m_globalKeyMonitor = monitors.addGlobalMonitor(
        platform::eventMask(platform::EventType::keyDown), [&queue, weak](const platform::InputEvent& event) {
            const int keyCode = event.keyCode;
            queue.post([weak, keyCode] {
                auto self = weak.lock();
                if (self && self->isVisible.get() && keyCode == platform::KeyCode::escape)
                    self->hidePanel();
            });
        });
}

void AppSwitcherManager::removeEventMonitors() {
    platform::EventMonitors& monitors = m_services.eventMonitors;
    for (auto* handle : {&m_globalClickMonitor, &m_localClickMonitor, &m_globalKeyMonitor})
        if (*handle) {
            monitors.removeMonitor(**handle);
            handle->reset();
        }
}

void AppSwitcherManager::selectNext() {
    const int count = int(runningApps.get().size());
    if (count == 0)
        return;
    selectedIndex.set((selectedIndex.get() + 1) % count);
}

void AppSwitcherManager::selectPrevious() {
    const int count = int(runningApps.get().size());
    if (count == 0)
        return;
    // Adding the count first avoids a negative remainder: with 5 entries, index 0 gives (0 + 5 -
    // 1) % 5 = 4.
    selectedIndex.set((selectedIndex.get() + count - 1) % count);
}

void AppSwitcherManager::activateSelectedApp() {
    const int index = selectedIndex.get();
    const auto& apps = runningApps.get();
    // The index can be out of range, for instance after the lists were cleared while it kept its
    // value.
    if (index >= 0 && index < int(apps.size()))
        switchToApp(apps[size_t(index)]);
}

void AppSwitcherManager::switchToApp(const platform::RunningApplication& chosen) {
    if (m_isSelecting)
        return;
    // Held for 0.3 s, so a second choice during the switch does nothing.
    m_isSelecting = true;
    // The application may be an entry of the lists cleared below.
    const platform::RunningApplication application = chosen;
    removeEventMonitors();
    cancelScheduledRefreshes();
    isVisible.set(false);
    m_cleaner->closeList();
    if (m_panel) {
        m_panel->setAcceptsMouseMovedEvents(false);
        // No fade here: the panel is ordered out before the chosen application is activated.
        m_panel->setAlpha(0);
        m_panel->orderOut();
    }
    spaceGroups.set({});
    runningApps.set({});
    appMemoryMap.set({});
    m_panels.setArrowCursor();
    std::weak_ptr<AppSwitcherManager> weak = weak_from_this();
    // Deferred because the choice may come from one of the panel's own callbacks; a panel shown
    // again by then is kept.
    m_services.mainQueue.post([weak] {
        if (auto self = weak.lock(); self && !self->isVisible.get())
            self->tearDownPanel();
    });
    recordActivation(application.processIdentifier);

    platform::RunningApplications& runningApplications = m_services.runningApplications;
    if (application.hidden)
        runningApplications.unhide(application);
    runningApplications.activate(application, true);
    if (application.bundlePath)
        m_services.launcher.openApplication(*application.bundlePath);
    platform::AccessibilityWindows& accessibility = m_services.accessibilityWindows;
    if (const auto windows = accessibility.windows(application.processIdentifier))
        for (const auto& window : *windows)
            accessibility.setMinimized(window, false);
    // The script goes to the background queue, as it can block until the Finder answers; the task
    // captures the service, not the manager.
    if (application.bundleIdentifier == kFinderBundleIdentifier)
        m_services.backgroundQueue.run(
            [&runningApplications] { runningApplications.runAppleScriptInProcess(kFinderActivationScript); });
    m_services.mainQueue.postAfter(kSelectingSeconds, 0, [weak] {
        if (auto self = weak.lock())
            self->m_isSelecting = false;
    });
}

// MARK: - Closing

quint64 AppSwitcherManager::freedBytes(qint64 pid) const {
    // The published reading comes first; a process without one is read now, and one that cannot be
    // read counts as 0.
    const auto& map = appMemoryMap.get();
    if (const auto it = map.find(pid); it != map.end())
        return it->second;
    if (const auto usage = m_memory.processUsage(pid))
        return usage->memoryBytes;
    return 0;
}

void AppSwitcherManager::lowerSystemMemory(quint64 bytes) {
    if (!systemMemory.get() || bytes == 0)
        return;
    // An estimate that stands until a later reading replaces it. With 10 GB used and 2 GB of
    // application memory, freeing 3 GB leaves 7 GB and 0.
    auto memory = *systemMemory.get();
    memory.used = lowered(memory.used, bytes);
    memory.appMemory = lowered(memory.appMemory, bytes);
    systemMemory.set(memory);
}

void AppSwitcherManager::setSystemMemory(const MemoryProvider::SystemMemory& memory) {
    systemMemory.set(memory);
}

// The same test runs on both lists, which keeps them in step. Groups left empty are dropped so
// that `panelWidth` does not count them. The selection is left to the caller, since its index may
// now lie past the end.
void AppSwitcherManager::removeFromLists(const std::function<bool(const platform::RunningApplication&)>& leaves) {
    auto groups = spaceGroups.get();
    for (auto& group : groups)
        std::erase_if(group.apps, leaves);
    std::erase_if(groups, [](const auto& group) { return group.apps.empty(); });
    spaceGroups.set(std::move(groups));
    auto apps = runningApps.get();
    std::erase_if(apps, leaves);
    runningApps.set(std::move(apps));
}

void AppSwitcherManager::closeApp(const platform::RunningApplication& chosen) {
    if (!m_quitter->isClosable(chosen))
        return;
    const platform::RunningApplication application = chosen;
    const qint64 pid = application.processIdentifier;
    const quint64 freed = freedBytes(pid);

    // Comes before the list changes, as it applies to the changes that follow it.
    animateChanges();
    removeFromLists([pid](const auto& entry) { return entry.processIdentifier == pid; });
    appMemoryMap.modify([pid](auto& map) { map.erase(pid); });
    const int count = int(runningApps.get().size());
    // Closing the last of 4 entries while index 3 is selected moves the selection to 2; closing
    // the sole entry gives 0, not -1.
    if (selectedIndex.get() >= count)
        selectedIndex.set(std::max(count - 1, 0));
    lowerSystemMemory(freed);
    positionPanel();

    // The entry has left the lists before the quit is asked for; an application that stays open
    // can be listed again by the next `refresh`.
    m_quitter->quit(application);
    scheduleRefreshes();
}

void AppSwitcherManager::closeAllApps() {
    std::vector<platform::RunningApplication> closable;
    const auto own = m_quitter->ownBundleIdentifier();
    for (const auto& application : runningApps.get())
        if (m_quitter->isClosable(application, own))
            closable.push_back(application);
    if (closable.empty())
        return;
    // A set, so a process with more than one entry has its memory counted once.
    std::set<qint64> pids;
    for (const auto& application : closable)
        pids.insert(application.processIdentifier);
    quint64 freed = 0;
    for (qint64 pid : pids)
        freed += freedBytes(pid);

    animateChanges();
    // The test is the one that filled `closable`, so the same entries leave; those not closable
    // stay, and the selection goes to the first of them.
    removeFromLists([this, &own](const auto& entry) { return m_quitter->isClosable(entry, own); });
    appMemoryMap.modify([&pids](auto& map) {
        for (qint64 pid : pids)
            map.erase(pid);
    });
    lowerSystemMemory(freed);
    selectedIndex.set(0);
    positionPanel();
    m_quitter->quitAll(closable);
    scheduleRefreshes();
}

} // namespace tessavane::tools
