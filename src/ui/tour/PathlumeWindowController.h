#pragma once

#include "core/tour/TourWindowController.h"

#include <QSize>

#include <functional>
#include <memory>

namespace tessavane::platform {
class Screens;
}

namespace tessavane::ui {

class TourSlideshowView;
class TourWindow;

/// Shows the onboarding tour in a window of its own, as high as the picture plus the tallest page's text, centred on
/// the main display. The tour ends through its buttons, or when the window is closed by anyone but this controller
/// (the window manager's close runs onClose), except while the program is terminating.
class PathlumeWindowController final : public TourWindowController {
public:
    struct Environment {
        /// Where the main display is.
        platform::Screens& screens;
        /// Whether the program is ending: a window closed then ends no tour.
        std::function<bool()> isTerminating;
        /// Whether a compositor draws translucent windows; without one the window's corners are masked. None:
        /// assumed present.
        std::function<bool()> hasCompositor;
    };

    explicit PathlumeWindowController(Environment environment);
    ~PathlumeWindowController() override;
    PathlumeWindowController(const PathlumeWindowController&) = delete;
    PathlumeWindowController& operator=(const PathlumeWindowController&) = delete;

    void show(Request request) override;
    void close() override;

    /// The tour window while it is shown.
    TourWindow* window() const;
    TourSlideshowView* slideshow() const;

    /// The window's size for a request: the width, and the picture's height plus the tallest page's text panel, each
    /// measured with its own button title (the last page's the finish title).
    static QSize windowSize(const Request& request);

    /// Makes controllers with the same environment, for the program to hand the application delegate.
    static TourWindowControllerFactory factory(const Environment& environment);

private:
    void windowClosed();
    void centre();

    Environment m_environment;
    std::unique_ptr<TourWindow> m_window;
    TourSlideshowView* m_slideshow = nullptr;
    std::function<void()> m_closeHandler;
    // Expires with the controller; the slideshow's callbacks hold it weakly.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace tessavane::ui
