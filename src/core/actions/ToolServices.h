#pragma once

#include <functional>
#include <memory>

namespace tessavane::tools {
class ColorHistoryManager;
class FloatingPanel;
class FloatingPickerPanel;
class TextExtractionCoordinator;
} // namespace tessavane::tools

namespace tessavane::actions {

/// The tools the perform operations open. Each hands out the tool of the moment it is called, made on first use:
/// nothing is made before an action needs it, and a step queued before a relaunch reaches the fresh tool.
struct ToolServices {
    /// The screen-text capture.
    std::function<std::shared_ptr<tools::TextExtractionCoordinator>()> textExtraction;
    /// Shows the application switcher, or hides it when it is shown.
    std::function<void()> toggleAppSwitcher;
    /// The floating panel of one message.
    std::function<tools::FloatingPanel&()> messagePanel;
    /// The recent colours.
    std::function<tools::ColorHistoryManager&()> colorHistory;
    /// The floating panel of the recent colours.
    std::function<tools::FloatingPickerPanel&()> colorHistoryPanel;
};

} // namespace tessavane::actions
