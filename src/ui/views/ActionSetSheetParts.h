#pragma once

#include "core/config/SetActivation.h"
#include "core/views/ActionSetActivationChoices.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QString>

#include <functional>

namespace tessavane::ui {

/// The icon of the installed application with an identifier; a null icon when none is installed, and then the row
/// shows no icon at all.
using ApplicationIconLookup = std::function<QIcon(const QString& identifier)>;

/// The label beside a set's name: the application's icon, the globe of a global set, or nothing.
class ActionSetIconLabel : public QLabel {
public:
    explicit ActionSetIconLabel(QWidget* parent = nullptr);
    /// The globe, 22 points square with 5 points before it, in the secondary colour.
    void showGlobe();
    /// The application's picture fitted into 25 points square and clipped to a rounded square; a null icon shows
    /// nothing and takes no room.
    void showApplicationIcon(const QIcon& icon);
    bool showsGlobe() const { return m_kind == Kind::globe; }
    bool showsApplicationIcon() const { return m_kind == Kind::application; }

protected:
    void changeEvent(QEvent* event) override;

private:
    enum class Kind {
        none,
        globe,
        application
    };
    void redraw();

    Kind m_kind = Kind::none;
    QIcon m_icon;
};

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
