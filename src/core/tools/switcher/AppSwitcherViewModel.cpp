/*
 * Derives what the switcher's views draw, such as texts, opacities, scales and widths, from the
 * listed applications, the selection and the memory figures. The functions are free and keep no
 * state between calls, so they can be called in any order and again on each redraw. Byte counts
 * are turned into text by `MemoryProvider::formatBytes`, for the tiles and the memory row alike.
 */
#include "AppSwitcherViewModel.h"

#include <algorithm>

namespace tessavane::tools {
namespace {

constexpr double kAppSwitcherMemoryBarLength = 80.0;
constexpr double kAppSwitcherHiddenIconOpacity = 0.45;

} // namespace

AppSwitcherItemLook appSwitcherItemLook(const AppSwitcherItem& item) {
    AppSwitcherItemLook look;
    if (item.memoryBytes) {
        look.memoryText = MemoryProvider::formatBytes(*item.memoryBytes);
        look.memoryOpacity = 0.7;
    } else {
        look.memoryText = QStringLiteral("\u2026");
        look.memoryOpacity = 0.4;
    }
    // Hidden and selected are independent: a hidden, selected tile has its icon at 0.45 while its
    // name is at 1.0 and its scale 1.03.
    look.iconOpacity = item.app.hidden ? kAppSwitcherHiddenIconOpacity : 1.0;
    look.nameSemibold = item.isSelected;
    look.nameOpacity = item.isSelected ? 1.0 : 0.85;
    look.plateOpacity = item.isSelected ? 1.0 : 0.0;
    look.scale = item.isSelected ? 1.03 : 1.0;
    return look;
}

QString appSwitcherCloseHelpText(const platform::RunningApplication& app) {
    // Either match is enough; the identifier is compared case-sensitively, the name in lower case.
    if (app.bundleIdentifier == QStringLiteral("com.apple.finder") ||
        app.localizedName.toLower() == QStringLiteral("finder"))
        return QStringLiteral("Close Finder windows");
    return QStringLiteral("Quit ") + (app.localizedName.isEmpty() ? QStringLiteral("Application") : app.localizedName);
}

QString appSwitcherTitle(const std::vector<platform::RunningApplication>& runningApps, int selectedIndex) {
    // A selected application with an empty name gives an empty title, not the fallback below.
    if (selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < runningApps.size())
        return runningApps[static_cast<std::size_t>(selectedIndex)].localizedName;
    return runningApps.empty() ? QString() : QStringLiteral("App Switcher");
}

QHash<qint64, int> appSwitcherIndexMap(const std::vector<platform::RunningApplication>& runningApps) {
    QHash<qint64, int> indexes;
    for (std::size_t i = 0; i < runningApps.size(); ++i)
        indexes.insert(runningApps[i].processIdentifier, static_cast<int>(i));
    return indexes;
}

bool appSwitcherGroupsScroll(double contentWidth, double panelWidth) {
    return contentWidth > panelWidth;
}

bool appSwitcherSeparatorAfter(std::size_t position, std::size_t count) {
    // Adding to `position` instead of subtracting from `count` keeps a count of 0 from wrapping
    // round.
    return position + 1 < count;
}

AppSwitcherGroupHeaderLook appSwitcherGroupHeaderLook(bool isCurrent) {
    if (isCurrent)
        return {true, true, 1.0, 0.18, true, 0.7};
    return {false, false, 0.8, 0.08, false, 0.14};
}

AppSwitcherCloseAllLook appSwitcherCloseAllLook(bool hasClosableApps) {
    if (hasClosableApps)
        return {true, 0.85, 0.08, 0.12};
    return {false, 0.35, 0.03, 0.04};
}

double appSwitcherMemoryBarWidth(const MemoryProvider::SystemMemory& memory) {
    if (memory.total == 0)
        return 0.0;
    // Both are converted before dividing, as integer division would drop the fraction: 12 of 16
    // gives 0.75 and a width of 60, while 20 of 16 gives 1.25 and is held at 80.
    const double share = static_cast<double>(memory.used) / static_cast<double>(memory.total);
    return share > 1.0 ? kAppSwitcherMemoryBarLength : std::max(0.0, share * kAppSwitcherMemoryBarLength);
}

MemoryBarGradient appSwitcherMemoryBarGradient(quint8 pressureLevel) {
    switch (pressureLevel) {
    case 0:
        return MemoryBarGradient::normal;
    case 1:
        return MemoryBarGradient::elevated;
    // Takes 2 and everything above it.
    default:
        return MemoryBarGradient::critical;
    }
}

AppSwitcherMemoryTexts appSwitcherMemoryTexts(const MemoryProvider::SystemMemory& memory) {
    const QString used = MemoryProvider::formatBytes(memory.used);
    const QString total = MemoryProvider::formatBytes(memory.total);
    return {used + QStringLiteral(" / ") + total,
            QStringLiteral("System Memory: ") + used + QStringLiteral(" used of ") + total};
}

QString appSwitcherCleanRamTitle(bool isScanning) {
    return isScanning ? QStringLiteral("Scanning\u2026") : QStringLiteral("Clean RAM");
}

} // namespace tessavane::tools
