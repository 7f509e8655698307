#pragma once

#include <memory>

namespace tessavane::platform {

/// Pixels the platform holds for the program (a captured region, an image read from the pasteboard). Core hands them
/// from one service to another and never opens them; each platform derives its own kind.
class CapturedImage {
public:
    virtual ~CapturedImage() = default;
};

/// A shared, read-only image; empty when there is none.
using ImageHandle = std::shared_ptr<const CapturedImage>;

} // namespace tessavane::platform
