#pragma once

namespace tessavane::platform {

/// The colour space a colour's components are expressed in.
enum class ColorSpace {
    /// The display's own space, as the screen shows it.
    deviceRGB,
    /// A wide-gamut display space; what picked colours are handed over in.
    displayP3,
    /// A device-independent RGB space; what colours read back from text are made in.
    calibratedRGB
};

/// A colour as red, green, blue and alpha components in a colour space, usually from 0 to 1 (never clamped).
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    ColorSpace space = ColorSpace::deviceRGB;

    /// The fully transparent colour.
    static Color clear() { return Color{0, 0, 0, 0, ColorSpace::calibratedRGB}; }

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace tessavane::platform
