#pragma once

#include "core/app/WindowManager.h"
#include "platform/api/BundleInfo.h"

#include <QString>

#include <vector>

namespace tessavane::platform {
class Launcher;
}

namespace tessavane {

/// The about sheet: the program's version texts, read from the bundle information it is made with, and the links it
/// offers. Its help link switches the main window's sheet to the help sheet; the web site opens in the browser.
/// Main thread only.
class AppInfo {
public:
    /// One row of the "Links" group.
    struct Link {
        QString title;
        QString address;
    };

    AppInfo(const platform::BundleInfo& bundle, platform::Launcher& launcher, WindowManager& windowManager);

    /// The title of the link that leads to the help sheet.
    static QString helpLinkTitle() { return QStringLiteral("Tessavane Help"); }
    /// What stands in for a version or build the bundle does not give.
    static QString unknownText() { return QStringLiteral("Unknown"); }
    /// The part of the sheet's title before the version.
    static QString titleLead() { return QStringLiteral("Tessavane "); }

    /// The version, or "Unknown".
    const QString& version() const { return m_version; }
    /// The build, or "Unknown".
    const QString& build() const { return m_build; }
    /// The version row's value: the version, then the build in brackets ("1.4 (27)").
    QString versionRowText() const;
    /// The help link (no address), then the web site.
    const std::vector<Link>& links() const { return m_links; }

    /// A link row's action. The help link shows the help sheet in place of this one and never opens an address;
    /// any other opens its address in the browser when it is a valid https address, and otherwise does nothing.
    void openLink(const QString& title, const QString& address);

private:
    QString m_version;
    QString m_build;
    std::vector<Link> m_links;
    platform::Launcher& m_launcher;
    WindowManager& m_windowManager;
};

} // namespace tessavane
