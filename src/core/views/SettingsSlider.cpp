#include "SettingsSlider.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tessavane {

int SettingsSlider::stepCount() const {
    return static_cast<int>(std::lround((upperBound - lowerBound) / step));
}

double SettingsSlider::valueAt(int k) const {
    return lowerBound + static_cast<double>(k) * step;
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
