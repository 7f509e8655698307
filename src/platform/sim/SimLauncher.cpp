/*
 * Records each open or reveal request before working out a result, so failed ones are listed too.
 * Nothing is really opened: the answer comes from the scripted schemes and applications or, for
 * files, from the disk.
 */
#include "SimLauncher.h"

#include <QFileInfo>

namespace tessavane::sim {

bool SimLauncher::openUrl(const QUrl& url) {
    m_openedUrls.push_back(url);
    return url.isValid() && !m_schemesWithoutHandler.contains(url.scheme());
}

void SimLauncher::revealInFileManager(const QStringList& paths) {
    m_revealed.push_back(paths);
}

bool SimLauncher::openFile(const QString& path) {
    m_openedFiles.append(path);
    // Looks at the real disk, so the test must create the file for this to succeed.
    return QFileInfo::exists(path);
}

bool SimLauncher::openApplication(const QString& path) {
    m_openedApplications.append(path);
    return m_installed.contains(path);
}

std::optional<QString> SimLauncher::applicationIdentifier(const QString& applicationPath) const {
    // Searches only applications installed with a description; one installed by path alone opens
    // but has no identifier here. The first match wins.
    for (const platform::InstalledApplication& application : m_described)
        if (application.bundlePath == applicationPath)
            return application.bundleIdentifier;
    return std::nullopt;
}

std::optional<platform::InstalledApplication> SimLauncher::installedApplication(const QString& bundleIdentifier) const {
    for (const platform::InstalledApplication& application : m_described)
        if (application.bundleIdentifier == bundleIdentifier)
            return application;
    return std::nullopt;
}

} // namespace tessavane::sim
