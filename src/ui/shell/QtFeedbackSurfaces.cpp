/*
 * Creates the Qt windows behind the feedback surfaces and hands each of them the same screens. A
 * toast or overlay window is made directly; a floating panel window also gets a maker function,
 * picked by the kind of content, that builds its content view on demand.
 */
#include "QtFeedbackSurfaces.h"

#include "ui/feedback/OverlayWindow.h"
#include "ui/feedback/ToastPanel.h"
#include "ui/tools/color/ColorPickerView.h"
#include "ui/tools/panels/FloatingMessageView.h"
#include "ui/tools/panels/FloatingToolWindow.h"
#include "ui/tools/textcapture/TextExtractorView.h"

#include <variant>

namespace tessavane::ui {

std::unique_ptr<ToastSurface> QtFeedbackSurfaces::makeToastSurface() {
    return std::make_unique<ToastPanel>(m_screens);
}

std::unique_ptr<OverlaySurface> QtFeedbackSurfaces::makeOverlaySurface() {
    return std::make_unique<OverlayWindow>(m_screens);
}

std::unique_ptr<FloatingPanelSurface> QtFeedbackSurfaces::makeFloatingPanel(const FloatingPanelContent& content) {
    // Each maker holds its own copy of the content description, since it may run after the
    // caller's reference has ended.
    struct ContentViews {
        FloatingToolWindow::ContentMaker operator()(const FloatingMessageContent& message) const {
            // The text is asked for at each making, and is empty when no message function is set.
            return [message] { return new FloatingMessageView(message.message ? message.message() : QString()); };
        }
        FloatingToolWindow::ContentMaker operator()(const FloatingColorHistoryContent& colors) const {
            return [colors] { return new ColorPickerView(*colors.model); };
        }
        FloatingToolWindow::ContentMaker operator()(const FloatingExtractedTextContent& texts) const {
            return [texts] { return new TextExtractorView(texts.history, *texts.pasteboard); };
        }
    };
    return std::make_unique<FloatingToolWindow>(content, std::visit(ContentViews{}, content.view), m_screens);
}

} // namespace tessavane::ui
