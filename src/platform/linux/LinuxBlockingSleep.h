#pragma once

#include "platform/api/BlockingSleep.h"

namespace tessavane::desktop {

/// Sleeps the calling thread (a thread of the background queue).
class LinuxBlockingSleep final : public platform::BlockingSleep {
public:
    void sleep(double seconds) override;
};

} // namespace tessavane::desktop
