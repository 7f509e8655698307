#pragma once

#include "ActionSetToolbarModel.h"
#include "PositionScreenModel.h"

#include <array>
#include <memory>

namespace tessavane {

/// The Zones screen: the four edge middles of the selected set over a desktop picture. The system has no hot zones,
/// so nothing here consults its hot corners.
class ZoneViewModel : public PositionScreenModel {
public:
    static constexpr std::array<CornerPosition::Corner, 4> positions{
        CornerPosition::Corner::top, CornerPosition::Corner::left, CornerPosition::Corner::right,
        CornerPosition::Corner::bottom};

    /// `showActionSetToolbarControls` says whether the window's toolbar offers the set picker and the create, edit
    /// and locate buttons; the program leaves it off. `applications` serve the creator sheet of that toolbar.
    ZoneViewModel(ActionSetManager& store, platform::UserDefaults& userDefaults,
                  PositionBeingAssigned& positionBeingAssigned, bool showActionSetToolbarControls = false,
                  ActionSetCreator::Applications applications = {});

    /// What one zone card shows.
    struct ZoneCard {
        QString title;
        QString tooltip;
        /// While the selected set holds an action there.
        bool showsClearButton = false;
    };
    ZoneCard zoneCard(CornerPosition::Corner position) const;

    /// A click on a zone: stores it as the position being assigned and opens the picker.
    void handleZoneTap(CornerPosition::Corner position) { openPicker(position); }
    /// Empties the zone in the selected set (the store saves).
    void clearAssignment(CornerPosition::Corner position) { clearPosition(position); }
    /// Checks the selection each time the screen is shown.
    void screenShown() { resetMissingSelection(); }

    bool showActionSetToolbarControls() const { return m_actionSetToolbar != nullptr; }
    /// The set toolbar; none unless the toolbar controls are on.
    ActionSetToolbarModel* actionSetToolbar() const { return m_actionSetToolbar.get(); }

    static const QString& titleText();
    static const QString& subtitleText();

private:
    const std::unique_ptr<ActionSetToolbarModel> m_actionSetToolbar;
};

} // namespace tessavane
