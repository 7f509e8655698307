#pragma once

#include <QAbstractButton>

namespace tessavane {
struct CornerAction;
}

namespace tessavane::ui {

/// One row of the action picker: the entry's symbol, its title and, below it, its description, each on one line and
/// cut at the end. The selected row is tinted (white 0.05 on a dark palette, black 0.05 on a light one); every row
/// has a faint outline, and the row with the keyboard focus a ring in the highlight colour.
class ActionPickerRow final : public QAbstractButton {
public:
    ActionPickerRow(const CornerAction& action, QWidget* parent = nullptr);

    const CornerAction& action() const { return m_action; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    /// The fill of the row now: transparent unless selected.
    QColor fill() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CornerAction& m_action;
    bool m_selected = false;
};

} // namespace tessavane::ui
