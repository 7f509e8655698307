#pragma once

#include "PositionScreenModel.h"
#include "core/config/SystemHotCornerAction.h"
#include "platform/api/Launcher.h"

#include <array>

namespace tessavane {

class SystemHotCornersManager;

/// The Corners screen: the four corners of the selected set over a desktop picture. A corner the system's own hot
/// corners use is shown as taken, is never assigned or cleared, and a click on it explains how to free it.
class CornerViewModel : public PositionScreenModel {
public:
    static constexpr std::array<CornerPosition::Corner, 4> positions = CornerPosition::corners;

    CornerViewModel(ActionSetManager& store, SystemHotCornersManager& hotCorners, platform::UserDefaults& userDefaults,
                    platform::Launcher& launcher, PositionBeingAssigned& positionBeingAssigned);

    /// What one corner button shows.
    struct CornerButton {
        QString title;
        /// What the system does at the corner; a taken corner shows that instead of its own assignment.
        std::optional<SystemHotCornerAction> takenBy;
        /// `title`, or the taken label.
        QString label;
        QString tooltip;
        /// Only on a free corner that holds an action.
        bool showsClearButton = false;
    };
    CornerButton cornerButton(CornerPosition::Corner position) const;
    /// Whether any corner is taken (the warning row shows).
    bool showsWarningRow() const;

    /// A click on a corner: the conflict alert for a taken corner, otherwise the picker for it.
    void handleCornerTap(CornerPosition::Corner position);
    /// Empties the corner; the store refuses a taken corner.
    void clearCorner(CornerPosition::Corner position) { clearPosition(position); }
    /// Puts the selection back to "global" when no set has it.
    void validateSelectedSet() { resetMissingSelection(); }
    /// Re-reads the system's hot corners and checks the selection; each time the screen is shown.
    void screenShown();

    /// The conflict alert's state: shown, and the corner and system action it is about (kept after it closes).
    bool showConflictAlert() const { return m_showConflictAlert; }
    std::optional<CornerPosition::Corner> conflictedCorner() const { return m_conflictedCorner; }
    std::optional<SystemHotCornerAction> conflictedAction() const { return m_conflictedAction; }
    QString conflictAlertMessage(CornerPosition::Corner corner) const;
    void conflictAlertClosed();
    /// Who shows the conflict alert when a taken corner is clicked.
    void setConflictAlertPresenter(std::function<void()> presenter) { m_alertPresenter = std::move(presenter); }
    /// Opens the settings pane of the system's hot corners (the warning row and the alert).
    void openSettings();

    static const QString& titleText();
    static const QString& subtitleText();
    static const QString& warningText();
    static const QString& conflictAlertTitle();

private:
    SystemHotCornersManager& m_hotCorners;
    platform::Launcher& m_launcher;
    bool m_showConflictAlert = false;
    std::optional<CornerPosition::Corner> m_conflictedCorner;
    std::optional<SystemHotCornerAction> m_conflictedAction;
    std::function<void()> m_alertPresenter;
};

} // namespace tessavane
