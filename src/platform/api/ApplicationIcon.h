#pragma once

#include <memory>

namespace tessavane::platform {

/// An application's icon drawn at one size in pixels. Opaque to the core, which only keeps it and hands it to the
/// views; the platform's views know the image inside.
class ApplicationIcon {
public:
    virtual ~ApplicationIcon() = default;

    /// The width and height it was drawn at, in pixels.
    virtual int pixelSize() const = 0;
};

using ApplicationIconRef = std::shared_ptr<const ApplicationIcon>;

} // namespace tessavane::platform
