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
        using C = CornerPosition::Corner;
        switch (position) {
        case C::topLeft:
            return corners.topLeft;
        case C::topRight:
            return corners.topRight;
        case C::bottomLeft:
            return corners.bottomLeft;
        case C::bottomRight:
            return corners.bottomRight;
        case C::top:
            return zones.top;
        case C::left:
            return zones.left;
        case C::right:
            return zones.right;
        case C::bottom:
            break;
        }
        return zones.bottom;
    }

    friend bool operator==(const ActionSet&, const ActionSet&) = default;
};

} // namespace tessavane
