#pragma once

#include "Color.h"

#include <functional>
#include <optional>

namespace tessavane::platform {

/// Picking a colour from the screen, and expressing colours in other colour spaces.
class ColorSampler {
public:
    /// The colour under the pointer at the click, or nothing when the user cancelled.
    using Completion = std::function<void(std::optional<Color>)>;
    virtual ~ColorSampler() = default;

    /// Whether the screen can be sampled here at all (not without a display, nor where its pixels cannot be read).
    virtual bool canSample() const = 0;
    /// Lets the user click a point of the screen and returns at once. `done` runs once, on the main thread: with the
    /// colour of the pixel clicked, or nothing when the user pressed Escape or sampling is not possible. A request
    /// made while the sampler is open shares it: the same click or Escape answers both.
    virtual void sample(Completion done) = 0;
    /// The colour expressed in the target space; nothing when it cannot be converted. Callable from any thread.
    virtual std::optional<Color> convert(const Color& color, ColorSpace target) const = 0;
};

} // namespace tessavane::platform
