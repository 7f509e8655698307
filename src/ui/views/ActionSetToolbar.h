#pragma once

#include "ActionSetSheetParts.h"
#include "core/views/ActionSetToolbarModel.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QToolButton;

namespace tessavane::ui {

class ActionSetCreatorSheet;
class ActionSetEditorSheet;

/// The set toolbar of a position screen: "Active Set:" with its picker, then the buttons that open the creator and
/// the editor sheets, a flexible space and the button that shows the configuration file.
class ActionSetToolbar : public QWidget {
public:
    ActionSetToolbar(ActionSetToolbarModel& model, ApplicationIconLookup appIcon, QWidget* parent = nullptr);

    /// Shows the sets and the selection as they are now.
    void refresh();

    QComboBox* setPicker() const { return m_picker; }
    QToolButton* createButton() const { return m_create; }
    QToolButton* editButton() const { return m_edit; }
    QToolButton* locateButton() const { return m_locate; }
    /// The sheets while they are open.
    ActionSetCreatorSheet* creatorSheet() const;
    ActionSetEditorSheet* editorSheet() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void openCreator();
    void openEditor();
    void recolour();

    ActionSetToolbarModel& m_model;
    ApplicationIconLookup m_appIcon;
    QComboBox* m_picker;
    QToolButton* m_create;
    QToolButton* m_edit;
    QToolButton* m_locate;
    std::vector<ActionSetToolbarModel::PickerRow> m_shownRows;
    QPointer<ActionSetCreatorSheet> m_creatorSheet;
    QPointer<ActionSetEditorSheet> m_editorSheet;
};

} // namespace tessavane::ui
