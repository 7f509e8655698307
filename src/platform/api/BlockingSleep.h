#pragma once

namespace tessavane::platform {

/// Waiting inside background work, for the work that must see time pass between two steps (a process given time to
/// end). Never on the main thread.
class BlockingSleep {
public:
    virtual ~BlockingSleep() = default;

    /// Returns once `seconds` have passed on the platform's clock.
    virtual void sleep(double seconds) = 0;
};

} // namespace tessavane::platform
