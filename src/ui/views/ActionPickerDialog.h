#pragma once

#include "core/views/ActionPicker.h"
#include "core/views/PositionScreenModel.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tessavane::platform {
class KeyEvents;
}

namespace tessavane::ui {

class ActionPickerChip;
class ActionPickerChipCue;
class ActionPickerRow;
class TemplateModalDialog;

/// The action picker sheet: "Action Library", a search field, the category chips and "Favorites", the list of
/// entries and Cancel (Escape) and Done (Return), neither ever disabled. Done on an entry that needs an input shows
/// the input sheet over the picker; when that sheet ends, both close.
///
/// From the keyboard: Up and Down in the search field move the selection through the rows shown, a search or chip
/// that hides the selected row drops the selection, and with nothing selected Return takes the only row a search
/// leaves; Tab reaches the chips (Left and Right between them, Space or
/// Return toggles one) and then the list, which is one stop: the selected row, else the first shown, where Up, Down,
/// Home and End move the selection and Space selects. Return elsewhere is Done. While the chip row goes on beyond an
/// end, a cue there says so and scrolls it.
class ActionPickerDialog final : public QDialog {
public:
    ActionPickerDialog(std::unique_ptr<ActionPicker> model, platform::KeyEvents& keyEvents, QWidget* parent = nullptr);

    ActionPicker& model() { return *m_model; }
    QLineEdit* searchField() const { return m_search; }
    const std::vector<ActionPickerChip*>& chips() const { return m_chips; }
    ActionPickerChip* favoritesChip() const { return m_favorites; }
    /// The rows, one per catalogue entry; those the filters leave out are hidden.
    const std::vector<ActionPickerRow*>& rows() const { return m_rows; }
    QScrollArea* list() const { return m_list; }
    QScrollArea* chipArea() const { return m_chipArea; }
    ActionPickerChipCue* leadingChipCue() const { return m_leadingCue; }
    ActionPickerChipCue* trailingChipCue() const { return m_trailingCue; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* doneButton() const { return m_done; }
    /// The input sheet while it shows; null otherwise.
    TemplateModalDialog* inputSheet() const { return m_inputSheet; }

    /// Escape and the window's close button: Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshList();
    void refreshChips();
    std::vector<ActionPickerRow*> shownRows() const;
    void selectRow(ActionPickerRow* row);
    /// Selects the shown row `step` rows on from `from` (the focused row), else from the selected row; with neither
    /// among the rows shown, the first going down and the last going up. Keeps it in view and, with `focus`, gives
    /// it the focus.
    void moveSelection(int step, ActionPickerRow* from, bool focus);
    /// The list's one Tab stop: the selected row when it is shown, else the first row shown.
    void refreshRowTabStop();
    bool handleKey(QObject* watched, QKeyEvent* event);
    void presentInputSheet(bool shown);

    std::unique_ptr<ActionPicker> m_model;
    platform::KeyEvents& m_keyEvents;
    QLineEdit* m_search = nullptr;
    QScrollArea* m_chipArea = nullptr;
    std::vector<ActionPickerChip*> m_chips;
    std::vector<ActionCategory> m_chipCategories;
    ActionPickerChip* m_favorites = nullptr;
    ActionPickerChipCue* m_leadingCue = nullptr;
    ActionPickerChipCue* m_trailingCue = nullptr;
    std::vector<ActionPickerRow*> m_rows;
    QScrollArea* m_list = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_done = nullptr;
    TemplateModalDialog* m_inputSheet = nullptr;
};

/// Opens the action picker as a window-modal sheet over `parent` for one position of one action set and returns
/// it; it deletes itself when it closes. `onUpdate` runs after an assignment and whenever the input sheet ends.
ActionPickerDialog* presentActionPicker(QWidget* parent, const SheetServices& services, platform::KeyEvents& keyEvents,
                                        CornerPosition::Corner corner, const QString& actionSetID,
                                        std::function<void()> onUpdate);

/// Makes a position screen open the action picker over `parent` for each request its clicks make, and tells the
/// screen when the picker closes. `parent` is the screen that owns the model.
void openActionPickerOnRequest(PositionScreenModel& screen, QWidget* parent, const SheetServices& services,
                               platform::KeyEvents& keyEvents);

} // namespace tessavane::ui
