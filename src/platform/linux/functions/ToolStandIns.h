#pragma once

#include "platform/api/Console.h"
#include "platform/api/Processes.h"
#include "platform/api/Result.h"
#include "platform/api/ToolRequest.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tessavane::desktop {

/// What a stand-in is handed: the console for the line that names a missing service, and the named request with
/// its value.
struct ToolStandInCall {
    platform::Console& console;
    platform::ToolRequest request;
};

/// Performs the function of one tool run of the Apple platform through this desktop's standard for it, and answers
/// as the tool would: a launch failure where the standard is absent, else the exit status and the output the tool
/// prints.
using ToolStandInRun = platform::ProcessResult (*)(ToolStandInCall& call);

/// Starts what the tool would keep running (the keep-awake hold); a failure where the standard is absent.
using ToolStandInStart = platform::Result<std::shared_ptr<platform::ChildProcess>> (*)(ToolStandInCall& call);

/// One tool run that this desktop performs itself. A request with a `start` only is performed when started; one with
/// a `run` only is performed either way, a start answering with a process that has already ended.
struct ToolStandIn {
    ToolStandInRun run = nullptr;
    ToolStandInStart start = nullptr;
};

/// The stand-in for a named request (`ProcessRequest::named`), chosen by its name alone; nothing for a run that names
/// no request or one this desktop has no standard for, and then the tool runs as named. `ownProcess` is this
/// program's process identifier: the keep-awake hold stands in only for a watch of this program.
std::optional<ToolStandIn> toolStandIn(const platform::ProcessRequest& request, qint64 ownProcess);

/// The stand-in for the name, whatever its value; nothing where the tool runs as named.
std::optional<ToolStandIn> toolStandInOf(platform::ToolRequestName name);

/// Performs a detached start through the stand-in.
platform::Result<std::shared_ptr<platform::ChildProcess>> startToolStandIn(const ToolStandIn& standIn,
                                                                           ToolStandInCall& call);

/// The answers a stand-in gives.
namespace toolAnswers {

/// The standard is absent: the console says why (`problem`, a sentence), and the tool fails to launch.
platform::ProcessResult unavailable(platform::Console& console, const QString& problem);
/// The tool ran and printed `output` (status 0).
platform::ProcessResult success(const QByteArray& output = {});
/// The tool ran and failed, with the message on its standard error (status 1).
platform::ProcessResult failure(const QString& message);

} // namespace toolAnswers

} // namespace tessavane::desktop
