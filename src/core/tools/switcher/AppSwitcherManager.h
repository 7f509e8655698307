#pragma once

#include "AppIconCache.h"
#include "AppQuitting.h"
#include "AppSwitcherSpaceGroup.h"
#include "MemoryProvider.h"
#include "SwitcherPanel.h"
#include "core/tools/cleaner/ResidualCleaner.h"

#include "core/common/Published.h"
#include "platform/api/AccessibilityWindows.h"
#include "platform/api/BackgroundQueue.h"
#include "platform/api/Clock.h"
#include "platform/api/Desktops.h"
#include "platform/api/EventMonitors.h"
#include "platform/api/Launcher.h"
#include "platform/api/MainQueue.h"
#include "platform/api/MemoryStatistics.h"
#include "platform/api/ProcessTable.h"
#include "platform/api/Processes.h"
#include "platform/api/RunningApplications.h"
#include "platform/api/Screens.h"
#include "platform/api/Subscription.h"
#include "platform/api/Windows.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tessavane::tools {

/// The application switcher's model and input: the running applications grouped by desktop with their memory, the
/// panel that shows them, the most-recently-used order, the keys, clicks and switching, and the lists' changes as
/// applications are closed. Whether and how an application is quit is the quitter's (`AppQuitter`); the residual
/// list is the cleaner's (`ResidualCleaner`), whose panel this is. One shared instance; every operation runs on the
/// main thread.
class AppSwitcherManager : public std::enable_shared_from_this<AppSwitcherManager>, public ResidualCleanerHost {
public:
    /// What the switcher reads and asks of the desktop.
    struct Services {
        platform::MainQueue& mainQueue;
        platform::BackgroundQueue& backgroundQueue;
        platform::Clock& clock;
        platform::Launcher& launcher;
        platform::RunningApplications& runningApplications;
        platform::Processes& processes;
        platform::ProcessTable& processTable;
        platform::MemoryStatistics& memoryStatistics;
        platform::Desktops& desktops;
        platform::Windows& windows;
        platform::AccessibilityWindows& accessibilityWindows;
        platform::EventMonitors& eventMonitors;
        platform::Screens& screens;
    };

    /// A new manager that follows the desktop's activations and terminations from now on, and shows the cleaner's
    /// list in its panel.
    static std::shared_ptr<AppSwitcherManager> create(const Services& services, SwitcherPanelFactory& panels,
                                                      std::shared_ptr<AppIconCache> icons,
                                                      std::shared_ptr<AppQuitter> quitter,
                                                      std::shared_ptr<ResidualCleaner> cleaner);
    /// The shared instance, with the panel factory the composition root provided (none: panels that never show).
    static std::shared_ptr<AppSwitcherManager> shared();

    AppSwitcherManager(const AppSwitcherManager&) = delete;
    AppSwitcherManager& operator=(const AppSwitcherManager&) = delete;
    ~AppSwitcherManager() override;

    // Published state the switcher's views draw.
    Published<std::vector<AppSwitcherSpaceGroup>> spaceGroups;
    /// The applications of every group, in group order; `selectedIndex` indexes it.
    Published<std::vector<platform::RunningApplication>> runningApps;
    Published<int> selectedIndex;
    Published<bool> isVisible;
    /// Memory of each listed application by process id.
    Published<std::map<qint64, quint64>> appMemoryMap;
    Published<std::optional<MemoryProvider::SystemMemory>> systemMemory;

    /// Shows the panel, or hides it when shown; a toggle 0.25 s or less after the last accepted one is ignored.
    void toggle();
    void showPanel();
    void hidePanel();
    void tearDownPanel();
    /// Re-sizes and re-centres the shown panel, animated.
    void positionPanel() override;
    void refresh();
    std::optional<platform::RunningApplication>
    frontApp(qint64 ownPid, const std::vector<platform::RunningApplication>& candidates) const;
    void refreshMemory();
    void scheduleRefreshes() override;
    void cancelScheduledRefreshes() override;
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
    /// Takes a closable application off the lists at once and has the quitter close it.
    void closeApp(const platform::RunningApplication& application);
    /// The same for every closable listed application.
    void closeAllApps();

    /// Most recently used first; at most 128 through activations.
    const std::vector<qint64>& mruPIDs() const { return m_mruPIDs; }
    bool isSelecting() const { return m_isSelecting; }
    bool hasPanel() const { return m_panel != nullptr; }
    SwitcherPanel* panel() const { return m_panel.get(); }
    AppIconCache& icons() const { return *m_icons; }
    AppQuitter& quitter() const { return *m_quitter; }
    ResidualCleaner& cleaner() const { return *m_cleaner; }

private:
    AppSwitcherManager(const Services& services, SwitcherPanelFactory& panels, std::shared_ptr<AppIconCache> icons,
                       std::shared_ptr<AppQuitter> quitter, std::shared_ptr<ResidualCleaner> cleaner);
    void start();
    std::optional<platform::ScreenInfo> screenUnderPointer() const;
    QRectF panelFrame(const platform::ScreenInfo& screen) const;
    void animateChanges() override;
    quint64 freedBytes(qint64 pid) const;
    void lowerSystemMemory(quint64 bytes) override;
    void setSystemMemory(const MemoryProvider::SystemMemory& memory) override;
    void removeFromLists(const std::function<bool(const platform::RunningApplication&)>& leaves);

    Services m_services;
    SwitcherPanelFactory& m_panels;
    std::shared_ptr<AppIconCache> m_icons;
    std::shared_ptr<AppQuitter> m_quitter;
    std::shared_ptr<ResidualCleaner> m_cleaner;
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
    platform::Subscription m_activationSubscription;
    platform::Subscription m_terminationSubscription;
};

} // namespace tessavane::tools
