#pragma once

#include <QString>

namespace tessavane::platform {

/// The system's named sounds.
class Sounds {
public:
    virtual ~Sounds() = default;

    /// Starts playing the named sound without waiting for it. False, and nothing plays, when there is no such sound.
    virtual bool play(const QString& name) = 0;
};

} // namespace tessavane::platform
