#pragma once

#include "ActionSetCreator.h"
#include "ActionSetEditor.h"
#include "platform/api/UserDefaults.h"

#include <QString>

#include <memory>
#include <vector>

namespace tessavane {

class ActionSetManager;

/// The set toolbar a position screen can offer: the "Active Set:" picker over "selectedActionSet", and the buttons
/// that create a set, edit the sets and show the configuration file. The program never shows it; it exists for
/// whoever builds a screen with its toolbar controls on. Main thread only.
class ActionSetToolbarModel {
public:
    ActionSetToolbarModel(ActionSetManager& store, platform::UserDefaults& userDefaults,
                          ActionSetCreator::Applications applications);

    /// One row of the set picker: the set's name standing for its id.
    struct PickerRow {
        QString name;
        QString id;

        friend bool operator==(const PickerRow&, const PickerRow&) = default;
    };
    static PickerRow actionSetPickerRow(const ActionSet& set);
    /// One row per set, in store order.
    std::vector<PickerRow> pickerRows() const;
    /// The id stored under "selectedActionSet" ("global" when nothing is stored).
    QString selectedActionSet() const;
    /// Stores the id under "selectedActionSet", which both position screens show.
    void selectActionSet(const QString& id);

    /// A new creator in its initial state, with a new id.
    std::unique_ptr<ActionSetCreator> makeActionSetCreatorSheet() const;
    /// An editor over the store.
    std::unique_ptr<ActionSetEditor> makeActionSetEditorSheet() const;
    /// Shows the configuration file in the file manager when it exists.
    void locateConfig();

    static const QString& createSetButtonIcon();
    static const QString& editSetButtonIcon();
    static const QString& locateConfigButtonIcon();

    static const QString& pickerLabel();
    static const QString& pickerTooltip();
    static const QString& createSetTooltip();
    static const QString& editSetTooltip();
    static const QString& locateConfigTooltip();

private:
    ActionSetManager& m_store;
    platform::UserDefaults& m_userDefaults;
    ActionSetCreator::Applications m_applications;
};

} // namespace tessavane
