#pragma once

namespace tessavane {

/// The shared settings front. It holds nothing: readers take the settings straight from the user defaults.
class SettingsManager {
public:
    static SettingsManager& shared();
};

} // namespace tessavane
