#pragma once

#include "AmbiguousEvidence.h"
#include "ProcessTree.h"

#include "platform/api/Desktops.h"
#include "platform/api/Launcher.h"
#include "platform/api/ProcessTable.h"
#include "platform/api/Windows.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

// The readings of the system that the residual-process scan decides from. Each is a pure reading: it returns a value
// and keeps nothing. Callable from any thread whose services answer there.
namespace tessavane::tools {

/// How far every walk up a parent chain goes.
inline constexpr int kAncestorLevels = 10;

/// The processes that own a window the user could return to: every window of the list (desktop elements left out)
/// on layer 0, not transparent (alpha at least 0.01 where it says) and at least 50 × 50 where it has a size, shown
/// or not: a minimised window or one on another desktop protects its owner as much as a visible one. Absent when
/// the window list cannot be trusted: a window manager that keeps the list keeps desktops too, so without any
/// desktop from the window server (no display, no window manager) nothing is known of the windows. A window that
/// names its process but not its machine protects that process.
std::optional<QSet<qint64>> windowOwnerPIDs(platform::Windows& windows, platform::Desktops& desktops);

/// A desktop's identifier: "ManagedSpaceID", else "id64"; absent when it has neither.
std::optional<quint64> spaceID(const platform::DesktopSpace& space);

/// The process's ancestors, parent first: at most `levels` of them, ending at pid 1 or below, at a pid already seen,
/// or at a process the tree does not hold.
std::vector<qint64> ancestorPIDs(const ProcessTree& tree, qint64 pid, int levels = kAncestorLevels);

/// The process's executable path; absent when it cannot be read.
std::optional<QString> processPath(platform::ProcessTable& table, qint64 pid);

/// The process's argument text: the executable path and its arguments separated by blanks. Never the environment,
/// which may hold secrets and would let a stray word attribute the process to the wrong application.
std::optional<QString> processArguments(platform::ProcessTable& table, qint64 pid);

/// Whether the id extends `prefix`: equal to it, or `prefix` followed by "." and more.
bool extendsBundleID(const QString& id, const QString& prefix);

/// Whether some member of the set (lower-cased ids) extends the lower-cased id.
bool containsBundleID(const QString& bundleID, const QSet<QString>& lowerCasedIDs);

/// Whether an application with the id is installed; an IntelliJ IDEA id also counts its Community edition.
bool isAppInstalled(const platform::Launcher& launcher, const QString& bundleID);

/// Whether any of the process's ancestors owns a window.
bool hasAncestorWithWindow(const ProcessTree& tree, qint64 pid, const QSet<qint64>& windowOwners);

/// The name, path, arguments and ancestors' paths of the process.
AmbiguousEvidence makeEvidence(platform::ProcessTable& table, const ProcessTree& tree, qint64 pid, const QString& name);

} // namespace tessavane::tools
