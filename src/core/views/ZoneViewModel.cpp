/*
 * Supplies the Zones screen's fixed texts and builds its cards on request, taking each card's
 * title and assignment state from position lookups, so a card is a snapshot to be fetched again
 * after a change.
 */
#include "ZoneViewModel.h"

#include "PositionNames.h"

namespace tessavane {

// The toolbar model's existence is itself the flag that `showActionSetToolbarControls()` reads;
// with the controls off, `applications` is dropped unused.
ZoneViewModel::ZoneViewModel(ActionSetManager& store, platform::UserDefaults& userDefaults,
                             PositionBeingAssigned& positionBeingAssigned, bool showActionSetToolbarControls,
                             ActionSetCreator::Applications applications)
    : PositionScreenModel(store, userDefaults, positionBeingAssigned)
    , m_actionSetToolbar(showActionSetToolbarControls
                             ? std::make_unique<ActionSetToolbarModel>(store, userDefaults, std::move(applications))
                             : nullptr) {}

const QString& ZoneViewModel::titleText() {
    // Static because the caller gets a reference, which must outlive the call.
    static const QString text = QStringLiteral("Configure Your Tessavane Zones");
    return text;
}

const QString& ZoneViewModel::subtitleText() {
    static const QString text =
        QStringLiteral("Click the button found at every zone to assign an action through the action picker.");
    return text;
}

// The values are positional, so their order must match the fields of `ZoneCard`.
ZoneViewModel::ZoneCard ZoneViewModel::zoneCard(CornerPosition::Corner position) const {
    return {title(position),
            QStringLiteral("Click to assign an action to ") + positionName(position) + QStringLiteral(" Zone."),
            holdsAction(position)};
}

} // namespace tessavane
