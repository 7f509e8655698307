#pragma once

#include "ResidualProcess.h"

#include "platform/api/BackgroundQueue.h"
#include "platform/api/BlockingSleep.h"
#include "platform/api/ProcessSignals.h"
#include "platform/api/RunningApplication.h"
#include "platform/api/RunningApplications.h"

#include <functional>
#include <vector>

namespace tessavane::tools {

/// What ending residual processes uses. Everything here must answer off the main thread.
struct ResidualTerminationServices {
    platform::RunningApplications& runningApplications;
    platform::ProcessSignals& processSignals;
    platform::BlockingSleep& sleep;
};

/// Asks each process to quit (its application first, when it is one of `running`), gives them 300 ms, then ends the
/// survivors at once; the number of processes that have ended. Every request names the process as the scan read
/// it, so a process id that now names another process is never signalled: its own process has ended and counts. A
/// process that may not be signalled is neither counted nor asked again. Blocks for at least 300 ms: never on the
/// main thread.
int terminateResidualProcesses(const ResidualTerminationServices& services,
                               const std::vector<platform::RunningApplication>& running,
                               const std::vector<ResidualProcess>& processes);

/// Reads the running applications now (call on the main thread), ends the processes on the background queue and
/// hands the count to `completion` on the main queue.
void terminateResidualProcessesInBackground(platform::BackgroundQueue& background,
                                            const ResidualTerminationServices& services,
                                            std::vector<ResidualProcess> processes,
                                            std::function<void(int)> completion);

/// The sum of the processes' memory figures, an absent figure counting 0.
quint64 totalMemory(const std::vector<ResidualProcess>& processes);

} // namespace tessavane::tools
