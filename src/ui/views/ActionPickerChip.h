#pragma once

#include <QAbstractButton>

namespace tessavane::ui {

/// A filter chip of the action picker: a small rounded label, tinted with the highlight colour while it is on.
class ActionPickerChip final : public QAbstractButton {
public:
    explicit ActionPickerChip(const QString& title, QWidget* parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_on = false;
};

} // namespace tessavane::ui
