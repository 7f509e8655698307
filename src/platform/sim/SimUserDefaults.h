#pragma once

#include "platform/api/UserDefaults.h"

namespace tessavane::sim {

/// User defaults held in memory. A test can also edit them "from outside", as another program would.
class SimUserDefaults final : public platform::UserDefaults {
public:
    /// Replaces every stored value as an outside edit would; the change is announced when anything differs.
    void editFromOutside(Values stored) { replaceStoredValues(std::move(stored)); }
    Values stored() const { return storedValues(); }

    /// Plays a store whose storage was there but could not be read (the store itself starts as it is).
    void setFoundUnreadableStorage(bool found) { m_foundUnreadableStorage = found; }
    bool foundUnreadableStorage() const override { return m_foundUnreadableStorage; }

private:
    bool m_foundUnreadableStorage = false;
};

} // namespace tessavane::sim
