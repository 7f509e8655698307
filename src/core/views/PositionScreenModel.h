#pragma once

#include "ActionPickerRequest.h"
#include "core/common/ApplicationNames.h"
#include "core/config/ActionSet.h"
#include "platform/api/ObserverList.h"
#include "platform/api/Subscription.h"
#include "platform/api/UserDefaults.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace tessavane {

class ActionSetManager;
class PositionBeingAssigned;

/// What the Corners and Zones screens share: the set they show (the one named by "selectedActionSet"), the titles
/// of its positions, clearing a position and asking for the action picker. It keeps no data of its own beyond the
/// sheet's flag: everything is read from the store and the user defaults when asked. Main thread only.
class PositionScreenModel {
public:
    PositionScreenModel(ActionSetManager& store, platform::UserDefaults& userDefaults,
                        PositionBeingAssigned& positionBeingAssigned);
    PositionScreenModel(const PositionScreenModel&) = delete;
    PositionScreenModel& operator=(const PositionScreenModel&) = delete;

    /// The id stored under "selectedActionSet" ("global" when nothing is stored).
    QString selectedActionSet() const;
    /// Whether the store holds any set. Without one the screen shows "No Action Sets" and nothing can be assigned.
    bool hasActionSets() const;
    /// The set whose titles are shown: the first with the selected id, else the first of the list; none without sets.
    std::optional<ActionSet> currentActionSet() const;
    /// The title of a position in the current set; empty without sets.
    QString title(CornerPosition::Corner position) const;
    /// Whether the selected set itself (no fall-back) holds an action at the position: its id is neither empty nor
    /// "doNothing", whether or not the catalogue knows it.
    bool holdsAction(CornerPosition::Corner position) const;

    /// Puts the selection back to "global" when no set has the selected id. With no set at all it changes nothing.
    void resetMissingSelection();

    /// Whether the action picker sheet is shown.
    bool showModal() const { return m_showModal; }
    /// The picker for the position being assigned and the selected set, with an update that does nothing; none
    /// before any position was clicked.
    std::optional<ActionPickerRequest> makeActionPickerSheet() const;
    /// The picker closed itself.
    void pickerClosed();
    /// Who shows the picker sheet when a position is clicked.
    void setPickerPresenter(std::function<void(const ActionPickerRequest&)> presenter);
    /// How the titles name an application to launch; without names, by its file's name.
    void setApplicationNames(ApplicationNames names) { m_applicationNames = std::move(names); }

    /// Called after every change the screen shows: a publication of the sets, a new selection, the sheet's flag.
    platform::Subscription onChange(std::function<void()> observer) { return m_changed.add(std::move(observer)); }

    static const QString& noActionSetsText();

protected:
    /// Stores the position in the shared slot, then opens the picker for it. Does nothing without sets.
    void openPicker(CornerPosition::Corner position);
    /// Stores "doNothing" without input at the position of the selected set (the store saves). Nothing without sets.
    void clearPosition(CornerPosition::Corner position);
    void changed() { m_changed.notify(); }
    /// Keeps the subscription for the model's life; its observer may then use the model.
    void keep(platform::Subscription subscription) { m_subscriptions.push_back(std::move(subscription)); }

    ActionSetManager& m_store;

private:
    void actionSetsPublished(const std::vector<ActionSet>& sets);
    const ActionSet* selectedSet() const;

    platform::UserDefaults& m_userDefaults;
    PositionBeingAssigned& m_positionBeingAssigned;
    std::function<void(const ActionPickerRequest&)> m_pickerPresenter;
    ApplicationNames m_applicationNames;
    bool m_showModal = false;
    std::vector<QString> m_setIDs;
    QString m_shownSelection;
    platform::ObserverList<> m_changed;
    // Last, so the observers (which use the members above) go first.
    std::vector<platform::Subscription> m_subscriptions;
};

} // namespace tessavane
