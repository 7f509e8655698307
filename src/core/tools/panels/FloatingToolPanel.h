#pragma once

#include "core/feedback/FloatingPanelContent.h"
#include "core/feedback/FloatingPanelSurface.h"
#include "platform/api/MainQueue.h"

#include <memory>

namespace tessavane {

class FeedbackSurfaceFactory;

/// The behaviour every floating tool panel shares, whatever it shows: the window is made on first use; a show builds
/// the view tree when there is none, orders the window front and fades it in over 0.25 s; closing sets the opacity
/// to 0 at once and, on the next turn of the main queue, drops the view tree of a window that is still off screen,
/// so that the next show builds it afresh. Main thread only.
class FloatingToolPanel {
public:
    static constexpr double kFadeInSeconds = 0.25;

    FloatingToolPanel(platform::MainQueue& mainQueue, FeedbackSurfaceFactory& surfaces, FloatingPanelContent content);
    ~FloatingToolPanel();
    FloatingToolPanel(const FloatingToolPanel&) = delete;
    FloatingToolPanel& operator=(const FloatingToolPanel&) = delete;

    /// Builds the view tree when there is none; when there is one and `renew` is set, gives it a new content view.
    void setupContent(bool renew);
    /// `setupContent(renew)`, then front and the fade to opacity 1.
    void show(bool renew = false);
    /// Opacity 0 at once; the view tree goes on the next turn unless the window is on screen again by then.
    void hide();
    /// Gives an existing view tree a new content view; nothing without one.
    void renewContent();

    bool hasContent() const { return m_hasContent; }
    /// The window, once made.
    FloatingPanelSurface* surface() const { return m_surface.get(); }

private:
    FloatingPanelSurface& window();

    platform::MainQueue& m_mainQueue;
    FeedbackSurfaceFactory& m_surfaces;
    FloatingPanelContent m_content;
    std::unique_ptr<FloatingPanelSurface> m_surface;
    bool m_hasContent = false;
    // Held weakly by the deferred step of `hide`, which does nothing once the panel is gone.
    std::shared_ptr<FloatingToolPanel*> m_self;
};

} // namespace tessavane
