#pragma once

#include "platform/api/ObserverList.h"
#include "platform/api/Workspace.h"

namespace tessavane::desktop {

/// The desktop through Qt's desktop services, the XDG handler associations and the file manager's D-Bus service.
class LinuxWorkspace final : public platform::Workspace {
public:
    /// http, https and file addresses open with the desktop's defaults; any other scheme only when the desktop has a
    /// handler registered for it. False, with nothing opened, when there is no handler or no graphical application.
    bool openUrl(const QUrl& url) override;

    /// Asks the file manager (org.freedesktop.FileManager1 on the session bus) to show the items; without a bus or
    /// a file manager nothing happens.
    void revealInFileManager(const QStringList& paths) override;

    /// Calls the observer each time a graphical application becomes active; never without a graphical application.
    platform::Subscription onApplicationDidBecomeActive(std::function<void()> observer) override;
    /// Not known yet on this desktop: none.
    std::optional<platform::RunningApplication> frontmostApplication() const override { return std::nullopt; }
    platform::Subscription
    onApplicationActivated(std::function<void(const std::optional<platform::RunningApplication>&)> observer) override;
    platform::Subscription onSessionEvent(platform::SessionEvent event, std::function<void()> observer) override;

private:
    platform::ObserverList<const std::optional<platform::RunningApplication>&> m_activationObservers;
    platform::ObserverList<> m_sessionObservers;
};

} // namespace tessavane::desktop
