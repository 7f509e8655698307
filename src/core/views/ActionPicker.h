#pragma once

#include "SheetServices.h"
#include "TemplateModal.h"
#include "core/config/CornerPosition.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tessavane {

/// The sheet in which the user chooses the catalogue action for one position of one action set: a search, one chip
/// per category and a "Favorites" chip narrow the list; Done assigns the selected row, or first asks for its input in
/// the input sheet. Made afresh for every opening. The view tells it how to close itself (`setDismiss`) and how to
/// show the input sheet (`setTemplateModalPresenter`). Main thread only.
class ActionPicker {
public:
    ActionPicker(SheetServices services, CornerPosition::Corner corner, QString actionSetID,
                 std::function<void()> onUpdate);

    CornerPosition::Corner corner() const { return m_corner; }
    /// The whole catalogue, in its order.
    std::span<const CornerAction> catalogue() const { return m_services.catalogue; }
    const QString& actionSetID() const { return m_actionSetID; }

    /// The categories with at least one entry, each once, sorted by their stored text.
    std::vector<ActionCategory> availableCategories() const;
    /// A chip's label: the category's text with a capital first letter ("App", "Window").
    static QString chipTitle(ActionCategory category);

    const QString& searchText() const { return m_searchText; }
    /// Changing the search (or a chip) drops a selection the rows no longer show.
    void setSearchText(const QString& text);
    const std::set<ActionCategory>& selectedCategories() const { return m_selectedCategories; }
    bool showFavoritesOnly() const { return m_showFavoritesOnly; }

    /// The rows: the search (as on the Actions screen), then the category chips, then the favourites, read afresh
    /// from the user defaults; in catalogue order.
    std::vector<const CornerAction*> filteredActions() const;

    /// A category chip: turns "Favorites" off, then the category on or off.
    void toggleCategory(ActionCategory category);
    /// The "Favorites" chip: turns it over; on, it turns every category chip off.
    void toggleFavoritesOnly();

    /// A click on a row selects it. The selection goes when a search or chip hides its row, and once the input
    /// sheet ends (`finishInput`).
    void selectAction(const CornerAction& action);
    const std::optional<QString>& selectedActionID() const { return m_selectedActionID; }
    /// The first catalogue entry with the selected id; none without a selection or for an unknown id.
    const CornerAction* selectedAction() const;

    /// Done (and Return in the search field): a corner the system's hot corners took closes the sheet with a notice
    /// (even with no row selected); a selection the rows no longer show is dropped; with no row shown selected, the
    /// only row shown is selected, and with several (or none) a notice asks for one; an entry that needs an input
    /// opens the input sheet; otherwise the entry is assigned without input, saved, `onUpdate` runs and the sheet
    /// closes.
    void confirmSelection();
    /// Cancel: closes the sheet; nothing else.
    void cancel();
    /// What the input sheet runs when it ends by either button: hide it, forget the selection, `onUpdate`, close.
    void finishInput();

    /// Whether the input sheet is shown over the picker.
    bool showsTemplateModal() const { return m_showTemplateModal; }
    /// The input sheet for the selected entry, with an empty input and `finishInput` as its end; null when nothing
    /// known is selected.
    std::unique_ptr<TemplateModal> makeTemplateModal();
    /// Whether the sheet asked to be closed.
    bool isDismissed() const { return m_dismissed; }

    /// How the sheet closes; called at most once.
    void setDismiss(std::function<void()> dismiss) { m_dismiss = std::move(dismiss); }
    /// How the input sheet is shown (true) and hidden (false).
    void setTemplateModalPresenter(std::function<void(bool)> presenter) { m_presenter = std::move(presenter); }

private:
    void dismiss();
    /// The selected entry when the rows show it; none otherwise.
    const CornerAction* shownSelection() const;
    void dropHiddenSelection();
    void setShowTemplateModal(bool shown);

    SheetServices m_services;
    CornerPosition::Corner m_corner;
    QString m_actionSetID;
    std::function<void()> m_onUpdate;
    QString m_searchText;
    std::set<ActionCategory> m_selectedCategories;
    bool m_showFavoritesOnly = false;
    std::optional<QString> m_selectedActionID;
    bool m_showTemplateModal = false;
    bool m_dismissed = false;
    std::function<void()> m_dismiss;
    std::function<void(bool)> m_presenter;
};

} // namespace tessavane
