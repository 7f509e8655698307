/*
 * Takes the bundle's texts once, at construction, and sends a clicked link either to the window
 * manager's modal or to the launcher.
 */
#include "AppInfo.h"

#include "core/common/WebPages.h"
#include "platform/api/Launcher.h"

#include <QUrl>

namespace tessavane {

namespace {

// Text made only of blanks counts as missing, but text that is kept comes back untrimmed.
QString orUnknown(const QString& text) {
    return text.trimmed().isEmpty() ? AppInfo::unknownText() : text;
}

} // namespace

AppInfo::AppInfo(const platform::BundleInfo& bundle, platform::Launcher& launcher, WindowManager& windowManager)
    : m_version(orUnknown(bundle.version))
    , m_build(orUnknown(bundle.build))
    , m_links{{helpLinkTitle(), QString()}, {QStringLiteral("Website"), bundle.website.toString()}}
    , m_launcher(launcher)
    , m_windowManager(windowManager) {}

QString AppInfo::versionRowText() const {
    return m_version + QStringLiteral(" (") + m_build + QLatin1Char(')');
}

void AppInfo::openLink(const QString& title, const QString& address) {
    // The title decides before the address is looked at, because the help link's address is empty.
    if (title == helpLinkTitle()) {
        m_windowManager.activeModal.set(WindowManager::ActiveModal::help);
        return;
    }
    // Strict parsing leaves a malformed address invalid instead of repairing it.
    const QUrl url(address, QUrl::StrictMode);
    if (!isWebPageAddress(url))
        return;
    m_launcher.openUrl(url);
}

} // namespace tessavane
