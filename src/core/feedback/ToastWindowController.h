#pragma once

#include "ToastSurface.h"
#include "platform/api/MainQueue.h"
#include "platform/api/Screens.h"
#include "platform/api/TaskHandle.h"
#include "platform/api/UserDefaults.h"

#include <QString>

#include <memory>
#include <optional>

namespace tessavane {

class FeedbackSurfaceFactory;

/// Shows one toast at a time in one reused panel near the bottom centre of the main screen. A generation counter
/// keeps a stale dismissal or fade-out from hiding a newer toast. Main thread only.
class ToastWindowController : public std::enable_shared_from_this<ToastWindowController> {
public:
    /// The panel is made by the factory on first show.
    ToastWindowController(platform::MainQueue& mainQueue, platform::Screens& screens,
                          const platform::UserDefaults& userDefaults, FeedbackSurfaceFactory& surfaces);
    /// The process-wide controller, wired from the registry.
    static ToastWindowController& shared();

    /// Shows a toast while "showToastNotifications" is on, for the display time or else "autoDismissTimer".
    void show(const QString& message, const QString& iconName, std::optional<double> displaySeconds = std::nullopt);
    /// Fades the toast out. Unless forced, only the dismissal of the current generation counts.
    void dismiss(qint64 generation, bool force);
    /// A tap on the toast: dismisses it at once while "dismissOnClick" is on.
    void handleTap();

    qint64 toastGeneration() const { return m_toastGeneration; }
    /// The panel while it exists.
    ToastSurface* panel() const { return m_panel.get(); }

private:
    platform::MainQueue& m_mainQueue;
    platform::Screens& m_screens;
    const platform::UserDefaults& m_userDefaults;
    FeedbackSurfaceFactory& m_surfaces;
    std::unique_ptr<ToastSurface> m_panel;
    std::optional<platform::TaskHandle> m_dismissWorkItem;
    qint64 m_toastGeneration = 0;
};

} // namespace tessavane
