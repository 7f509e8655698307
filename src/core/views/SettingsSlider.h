#pragma once

#include "core/settings/Setting.h"

#include <QString>

namespace tessavane {

/// One slider of the Settings screen: the setting it writes, its range in whole steps, and its caption.
struct SettingsSlider {
    settings::Setting setting;
    /// The symbol before the caption.
    QString symbol;
    QString prefix;
    QString suffix;
    /// Shown under the caption; empty for none.
    QString help;
    double lowerBound;
    double upperBound;
    double step;

    /// The number of steps from the lower to the upper bound.
    int stepCount() const;
    /// The value k steps above the lower bound, at the step's decimals: the double nearest the decimal value
    /// (the third tenth is 0.3, as the file then says).
    double valueAt(int k) const;
    /// The step nearest to a value, within the range (a value outside it shows at the nearer end).
    int nearestStep(double value) const;
    /// The prefix, the value with one decimal ("%.1f") and the suffix.
    QString caption(double value) const;
};

} // namespace tessavane
