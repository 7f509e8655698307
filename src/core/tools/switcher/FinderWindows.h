#pragma once

#include "platform/api/AccessibilityWindows.h"
#include "platform/api/Processes.h"
#include "platform/api/RunningApplication.h"
#include "platform/api/RunningApplications.h"
#include "platform/api/Windows.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane::tools {

/// The Finder's bundle identifier, compared exactly.
inline const QString kFinderBundleIdentifier = QStringLiteral("com.apple.finder");

/// One ordinary Finder window: its number in the window list and its title (empty when it has none).
struct FinderWindow {
    qint64 id = 0;
    QString title;

    bool operator==(const FinderWindow&) const = default;
};

/// What closing the Finder's windows uses. Main thread.
struct FinderWindowServices {
    platform::RunningApplications& runningApplications;
    platform::Windows& windows;
    platform::AccessibilityWindows& accessibilityWindows;
    platform::Processes& processes;
};

/// The first running application whose identifier is exactly the Finder's.
std::optional<platform::RunningApplication> findFinder(platform::RunningApplications& runningApplications);

/// The Finder's ordinary windows in window-list order (other desktops and minimised ones included); empty when the
/// Finder does not run.
std::vector<FinderWindow> finderWindowList(const FinderWindowServices& services);

/// Presses the close button of each Finder window whose number is in the set; the numbers whose press succeeded.
QSet<qint64> pressFinderCloseButtons(const FinderWindowServices& services, const QSet<qint64>& windowNumbers);

/// The script that closes the Finder windows with these titles; without titles, the one that closes its front window.
platform::ToolRequest finderCloseRequest(const QStringList& titles);

/// Runs the script with the system's script tool; `done` is told on the main queue whether it ran and ended with
/// status 0. Every pipe the run opens is read to its end.
void runOsascript(platform::Processes& processes, const platform::ToolRequest& script, std::function<void(bool)> done);

/// Closes every ordinary Finder window and leaves the Finder running: by their close buttons when this program may
/// drive other applications, else (and for the rest) by script: by title, or the front window when no title is
/// known. Returns at once; the scripts run later. Main thread.
void closeFinderWindows(const FinderWindowServices& services);

} // namespace tessavane::tools
