#pragma once

#include "ResidualProcess.h"
#include "core/tools/switcher/MemoryProvider.h"

#include "core/common/Published.h"
#include "platform/api/BackgroundQueue.h"
#include "platform/api/BlockingSleep.h"
#include "platform/api/Desktops.h"
#include "platform/api/Launcher.h"
#include "platform/api/MainQueue.h"
#include "platform/api/MemoryStatistics.h"
#include "platform/api/ProcessSignals.h"
#include "platform/api/ProcessTable.h"
#include "platform/api/RunningApplications.h"
#include "platform/api/Windows.h"

#include <memory>
#include <optional>
#include <vector>

namespace tessavane::tools {

/// What the residual cleaner asks of the switcher whose panel shows its list.
class ResidualCleanerHost {
public:
    virtual ~ResidualCleanerHost() = default;

    /// Drops the delayed memory readings: a scan or a clean-up brings its own.
    virtual void cancelScheduledRefreshes() = 0;
    /// Reads the memory again shortly, once ended processes have let go of it.
    virtual void scheduleRefreshes() = 0;
    /// The changes that follow are drawn animated.
    virtual void animateChanges() = 0;
    /// The list opened, closed or changed: the panel takes the height that goes with it.
    virtual void positionPanel() = 0;
    /// Lowers the shown memory figures at once by what ended processes held.
    virtual void lowerSystemMemory(quint64 bytes) = 0;
    /// Shows a fresh reading of the memory.
    virtual void setSystemMemory(const MemoryProvider::SystemMemory& memory) = 0;

protected:
    ResidualCleanerHost() = default;
    ResidualCleanerHost(const ResidualCleanerHost&) = default;
    ResidualCleanerHost& operator=(const ResidualCleanerHost&) = default;
};

/// The residual-process cleaner as the switcher drives it: the scan ("Clean RAM") on the background queue, the list
/// it found, ending one or all of its processes, and the count and memory of what was ended. Main thread only.
class ResidualCleaner : public std::enable_shared_from_this<ResidualCleaner> {
public:
    struct Services {
        platform::MainQueue& mainQueue;
        platform::BackgroundQueue& backgroundQueue;
        platform::Launcher& launcher;
        platform::RunningApplications& runningApplications;
        platform::Windows& windows;
        platform::Desktops& desktops;
        platform::ProcessTable& processTable;
        platform::MemoryStatistics& memoryStatistics;
        platform::ProcessSignals& processSignals;
        platform::BlockingSleep& blockingSleep;
    };

    explicit ResidualCleaner(const Services& services);
    ResidualCleaner(const ResidualCleaner&) = delete;
    ResidualCleaner& operator=(const ResidualCleaner&) = delete;

    /// The switcher whose panel shows the list; until one is given, the cleaner keeps its own state only.
    void showIn(std::weak_ptr<ResidualCleanerHost> host) { m_host = std::move(host); }

    // Published state the residual panel draws.
    Published<bool> isScanning;
    Published<bool> showResidualList;
    Published<std::vector<ResidualProcess>> residualProcesses;
    Published<std::optional<int>> lastCleanedCount;
    Published<quint64> lastCleanedMemory;

    /// Scans in the background; the list found replaces the shown one and opens.
    void scan();
    /// Ends one listed process in the background, counting it and its memory at once.
    void terminate(const ResidualProcess& process);
    /// Ends every listed process in the background, then counts those gone and reads the memory once.
    void terminateAll();
    /// Closes the list and forgets the counts; the panel takes its height without the list.
    void dismiss();
    /// Closes the list and forgets the counts, leaving the panel as it is (it is going away).
    void closeList();

private:
    template <typename Step> void withHost(Step step) const {
        if (auto host = m_host.lock())
            step(*host);
    }

    Services m_services;
    MemoryProvider m_memory;
    std::weak_ptr<ResidualCleanerHost> m_host;
};

} // namespace tessavane::tools
