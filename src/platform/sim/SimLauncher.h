#pragma once

#include "platform/api/Launcher.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace tessavane::sim {

/// The simulated desktop's launcher: records what was opened and shown; the test installs the applications.
class SimLauncher final : public platform::Launcher {
public:
    bool openUrl(const QUrl& url) override;
    void revealInFileManager(const QStringList& paths) override;
    bool openFile(const QString& path) override;
    bool openApplication(const QString& path) override;
    std::optional<QString> applicationIdentifier(const QString& applicationPath) const override;
    std::optional<platform::InstalledApplication> installedApplication(const QString& bundleIdentifier) const override;
    /// Always absent: the simulated desktop names an application by its file's name.
    std::optional<QString> applicationName(const QString&) const override { return std::nullopt; }
    /// None unless the test gives some: the simulated desktop's applications carry their own identifiers.
    platform::ApplicationAliases applicationAliases(const QString& bundleIdentifier) const override {
        return m_aliases.value(bundleIdentifier);
    }
    /// The application known by the identifier ships here under these other names.
    void setApplicationAliases(const QString& bundleIdentifier, const platform::ApplicationAliases& aliases) {
        m_aliases.insert(bundleIdentifier, aliases);
    }

    /// Every address asked to open, in order, whether it opened or not.
    const std::vector<QUrl>& openedUrls() const { return m_openedUrls; }
    /// Addresses of this scheme fail to open (no handler), as on a desktop without one.
    void setSchemeWithoutHandler(const QString& scheme) { m_schemesWithoutHandler.insert(scheme); }
    const std::vector<QStringList>& revealedFiles() const { return m_revealed; }
    /// Every file or folder asked to open with its default application, in order.
    const QStringList& openedFiles() const { return m_openedFiles; }
    /// The application at the path opens when asked; no other does.
    void installApplication(const QString& path) { m_installed.insert(path); }
    /// The application is installed with its identifier, name and icon (and opens when asked).
    void installApplication(const platform::InstalledApplication& application) {
        m_installed.insert(application.bundlePath);
        m_described.push_back(application);
    }
    /// Every application asked to open, by path, in order, whether it opened or not.
    const QStringList& openedApplications() const { return m_openedApplications; }

private:
    std::vector<QUrl> m_openedUrls;
    QSet<QString> m_schemesWithoutHandler;
    std::vector<QStringList> m_revealed;
    QStringList m_openedFiles;
    QStringList m_openedApplications;
    QSet<QString> m_installed;
    std::vector<platform::InstalledApplication> m_described;
    QHash<QString, platform::ApplicationAliases> m_aliases;
};

} // namespace tessavane::sim
