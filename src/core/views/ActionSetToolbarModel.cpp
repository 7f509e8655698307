/*
 * Gives the set toolbar its picker rows, the stored selection and its sheets. Rows come from the
 * store and the selection from the user defaults at each call, so the model has no copy of either
 * to keep in step, and it announces no changes itself. A choice goes through selectActionSet into
 * the defaults, where selectedActionSet finds it again. The store and the defaults are held by
 * reference and must outlive the model.
 */
#include "ActionSetToolbarModel.h"

#include "core/config/ActionSetManager.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsTable.h"

namespace tessavane {

ActionSetToolbarModel::ActionSetToolbarModel(ActionSetManager& store, platform::UserDefaults& userDefaults,
                                             ActionSetCreator::Applications applications)
    : m_store(store)
    , m_userDefaults(userDefaults)
    , m_applications(std::move(applications)) {}

ActionSetToolbarModel::PickerRow ActionSetToolbarModel::actionSetPickerRow(const ActionSet& set) {
    return {set.name, set.id};
}

// An empty store gives no rows. Sets that share a name give rows that differ only in their id, so
// a choice has to be passed on by id.
std::vector<ActionSetToolbarModel::PickerRow> ActionSetToolbarModel::pickerRows() const {
    std::vector<PickerRow> rows;
    for (const ActionSet& set : m_store.actionSets.get())
        rows.push_back(actionSetPickerRow(set));
    return rows;
}

QString ActionSetToolbarModel::selectedActionSet() const {
    return settings::SettingsReader(m_userDefaults).selectedActionSet();
}

// The id is written as given, without looking for a set that has it.
void ActionSetToolbarModel::selectActionSet(const QString& id) {
    // The key is taken from the settings table, the same entry through which PositionScreenModel
    // resets a missing selection.
    m_userDefaults.set(settings::definitionOf(settings::Setting::selectedActionSet).key, platform::PropertyValue(id));
}

// The applications are passed on without a move, so they remain here for the next sheet.
std::unique_ptr<ActionSetCreator> ActionSetToolbarModel::makeActionSetCreatorSheet() const {
    return std::make_unique<ActionSetCreator>(m_store, m_applications);
}

// The editor holds a reference to the store, so the returned sheet may outlive this model but not
// the store.
std::unique_ptr<ActionSetEditor> ActionSetToolbarModel::makeActionSetEditorSheet() const {
    return std::make_unique<ActionSetEditor>(m_store);
}

void ActionSetToolbarModel::locateConfig() {
    m_store.revealConfigInFinder();
}

const QString& ActionSetToolbarModel::createSetButtonIcon() {
    static const QString text = QStringLiteral("plus");
    return text;
}

const QString& ActionSetToolbarModel::editSetButtonIcon() {
    static const QString text = QStringLiteral("slider.horizontal.3");
    return text;
}

const QString& ActionSetToolbarModel::locateConfigButtonIcon() {
    static const QString text = QStringLiteral("doc.badge.gearshape");
    return text;
}

const QString& ActionSetToolbarModel::pickerLabel() {
    static const QString text = QStringLiteral("Active Set:");
    return text;
}

const QString& ActionSetToolbarModel::pickerTooltip() {
    static const QString text = QStringLiteral("Choose an Action Set");
    return text;
}

const QString& ActionSetToolbarModel::createSetTooltip() {
    static const QString text = QStringLiteral("Create an Action Set");
    return text;
}

const QString& ActionSetToolbarModel::editSetTooltip() {
    static const QString text = QStringLiteral("Edit an Action Set");
    return text;
}

const QString& ActionSetToolbarModel::locateConfigTooltip() {
    static const QString text = QStringLiteral("Locate Config");
    return text;
}

} // namespace tessavane
