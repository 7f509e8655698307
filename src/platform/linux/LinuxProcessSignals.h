#pragma once

#include "platform/api/ProcessSignals.h"

namespace tessavane::desktop {

/// Signals through a process file descriptor: the process is held by `pidfd_open`, its start time and owner are
/// compared with the identity while it is held, and only then is it signalled with `pidfd_send_signal`, so a process
/// id given to another process meanwhile is never signalled. A process that has ended counts as ended even before
/// its parent collects it.
class LinuxProcessSignals final : public platform::ProcessSignals {
public:
    platform::SignalOutcome signal(const platform::ProcessIdentity& process, platform::ProcessSignal signal) override;
};

} // namespace tessavane::desktop
