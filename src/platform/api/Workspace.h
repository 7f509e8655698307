#pragma once

#include "RunningApplication.h"
#include "Subscription.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace tessavane::platform {

/// Changes of the machine's and the user session's state.
enum class SessionEvent {
    willSleep,
    didWake,
    screensDidSleep,
    screensDidWake,
    sessionDidResignActive,
    sessionDidBecomeActive
};

/// The desktop around the program: opening addresses, showing files, application activation.
class Workspace {
public:
    virtual ~Workspace() = default;

    /// Opens an address with the desktop's handler for its scheme. False when nothing could open it.
    virtual bool openUrl(const QUrl& url) = 0;

    /// Shows the files selected in a file-manager window.
    virtual void revealInFileManager(const QStringList& paths) = 0;

    /// Calls the observer on the main thread each time this program becomes the active application.
    virtual Subscription onApplicationDidBecomeActive(std::function<void()> observer) = 0;

    /// The application the user works in now; absent when there is none.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;

    /// Calls the observer on the main thread each time another application comes to the front, with that application.
    virtual Subscription
    onApplicationActivated(std::function<void(const std::optional<RunningApplication>&)> observer) = 0;

    /// Calls the observer on the main thread each time the event happens.
    virtual Subscription onSessionEvent(SessionEvent event, std::function<void()> observer) = 0;
};

} // namespace tessavane::platform
