#pragma once

#include "Subscription.h"

#include <QStringList>
#include <QUrl>

#include <functional>

namespace tessavane::platform {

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
};

} // namespace tessavane::platform
