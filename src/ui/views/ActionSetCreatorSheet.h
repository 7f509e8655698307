#pragma once

#include "ActionSetIconLabel.h"
#include "ActionSetSheetParts.h"
#include "core/views/ActionSetCreator.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tessavane::ui {

class ActionSetFormSection;

/// The window-modal sheet that creates an action set: its type (and application), its name and its activation.
/// "Create Set" (Return) adds the set and closes; "Cancel" (Escape) closes without a change.
class ActionSetCreatorSheet : public QDialog {
public:
    ActionSetCreatorSheet(std::unique_ptr<ActionSetCreator> model, ApplicationIconLookup appIcon,
                          QWidget* parent = nullptr);
    ~ActionSetCreatorSheet() override;

    ActionSetCreator& model() const { return *m_model; }
    /// The chosen application's icon; null without an identifier or an installed application.
    QIcon appIcon() const;

    QComboBox* typePicker() const { return m_typePicker; }
    QWidget* applicationRow() const { return m_applicationRow; }
    ActionSetIconLabel* applicationIcon() const { return m_applicationIcon; }
    QLabel* applicationName() const { return m_applicationName; }
    QPushButton* chooseApplicationButton() const { return m_chooseApplication; }
    QLineEdit* nameField() const { return m_nameField; }
    QComboBox* methodPicker() const { return m_methodPicker; }
    QComboBox* modifierPicker() const { return m_modifierPicker; }
    QComboBox* triggerPicker() const { return m_triggerPicker; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* createButton() const { return m_create; }

protected:
    void changeEvent(QEvent* event) override;

private:
    /// Shows the model's state: rows that come and go, the application, whether Create is on.
    void refresh();
    void recolour();

    std::unique_ptr<ActionSetCreator> m_model;
    ApplicationIconLookup m_appIcon;
    QLabel* m_typeIcon;
    QComboBox* m_typePicker;
    QWidget* m_applicationRow;
    ActionSetIconLabel* m_applicationIcon;
    QLabel* m_applicationName;
    QPushButton* m_chooseApplication;
    QLineEdit* m_nameField;
    QComboBox* m_methodPicker;
    QComboBox* m_modifierPicker;
    QComboBox* m_triggerPicker;
    QPushButton* m_cancel;
    QPushButton* m_create;
};

} // namespace tessavane::ui
