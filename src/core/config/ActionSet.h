#pragma once

#include "ActionAssignment.h"
#include "CornerPosition.h"
#include "SetActivation.h"

#include <QString>

#include <optional>

namespace tessavane {

/// The four corner positions of a set.
struct CornerAssignments {
    ActionAssignment topLeft;
    ActionAssignment topRight;
    ActionAssignment bottomLeft;
    ActionAssignment bottomRight;

    friend bool operator==(const CornerAssignments&, const CornerAssignments&) = default;
};

/// The four edge-middle positions of a set.
struct ZoneAssignments {
    ActionAssignment top;
    ActionAssignment left;
    ActionAssignment right;
    ActionAssignment bottom;

    friend bool operator==(const ZoneAssignments&, const ZoneAssignments&) = default;
};

/// The id of the set that is selected when none is, and that cannot be deleted.
inline const QString kGlobalSetId = QStringLiteral("global");

/// A group of assignments, global or bound to one application, with its activation.
struct ActionSet {
    QString id;
    QString name;
    /// Absent for a global set; otherwise the application it applies to (letter case ignored).
    std::optional<QString> targetBundleID;
    CornerAssignments corners;
    ZoneAssignments zones;
    SetActivation activation;

    /// The assignment a position selects.
    const ActionAssignment& assignment(CornerPosition::Corner position) const {
        return const_cast<ActionSet*>(this)->assignment(position);
    }
    ActionAssignment& assignment(CornerPosition::Corner position) {
        // Not C: a file that includes this late may have its own C at namespace level.
        using Position = CornerPosition::Corner;
        switch (position) {
        case Position::topLeft:
            return corners.topLeft;
        case Position::topRight:
            return corners.topRight;
        case Position::bottomLeft:
            return corners.bottomLeft;
        case Position::bottomRight:
            return corners.bottomRight;
        case Position::top:
            return zones.top;
        case Position::left:
            return zones.left;
        case Position::right:
            return zones.right;
        case Position::bottom:
            break;
        }
        return zones.bottom;
    }

    friend bool operator==(const ActionSet&, const ActionSet&) = default;
};

} // namespace tessavane
