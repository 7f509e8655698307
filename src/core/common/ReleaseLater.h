#pragma once

#include "platform/api/MainQueue.h"

#include <memory>

namespace tessavane {

/// Destroys an object on a later turn of the main queue, so that a window may be released from inside one of its
/// own callbacks.
template <typename T> void releaseLater(platform::MainQueue& mainQueue, std::unique_ptr<T> object) {
    if (!object)
        return;
    std::shared_ptr<T> held(std::move(object));
    mainQueue.post([held] {});
}

} // namespace tessavane
