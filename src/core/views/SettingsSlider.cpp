#include "SettingsSlider.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tessavane {

namespace {

// The digits after the point in the shortest decimal form of a value (0.1: one, 0.5: one, 3: none).
int decimalsOf(double value) {
    std::array<char, 64> digits{};
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (error != std::errc())
        return 0;
    const std::string_view text(digits.data(), static_cast<std::size_t>(end - digits.data()));
    const std::size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

} // namespace

int SettingsSlider::stepCount() const {
    return static_cast<int>(std::lround((upperBound - lowerBound) / step));
}

double SettingsSlider::valueAt(int k) const {
    // Counted in whole units of the last decimal the bounds and the step have, then divided once: the division
    // gives the double nearest the decimal value (0.3, not the 0.30000000000000004 that adding tenths gives).
    const int decimals = std::min(std::max(decimalsOf(lowerBound), decimalsOf(step)), 15);
    const double scale = std::pow(10.0, decimals);
    const double units = std::round(lowerBound * scale) + static_cast<double>(k) * std::round(step * scale);
    return units / scale;
}

int SettingsSlider::nearestStep(double value) const {
    double steps = (value - lowerBound) / step;
    if (std::isnan(steps))
        steps = 0;
    steps = std::clamp(steps, 0.0, static_cast<double>(stepCount()));
    return static_cast<int>(std::lround(steps));
}

// As "%.1f" writes it in the C locale (a tie between two tenths goes to the even one, as printf rounds), whatever
// locale the process has installed.
QString SettingsSlider::caption(double value) const {
    std::array<char, 64> digits{};
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 1);
    const QString number =
        error == std::errc() ? QString::fromLatin1(digits.data(), end - digits.data()) : QString::number(value, 'f', 1);
    return prefix + number + suffix;
}

} // namespace tessavane
