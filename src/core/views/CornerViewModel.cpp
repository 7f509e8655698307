/*
 * Combines each corner's assignment with what the system's hot corners already occupy. The
 * occupant decides both what cornerButton shows and where handleCornerTap leads: to the conflict
 * alert when there is one, otherwise to the inherited picker. The alert's state is recorded before
 * anyone is told, so observers and the presenter read the corner and action of the current click.
 * Selection, titles and notifications come from PositionScreenModel.
 */
#include "CornerViewModel.h"

#include "PositionNames.h"
#include "core/config/SystemHotCornersManager.h"

namespace tessavane {

CornerViewModel::CornerViewModel(ActionSetManager& store, SystemHotCornersManager& hotCorners,
                                 platform::UserDefaults& userDefaults, platform::Launcher& launcher,
                                 PositionBeingAssigned& positionBeingAssigned)
    : PositionScreenModel(store, userDefaults, positionBeingAssigned)
    , m_hotCorners(hotCorners)
    , m_launcher(launcher) {
    // The subscription is kept in the base class and outlasts this class's own members, so the
    // observer calls nothing but the base's changed(). The current value is skipped because
    // nothing has been shown yet.
    keep(m_hotCorners.occupiedCorners.subscribe([this](const OccupiedCorners&) { changed(); }, {.skipCurrent = true}));
    setApplicationNames(applicationNamesOf(m_launcher));
}

const QString& CornerViewModel::titleText() {
    static const QString text = QStringLiteral("Configure Your Tessavane Corners");
    return text;
}

const QString& CornerViewModel::subtitleText() {
    static const QString text =
        QStringLiteral("Click the button found at every corner to assign an action through the action picker.");
    return text;
}

const QString& CornerViewModel::warningText() {
    static const QString text = QStringLiteral("One or more hot corners are already taken by the desktop.");
    return text;
}

const QString& CornerViewModel::conflictAlertTitle() {
    static const QString text = QStringLiteral("Hot Corner Taken by the Desktop");
    return text;
}

// The title is filled in for a taken corner too, while the label and tooltip then describe the
// occupant. A free top left corner gets the tooltip "Click to assign an action to Top Left."
CornerViewModel::CornerButton CornerViewModel::cornerButton(CornerPosition::Corner position) const {
    CornerButton button;
    button.title = title(position);
    button.takenBy = m_hotCorners.occupant(position);
    if (button.takenBy) {
        button.label = button.takenBy->label();
        button.tooltip = positionName(position) + QStringLiteral(" is taken by ") + button.takenBy->keeperInText() +
                         QStringLiteral(" for ") + button.takenBy->title() + QStringLiteral(". Click to manage.");
    } else {
        button.label = button.title;
        button.tooltip = QStringLiteral("Click to assign an action to ") + positionName(position) + QStringLiteral(".");
        // This looks only at the selected set, while the title may fall back to the first set.
        // When the selected id has no set, a corner can therefore show a title without a clear
        // button.
        button.showsClearButton = holdsAction(position);
    }
    return button;
}

bool CornerViewModel::showsWarningRow() const {
    return !m_hotCorners.occupiedCorners.get().empty();
}

void CornerViewModel::handleCornerTap(CornerPosition::Corner position) {
    if (!hasActionSets())
        return;
    // The occupant is asked for again at the click, not taken from the button as it was last
    // drawn.
    if (const auto action = m_hotCorners.occupant(position)) {
        m_conflictedCorner = position;
        m_conflictedAction = action;
        m_showConflictAlert = true;
        changed();
        // The presenter is optional; without one, observers can still find the alert through
        // showConflictAlert().
        if (m_alertPresenter)
            m_alertPresenter();
        return;
    }
    openPicker(position);
}

void CornerViewModel::screenShown() {
    m_hotCorners.refresh();
    validateSelectedSet();
}

// The corner comes from the caller but the action from the last conflict. Before any conflict the
// general words stand in: "Top Left is currently assigned to a desktop feature in the desktop's
// hot corners."
QString CornerViewModel::conflictAlertMessage(CornerPosition::Corner corner) const {
    const QString what = m_conflictedAction ? m_conflictedAction->title() : QStringLiteral("a desktop feature");
    const QString keeper = m_conflictedAction ? m_conflictedAction->keeperInText() : QStringLiteral("the desktop");
    const QString where =
        m_conflictedAction ? m_conflictedAction->switchedOffIn() : QStringLiteral("the desktop's settings");
    return positionName(corner) + QStringLiteral(" is currently assigned to ") + what + QStringLiteral(" in ") +
           keeper +
           QStringLiteral(
               "'s hot corners.\n\nTo configure and use this corner in Tessavane, please switch it off in ") +
           where + QStringLiteral(".");
}

void CornerViewModel::conflictAlertClosed() {
    // The exchange clears the flag and returns its old value, so closing an alert that is not
    // shown notifies nobody.
    if (!std::exchange(m_showConflictAlert, false))
        return;
    changed();
}

void CornerViewModel::openSettings() {
    openDesktopAndDockSettings(m_launcher);
}

} // namespace tessavane
