#include "AppInfo.h"

#include "platform/api/Workspace.h"

#include <QUrl>

namespace tessavane {

namespace {

QString orUnknown(const QString& text) {
    return text.trimmed().isEmpty() ? AppInfo::unknownText() : text;
}

} // namespace

AppInfo::AppInfo(const platform::BundleInfo& bundle, platform::Workspace& workspace, WindowManager& windowManager)
    : m_version(orUnknown(bundle.version))
    , m_build(orUnknown(bundle.build))
    , m_links{{helpLinkTitle(), QString()}, {QStringLiteral("Website"), bundle.website.toString()}}
    , m_workspace(workspace)
    , m_windowManager(windowManager) {}

QString AppInfo::versionRowText() const {
    return m_version + QStringLiteral(" (") + m_build + QLatin1Char(')');
}

void AppInfo::openLink(const QString& title, const QString& address) {
    if (title == helpLinkTitle()) {
        m_windowManager.activeModal.set(WindowManager::ActiveModal::help);
        return;
    }
    // The links lead to web pages only: nothing else is handed to the desktop to open.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty())
        return;
    m_workspace.openUrl(url);
}

} // namespace tessavane
