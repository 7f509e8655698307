#pragma once

#include "ColorPickerModel.h"
#include "core/tools/panels/FloatingToolPanel.h"

namespace tessavane::tools {

/// The recent-colours panel (450 × 260, resizable, no smaller): the colour history with a swatch and a copy button
/// per row, redrawn whenever the history changes. Main thread only.
class FloatingPickerPanel {
public:
    FloatingPickerPanel(platform::MainQueue& mainQueue, FeedbackSurfaceFactory& surfaces, ColorHistoryManager& history,
                        platform::Pasteboard& pasteboard);
    /// The process-wide panel, wired from the registry.
    static FloatingPickerPanel& shared();

    /// Builds the content when there is none, brings the panel front and fades it in.
    void show();
    void hide();

    ColorPickerModel& model() { return m_model; }
    FloatingToolPanel& panel() { return m_panel; }

private:
    ColorPickerModel m_model;
    FloatingToolPanel m_panel;
};

} // namespace tessavane::tools
