#pragma once

#include "core/config/CornerPosition.h"

#include <optional>

namespace tessavane {

/// The position whose action picker was last asked for, one for the whole program: the Corners and Zones screens
/// store into it before the picker opens, and the picker reads it. Nothing empties it again. Main thread only.
class PositionBeingAssigned {
public:
    /// The program's one slot, kept in the registry.
    static PositionBeingAssigned& shared();

    std::optional<CornerPosition::Corner> value() const { return m_position; }
    void set(CornerPosition::Corner position) { m_position = position; }

private:
    std::optional<CornerPosition::Corner> m_position;
};

} // namespace tessavane
