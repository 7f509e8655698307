#pragma once

#include "platform/api/MainQueue.h"
#include "platform/api/Processes.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace tessavane::sim {

/// Child processes scripted by tool path. A tool without a script does not exist: it fails to launch. Every
/// request is recorded.
class SimProcesses final : public platform::Processes {
public:
    /// How a scripted tool behaves: its result, or a function of the request.
    using Script = std::function<platform::ProcessResult(const platform::ProcessRequest&)>;

    /// Completions are delivered through the main queue.
    explicit SimProcesses(platform::MainQueue& mainQueue);

    /// The scripted result arrives on a later turn of the main queue.
    void run(const platform::ProcessRequest& request, Completion completion) override;
    /// Recorded with its input; `launched` comes on the turn before the completion.
    void runWithInput(const platform::ProcessRequest& request, const QByteArray& input, std::function<void()> launched,
                      Completion completion) override;
    /// The standard input of each `runWithInput`, in order.
    std::vector<QByteArray> inputs() const;
    void stop() override;
    platform::Result<std::shared_ptr<platform::ChildProcess>> start(const platform::ProcessRequest& request) override;
    qint64 currentProcessIdentifier() const override { return 4242; }
    std::optional<QString> findOnSearchPath(const QString& toolName) const override;

    /// The search path holds the tool at this path (none at first); an empty path takes it off.
    void placeOnSearchPath(const QString& toolName, const QString& path);

    /// Processes started with `start`, in order, with whether each still runs.
    struct Started {
        platform::ProcessRequest request;
        std::shared_ptr<bool> running;
        std::shared_ptr<bool> terminated;
    };
    std::vector<Started> started() const;
    /// Every started process of the tool ends by itself.
    void endAll(const QString& program);

    /// The tool exits with the status, writing the texts to its standard output and error.
    void script(const QString& program, int exitStatus, const QByteArray& output = {}, const QByteArray& error = {});
    void script(const QString& program, Script behaviour);
    /// The tool exists but cannot be started.
    void failLaunch(const QString& program, const QString& description);

    std::vector<platform::ProcessRequest> requests() const;

private:
    void dispatch(const platform::ProcessRequest& request, std::function<void()> launched, Completion completion);
    /// Records the request and answers as the script says, with the pipes the request asked for.
    platform::ProcessResult resultOf(const platform::ProcessRequest& request);

    platform::MainQueue& m_mainQueue;
    std::atomic<bool> m_stopped = false;
    mutable std::mutex m_mutex;
    std::map<QString, Script> m_scripts;
    std::map<QString, QString> m_searchPath;
    std::vector<QByteArray> m_inputs;
    std::vector<platform::ProcessRequest> m_requests;
    std::vector<Started> m_started;
};

} // namespace tessavane::sim
