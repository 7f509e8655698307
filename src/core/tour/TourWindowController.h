#pragma once

#include "TourPage.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessavane {

/// The onboarding tour's window, as the program uses it: shown once with its pages and two ways to end, closed when
/// the tour has ended. The user interface implements it.
class TourWindowController {
public:
    struct Request {
        std::vector<TourPage> pages;
        /// The slideshow's width; the picture is width / 1.6 high.
        double width = 800.0;
        QString continueButtonTitle;
        QString finishButtonTitle;
        std::optional<QString> buttonTableName;
        std::optional<QString> buttonBundle;
        /// The user finished the tour.
        std::function<void()> onFinish;
        /// The user closed the tour (also when finishing without `onFinish`).
        std::function<void()> onClose;
    };

    virtual ~TourWindowController() = default;

    /// Shows the tour window. While one is shown, raises it and activates the program instead; the first request's
    /// pages and callbacks stay in force.
    virtual void show(Request request) = 0;
    /// Closes the window, if any, and forgets it; no callback runs.
    virtual void close() = 0;
};

/// Makes a new tour window controller.
using TourWindowControllerFactory = std::function<std::unique_ptr<TourWindowController>()>;

} // namespace tessavane
