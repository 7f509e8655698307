/*
 * Turns colours into hex, rgb and hsl texts and reads such texts back. Writing uses the colour's
 * own components for the hex and rgb forms and a device RGB conversion for the hsl ones. Reading
 * picks a parser by the start of the text; the hsl parser first turns its numbers into hue,
 * saturation and brightness, which a helper then turns into RGB. The parsers report failure as an
 * absent value, and `parseColorString` replaces that by the clear colour.
 */
#include "ColorFormats.h"

#include "core/common/TextEnum.h"
#include "platform/api/CNumbers.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tessavane::tools {

namespace {

using platform::Color;
using platform::ColorSpace;

// A component times 255, cut towards zero. Values no colour has (not finite, beyond an int) read as 0 rather than
// being undefined.
int colorFormatsByte(double component) {
    // A component of 0.5 gives 127.5 and so 127; one of 2.0 gives 510, since only the limits of an
    // int are checked.
    const double scaled = std::trunc(component * 255.0);
    if (!std::isfinite(scaled) || scaled < std::numeric_limits<int>::min() || scaled > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(scaled);
}

QString colorFormatsDecimal(double value, const char* format) {
    char buffer[64];
    platform::CNumbers::formatDouble(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

QString colorFormatsInteger(int value) {
    // The longest int, -2147483648, needs 12 bytes with its terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return QString::fromLatin1(buffer);
}

// A floating-point reading of the whole text, as the C library reads it; nothing when any of it is left over.
std::optional<double> colorFormatsWholeNumber(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    // `strtod` skips leading blanks, so a text that starts with a space has to be turned away
    // before the call.
    if (bytes.isEmpty() || bytes.front() == ' ')
        return std::nullopt;
    char* end = nullptr;
    const double value = platform::CNumbers::strtod(bytes.constData(), &end);
    // The first test catches a text with no number at its start, the second one with something
    // left over: "1.2.3" reads as 1.2 and leaves ".3", so it gives nothing.
    if (end == bytes.constData() || end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

double colorFormatsAlpha(const QRegularExpressionMatch& match) {
    // Both patterns keep the optional alpha in group 4, which starts at -1 when it took no part in
    // the match. A colour without alpha is opaque, and so is one whose alpha is not a number.
    if (match.capturedStart(4) < 0)
        return 1.0;
    return colorFormatsWholeNumber(match.captured(4)).value_or(1.0);
}

std::optional<QRegularExpression> colorFormatsCompile(const char* pattern) {
    QRegularExpression expression(QString::fromLatin1(pattern));
    if (!expression.isValid())
        return std::nullopt;
    return expression;
}

// The RGB form of hue, saturation and brightness, each from 0 to 1 (a hue of 1 is the hue of 0).
Color colorFormatsFromHsb(double hue, double saturation, double brightness, double alpha) {
    // Subtracting the floor wraps the hue into one turn: 1.25 becomes 0.25, which is 1.5 sixths,
    // so sector 1 with `f` at 0.5.
    const double sixths = (hue - std::floor(hue)) * 6.0;
    // A tiny negative hue can round up to a full turn, 6 sixths; the remainder brings it back to
    // sector 0.
    const int sector = static_cast<int>(std::floor(sixths)) % 6;
    const double f = sixths - std::floor(sixths);
    const double p = brightness * (1 - saturation);
    const double q = brightness * (1 - saturation * f);
    const double t = brightness * (1 - saturation * (1 - f));
    // These starting values are the answer for sector 0, which the switch leaves untouched.
    double r = brightness, g = t, b = p;
    switch (sector) {
    case 1:
        r = q, g = brightness, b = p;
        break;
    case 2:
        r = p, g = brightness, b = t;
        break;
    case 3:
        r = p, g = q, b = brightness;
        break;
    case 4:
        r = t, g = p, b = brightness;
        break;
    case 5:
        r = brightness, g = p, b = q;
        break;
    default:
        break;
    }
    return Color{r, g, b, alpha, ColorSpace::calibratedRGB};
}

} // namespace

HslComponents hslComponents(const Color& color, const platform::ColorSampler& spaces) {
    const std::optional<Color> device = spaces.convert(color, ColorSpace::deviceRGB);
    if (!device)
        return {};
    const double r = device->red, g = device->green, b = device->blue;
    const double largest = std::max(r > g ? r : g, b);
    const double smallest = std::min({r, g, b});
    const double delta = largest - smallest;
    const double lightness = (largest + smallest) / 2;
    // Greys leave here because both divisions below need a nonzero `delta`; for black and white
    // the saturation's divisor would be 0 as well.
    if (delta == 0)
        return {0, 0, lightness};
    // Red 1, green 0.5 and blue 0 give a `delta` of 1 and a lightness of 0.5, so a saturation of 1
    // and a hue of 0.5 sixths, or 30 degrees.
    const double saturation = delta / (1 - std::fabs(2 * lightness - 1));
    double sixths = 0;
    if (largest == r)
        sixths = std::fmod((g - b) / delta, 6.0);
    else if (largest == g)
        sixths = (b - r) / delta + 2;
    else
        sixths = (r - g) / delta + 4;
    double hue = sixths * 60;
    // `fmod` keeps the sign, so a red with more blue than green comes out negative: 1, 0, 0.5
    // gives -30, which becomes 330.
    if (hue < 0)
        hue += 360;
    return {hue, saturation, lightness};
}

settings::ColorFormat currentColorFormat(const platform::UserDefaults& userDefaults) {
    const QString stored = userDefaults.textValue(QStringLiteral("colorFormat")).value_or(QStringLiteral("Hex"));
    return fromText<settings::ColorFormat>(stored).value_or(settings::ColorFormat::hex);
}

QString formatColor(const Color& color, settings::ColorFormat format, const platform::ColorSampler& spaces) {
    using settings::ColorFormat;
    const int red = colorFormatsByte(color.red);
    const int green = colorFormatsByte(color.green);
    const int blue = colorFormatsByte(color.blue);
    const QString alpha = colorFormatsDecimal(color.alpha, "%.2f");
    switch (format) {
    case ColorFormat::hex: {
        // A negative component prints as eight hexadecimal digits once unsigned, so the longest
        // text takes 26 bytes with "#" and the terminator.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", static_cast<unsigned>(red), static_cast<unsigned>(green),
                      static_cast<unsigned>(blue));
        return QString::fromLatin1(buffer);
    }
    case ColorFormat::rgb:
        return QStringLiteral("rgb(") + colorFormatsInteger(red) + QStringLiteral(", ") + colorFormatsInteger(green) +
               QStringLiteral(", ") + colorFormatsInteger(blue) + QStringLiteral(")");
    case ColorFormat::rgba:
        return QStringLiteral("rgba(") + colorFormatsInteger(red) + QStringLiteral(", ") + colorFormatsInteger(green) +
               QStringLiteral(", ") + colorFormatsInteger(blue) + QStringLiteral(", ") + alpha + QStringLiteral(")");
    case ColorFormat::hsl:
    case ColorFormat::hsla: {
        HslComponents hsl;
        if (const auto device = spaces.convert(color, ColorSpace::deviceRGB))
            hsl = hslComponents(*device, spaces);
        // These figures are rounded, not cut: a hue of 359.7 prints as 360, which the hsl parser
        // wraps to the hue of 0.
        const QString body = colorFormatsDecimal(hsl.hue, "%.0f") + QStringLiteral(", ") +
                             colorFormatsDecimal(hsl.saturation * 100, "%.0f") + QStringLiteral("%, ") +
                             colorFormatsDecimal(hsl.lightness * 100, "%.0f") + QStringLiteral("%");
        if (format == ColorFormat::hsl)
            return QStringLiteral("hsl(") + body + QStringLiteral(")");
        return QStringLiteral("hsla(") + body + QStringLiteral(", ") + alpha + QStringLiteral(")");
    }
    }
    return {};
}

Color parseColorString(const QString& text) {
    std::optional<Color> color;
    // The prefix must stand at the very start and in lower case: " rgb(1, 2, 3)" with a leading
    // blank gives the clear colour, though `parseRGBColor` itself would find it.
    if (text.startsWith(QLatin1Char('#')))
        color = parseHexColor(text);
    else if (text.startsWith(QLatin1String("rgb")))
        color = parseRGBColor(text);
    else if (text.startsWith(QLatin1String("hsl")))
        color = parseHSLColor(text);
    return color.value_or(Color::clear());
}

std::optional<Color> parseHexColor(const QString& text) {
    // A direct caller may leave out the "#": "FF8000" and "#FF8000" read the same.
    const QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    if (digits.size() != 6)
        return std::nullopt;
    // Digits only: no sign, no "0x", no blanks.
    for (QChar c : digits)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return std::nullopt;
    // Six checked digits always fit, so no success flag is needed. "FF8000" splits into 255, 128
    // and 0.
    const uint value = digits.toUInt(nullptr, 16);
    return Color{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1.0,
                 ColorSpace::calibratedRGB};
}

std::optional<Color> parseRGBColor(const QString& text) {
    const auto& expression = rgbColorRegex();
    if (!expression)
        return std::nullopt;
    const QRegularExpressionMatch match = expression->match(text);
    if (!match.hasMatch())
        return std::nullopt;
    auto component = [&](int group) {
        bool ok = false;
        const qint64 value = match.captured(group).toLongLong(&ok);
        // A number too long for 64 bits counts as 0, while 300 is kept and gives a component above
        // 1.
        return (ok ? static_cast<double>(value) : 0.0) / 255.0;
    };
    return Color{component(1), component(2), component(3), colorFormatsAlpha(match), ColorSpace::calibratedRGB};
}

std::optional<Color> parseHSLColor(const QString& text) {
    const auto& expression = hslColorRegex();
    if (!expression)
        return std::nullopt;
    const QRegularExpressionMatch match = expression->match(text);
    if (!match.hasMatch())
        return std::nullopt;
    auto number = [&](int group) { return colorFormatsWholeNumber(match.captured(group)).value_or(0.0); };
    const double hue = number(1) / 360;
    const double saturation = number(2) / 100;
    const double lightness = number(3) / 100;
    // For "hsl(30, 100%, 50%)" the brightness is 0.5 + 1 × 0.5 = 1 and the HSB saturation 2 × (1 -
    // 0.5 / 1) = 1, which the helper turns into red 1, green 0.5, blue 0.
    const double brightness = lightness + saturation * std::min(lightness, 1 - lightness);
    // Black has a brightness of 0 and would otherwise divide by it.
    const double hsbSaturation = brightness == 0 ? 0 : 2 * (1 - lightness / brightness);
    return colorFormatsFromHsb(hue, hsbSaturation, brightness, colorFormatsAlpha(match));
}

const std::optional<QRegularExpression>& rgbColorRegex() {
    // The first three groups take whole numbers without a sign. The "a" and the fourth value are
    // optional independently, so "rgb(1, 2, 3, 0.5)" matches too.
    static const std::optional<QRegularExpression> expression =
        colorFormatsCompile(R"(rgba?\((\d+),\s*(\d+),\s*(\d+)(?:,\s*([\d.]+))?\))");
    return expression;
}

const std::optional<QRegularExpression>& hslColorRegex() {
    static const std::optional<QRegularExpression> expression =
        colorFormatsCompile(R"(hsla?\((\d+),\s*(\d+)%?,\s*(\d+)%?(?:,\s*([\d.]+))?\))");
    return expression;
}

} // namespace tessavane::tools
