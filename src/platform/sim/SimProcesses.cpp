/*
 * Plays child processes from scripts held in memory, so no real program is started. Runs with a
 * completion go through dispatch, which gets the result from resultOf at once and posts the
 * callbacks to the main queue; start uses the script only to decide whether the launch succeeds,
 * then hands back a child that is kept running by shared flags. Scripts, recorded requests and
 * inputs, the search path and the started list share one mutex, while the stop flag is atomic and
 * is checked again when a posted callback runs. Script a tool before launching it, because the
 * lookup happens during the call.
 */
#include "SimProcesses.h"

namespace tessavane::sim {

using platform::ProcessRequest;
using platform::ProcessResult;

SimProcesses::SimProcesses(platform::MainQueue& mainQueue) : m_mainQueue(mainQueue) {}

void SimProcesses::run(const ProcessRequest& request, Completion completion) {
    dispatch(request, nullptr, std::move(completion));
}

void SimProcesses::runWithInput(const ProcessRequest& request, const QByteArray& input, std::function<void()> launched,
                                Completion completion) {
    // Checked before recording, so that a call made after stop leaves no input behind.
    if (m_stopped)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_inputs.push_back(input);
    }
    dispatch(request, std::move(launched), std::move(completion));
}

// The script runs inside this call, on the caller's thread; only the callbacks wait for the queue.
// They capture this object, so it must still exist when the queue runs them.
void SimProcesses::dispatch(const ProcessRequest& request, std::function<void()> launched, Completion completion) {
    if (m_stopped)
        return;
    ProcessResult result = resultOf(request);
    // Posted ahead of the completion to keep the order launched, then completed. A failed launch
    // skips this and reports through the completion alone.
    if (result.launched && launched)
        m_mainQueue.post([this, launched = std::move(launched)] {
            if (!m_stopped)
                launched();
        });
    m_mainQueue.post([this, result = std::move(result), completion = std::move(completion)] {
        // Tested again here because stop may come between posting and running; the completion is
        // then dropped, not called with an error.
        if (!m_stopped && completion)
            completion(result);
    });
}

std::optional<QString> SimProcesses::findOnSearchPath(const QString& toolName) const {
    std::lock_guard lock(m_mutex);
    if (auto it = m_searchPath.find(toolName); it != m_searchPath.end())
        return it->second;
    return std::nullopt;
}

// Separate from the scripts: a tool placed here can be found, but still fails to launch until it
// is scripted.
void SimProcesses::placeOnSearchPath(const QString& toolName, const QString& path) {
    std::lock_guard lock(m_mutex);
    if (path.isEmpty())
        m_searchPath.erase(toolName);
    else
        m_searchPath[toolName] = path;
}

// Nothing sets the flag back, so later runs are neither recorded nor answered, and start fails.
void SimProcesses::stop() {
    m_stopped = true;
}

ProcessResult SimProcesses::resultOf(const ProcessRequest& request) {
    // Copied out so that the script is called without the lock. A script that calls requests() or
    // script() would otherwise deadlock on the mutex, which is not recursive.
    Script behaviour;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        if (auto it = m_scripts.find(request.program); it != m_scripts.end())
            behaviour = it->second;
    }
    if (!behaviour) {
        ProcessResult missing;
        missing.launchError = QStringLiteral("The file \u201c%1\u201d doesn\u2019t exist.").arg(request.program);
        return missing;
    }
    ProcessResult result = behaviour(request);
    // What a pipe would carry, given how the request wired the streams.
    using Output = ProcessRequest::Output;
    switch (request.output) {
    case Output::inherit:
        result.output.clear();
        result.error.clear();
        break;
    case Output::errorOnly:
        result.output.clear();
        break;
    case Output::outputOnly:
        result.error.clear();
        break;
    // The error text follows the whole output rather than interleaving: output "ab" and error "cd"
    // give "abcd" and an empty error.
    case Output::merged:
        result.output += result.error;
        result.error.clear();
        break;
    case Output::separate:
        break;
    }
    return result;
}

namespace {

// Shares both flags with its entry in the started list, so endAll is seen by isRunning, and a
// terminate call is seen by whoever reads started().
class SimChildProcess final : public platform::ChildProcess {
public:
    SimChildProcess(qint64 pid, std::shared_ptr<bool> running, std::shared_ptr<bool> terminated)
        : m_pid(pid)
        , m_running(std::move(running))
        , m_terminated(std::move(terminated)) {}
    qint64 processIdentifier() const override { return m_pid; }
    bool isRunning() override { return *m_running; }
    void terminate() override {
        *m_terminated = true;
        *m_running = false;
    }

private:
    qint64 m_pid;
    std::shared_ptr<bool> m_running;
    std::shared_ptr<bool> m_terminated;
};

} // namespace

platform::Result<std::shared_ptr<platform::ChildProcess>> SimProcesses::start(const ProcessRequest& request) {
    using Result = platform::Result<std::shared_ptr<platform::ChildProcess>>;
    if (m_stopped)
        return Result::failure(QStringLiteral("The program is quitting."));
    Script behaviour;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        if (auto it = m_scripts.find(request.program); it != m_scripts.end())
            behaviour = it->second;
    }
    if (!behaviour)
        return Result::failure(QStringLiteral("The file \u201c%1\u201d doesn\u2019t exist.").arg(request.program));
    // Only the launch outcome matters here; the scripted exit status and texts are not passed on
    // to the child.
    const ProcessResult result = behaviour(request);
    if (!result.launched)
        return Result::failure(result.launchError);
    std::lock_guard lock(m_mutex);
    Started entry{request, std::make_shared<bool>(true), std::make_shared<bool>(false)};
    m_started.push_back(entry);
    // Counted after the push, so the first child gets 10001 and the second 10002. Entries are
    // never removed, which keeps the ids distinct.
    return Result(std::make_shared<SimChildProcess>(10000 + static_cast<qint64>(m_started.size()), entry.running,
                                                    entry.terminated));
}

// The copies still point to the shared flags, so a list fetched earlier shows later ends too.
std::vector<SimProcesses::Started> SimProcesses::started() const {
    std::lock_guard lock(m_mutex);
    return m_started;
}

// Leaves the terminated flag alone, which lets a test tell a process that ended by itself from one
// that was told to end.
void SimProcesses::endAll(const QString& program) {
    std::lock_guard lock(m_mutex);
    for (auto& entry : m_started)
        if (entry.request.program == program)
            *entry.running = false;
}

void SimProcesses::script(const QString& program, int exitStatus, const QByteArray& output, const QByteArray& error) {
    script(program, [=](const ProcessRequest&) { return ProcessResult{true, {}, exitStatus, output, error}; });
}

void SimProcesses::script(const QString& program, Script behaviour) {
    std::lock_guard lock(m_mutex);
    m_scripts[program] = std::move(behaviour);
}

// The description reaches run's completion as the launch error, and start's caller as the failure
// text.
void SimProcesses::failLaunch(const QString& program, const QString& description) {
    script(program, [description](const ProcessRequest&) { return ProcessResult{false, description, 0, {}, {}}; });
}

std::vector<QByteArray> SimProcesses::inputs() const {
    std::lock_guard lock(m_mutex);
    return m_inputs;
}

std::vector<ProcessRequest> SimProcesses::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace tessavane::sim
