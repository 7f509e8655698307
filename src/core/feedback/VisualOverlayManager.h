#pragma once

#include "OverlaySurface.h"
#include "platform/api/MainQueue.h"
#include "platform/api/Subscription.h"
#include "platform/api/TaskHandle.h"
#include "platform/api/UserDefaults.h"

#include <QRectF>

#include <memory>
#include <optional>

namespace tessavane {

class FeedbackSurfaceFactory;

/// The coloured rectangle drawn over a trigger position while the pointer rests there: one reused window that fades
/// in, stays for "visualDismissTimer" seconds and fades out. Main thread only.
class VisualOverlayManager : public std::enable_shared_from_this<VisualOverlayManager> {
public:
    /// The window is made by the factory on first show.
    VisualOverlayManager(platform::MainQueue& mainQueue, platform::UserDefaults& userDefaults,
                         FeedbackSurfaceFactory& surfaces);
    /// The process-wide manager, wired from the registry.
    static VisualOverlayManager& shared();

    /// Shows the overlay over the rectangle (global bottom-left coordinates) while "showVisualFeedback" is on.
    void show(const QRectF& frame);
    /// Fades the overlay out and cancels the pending automatic hide.
    void hide();

    bool isShowing() const { return m_isShowing; }
    /// The window while it exists.
    OverlaySurface* window() const { return m_window.get(); }

private:
    void applyColor();

    platform::MainQueue& m_mainQueue;
    platform::UserDefaults& m_userDefaults;
    FeedbackSurfaceFactory& m_surfaces;
    std::unique_ptr<OverlaySurface> m_window;
    std::optional<platform::TaskHandle> m_hideTask;
    bool m_isShowing = false;
    platform::Subscription m_colorObservation;
};

} // namespace tessavane
