#pragma once

#include "platform/api/Processes.h"

namespace tessavane::desktop {

/// Real child processes.
class LinuxProcesses final : public platform::Processes {
public:
    /// Starts the tool with its argument vector (no shell), reads the pipes to their end and waits for the exit.
    /// A tool that does not exist fails to launch. A process killed by a signal ends with status 128 + the signal.
    platform::ProcessResult run(const platform::ProcessRequest& request) override;
    /// Starts the tool detached from the caller; a process that is still running when its handle goes is reaped
    /// in the background once it ends, so that it leaves no zombie.
    std::shared_ptr<platform::ChildProcess> start(const platform::ProcessRequest& request,
                                                  QString* launchError = nullptr) override;
    qint64 currentProcessIdentifier() const override;
};

} // namespace tessavane::desktop
