/*
 * Resolves the selected id against the store on demand and merges two sources of change,
 * publications of the sets and writes to the user defaults, into one notification. There are two
 * lookups: selectedSet insists on a match, while currentActionSet falls back to the first set. The
 * remembered ids and selection serve only to tell a real change from a repeat. A click passes
 * through openPicker into the shared slot, from which makeActionPickerSheet builds the request.
 */
#include "PositionScreenModel.h"

#include "PositionBeingAssigned.h"
#include "core/config/ActionSetManager.h"
#include "core/engine/AssignmentTitles.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsTable.h"

#include <algorithm>

namespace tessavane {

namespace {

// Stands for an emptied position: clearPosition stores it and holdsAction counts it as no action.
const QString kDoNothing = QStringLiteral("doNothing");

std::vector<QString> idsOf(const std::vector<ActionSet>& sets) {
    std::vector<QString> ids;
    ids.reserve(sets.size());
    for (const ActionSet& set : sets)
        ids.push_back(set.id);
    return ids;
}

const QString& selectionKey() {
    return settings::definitionOf(settings::Setting::selectedActionSet).key;
}

} // namespace

// The remembered ids and selection are read before either observer is added, so the first
// notification is compared with the state at construction. Reading the selection here relies on
// m_userDefaults being declared, and so initialised, before m_shownSelection.
PositionScreenModel::PositionScreenModel(ActionSetManager& store, platform::UserDefaults& userDefaults,
                                         PositionBeingAssigned& positionBeingAssigned)
    : m_store(store)
    , m_userDefaults(userDefaults)
    , m_positionBeingAssigned(positionBeingAssigned)
    , m_setIDs(idsOf(store.actionSets.get()))
    , m_shownSelection(selectedActionSet()) {
    keep(m_store.actionSets.subscribe([this](const std::vector<ActionSet>& sets) { actionSetsPublished(sets); },
                                      {.skipCurrent = true}));
    // Only a new selection matters here; the defaults announce every change of any key.
    keep(m_userDefaults.onChange([this] {
        // The new selection is remembered before changed() runs, so a further announcement with
        // the same id stops at the comparison.
        QString selection = selectedActionSet();
        if (selection == m_shownSelection)
            return;
        m_shownSelection = std::move(selection);
        changed();
    }));
}

const QString& PositionScreenModel::noActionSetsText() {
    static const QString text = QStringLiteral("No Action Sets");
    return text;
}

QString PositionScreenModel::selectedActionSet() const {
    return settings::SettingsReader(m_userDefaults).selectedActionSet();
}

bool PositionScreenModel::hasActionSets() const {
    return !m_store.actionSets.get().empty();
}

// The pointer leads into the store's own list, so it must be used at once and not kept across a
// change of the sets.
const ActionSet* PositionScreenModel::selectedSet() const {
    const auto& sets = m_store.actionSets.get();
    const QString id = selectedActionSet();
    const auto found = std::find_if(sets.begin(), sets.end(), [&](const ActionSet& set) { return set.id == id; });
    return found == sets.end() ? nullptr : &*found;
}

// Returns a copy, which stays valid when the store's list changes.
std::optional<ActionSet> PositionScreenModel::currentActionSet() const {
    if (const ActionSet* set = selectedSet())
        return *set;
    const auto& sets = m_store.actionSets.get();
    if (sets.empty())
        return std::nullopt;
    return sets.front();
}

QString PositionScreenModel::title(CornerPosition::Corner position) const {
    const auto set = currentActionSet();
    return set ? assignmentTitle(position, *set, m_applicationNames) : QString();
}

bool PositionScreenModel::holdsAction(CornerPosition::Corner position) const {
    const ActionSet* set = selectedSet();
    if (!set)
        return false;
    const QString& id = set->assignment(position).actionID;
    return !id.isEmpty() && id != kDoNothing;
}

// The write does not check that a "global" set exists; if none does, titles keep coming from the
// first set.
void PositionScreenModel::resetMissingSelection() {
    if (!hasActionSets() || selectedSet())
        return;
    m_userDefaults.set(selectionKey(), platform::PropertyValue(kGlobalSetId));
}

std::optional<ActionPickerRequest> PositionScreenModel::makeActionPickerSheet() const {
    const auto position = m_positionBeingAssigned.value();
    if (!position)
        return std::nullopt;
    return ActionPickerRequest{*position, selectedActionSet(), [] {}};
}

void PositionScreenModel::pickerClosed() {
    // Only the call that finds the flag set notifies, so a repeated close is silent.
    if (!std::exchange(m_showModal, false))
        return;
    changed();
}

void PositionScreenModel::setPickerPresenter(std::function<void(const ActionPickerRequest&)> presenter) {
    m_pickerPresenter = std::move(presenter);
}

void PositionScreenModel::openPicker(CornerPosition::Corner position) {
    if (!hasActionSets())
        return;
    // The slot is filled before observers and the presenter run, because makeActionPickerSheet
    // reads the position from there.
    m_positionBeingAssigned.set(position);
    m_showModal = true;
    changed();
    if (m_pickerPresenter)
        if (auto request = makeActionPickerSheet())
            m_pickerPresenter(*request);
}

void PositionScreenModel::clearPosition(CornerPosition::Corner position) {
    if (!hasActionSets())
        return;
    // The stored id is passed, not that of the fall-back set whose titles may be on screen.
    m_store.assignAction(kDoNothing, std::nullopt, position, selectedActionSet());
}

void PositionScreenModel::actionSetsPublished(const std::vector<ActionSet>& sets) {
    std::vector<QString> ids = idsOf(sets);
    // The selection is checked only when the list of ids differs, in content or order; a changed
    // assignment alone skips it. With "a" selected, going from "global", "a" to "global" puts the
    // selection back to "global".
    if (ids != m_setIDs) {
        m_setIDs = std::move(ids);
        resetMissingSelection();
    }
    // Runs even when the ids are the same, since names and assignments may have changed.
    changed();
}

} // namespace tessavane
