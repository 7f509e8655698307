#pragma once

#include "core/tour/TourWindowController.h"

#include <memory>
#include <optional>
#include <vector>

namespace tessavane::test {

/// Tour windows that never appear: each records what it is asked, and the test plays the user through the
/// callbacks of the request it was shown with.
class FakeTourWindows {
public:
    /// One window's record.
    struct Window {
        std::vector<TourWindowController::Request> shown;
        int closeCount = 0;
        bool destroyed = false;
    };

    TourWindowControllerFactory factory() {
        return [windows = m_windows] {
            windows->push_back(std::make_shared<Window>());
            return std::make_unique<Controller>(windows->back());
        };
    }

    /// Every window made so far, oldest first.
    const std::vector<std::shared_ptr<Window>>& windows() const { return *m_windows; }
    /// The request the newest window was first shown with; none before any.
    const TourWindowController::Request* request() const {
        return m_windows->empty() || m_windows->back()->shown.empty() ? nullptr : &m_windows->back()->shown.front();
    }
    /// The user presses the finishing button, or the round close button, of the newest window.
    void finish() const { request()->onFinish(); }
    void closeButton() const { request()->onClose(); }

private:
    class Controller final : public TourWindowController {
    public:
        explicit Controller(std::shared_ptr<Window> window) : m_window(std::move(window)) {}
        ~Controller() override { m_window->destroyed = true; }
        void show(Request request) override { m_window->shown.push_back(std::move(request)); }
        void close() override { ++m_window->closeCount; }

    private:
        std::shared_ptr<Window> m_window;
    };

    std::shared_ptr<std::vector<std::shared_ptr<Window>>> m_windows =
        std::make_shared<std::vector<std::shared_ptr<Window>>>();
};

} // namespace tessavane::test
