#pragma once

#include "MemoryProvider.h"

#include "platform/api/RunningApplication.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace tessavane::tools {

/// What one application's tile shows: the values it is drawn from. Two tiles are equal, and the second is not
/// redrawn, when they show the same process with the same selection, memory figure and close button; the actions
/// and the hover state take no part.
struct AppSwitcherItem {
    platform::RunningApplication app;
    bool isSelected = false;
    /// Absent while not yet measured.
    std::optional<quint64> memoryBytes;
    bool isClosable = false;

    friend bool operator==(const AppSwitcherItem& a, const AppSwitcherItem& b) {
        return a.app.processIdentifier == b.app.processIdentifier && a.isSelected == b.isSelected &&
               a.memoryBytes == b.memoryBytes && a.isClosable == b.isClosable;
    }
};

/// How a tile draws its values.
struct AppSwitcherItemLook {
    /// The formatted figure, or "…" while it is not measured.
    QString memoryText;
    /// White at this opacity: dimmer for the placeholder.
    double memoryOpacity = 0.7;
    /// A hidden application's icon is drawn faded.
    double iconOpacity = 1.0;
    /// The selected tile's name is semibold in white, the others medium in white 0.85.
    bool nameSemibold = false;
    double nameOpacity = 0.85;
    /// The selection plate's opacity and the tile's scale.
    double plateOpacity = 0.0;
    double scale = 1.0;

    bool operator==(const AppSwitcherItemLook&) const = default;
};

AppSwitcherItemLook appSwitcherItemLook(const AppSwitcherItem& item);

/// The tile's close-button help: the file manager's windows are closed rather than the application quit.
QString appSwitcherCloseHelpText(const platform::RunningApplication& app);

/// The switcher's title: the selected application's name, "App Switcher" when the selection lies outside a
/// non-empty list, nothing for an empty one.
QString appSwitcherTitle(const std::vector<platform::RunningApplication>& runningApps, int selectedIndex);

/// Each listed process's position in the list.
QHash<qint64, int> appSwitcherIndexMap(const std::vector<platform::RunningApplication>& runningApps);

/// Whether the groups row scrolls (keeping the selected tile centred): when the content is wider than the panel was
/// made, which the screen under the pointer bounds (no scroll view at exactly that width).
bool appSwitcherGroupsScroll(double contentWidth, double panelWidth);

/// Whether a separator follows the group at `position` of `count`: between groups, never after the last.
bool appSwitcherSeparatorAfter(std::size_t position, std::size_t count);

/// How a desktop group's header is drawn.
struct AppSwitcherGroupHeaderLook {
    /// A blue dot for the current desktop, else the window symbol in white 0.6.
    bool dot = false;
    bool bold = false;
    /// White at this opacity for the name.
    double nameOpacity = 0.8;
    /// The capsule's white fill opacity.
    double fillOpacity = 0.08;
    /// The capsule's edge: blue 0.7 for the current desktop, else white 0.14.
    bool blueEdge = false;
    double edgeOpacity = 0.14;

    bool operator==(const AppSwitcherGroupHeaderLook&) const = default;
};
AppSwitcherGroupHeaderLook appSwitcherGroupHeaderLook(bool isCurrent);

/// How "Close All" is drawn: bright and enabled while some application may be closed, dim and disabled otherwise.
struct AppSwitcherCloseAllLook {
    bool enabled = false;
    double textOpacity = 0.35;
    double fillOpacity = 0.03;
    double edgeOpacity = 0.04;

    bool operator==(const AppSwitcherCloseAllLook&) const = default;
};
AppSwitcherCloseAllLook appSwitcherCloseAllLook(bool hasClosableApps);

/// The memory bar's fill width, of 80: the share used, empty for a total of 0, full when more is used than there is.
double appSwitcherMemoryBarWidth(const MemoryProvider::SystemMemory& memory);

/// The memory bar's colours by pressure level.
enum class MemoryBarGradient {
    /// Green 0.8 to green.
    normal,
    /// Yellow 0.85 to orange.
    elevated,
    /// Orange to red; also for any unknown level.
    critical,
};
MemoryBarGradient appSwitcherMemoryBarGradient(quint8 pressureLevel);

/// The memory row's texts.
struct AppSwitcherMemoryTexts {
    /// "12 GB / 16 GB".
    QString figures;
    /// "System Memory: 12 GB used of 16 GB".
    QString help;

    bool operator==(const AppSwitcherMemoryTexts&) const = default;
};
AppSwitcherMemoryTexts appSwitcherMemoryTexts(const MemoryProvider::SystemMemory& memory);

/// The "Clean RAM" button's text: "Scanning…" with a progress indicator while a scan or a clean-up runs.
QString appSwitcherCleanRamTitle(bool isScanning);

} // namespace tessavane::tools
