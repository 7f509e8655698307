/*
 * Puts two floating panels on the simulated desktop and saves a picture of each, one with
 * clipboard statistics and one with recent colours. Both are shown through the same surfaces
 * object, and each picture is grabbed from the window behind the panel after pending events have
 * run. The colour settings are written to the desktop's user defaults on the way and removed
 * before the end.
 */
#include "render_tool_panels.h"

#include "core/actions/ToolActions.h"
#include "core/tools/color/ColorHistoryManager.h"
#include "core/tools/color/FloatingPickerPanel.h"
#include "core/tools/panels/FloatingPanel.h"
#include "platform/sim/SimPlatform.h"
#include "ui/shell/QtFeedbackSurfaces.h"
#include "ui/tools/panels/FloatingToolWindow.h"

#include <QApplication>

bool renderToolPanels(tessavane::sim::SimPlatform& desktop, const QDir& folder) {
    using namespace tessavane;
    ui::QtFeedbackSurfaces surfaces(desktop.screens());
    bool ok = true;

    tools::FloatingPanel textPanel(desktop.mainQueue(), surfaces);
    textPanel.setMessage(QStringLiteral("\n") +
                         actions::clipboardStatisticsText(QStringLiteral(
                             "Corners and edges turn into triggers. Each one runs an action: a window, a tool, a "
                             "shortcut.\nStatistics count words, sentences and paragraphs. ")));
    textPanel.show();
    QApplication::processEvents();
    // The cast gives null when the surface is missing or of another type; that counts as a failed
    // picture, and the colour panel is still drawn.
    if (auto* window = dynamic_cast<ui::FloatingToolWindow*>(textPanel.panel().surface()))
        ok &= window->grab().save(folder.filePath(QStringLiteral("tool-text-panel.png")));
    else
        ok = false;

    auto& defaults = desktop.userDefaults();
    tools::ColorHistoryManager history(defaults, desktop.colorSampler());
    using platform::Color;
    using platform::ColorSpace;
    defaults.set(QStringLiteral("RecentColors"), platform::PropertyValue::Array{"not a colour"});
    const std::pair<const char*, Color> picks[] = {
        {"Hex", Color{0.2, 0.4, 0.8, 1, ColorSpace::displayP3}},
        {"RGBA", Color{0.9, 0.3, 0.2, 0.5, ColorSpace::displayP3}},
        {"HSL", Color{0.3, 0.7, 0.4, 1, ColorSpace::displayP3}},
        {"RGB", Color{1, 0.8, 0, 1, ColorSpace::displayP3}},
    };
    // The format is set before each addColor, so that the four picks are added under four
    // different settings.
    for (const auto& [format, color] : picks) {
        defaults.set(QStringLiteral("colorFormat"), format);
        history.addColor(color);
    }
    defaults.remove(QStringLiteral("colorFormat"));
    tools::FloatingPickerPanel colorPanel(desktop.mainQueue(), surfaces, history, desktop.pasteboard());
    colorPanel.show();
    QApplication::processEvents();
    if (auto* window = dynamic_cast<ui::FloatingToolWindow*>(colorPanel.panel().surface()))
        ok &= window->grab().save(folder.filePath(QStringLiteral("tool-color-history.png")));
    else
        ok = false;
    // Removes the key whatever happened above; earlier stored colours are not put back.
    defaults.remove(QStringLiteral("RecentColors"));
    return ok;
}
