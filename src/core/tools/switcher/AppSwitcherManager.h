#pragma once

#include "AppIconCache.h"
#include "AppSwitcherSpaceGroup.h"
#include "MemoryProvider.h"
#include "SwitcherPanel.h"
#include "core/tools/cleaner/ResidualProcess.h"

#include "core/common/Published.h"
#include "platform/api/EventMonitors.h"
#include "platform/api/Platform.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tessavane::tools {

/// The application switcher: the running applications grouped by desktop with their memory, the panel that shows
/// them, the most-recently-used order, switching to and quitting applications, and the residual-process cleaner's
/// state. One shared instance; every operation runs on the main thread.
class AppSwitcherManager : public std::enable_shared_from_this<AppSwitcherManager> {
public:
    /// A new manager that follows the desktop's activations and terminations from now on.
    static std::shared_ptr<AppSwitcherManager> create(platform::Platform& platform, SwitcherPanelFactory& panels,
                                                      std::shared_ptr<AppIconCache> icons);
    /// The shared instance, with the panel factory the composition root provided (none: panels that never show).
    static std::shared_ptr<AppSwitcherManager> shared();

    AppSwitcherManager(const AppSwitcherManager&) = delete;
    AppSwitcherManager& operator=(const AppSwitcherManager&) = delete;
    ~AppSwitcherManager();

    // Published state the switcher's views draw.
    Published<std::vector<AppSwitcherSpaceGroup>> spaceGroups;
    /// The applications of every group, in group order; `selectedIndex` indexes it.
    Published<std::vector<platform::RunningApplication>> runningApps;
    Published<int> selectedIndex;
    Published<bool> isVisible;
    /// Memory of each listed application by process id.
    Published<std::map<qint64, quint64>> appMemoryMap;
    Published<std::optional<MemoryProvider::SystemMemory>> systemMemory;
    Published<bool> isScanning;
    Published<bool> showResidualList;
    Published<std::vector<ResidualProcess>> residualProcesses;
    Published<std::optional<int>> lastCleanedCount;
    Published<quint64> lastCleanedMemory;

    /// Shows the panel, or hides it when shown; a toggle 0.25 s or less after the last accepted one is ignored.
    void toggle();
    void showPanel();
    void hidePanel();
    void tearDownPanel();
    /// Re-sizes and re-centres the shown panel, animated.
    void positionPanel();
    void refresh();
    std::optional<platform::RunningApplication>
    frontApp(qint64 ownPid, const std::vector<platform::RunningApplication>& candidates) const;
    void refreshMemory();
    void scheduleRefreshes();
    void cancelScheduledRefreshes();
    void recordActivation(qint64 pid);
    void handleActivation(const std::optional<platform::RunningApplication>& application);
    void handleTermination(const platform::RunningApplication& application);
    /// The panel's content width for the current groups, at least 480.
    double panelWidth() const;

    // Keys, clicks and switching.
    void installEventMonitors();
    void removeEventMonitors();
    void selectNext();
    void selectPrevious();
    void activateSelectedApp();
    void switchToApp(const platform::RunningApplication& application);

    // Quitting. An application whose process runs as another user (its windows shown on this desktop) is never
    // closable: it is that user's to quit.
    bool isClosable(const platform::RunningApplication& application) const;
    /// The same with the program's own bundle identifier already read (`ownBundleIdentifier`): asking the desktop
    /// for it can mean listing every running application, so a caller asking about many reads it once.
    bool isClosable(const platform::RunningApplication& application,
                    const std::optional<QString>& ownBundleIdentifier) const;
    std::optional<QString> ownBundleIdentifier() const;
    bool hasClosableApps() const;
    void closeApp(const platform::RunningApplication& application);
    void closeAllApps();
    void terminateApps(const std::vector<platform::RunningApplication>& applications);

    // The residual-process cleaner.
    void scanResidualProcesses();
    void terminateResidualProcess(const ResidualProcess& process);
    void terminateAllResidualProcesses();
    void dismissResidualList();

    /// Most recently used first; at most 128 through activations.
    const std::vector<qint64>& mruPIDs() const { return m_mruPIDs; }
    bool isSelecting() const { return m_isSelecting; }
    bool hasPanel() const { return m_panel != nullptr; }
    SwitcherPanel* panel() const { return m_panel.get(); }
    AppIconCache& icons() const { return *m_icons; }

private:
    AppSwitcherManager(platform::Platform& platform, SwitcherPanelFactory& panels, std::shared_ptr<AppIconCache> icons);
    void start();
    std::optional<platform::ScreenInfo> screenUnderPointer() const;
    QRectF panelFrame(const platform::ScreenInfo& screen) const;
    void animateChanges();
    quint64 freedBytes(qint64 pid) const;
    void lowerSystemMemory(quint64 bytes);
    void quitInBackground(const platform::RunningApplication& application);
    void removeFromLists(const std::function<bool(const platform::RunningApplication&)>& leaves);

    platform::Platform& m_platform;
    SwitcherPanelFactory& m_panels;
    std::shared_ptr<AppIconCache> m_icons;
    MemoryProvider m_memory;

    std::vector<platform::TaskHandle> m_pendingRefreshes;
    qint64 m_refreshGeneration = 0;
    std::unique_ptr<SwitcherPanel> m_panel;
    std::optional<platform::EventMonitors::Handle> m_globalClickMonitor;
    std::optional<platform::EventMonitors::Handle> m_localClickMonitor;
    std::optional<platform::EventMonitors::Handle> m_globalKeyMonitor;
    std::vector<qint64> m_mruPIDs;
    /// On the continuous clock, so that setting the wall clock back blocks nothing.
    std::optional<double> m_lastToggleTime;
    bool m_isSelecting = false;
    /// The identity of each listed application's process, as read when it was listed.
    std::map<qint64, platform::ProcessIdentity> m_listedIdentities;
    /// The user this program runs as, read with the identities.
    std::optional<quint32> m_ownUid;
    platform::Subscription m_activationSubscription;
    platform::Subscription m_terminationSubscription;
};

} // namespace tessavane::tools
