#pragma once

#include "ProcessTable.h"

namespace tessavane::platform {

/// What a process is asked to do.
enum class ProcessSignal {
    /// Nothing: only whether the process still exists and may be signalled.
    probe,
    /// End, cleaning up as it likes (SIGTERM).
    terminate,
    /// End at once (SIGKILL).
    kill,
};

/// What became of a signal.
enum class SignalOutcome {
    /// The process exists and the signal was delivered.
    sent,
    /// The process no longer exists, or has ended and waits to be collected; nothing was sent. A process id that now
    /// names another process (a different start time) also means that the process named has ended.
    ended,
    /// The process exists but may not be signalled (another user's, for one), or the system could not tell; nothing
    /// was sent.
    refused,
};

/// Signals to processes named by identity, never by a bare process id: a process id that the system has since
/// given to another process is never signalled. Callable from any thread.
class ProcessSignals {
public:
    virtual ~ProcessSignals() = default;

    /// Checks that `process` still is the process that runs under its id (start time and user), then signals it.
    virtual SignalOutcome signal(const ProcessIdentity& process, ProcessSignal signal) = 0;
};

} // namespace tessavane::platform
