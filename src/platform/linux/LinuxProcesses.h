#pragma once

#include "platform/api/Console.h"
#include "platform/api/MainQueue.h"
#include "platform/api/Processes.h"

#include <atomic>
#include <map>
#include <memory>
#include <sys/types.h>

namespace tessavane::desktop {

class ChildWatch;

/// Real child processes, watched from the event loop: no thread waits for a child or reads its pipes.
class LinuxProcesses final : public platform::Processes {
public:
    /// Runs and watches happen on the main queue's thread; calls from other threads are forwarded there. The console
    /// hears which service is missing when a tool run of the Apple platform is performed the Linux way
    /// (`ToolStandIns.h`).
    LinuxProcesses(platform::MainQueue& mainQueue, platform::Console& console);
    /// Stops watching; children that still run are left running.
    ~LinuxProcesses() override;

    /// Starts the tool with its argument vector (no shell), reads the pipes to their end and reaps the child as soon
    /// as it exits (a grandchild holding a pipe open keeps only this run's reading open). A tool that does not exist
    /// fails to launch. A process killed by a signal ends with status 128 + the signal. A tool run of the Apple
    /// platform that this desktop performs through its own standard (`toolStandIn`) is performed here instead, and
    /// answers as the tool would.
    void run(const platform::ProcessRequest& request, Completion completion) override;
    /// The input is a sealed in-memory file, read by the child as its standard input.
    void runWithInput(const platform::ProcessRequest& request, const QByteArray& input, std::function<void()> launched,
                      Completion completion) override;
    /// Starts the tool detached from the caller; it is reaped when it ends, whether or not the handle still exists.
    platform::Result<std::shared_ptr<platform::ChildProcess>> start(const platform::ProcessRequest& request) override;
    qint64 currentProcessIdentifier() const override;
    /// Looked up in $PATH as desktop entries' programs are.
    std::optional<QString> findOnSearchPath(const QString& toolName) const override;
    void stop() override;

    class Run;

private:
    void dispatchRun(const platform::ProcessRequest& request, std::optional<QByteArray> input,
                     std::function<void()> launched, Completion completion);
    void startRun(const platform::ProcessRequest& request, const std::optional<QByteArray>& standardInput,
                  std::function<void()> launched, Completion completion);
    void finishRun(const Run* run);
    void deliver(Completion completion, platform::ProcessResult result);
    void watchDetached(pid_t pid, const std::shared_ptr<std::atomic<bool>>& reaped);

    platform::MainQueue& m_mainQueue;
    platform::Console& m_console;
    // Shared with posted work, which may outlive this object.
    std::shared_ptr<std::atomic<bool>> m_stopped = std::make_shared<std::atomic<bool>>(false);
    std::map<const Run*, std::unique_ptr<Run>> m_runs;
    std::map<pid_t, std::unique_ptr<ChildWatch>> m_detached;
};

} // namespace tessavane::desktop
