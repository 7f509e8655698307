#pragma once

#include "core/config/SetActivation.h"
#include "core/views/ActionSetActivationChoices.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QString>

#include <functional>

namespace tessavane::ui {

/// The icon of the installed application with an identifier; a null icon when none is installed, and then the row
/// shows no icon at all.
using ApplicationIconLookup = std::function<QIcon(const QString& identifier)>;

/// A picker whose items carry their case as data, the current one chosen by `setCurrentChoice`.
QComboBox* makeMethodPicker(QWidget* parent);
QComboBox* makeModifierKeyPicker(QWidget* parent);
QComboBox* makeTriggerPicker(QWidget* parent);
/// Chooses the item whose data is `value`; none (an empty picker face) when no item has it.
void setCurrentChoice(QComboBox* picker, int value);
/// The case of the item at `index`.
template <typename E> E choiceAt(const QComboBox* picker, int index) {
    return static_cast<E>(picker->itemData(index).toInt());
}

/// A thin line across a sheet.
QFrame* makeSheetDivider(QWidget* parent);

} // namespace tessavane::ui
