/*
 * Gathers the choices for a new action set and adds the finished set to the store. `newSet` builds
 * it from the current fields without side effects, and `createSet` checks the fields before
 * storing that same set. The id is drawn once in the constructor, so repeated calls of `newSet`
 * describe one set.
 */
#include "ActionSetCreator.h"

#include "core/config/ActionSetManager.h"

#include <QFileInfo>
#include <QUuid>

namespace tessavane {

ActionSetCreator::ActionSetCreator(ActionSetManager& store, Applications applications)
    : m_store(store)
    , m_applications(std::move(applications))
    , m_selectedAppName(chooseApplicationText())
    , m_actionSetID(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()) {}

const QString& ActionSetCreator::chooseApplicationText() {
    static const QString text = QStringLiteral("Choose Application");
    return text;
}

void ActionSetCreator::chooseApplication() {
    if (!m_applications.chooseApplication)
        return;
    const std::optional<QString> path = m_applications.chooseApplication();
    if (!path || path->isEmpty())
        return;
    // Only the last extension goes: "org.example.Editor.desktop" reads "org.example.Editor".
    m_selectedAppName = QFileInfo(*path).completeBaseName();
    // Assigned even when no identifier is found, so the name and the identifier never come from
    // two different applications.
    m_selectedBundleID =
        m_applications.bundleIdentifierOf ? m_applications.bundleIdentifierOf(*path) : std::optional<QString>();
}

bool ActionSetCreator::canCreate() const {
    // QString::trimmed cuts every Unicode space and line break, as the rule asks.
    return !m_actionSetName.trimmed().isEmpty();
}

ActionSet ActionSetCreator::newSet() const {
    ActionSet set;
    set.id = m_actionSetID;
    set.name = m_actionSetName;
    // An application chosen before switching back to global stays in the field but does not reach
    // the set.
    if (m_actionSetType == ActionSetType::application)
        set.targetBundleID = m_selectedBundleID;
    // Every position of a fresh set is already "doNothing" without input.
    set.activation.method = m_activationMethod;
    set.activation.trigger = m_activationTrigger;
    set.activation.modifierKey = m_modifierKey;
    // Filled in whatever the method is; the id in the name keeps it distinct for each set.
    set.activation.keyboardShortcut = QStringLiteral("actionSet_") + m_actionSetID;
    return set;
}

bool ActionSetCreator::createSet() {
    if (!canCreate())
        return false;
    if (m_actionSetType == ActionSetType::application && !m_selectedBundleID)
        return false;
    m_store.actionSets.modify([set = newSet()](std::vector<ActionSet>& sets) { sets.push_back(set); });
    m_store.saveConfig();
    return true;
}

} // namespace tessavane
