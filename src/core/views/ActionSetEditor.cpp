/*
 * Presents the stored action sets as rows and writes changes of their activation back. Each setter
 * takes the row's copy of a set, changes its activation and hands it to `replaceActivation`, which
 * finds the stored set by id, replaces the activation and saves. Changes of the store's list are
 * passed on through `m_changed`.
 */
#include "ActionSetEditor.h"

#include "core/config/ActionSetManager.h"

#include <algorithm>

namespace tessavane {

namespace {} // namespace

ActionSetEditor::ActionSetEditor(ActionSetManager& store) : m_store(store) {
    // The callback uses `this`, so the subscription must not outlast the editor.
    m_subscription = m_store.actionSets.subscribe([this](const std::vector<ActionSet>&) { m_changed.notify(); },
                                                  {.skipCurrent = true});
}

const QString& ActionSetEditor::sectionTitle() {
    static const QString text = QStringLiteral("Action Sets");
    return text;
}

ActionSetEditor::Row ActionSetEditor::rowFor(const ActionSet& set) {
    Row row;
    row.set = set;
    row.showsDeleteButton = set.id != kGlobalSetId;
    const ActivationMethod method = set.activation.method;
    // The method picker has no entry for a keyboard shortcut, so `shownMethod` is then left as it
    // starts.
    if (method != ActivationMethod::keyboardShortcut)
        row.shownMethod = method;
    row.showsModifierPicker = method == ActivationMethod::modifier;
    // A set without a key shows "command", the same default `setMethod` stores.
    row.shownModifierKey = set.activation.modifierKey.value_or(ModifierKey::command);
    return row;
}

std::vector<ActionSetEditor::Row> ActionSetEditor::rows() const {
    std::vector<Row> rows;
    for (const ActionSet& set : m_store.actionSets.get())
        rows.push_back(rowFor(set));
    return rows;
}

void ActionSetEditor::setMethod(ActivationMethod method, const ActionSet& rowCopy) {
    SetActivation activation = rowCopy.activation;
    activation.method = method;
    // The key exists only alongside the modifier method. Going from none to modifier without a key
    // stores command, an existing key is kept, and any other method clears it.
    activation.modifierKey = method == ActivationMethod::modifier
                                 ? std::optional(rowCopy.activation.modifierKey.value_or(ModifierKey::command))
                                 : std::nullopt;
    replaceActivation(rowCopy, activation);
}

void ActionSetEditor::setModifierKey(ModifierKey key, const ActionSet& rowCopy) {
    SetActivation activation = rowCopy.activation;
    activation.modifierKey = key;
    replaceActivation(rowCopy, activation);
}

void ActionSetEditor::setTrigger(ActivationTrigger trigger, const ActionSet& rowCopy) {
    SetActivation activation = rowCopy.activation;
    activation.trigger = trigger;
    replaceActivation(rowCopy, activation);
}

void ActionSetEditor::replaceActivation(const ActionSet& rowCopy, const SetActivation& activation) {
    const auto& sets = m_store.actionSets.get();
    const auto found =
        std::find_if(sets.begin(), sets.end(), [&](const ActionSet& set) { return set.id == rowCopy.id; });
    // A set deleted since its row was built is not made again.
    if (found == sets.end())
        return;
    // The position is carried over as an index because `found` is a read-only iterator, while
    // `modify` hands out the list to change. Only the activation is replaced; the set's other
    // fields stay as stored.
    const auto index = static_cast<size_t>(found - sets.begin());
    m_store.actionSets.modify([&](std::vector<ActionSet>& all) { all[index].activation = activation; });
    m_store.saveConfig();
}

void ActionSetEditor::deleteSet(const QString& id) {
    m_store.actionSets.modify([&](std::vector<ActionSet>& sets) {
        // The global set is kept even when its id is passed in, independent of the row's hidden
        // delete button. An unknown id removes nothing.
        std::erase_if(sets, [&](const ActionSet& set) { return set.id != kGlobalSetId && set.id == id; });
    });
    m_store.saveConfig();
}

} // namespace tessavane
