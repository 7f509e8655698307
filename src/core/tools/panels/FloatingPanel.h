#pragma once

#include "FloatingToolPanel.h"

#include <QString>

namespace tessavane::tools {

/// The floating text-result panel (375 × 230, fixed size): shows the last message it was given in a scrollable,
/// selectable text area. The message outlives the panel's view tree. Main thread only.
class FloatingPanel {
public:
    FloatingPanel(platform::MainQueue& mainQueue, FeedbackSurfaceFactory& surfaces);
    /// The process-wide panel, wired from the registry.
    static FloatingPanel& shared();

    /// Keeps the message; an open panel shows it at once, in place.
    void setMessage(const QString& message);
    /// Builds the content (or renews it with the current message), brings the panel front and fades it in.
    void show();
    void hide();

    const QString& currentMessage() const { return m_currentMessage; }
    FloatingToolPanel& panel() { return m_panel; }

private:
    QString m_currentMessage;
    FloatingToolPanel m_panel;
};

} // namespace tessavane::tools
