#pragma once

#include "AmbiguousEvidence.h"
#include "ProcessPattern.h"
#include "ResidualProcess.h"

#include "platform/api/BackgroundQueue.h"
#include "platform/api/Desktops.h"
#include "platform/api/Launcher.h"
#include "platform/api/MemoryStatistics.h"
#include "platform/api/ProcessTable.h"
#include "platform/api/RunningApplication.h"
#include "platform/api/RunningApplications.h"
#include "platform/api/Windows.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane::tools {

/// What the residual-process scan reads. Everything here must answer off the main thread.
struct ResidualScanServices {
    platform::Windows& windows;
    platform::Desktops& desktops;
    platform::ProcessTable& processTable;
    platform::MemoryStatistics& memoryStatistics;
    platform::Launcher& launcher;
    platform::RunningApplications& runningApplications;
};

/// The desktop's applications as the main thread saw them when the scan was asked for (the desktop answers there
/// only).
struct ResidualScanApplications {
    std::vector<platform::RunningApplication> running;
    platform::RunningApplication thisApplication;
};

/// The processes the cleaner offers to end, largest memory first: background processes of a known application
/// that has no window or has quit, regular applications without a window, and what descends from or belongs to
/// them. Only this user's processes, never the super-user's, never this program, its ancestors or what descends from
/// it (the commands it ran and what they started), and only those that show their windows on this program's display
/// or on none (`ProcessTable::display`): the windows of one on another display are unknown, not absent. Empty when the
/// window list cannot be trusted. A pure reading: it ends nothing.
std::vector<ResidualProcess> scanResidualProcesses(const ResidualScanServices& services,
                                                   const ResidualScanApplications& applications);

/// Reads the running applications now (call on the main thread), scans on the background queue and hands the list
/// to `completion` on the main queue.
void scanResidualProcessesInBackground(platform::BackgroundQueue& background, const ResidualScanServices& services,
                                       std::function<void(std::vector<ResidualProcess>)> completion);

/// Whether the process is a java build daemon while Android Studio or IntelliJ IDEA has a window.
bool isBuildDaemonInUse(const QSet<QString>& windowBundleIDs, const AmbiguousEvidence& evidence);

/// The bundle id of the only build-daemon row among the rows; absent when there is none or more than one.
std::optional<QString> preferredBuildDaemonBundleID(const std::vector<const ProcessPattern*>& rows);

/// The length of the row's longest path fragment found in the path, an ancestor's path (both as written) or the
/// arguments (ignoring case); absent when none is found.
std::optional<int> pathPatternScore(const ProcessPattern& row, const AmbiguousEvidence& evidence);

/// Whether a java process belongs to the row by what its arguments say of IDEs and build daemons.
bool matchesByBuildRules(const ProcessPattern& row, const std::optional<QString>& preferredDaemonID,
                         const AmbiguousEvidence& evidence);

/// The name listed for a process: java build daemons by what they are, every other process by its name.
QString displayName(platform::ProcessTable& table, qint64 pid, const QString& name);
/// The same from arguments already read.
QString displayNameFromArguments(const QString& name, const std::optional<QString>& arguments);

} // namespace tessavane::tools
