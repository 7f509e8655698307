#pragma once

#include "platform/api/UserDefaults.h"

namespace tessavane::sim {

/// User defaults held in memory. A test can also edit them "from outside", as another program would.
class SimUserDefaults final : public platform::UserDefaults {
public:
    /// Replaces every stored value as an outside edit would; the change is announced when anything differs.
    void editFromOutside(Values stored) { replaceStoredValues(std::move(stored)); }
    Values stored() const { return storedValues(); }
};

} // namespace tessavane::sim
