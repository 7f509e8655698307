#pragma once

#include "Result.h"
#include "ToolRequest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tessavane::platform {

/// A child process to run: an absolute tool path and an argument vector, never a shell string.
struct ProcessRequest {
    /// What becomes of the process's standard output and error.
    enum class Output {
        /// Both stay the program's own.
        inherit,
        /// Standard error is read; standard output stays the program's own.
        errorOnly,
        /// Standard output is read; standard error stays the program's own.
        outputOnly,
        /// Both go to one pipe, interleaved as written.
        merged,
        /// Each to a pipe of its own.
        separate
    };

    QString program;
    QStringList arguments;
    /// Empty: the program's own current folder.
    QString workingDirectory;
    Output output = Output::inherit;
    /// The fixed request this run is (`namedToolRun`), which a desktop may perform by name; absent for every other
    /// run, the user's own included.
    std::optional<ToolRequest> named = std::nullopt;
};

/// The run of a named request: the table's tool and arguments, with the name.
ProcessRequest namedToolRun(const ToolRequest& request,
                            ProcessRequest::Output output = ProcessRequest::Output::inherit);

/// How a child process ended.
struct ProcessResult {
    /// False when the process could not be started at all.
    bool launched = false;
    /// The platform's readable description of the launch failure.
    QString launchError;
    int exitStatus = 0;
    /// Everything read from the pipes, to their end.
    QByteArray output;
    QByteArray error;
};

/// A child process that runs on its own.
class ChildProcess {
public:
    /// Dropping the handle does not stop the process.
    virtual ~ChildProcess() = default;
    virtual qint64 processIdentifier() const = 0;
    /// Whether it still runs.
    virtual bool isRunning() = 0;
    /// Asks it to end (SIGTERM).
    virtual void terminate() = 0;
};

/// Child processes.
class Processes {
public:
    virtual ~Processes() = default;

    /// Starts the process and returns at once; its output stays the program's own. Fails with the platform's
    /// description when it could not be started.
    virtual Result<std::shared_ptr<ChildProcess>> start(const ProcessRequest& request) = 0;

    /// This program's own process identifier.
    virtual qint64 currentProcessIdentifier() const = 0;

    using Completion = std::function<void(const ProcessResult&)>;

    /// Starts the process and returns at once; once it has exited and its pipes are read to their end, the
    /// completion runs on the main queue (a launch failure included). No thread waits meanwhile, so any number of
    /// runs proceed at once. Callable from any thread.
    virtual void run(const ProcessRequest& request, Completion completion) = 0;
    /// As `run`, with the bytes as the process's standard input, which then ends (the bytes are handed over whole
    /// before the process starts, so nothing can change them meanwhile). `launched` runs on the main queue once the
    /// process has started, before the completion; never when it could not be started.
    virtual void runWithInput(const ProcessRequest& request, const QByteArray& input, std::function<void()> launched,
                              Completion completion) = 0;

    /// The absolute path of the tool of that name in the first folder of the search path that holds it as an
    /// executable file, the way a shell finds it; nothing when none does. Callable from any thread.
    virtual std::optional<QString> findOnSearchPath(const QString& toolName) const = 0;

    /// Part of quitting: completions not yet delivered are dropped and nothing more is started; children that still
    /// run are left running.
    virtual void stop() = 0;
};

} // namespace tessavane::platform
