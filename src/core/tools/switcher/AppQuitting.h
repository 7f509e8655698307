#pragma once

#include "platform/api/ProcessSignals.h"
#include "platform/api/ProcessTable.h"
#include "platform/api/RunningApplication.h"
#include "platform/api/RunningApplications.h"

#include <QSet>
#include <QString>

#include <optional>

namespace tessavane::tools {

/// The system components the switcher never quits, by lower-case bundle identifier.
const QSet<QString>& excludedSystemBundleIDs();

/// Whether the identifier, as given or in lower case, is one of the protected system components.
bool isExcludedSystemBundleID(const std::optional<QString>& bundleIdentifier);

/// What quitting an application uses. Callable from any thread.
struct QuitServices {
    platform::RunningApplications& runningApplications;
    platform::ProcessTable& processTable;
    platform::ProcessSignals& processSignals;
};

/// Quits the listed process: nothing when its id now names another process (or none). A protected component or the
/// Finder (by name) is left alone; otherwise its application (`application`, when one runs under the id) is asked
/// to quit, then to end at once, and failing both the process itself is asked to end, then killed, each signal
/// checked against the listed identity. No waiting: an application that accepts and stays open (to ask about
/// unsaved work) stays open.
void quitApp(const QuitServices& services, const platform::ProcessIdentity& listed,
             const std::optional<platform::RunningApplication>& application);

} // namespace tessavane::tools
