#pragma once

#include "Subscription.h"

#include <functional>

namespace tessavane::platform {

/// One running copy of the program per user. A later start hands a reopen request to the running copy and ends.
class SingleInstance {
public:
    /// What a start learns when it claims the program.
    enum class Claim {
        /// This process is the running copy: reopen requests of later starts reach `onReopen`.
        running,
        /// Another copy runs and took the reopen request: this start ends, successfully.
        handedOver,
        /// Another copy holds the claim but did not answer in time: this start ends with a failure.
        noAnswer,
        /// The claim cannot be kept here (no place private to the user): the program runs without it.
        unavailable
    };

    virtual ~SingleInstance() = default;

    /// Claims the program for this process, or hands the running copy a reopen request. Called once, at start,
    /// before anything is loaded or shown; it may wait a little for the running copy's answer.
    virtual Claim claim() = 0;

    /// Calls the observer on the main thread each time a later start asks this copy to reopen.
    virtual Subscription onReopen(std::function<void()> observer) = 0;
};

} // namespace tessavane::platform
