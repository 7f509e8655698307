#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tessavane::platform {

/// A message the program puts before the user, with buttons to answer it.
struct Alert {
    enum class Style {
        informational,
        warning,
        critical
    };

    QString message;
    QString informativeText;
    Style style = Style::informational;
    /// The buttons, in the order they are listed; the first is the default one (Return).
    QStringList buttons;
    /// The button that Escape presses; none when Escape presses nothing.
    std::optional<int> cancelButton;

    friend bool operator==(const Alert&, const Alert&) = default;
};

/// Alerts shown to the user, one at a time, above every window of the program.
class Alerts {
public:
    virtual ~Alerts() = default;

    /// Shows the alert and returns at once. The answer runs on the main thread with the index of the chosen button,
    /// or nothing when the alert went away without a choice (the program ended, or no alert could be shown).
    virtual void show(const Alert& alert, std::function<void(std::optional<int>)> answered) = 0;
};

} // namespace tessavane::platform
