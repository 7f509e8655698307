/*
 * Ends a list of processes in two passes and counts those that are gone. The first pass probes
 * each one, asks it to quit and keeps those whose signal went out; after one shared pause, the
 * second pass kills what the probe does not report as ended. The background form takes the
 * application list before it queues the work and carries the count to the completion in a shared
 * integer.
 */
#include "ResidualProcessTermination.h"

#include <memory>

namespace tessavane::tools {
namespace {

using platform::ProcessSignal;
using platform::SignalOutcome;

// The grace is paid once for the whole list, the two kill waits once for each survivor: three
// processes that outlast both kills take at least 0.3 + 3 × 0.15 = 0.75 seconds.
constexpr double kTerminateGraceSeconds = 0.3;
constexpr double kFirstKillWaitSeconds = 0.05;
constexpr double kSecondKillWaitSeconds = 0.1;

const platform::RunningApplication* applicationOf(const std::vector<platform::RunningApplication>& running,
                                                  qint64 pid) {
    for (const platform::RunningApplication& application : running)
        if (application.processIdentifier == pid)
            return &application;
    return nullptr;
}

} // namespace

int terminateResidualProcesses(const ResidualTerminationServices& services,
                               const std::vector<platform::RunningApplication>& running,
                               const std::vector<ResidualProcess>& processes) {
    platform::ProcessSignals& checked = services.processSignals;
    const auto ended = [&](const ResidualProcess& process) {
        return checked.signal(process.identity, ProcessSignal::probe) == SignalOutcome::ended;
    };

    int gone = 0;
    std::vector<const ResidualProcess*> pending;
    for (const ResidualProcess& process : processes) {
        // The application is asked only while the id still names the process the scan found.
        const SignalOutcome probe = checked.signal(process.identity, ProcessSignal::probe);
        if (probe == SignalOutcome::ended) {
            ++gone;
            continue;
        }
        if (probe == SignalOutcome::refused)
            continue;
        // Asking the application does not replace the signal: the signal goes out either way, and
        // its outcome alone decides whether the process is counted, kept for the second pass or
        // dropped.
        if (const platform::RunningApplication* application = applicationOf(running, process.id))
            services.runningApplications.terminate(*application);
        switch (checked.signal(process.identity, ProcessSignal::terminate)) {
        case SignalOutcome::sent:
            pending.push_back(&process);
            break;
        case SignalOutcome::ended:
            ++gone;
            break;
        case SignalOutcome::refused:
            break;
        }
    }

    services.sleep.sleep(kTerminateGraceSeconds);

    for (const ResidualProcess* process : pending) {
        if (ended(*process)) {
            ++gone;
            continue;
        }
        if (const platform::RunningApplication* application = applicationOf(running, process->id))
            services.runningApplications.forceTerminate(*application);
        // The outcome is ignored because the probe after the wait decides: a process that ended
        // just before the kill still counts as gone.
        checked.signal(process->identity, ProcessSignal::kill);
        services.sleep.sleep(kFirstKillWaitSeconds);
        if (ended(*process)) {
            ++gone;
            continue;
        }
        checked.signal(process->identity, ProcessSignal::kill);
        services.sleep.sleep(kSecondKillWaitSeconds);
        if (ended(*process))
            ++gone;
    }
    return gone;
}

void terminateResidualProcessesInBackground(platform::BackgroundQueue& background,
                                            const ResidualTerminationServices& services,
                                            std::vector<ResidualProcess> processes,
                                            std::function<void(int)> completion) {
    auto running = services.runningApplications.allRunningApplications();
    // Both closures share ownership of this integer, so it lives until the completion has read it.
    auto gone = std::make_shared<int>(0);
    // The copied `services` still holds references, so the objects behind them must outlive the
    // queued work.
    background.run([services, running = std::move(running), processes = std::move(processes),
                    gone] { *gone = terminateResidualProcesses(services, running, processes); },
                   [gone, completion = std::move(completion)] {
                       if (completion)
                           completion(*gone);
                   });
}

quint64 totalMemory(const std::vector<ResidualProcess>& processes) {
    quint64 total = 0;
    for (const ResidualProcess& process : processes)
        total += process.memoryBytes.value_or(0);
    return total;
}

} // namespace tessavane::tools
