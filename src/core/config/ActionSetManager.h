#pragma once

#include "ActionSet.h"
#include "core/common/Published.h"
#include "platform/api/Clock.h"
#include "platform/api/Console.h"
#include "platform/api/FileSystem.h"
#include "platform/api/Launcher.h"
#include "platform/api/MainQueue.h"
#include "platform/api/Result.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessavane {

class SystemHotCornersManager;

/// Owns the action sets of the whole process and the configuration file that holds them. Main thread only.
class ActionSetManager {
public:
    /// Loads the configuration at once. Assignments consult the system's hot corners.
    ActionSetManager(platform::MainQueue& mainQueue, platform::FileSystem& files, platform::Console& console,
                     platform::Clock& clock, platform::Launcher& launcher, SystemHotCornersManager& hotCorners);
    /// The process-wide store, wired from the registry.
    static ActionSetManager& shared();

    /// Every action set in file order. Each assignment is announced to subscribers.
    Published<std::vector<ActionSet>> actionSets;

    /// Where "config.json" lives. Creates nothing.
    QString configURL() const;

    /// Fills the sets from the configuration file, else from the default configuration.
    void loadConfig();
    /// Adopts the default configuration and copies it over the configuration file.
    void loadDefaultConfig();
    /// Creates the configuration folder with every missing folder above it.
    platform::Result<void> ensureConfigDirectory();
    /// Writes every set as the whole configuration file; failures go to the console only.
    void saveConfig();
    /// Shows the configuration file in the file manager when it exists.
    void revealConfigInFinder();

    /// Stores one assignment and saves. Silently refuses a corner the system's hot corners use, and an unknown set.
    void assignAction(const QString& actionID, const std::optional<QString>& input, CornerPosition::Corner position,
                      const QString& setID);

    /// The sets of the application (letter case ignored) when it has any, else every global set; in file order.
    std::vector<ActionSet> applicableActionSets(const std::optional<QString>& bundleID) const;
    /// The same sets, as pointers into `actionSets`, valid until the list next changes.
    std::vector<const ActionSet*> applicableActionSetPointers(const std::optional<QString>& bundleID) const;

private:
    QString configFolder() const;
    /// Puts the default configuration's sets in memory and returns the resource's bytes; stops when it cannot.
    QByteArray adoptDefaultConfig();
    /// Moves an unreadable configuration file aside; the backup's path, or the reason it could not be made.
    platform::Result<QString> keepBrokenConfig();

    platform::FileSystem& m_files;
    platform::Console& m_console;
    platform::Clock& m_clock;
    platform::Launcher& m_launcher;
    SystemHotCornersManager& m_hotCorners;
};

} // namespace tessavane
