#pragma once

#include <QString>

#include <optional>

namespace tessavane {

/// What one position does: a catalogue action id ("doNothing" for none) and the user's optional input.
struct ActionAssignment {
    QString actionID = QStringLiteral("doNothing");
    std::optional<QString> input;

    friend bool operator==(const ActionAssignment&, const ActionAssignment&) = default;
};

} // namespace tessavane
