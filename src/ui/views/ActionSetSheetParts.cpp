/*
 * Makes the pickers and the divider for the sheets. Each picker item shows a text and carries its
 * case as an int; setCurrentChoice() finds the item by that int and choiceAt() casts it back, so
 * the order of the items carries no meaning.
 */
#include "ActionSetSheetParts.h"

namespace tessavane::ui {

namespace {

QComboBox* makePicker(QWidget* parent, const QString& name) {
    auto* picker = new QComboBox(parent);
    picker->setObjectName(name);
    // The picker has no visible label of its own, so assistive tools get the name from here.
    picker->setAccessibleName(name);
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return picker;
}

} // namespace

QComboBox* makeMethodPicker(QWidget* parent) {
    auto* picker = makePicker(parent, QStringLiteral("Method"));
    // The cast must stay in step with setCurrentChoice(), which searches for an int.
    for (ActivationMethod method : ActionSetActivationChoices::methods)
        picker->addItem(ActionSetActivationChoices::methodText(method), static_cast<int>(method));
    return picker;
}

QComboBox* makeModifierKeyPicker(QWidget* parent) {
    auto* picker = makePicker(parent, QStringLiteral("Modifier"));
    for (ModifierKey key : ActionSetActivationChoices::modifierKeys)
        picker->addItem(ActionSetActivationChoices::modifierKeyText(key), static_cast<int>(key));
    return picker;
}

QComboBox* makeTriggerPicker(QWidget* parent) {
    auto* picker = makePicker(parent, QStringLiteral("Trigger"));
    for (ActivationTrigger trigger : ActionSetActivationChoices::triggers)
        picker->addItem(ActionSetActivationChoices::triggerText(trigger), static_cast<int>(trigger));
    return picker;
}

void setCurrentChoice(QComboBox* picker, int value) {
    // findData() gives -1 when nothing matches, and index -1 is Qt's state of no selection.
    picker->setCurrentIndex(picker->findData(value));
}

QFrame* makeSheetDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    // Sunken: drawn in the palette's own shades, so it follows a change of appearance.
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace tessavane::ui
