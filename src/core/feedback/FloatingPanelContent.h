#pragma once

#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <variant>

namespace tessavane {

namespace platform {
class Pasteboard;
}

namespace tools {
class ColorPickerModel;
class TextExtractorManager;
} // namespace tools

/// A message in a scrollable, selectable text area.
struct FloatingMessageContent {
    /// The message to draw, read each time the content view is made.
    std::function<QString()> message;
};

/// The recent colours, one row each with a swatch and a copy button.
struct FloatingColorHistoryContent {
    tools::ColorPickerModel* model = nullptr;
};

/// The recent extractions, newest first, one row each with a copy button.
struct FloatingExtractedTextContent {
    std::shared_ptr<tools::TextExtractorManager> history;
    platform::Pasteboard* pasteboard = nullptr;
};

/// What a floating tool panel shows and how its window is sized.
struct FloatingPanelContent {
    /// The content size the window is made with.
    QSizeF size;
    /// A resizable panel cannot be made smaller than `size`; another has exactly that size.
    bool resizable = false;
    std::variant<FloatingMessageContent, FloatingColorHistoryContent, FloatingExtractedTextContent> view;
    /// The window's name in task and window lists; the window itself shows no title.
    QString name;
};

} // namespace tessavane
