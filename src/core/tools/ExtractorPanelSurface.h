#pragma once

#include <functional>
#include <memory>

namespace tessavane::tools {

/// The window of the recent-extractions panel, as `FloatingExtractorPanel` drives it: 450 × 260 at first and at
/// least that, resizable, centred when made, above ordinary windows, closable, moved by its background, never taking
/// the keyboard focus or activating the program.
class ExtractorPanelSurface {
public:
    virtual ~ExtractorPanelSurface() = default;

    /// Builds the view tree: the translucent backdrop and, over it, the history list read afresh.
    virtual void buildContent() = 0;
    /// Drops the view tree.
    virtual void discardContent() = 0;
    virtual bool isVisible() const = 0;
    virtual void setOpacity(double opacity) = 0;
    /// Fades from the current opacity to the target over the duration.
    virtual void animateOpacity(double target, double seconds) = 0;
    /// Shows the panel in front of other windows without activating the program.
    virtual void orderFront() = 0;
    /// Called on the main thread when the user closes the panel, before it goes off screen.
    virtual void setCloseHandler(std::function<void()> handler) = 0;
};

/// Makes the panel's window. The composition root provides one in the registry.
class ExtractorPanelSurfaceFactory {
public:
    virtual ~ExtractorPanelSurfaceFactory() = default;

    /// A new panel window: hidden, empty, at opacity 0.
    virtual std::unique_ptr<ExtractorPanelSurface> makeExtractorPanelSurface() = 0;
};

} // namespace tessavane::tools
