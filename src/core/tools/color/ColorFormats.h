#pragma once

#include "core/settings/ColorFormat.h"
#include "platform/api/Color.h"
#include "platform/api/ColorSampler.h"
#include "platform/api/UserDefaults.h"

#include <QRegularExpression>
#include <QString>

#include <optional>

/// The five text forms of a colour and their reading back.
namespace tessavane::tools {

/// Hue in degrees (0 up to 360), saturation and lightness from 0 to 1.
struct HslComponents {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;

    friend bool operator==(const HslComponents&, const HslComponents&) = default;
};

/// Hue, saturation and lightness of the colour in the device RGB space; all 0 when it cannot be expressed there.
HslComponents hslComponents(const platform::Color& color, const platform::ColorSampler& spaces);

/// The format stored under "colorFormat"; Hex when it is missing or not one of the five texts (letter case counts).
settings::ColorFormat currentColorFormat(const platform::UserDefaults& userDefaults);

/// The colour's text in the format. Hex, RGB and RGBA use the colour's own components times 255, cut towards zero;
/// HSL and HSLA describe its device RGB form. Nothing is clamped.
QString formatColor(const platform::Color& color, settings::ColorFormat format, const platform::ColorSampler& spaces);

/// The colour a text names, in any of the five formats; the clear colour when it names none.
platform::Color parseColorString(const QString& text);
/// "#" and exactly six hexadecimal digits.
std::optional<platform::Color> parseHexColor(const QString& text);
/// The first "rgb(…)" or "rgba(…)" anywhere in the text.
std::optional<platform::Color> parseRGBColor(const QString& text);
/// The first "hsl(…)" or "hsla(…)" anywhere in the text.
std::optional<platform::Color> parseHSLColor(const QString& text);

/// The patterns of the two readers, compiled once; absent when a pattern does not compile.
const std::optional<QRegularExpression>& rgbColorRegex();
const std::optional<QRegularExpression>& hslColorRegex();

} // namespace tessavane::tools
