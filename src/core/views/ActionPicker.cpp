/*
 * Holds the state of the picker sheet and carries out its buttons. Search and chips decide the
 * rows, and each change to them ends in `dropHiddenSelection`, which keeps the selection among
 * those rows. `confirmSelection` then either assigns the entry itself or opens the input sheet,
 * which comes back through `finishInput`. Every way of closing meets in `dismiss`.
 */
#include "ActionPicker.h"

#include "ActionSearch.h"
#include "core/config/ActionSetManager.h"
#include "core/config/SystemHotCornersManager.h"
#include "core/feedback/Toasts.h"
#include "core/settings/SettingsReader.h"

#include <algorithm>

namespace tessavane {

ActionPicker::ActionPicker(SheetServices services, CornerPosition::Corner corner, QString actionSetID,
                           std::function<void()> onUpdate)
    : m_services(std::move(services))
    , m_corner(corner)
    , m_actionSetID(std::move(actionSetID))
    , m_onUpdate(std::move(onUpdate)) {}

std::vector<ActionCategory> ActionPicker::availableCategories() const {
    std::vector<ActionCategory> categories;
    for (const CornerAction& action : m_services.catalogue)
        if (std::find(categories.begin(), categories.end(), action.category) == categories.end())
            categories.push_back(action.category);
    // Sorting by text makes the chip order independent of the catalogue's order and of the enum's.
    std::sort(categories.begin(), categories.end(),
              [](ActionCategory a, ActionCategory b) { return toText(a) < toText(b); });
    return categories;
}

QString ActionPicker::chipTitle(ActionCategory category) {
    QString title = toText(category);
    // An empty text has no first character to index, hence the check.
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return title;
}

std::vector<const CornerAction*> ActionPicker::filteredActions() const {
    std::vector<const CornerAction*> rows;
    for (const CornerAction* action : tessavane::filteredActions(m_services.catalogue, m_searchText)) {
        // With no chip on, every category passes. Several chips widen the list: with app and media
        // on, entries of either show.
        if (!m_selectedCategories.empty() && !m_selectedCategories.contains(action->category))
            continue;
        // Read for every entry, so a favourite changed elsewhere counts at once.
        if (m_showFavoritesOnly &&
            !settings::SettingsReader(m_services.userDefaults).favoriteActionIDs().contains(action->id))
            continue;
        rows.push_back(action);
    }
    return rows;
}

void ActionPicker::setSearchText(const QString& text) {
    m_searchText = text;
    dropHiddenSelection();
}

void ActionPicker::toggleCategory(ActionCategory category) {
    // Favorites and category chips exclude each other, here and in `toggleFavoritesOnly`. With
    // Favorites on, a click on "App" leaves only "App" on; a second click leaves no chip on at
    // all.
    m_showFavoritesOnly = false;
    if (!m_selectedCategories.erase(category))
        m_selectedCategories.insert(category);
    dropHiddenSelection();
}

void ActionPicker::toggleFavoritesOnly() {
    m_showFavoritesOnly = !m_showFavoritesOnly;
    if (m_showFavoritesOnly)
        m_selectedCategories.clear();
    dropHiddenSelection();
}

void ActionPicker::selectAction(const CornerAction& action) {
    // Only the id is kept; `selectedAction` looks the entry up again whenever it is needed.
    m_selectedActionID = action.id;
}

const CornerAction* ActionPicker::selectedAction() const {
    if (!m_selectedActionID)
        return nullptr;
    for (const CornerAction& action : m_services.catalogue)
        if (action.id == *m_selectedActionID)
            return &action;
    return nullptr;
}

void ActionPicker::confirmSelection() {
    // The system may have taken the corner while the sheet was open.
    if (m_services.hotCorners.isOccupied(m_corner)) {
        showFailureToast(m_services.toasts, QStringLiteral("This corner is already taken by the desktop"));
        dismiss();
        return;
    }
    // A row the user cannot see is never what Done assigns; with none of the rows shown selected, a single row shown
    // is the one the user narrowed the list to, as Return in the search field takes it.
    dropHiddenSelection();
    if (!m_selectedActionID) {
        // A search that leaves one row can thus be confirmed without a click. Two rows select
        // nothing and lead to the notice below.
        if (const std::vector<const CornerAction*> rows = filteredActions(); rows.size() == 1)
            m_selectedActionID = rows.front()->id;
    }
    const CornerAction* action = shownSelection();
    if (!action) {
        showFailureToast(m_services.toasts, QStringLiteral("Please Select an Action First"));
        // The sheet stays open here, unlike for a taken corner, so the user can still choose a
        // row.
        return;
    }
    if (action->inputType != ActionInputType::none) {
        // Nothing is assigned yet, and the selection must stay because `makeTemplateModal` builds
        // the input sheet from it.
        setShowTemplateModal(true);
        return;
    }
    // The order matters: `m_onUpdate` runs after the assignment and the save, so that it finds the
    // store already changed, and closing comes last.
    m_services.store.assignAction(action->id, std::nullopt, m_corner, m_actionSetID);
    m_services.store.saveConfig();
    if (m_onUpdate)
        m_onUpdate();
    dismiss();
}

void ActionPicker::cancel() {
    dismiss();
}

void ActionPicker::finishInput() {
    // The input sheet is hidden before the selection goes, since it was made for that selection.
    // The store is not touched here.
    setShowTemplateModal(false);
    m_selectedActionID.reset();
    if (m_onUpdate)
        m_onUpdate();
    dismiss();
}

std::unique_ptr<TemplateModal> ActionPicker::makeTemplateModal() {
    const CornerAction* action = selectedAction();
    if (!action)
        return nullptr;
    // The callback captures `this`, so the picker must still exist when the input sheet ends.
    return std::make_unique<TemplateModal>(m_services, *action, QString(), m_corner, m_actionSetID,
                                           [this] { finishInput(); });
}

void ActionPicker::dismiss() {
    if (m_dismissed)
        return;
    // Set before the callback runs, so a further close from inside it returns at once.
    m_dismissed = true;
    if (m_dismiss)
        m_dismiss();
}

const CornerAction* ActionPicker::shownSelection() const {
    const CornerAction* action = selectedAction();
    if (!action)
        return nullptr;
    const std::vector<const CornerAction*> rows = filteredActions();
    // Comparing addresses is enough because the rows and the selected entry both point into the
    // same catalogue.
    return std::find(rows.begin(), rows.end(), action) != rows.end() ? action : nullptr;
}

void ActionPicker::dropHiddenSelection() {
    // A row the user can no longer see must not be what Done assigns.
    if (m_selectedActionID && !shownSelection())
        m_selectedActionID.reset();
}

void ActionPicker::setShowTemplateModal(bool shown) {
    // The presenter hears of changes only; hiding a sheet that is not shown calls nothing.
    if (m_showTemplateModal == shown)
        return;
    m_showTemplateModal = shown;
    if (m_presenter)
        m_presenter(shown);
}

} // namespace tessavane
