/*
 * Runs the residual-process list: scanning for processes, ending one or all of them, and closing
 * the list. State that the interface shows lives in observable properties, and the host is told
 * when to animate, move the panel or refresh its memory figures. Slow work goes to the background
 * queue, whose completions hold only a weak pointer to the cleaner. The count and memory of
 * cleaned processes add up across terminations until a new scan or closeList resets them.
 */
#include "ResidualCleaner.h"

#include "ResidualProcessScan.h"
#include "ResidualProcessTermination.h"

namespace tessavane::tools {

ResidualCleaner::ResidualCleaner(const Services& services)
    : isScanning(services.mainQueue, false)
    , showResidualList(services.mainQueue, false)
    , residualProcesses(services.mainQueue)
    , lastCleanedCount(services.mainQueue)
    , lastCleanedMemory(services.mainQueue, 0)
    , m_services(services)
    , m_memory(services.memoryStatistics, services.processTable) {}

void ResidualCleaner::scan() {
    // Refreshes still scheduled from an earlier termination are cancelled before the new scan
    // starts.
    withHost([](ResidualCleanerHost& host) { host.cancelScheduledRefreshes(); });
    isScanning.set(true);
    lastCleanedCount.set(std::nullopt);
    lastCleanedMemory.set(0);
    std::weak_ptr<ResidualCleaner> weak = weak_from_this();
    scanResidualProcessesInBackground(m_services.backgroundQueue,
                                      {m_services.windows, m_services.desktops, m_services.processTable,
                                       m_services.memoryStatistics, m_services.launcher,
                                       m_services.runningApplications},
                                      [weak](std::vector<ResidualProcess> found) {
                                          auto self = weak.lock();
                                          if (!self)
                                              return;
                                          // The list is filled before it is shown, and the panel
                                          // is positioned last, once its content is known.
                                          self->residualProcesses.set(std::move(found));
                                          self->isScanning.set(false);
                                          self->showResidualList.set(true);
                                          self->withHost([](ResidualCleanerHost& host) { host.positionPanel(); });
                                      });
}

void ResidualCleaner::terminate(const ResidualProcess& process) {
    // The argument may refer to an element of residualProcesses, which is erased below, so a copy
    // is kept for the later steps.
    const ResidualProcess ended = process;
    // A process whose memory could not be read adds nothing to the total.
    const quint64 bytes = ended.memoryBytes.value_or(0);
    withHost([](ResidualCleanerHost& host) { host.animateChanges(); });
    residualProcesses.modify([&ended](auto& list) {
        std::erase_if(list, [&ended](const ResidualProcess& entry) { return entry.id == ended.id; });
    });
    // An absent count means nothing has been cleaned since the last reset, so the first
    // termination gives 1.
    lastCleanedCount.set(lastCleanedCount.get().value_or(0) + 1);
    lastCleanedMemory.set(lastCleanedMemory.get() + bytes);
    withHost([bytes](ResidualCleanerHost& host) { host.lowerSystemMemory(bytes); });
    terminateResidualProcessesInBackground(
        m_services.backgroundQueue,
        {m_services.runningApplications, m_services.processSignals, m_services.blockingSleep}, {ended}, [](int) {});
    withHost([](ResidualCleanerHost& host) { host.scheduleRefreshes(); });
}

void ResidualCleaner::terminateAll() {
    // The list and its memory total are fixed here, so the background work and the figures added
    // afterwards concern the same processes.
    const std::vector<ResidualProcess> list = residualProcesses.get();
    const quint64 total = totalMemory(list);
    isScanning.set(true);
    const ResidualTerminationServices services{m_services.runningApplications, m_services.processSignals,
                                               m_services.blockingSleep};
    // Read before the work is queued, so the background function receives a finished list of
    // applications.
    const auto running = m_services.runningApplications.allRunningApplications();
    // Both results are shared between the two functions below: the background one fills them and
    // the completion reads them, even if the cleaner has gone meanwhile.
    auto gone = std::make_shared<int>(0);
    auto reading = std::make_shared<MemoryProvider::SystemMemory>();
    // A copy, so that the background function does not reach into a cleaner that may be destroyed
    // while it runs.
    MemoryProvider memory = m_memory;
    std::weak_ptr<ResidualCleaner> weak = weak_from_this();
    m_services.backgroundQueue.run(
        [services, running, list, gone, reading, memory] {
            *gone = terminateResidualProcesses(services, running, list);
            *reading = memory.systemMemory();
        },
        [weak, gone, reading, total] {
            auto self = weak.lock();
            if (!self)
                return;
            self->withHost([](ResidualCleanerHost& host) { host.animateChanges(); });
            self->residualProcesses.set({});
            // Adds to earlier single terminations: with 2 already counted and 3 ended here, the
            // count becomes 5.
            self->lastCleanedCount.set(*gone + self->lastCleanedCount.get().value_or(0));
            self->lastCleanedMemory.set(self->lastCleanedMemory.get() + total);
            self->isScanning.set(false);
            self->withHost([&reading](ResidualCleanerHost& host) {
                // The memory was measured after the processes were ended, so it replaces the
                // host's figure instead of being subtracted from it as in terminate.
                host.setSystemMemory(*reading);
                host.positionPanel();
            });
        });
}

void ResidualCleaner::dismiss() {
    // The list is closed first so that the host positions the panel for its new content.
    closeList();
    withHost([](ResidualCleanerHost& host) { host.positionPanel(); });
}

// Resets the list and the cleaned figures without telling the host, so a caller that needs the
// panel moved must ask for it, as dismiss does.
void ResidualCleaner::closeList() {
    showResidualList.set(false);
    residualProcesses.set({});
    lastCleanedCount.set(std::nullopt);
    lastCleanedMemory.set(0);
}

} // namespace tessavane::tools
