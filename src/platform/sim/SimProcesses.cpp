#include "SimProcesses.h"

namespace tessavane::sim {

using platform::ProcessRequest;
using platform::ProcessResult;

ProcessResult SimProcesses::run(const ProcessRequest& request) {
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
    case Output::merged:
        result.output += result.error;
        result.error.clear();
        break;
    case Output::separate:
        break;
    }
    return result;
}

void SimProcesses::script(const QString& program, int exitStatus, const QByteArray& output, const QByteArray& error) {
    script(program, [=](const ProcessRequest&) { return ProcessResult{true, {}, exitStatus, output, error}; });
}

void SimProcesses::script(const QString& program, Script behaviour) {
    std::lock_guard lock(m_mutex);
    m_scripts[program] = std::move(behaviour);
}

void SimProcesses::failLaunch(const QString& program, const QString& description) {
    script(program, [description](const ProcessRequest&) { return ProcessResult{false, description, 0, {}, {}}; });
}

std::vector<ProcessRequest> SimProcesses::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace tessavane::sim
