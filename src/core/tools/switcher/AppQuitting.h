#pragma once

#include "platform/api/AccessibilityWindows.h"
#include "platform/api/BackgroundQueue.h"
#include "platform/api/ProcessSignals.h"
#include "platform/api/ProcessTable.h"
#include "platform/api/Processes.h"
#include "platform/api/RunningApplication.h"
#include "platform/api/RunningApplications.h"
#include "platform/api/Windows.h"

#include <QSet>
#include <QString>

#include <map>
#include <optional>
#include <vector>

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

/// The switcher's quitter: which listed applications may be closed, and closing them. Every process is named by the
/// identity read when it was listed, so a process id handed on since reaches nothing. An application whose process
/// runs as another user (its windows shown on this desktop) is never closable: it is that user's to quit. Main thread
/// only; the quitting itself runs on the background queue.
class AppQuitter {
public:
    struct Services {
        platform::BackgroundQueue& backgroundQueue;
        platform::RunningApplications& runningApplications;
        platform::Processes& processes;
        platform::ProcessTable& processTable;
        platform::ProcessSignals& processSignals;
        platform::Windows& windows;
        platform::AccessibilityWindows& accessibilityWindows;
    };

    explicit AppQuitter(const Services& services) : m_services(services) {}

    /// Reads who each listed application's process is, and the user this program runs as; replaces what was read for
    /// an earlier listing.
    void rememberListed(const std::vector<platform::RunningApplication>& listed);

    bool isClosable(const platform::RunningApplication& application) const;
    /// The same with the program's own bundle identifier already read (`ownBundleIdentifier`): asking the desktop
    /// for it can mean listing every running application, so a caller asking about many reads it once.
    bool isClosable(const platform::RunningApplication& application,
                    const std::optional<QString>& ownBundleIdentifier) const;
    std::optional<QString> ownBundleIdentifier() const;
    /// Whether any of the applications is closable.
    bool hasClosableApps(const std::vector<platform::RunningApplication>& applications) const;
    /// The same with the program's own bundle identifier already read.
    bool hasClosableApps(const std::vector<platform::RunningApplication>& applications,
                         const std::optional<QString>& ownBundleIdentifier) const;

    /// Closes the Finder's windows; quits any other application in the background (`quitApp`).
    void quit(const platform::RunningApplication& application);
    void quitAll(const std::vector<platform::RunningApplication>& applications);

private:
    void quitInBackground(const platform::RunningApplication& application);

    Services m_services;
    /// The identity of each listed application's process, as read when it was listed.
    std::map<qint64, platform::ProcessIdentity> m_listedIdentities;
    /// The user this program runs as, read with the identities.
    std::optional<quint32> m_ownUid;
};

} // namespace tessavane::tools
