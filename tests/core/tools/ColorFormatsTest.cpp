/*
 * Checks how colours are turned into text in five formats, how such text is read back, and how the
 * stored format preference is chosen. Formatting and HSL values go through the simulated colour
 * sampler, which supplies the colour space conversion and can be told to fail. Parsing needs only
 * the text and yields the clear colour when nothing matches. Later tests join the two directions,
 * so a change to what is printed must keep to what the readers accept.
 */
#include "core/tools/color/ColorFormats.h"
#include "support/SimTest.h"

#include <cstdio>

namespace tessavane {
namespace {

using platform::Color;
using platform::ColorSpace;
using settings::ColorFormat;
using tools::formatColor;
using tools::parseColorString;

Color p3(double r, double g, double b, double a = 1.0) {
    return Color{r, g, b, a, ColorSpace::displayP3};
}

// Takes components as bytes, so that a case can name the exact value it expects to see printed.
Color p3Bytes(int r, int g, int b, double a = 1.0) {
    return p3(r / 255.0, g / 255.0, b / 255.0, a);
}

class ColorFormatsTest : public test::SimTest {
protected:
    QString format(const Color& color, ColorFormat f) { return formatColor(color, f, sim().colorSampler()); }
};

TEST_F(ColorFormatsTest, FormatsCutComponentsTowardsZeroAndPrintAlphaWithTwoDecimals) {
    struct Case {
        Color color;
        ColorFormat format;
        const char* text;
    };
    // Byte components are cut, not rounded: 0.5 * 255 = 127.5 prints as 127 or 7F, and 0.999 * 255
    // = 254.745 as 254. Alpha is rounded to two decimals, with exact ties going to the even digit:
    // 0.375 gives 0.38 but 0.125 gives 0.12. Hue is rounded too, which is how 359.76 becomes 360.
    const Case cases[] = {
        {p3(1, 0.5, 0), ColorFormat::hex, "#FF7F00"},
        {p3(1, 0.5, 0), ColorFormat::rgb, "rgb(255, 127, 0)"},
        {p3(1, 0.5, 0), ColorFormat::rgba, "rgba(255, 127, 0, 1.00)"},
        {p3(1, 0.5, 0), ColorFormat::hsl, "hsl(30, 100%, 50%)"},
        {p3(1, 0.5, 0), ColorFormat::hsla, "hsla(30, 100%, 50%, 1.00)"},
        {p3(0.999, 0, 0), ColorFormat::rgb, "rgb(254, 0, 0)"},
        {p3Bytes(33, 66, 132, 0.375), ColorFormat::hex, "#214284"},
        {p3Bytes(33, 66, 132, 0.375), ColorFormat::rgba, "rgba(33, 66, 132, 0.38)"},
        {p3Bytes(33, 66, 132, 0.375), ColorFormat::hsl, "hsl(220, 60%, 32%)"},
        {p3Bytes(33, 66, 132, 0.125), ColorFormat::hsla, "hsla(220, 60%, 32%, 0.12)"},
        {p3(1, 0, 0, 0.5), ColorFormat::hsla, "hsla(0, 100%, 50%, 0.50)"},
        {p3(0.5, 0.5, 0.5), ColorFormat::hsl, "hsl(0, 0%, 50%)"},
        // Just below 360 degrees prints as 360.
        {p3Bytes(255, 0, 1), ColorFormat::hsl, "hsl(360, 100%, 50%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(c.color, c.format), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(ColorFormatsTest, EveryGreyKeepsItsHexadecimalText) {
    // Because components are cut, k / 255.0 * 255 must not land even slightly below k, or the text
    // would be one step too dark. Trying all 256 values shows that it does not for any byte.
    for (int k = 0; k <= 255; ++k) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "#%02X%02X%02X", k, k, k);
        EXPECT_EQ(format(p3Bytes(k, k, k), ColorFormat::hex), QString::fromLatin1(expected)) << k;
    }
}

TEST_F(ColorFormatsTest, HueSaturationAndLightnessFollowTheLargestComponent) {
    auto& spaces = sim().colorSampler();
    EXPECT_EQ(tools::hslComponents(p3(1, 0, 0), spaces), (tools::HslComponents{0, 1, 0.5}));
    EXPECT_EQ(tools::hslComponents(p3(0.5, 0.5, 0.5), spaces), (tools::HslComponents{0, 0, 0.5}));
    // Blue is the largest here, so the hue is ((0.5 - 0) / 1 + 4) * 60 = 270.
    EXPECT_DOUBLE_EQ(tools::hslComponents(p3(0.5, 0, 1), spaces).hue, 270);
    // A tie between red and another largest component takes red's branch.
    EXPECT_DOUBLE_EQ(tools::hslComponents(p3(1, 1, 0), spaces).hue, 60);
}

TEST_F(ColorFormatsTest, AColourWithoutADeviceFormHasNoHueSaturationOrLightness) {
    // HSL is worked out from the device RGB form. When that conversion fails all three values are
    // zero, while alpha is still taken from the colour.
    sim().colorSampler().failConversionTo(ColorSpace::deviceRGB);
    EXPECT_EQ(tools::hslComponents(p3(1, 0.5, 0), sim().colorSampler()), tools::HslComponents{});
    EXPECT_EQ(format(p3(1, 0.5, 0), ColorFormat::hsla), QStringLiteral("hsla(0, 0%, 0%, 1.00)"));
    EXPECT_EQ(format(p3(1, 0.5, 0), ColorFormat::hex), QStringLiteral("#FF7F00")) << "read from the colour itself";
}

TEST_F(ColorFormatsTest, TheStoredFormatIsReadExactly) {
    auto& defaults = sim().userDefaults();
    EXPECT_EQ(tools::currentColorFormat(defaults), ColorFormat::hex);
    // Only the exact stored spelling selects a format. Lower-case "rgb", an unknown word and a
    // number all end up as hex, the same as when nothing is stored.
    const std::pair<platform::PropertyValue, ColorFormat> cases[] = {
        {"RGBA", ColorFormat::rgba}, {"HSL", ColorFormat::hsl},    {"hex", ColorFormat::hex},
        {"rgb", ColorFormat::hex},   {"Purple", ColorFormat::hex}, {qint64(3), ColorFormat::hex},
    };
    for (const auto& [stored, expected] : cases) {
        defaults.set(QStringLiteral("colorFormat"), stored);
        EXPECT_EQ(tools::currentColorFormat(defaults), expected);
    }
}

TEST_F(ColorFormatsTest, TextsReadBackAsTheColoursTheyName) {
    auto near = [](const Color& c, double r, double g, double b, double a) {
        return std::abs(c.red - r) < 1e-9 && std::abs(c.green - g) < 1e-9 && std::abs(c.blue - b) < 1e-9 &&
               std::abs(c.alpha - a) < 1e-9;
    };
    struct Case {
        const char* text;
        double r, g, b, a;
    };
    // The rgb and hsl patterns are searched for anywhere in the text, and percent signs are
    // optional. An alpha that is not a number counts as 1, and an integer too large to hold counts
    // as 0. Components are not limited to 255: 510 reads as 2. For hsl(120, 100%, 25%) the chroma
    // is 1 - |2 * 0.25 - 1| = 0.5 and the base is 0, so green is 0.5.
    const Case cases[] = {
        {"#FF7F00", 1, 127 / 255.0, 0, 1},
        {"#ff7f00", 1, 127 / 255.0, 0, 1},
        {"rgb(255,127,0)", 1, 127 / 255.0, 0, 1},
        {"rgba(255, 127, 0, 0.50)", 1, 127 / 255.0, 0, 0.5},
        {"rgba(10, 20, 30, 1.2.3)", 10 / 255.0, 20 / 255.0, 30 / 255.0, 1},
        {"rgb(99999999999999999999, 510, 0)", 0, 2, 0, 1},
        {"rgb junk, then rgb(1, 2, 3) and more", 1 / 255.0, 2 / 255.0, 3 / 255.0, 1},
        {"hsl(0, 100%, 50%)", 1, 0, 0, 1},
        {"hsl(0, 0%, 100%)", 1, 1, 1, 1},
        {"hsl(30, 100, 50)", 1, 0.5, 0, 1},
        {"hsla(120, 100%, 25%, 0.5)", 0, 0.5, 0, 0.5},
        {"hsl(360, 100%, 50%)", 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const Color color = parseColorString(QString::fromLatin1(c.text));
        EXPECT_TRUE(near(color, c.r, c.g, c.b, c.a))
            << c.text << " read as " << color.red << ", " << color.green << ", " << color.blue << ", " << color.alpha;
    }
}

TEST_F(ColorFormatsTest, UnreadableTextsAreTheClearColour) {
    // "#0x12AB", "#+FFFFF" and "# FFFFF" do have six characters after the sign, and a lenient
    // number reader would take them. Each character must be a hexadecimal digit, with exactly six
    // of them. The other names are matched in lower case and with whole numbers only.
    for (const char* text : {"FF7F00", "#FF7F0", "#GG0000", "#0x12AB", "#+FFFFF", "# FFFFF", "#FF7F000",
                             "rgb(255, 127)", "RGB(1, 2, 3)", "hsl(30.5, 100%, 50%)", "Hsl(1, 2%, 3%)", "", "#", "red"})
        EXPECT_EQ(parseColorString(QString::fromLatin1(text)), Color::clear()) << text;
    // A text that starts with "#" is never tried as another format.
    EXPECT_EQ(parseColorString(QStringLiteral("#rgb(1, 2, 3)")), Color::clear());
    EXPECT_FALSE(tools::parseHexColor(QStringLiteral("12345")));
    EXPECT_TRUE(tools::parseHexColor(QStringLiteral("123456"))) << "the \"#\" is optional to the reader itself";
}

TEST_F(ColorFormatsTest, EveryFormattedTextReadsBack) {
    const Color colors[] = {p3(1, 0.5, 0), p3(0, 0, 0), p3(1, 1, 1, 0.25), p3Bytes(33, 66, 132, 0.375),
                            p3(0.2, 0.9, 0.4, 0)};
    for (const Color& color : colors)
        for (ColorFormat f :
             {ColorFormat::hex, ColorFormat::rgb, ColorFormat::rgba, ColorFormat::hsl, ColorFormat::hsla}) {
            const QString text = format(color, f);
            const Color read = parseColorString(text);
            EXPECT_TRUE(tools::parseHexColor(text) || tools::parseRGBColor(text) || tools::parseHSLColor(text))
                << text.toStdString();
            // These three print bytes, so the red read back is the cut byte exactly. HSL prints
            // whole degrees and percentages, too coarse for this tolerance, so for those formats
            // it is enough that the text can be read.
            if (f == ColorFormat::hex || f == ColorFormat::rgb || f == ColorFormat::rgba) {
                EXPECT_NEAR(read.red, static_cast<int>(color.red * 255) / 255.0, 1e-9) << text.toStdString();
            }
        }
}

TEST_F(ColorFormatsTest, ThePatternsAreTheDocumentedOnes) {
    // Asserted first because the lines below dereference both results. An edit that changes the
    // length of either pattern has to change the number here as well.
    ASSERT_TRUE(tools::rgbColorRegex());
    ASSERT_TRUE(tools::hslColorRegex());
    EXPECT_EQ(tools::rgbColorRegex()->pattern().size(), 49);
    EXPECT_EQ(tools::hslColorRegex()->pattern().size(), 53);
}

} // namespace
} // namespace tessavane
