#pragma once

#include "platform/api/Processes.h"

#include <memory>

namespace tessavane::actions {

/// The slot of the keep-awake child process: written by the keep-awake action, emptied at termination.
struct KeepAwake {
    static KeepAwake& shared();
    std::shared_ptr<platform::ChildProcess> caffeinateProcess;
};

} // namespace tessavane::actions
