#pragma once

#include "ActionSetIconLabel.h"
#include "ActionSetSheetParts.h"
#include "core/views/ActionSetEditor.h"

#include <QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QScrollArea;

namespace tessavane::ui {

class ActionSetFormSection;

/// The window-modal sheet that lists every action set with its activation pickers and a delete button (none for
/// "global"). Its rows are built afresh at every publication of the sets, so each picker starts from the stored set.
/// "Done" (Return) closes it.
class ActionSetEditorSheet : public QDialog {
public:
    ActionSetEditorSheet(std::unique_ptr<ActionSetEditor> model, ApplicationIconLookup appIcon,
                         QWidget* parent = nullptr);
    ~ActionSetEditorSheet() override;

    ActionSetEditor& model() const { return *m_model; }

    /// What one set's group holds, for tests and pictures.
    struct SetRow {
        QString id;
        ActionSetIconLabel* icon;
        QLabel* name;
        /// Null for "global".
        QPushButton* deleteButton;
        QComboBox* methodPicker;
        /// Shown only while the method is "modifier".
        QComboBox* modifierPicker;
        QComboBox* triggerPicker;
    };
    const std::vector<SetRow>& setRows() const { return m_rows; }
    ActionSetFormSection* section() const { return m_section; }
    QPushButton* doneButton() const { return m_done; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void addRow(const ActionSetEditor::Row& row);

    std::unique_ptr<ActionSetEditor> m_model;
    ApplicationIconLookup m_appIcon;
    ActionSetFormSection* m_section;
    QScrollArea* m_scroll;
    QPushButton* m_done;
    std::vector<SetRow> m_rows;
    // After the model, so the observation ends first.
    platform::Subscription m_changes;
};

} // namespace tessavane::ui
