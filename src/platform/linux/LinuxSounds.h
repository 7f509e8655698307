#pragma once

#include "platform/api/Sounds.h"

namespace tessavane::desktop {

/// The system sounds on the Linux desktop; none are available yet, so nothing plays.
class LinuxSounds final : public platform::Sounds {
public:
    bool play(const QString&) override { return false; }
};

} // namespace tessavane::desktop
