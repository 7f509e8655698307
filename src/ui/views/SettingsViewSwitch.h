#pragma once

#include <QAbstractButton>

namespace tessavane::ui {

/// An on/off switch: a rounded track in the highlight colour while on, with a round knob at the end it points to.
/// Checkable; a click flips it and emits `toggled`.
class SettingsViewSwitch final : public QAbstractButton {
public:
    explicit SettingsViewSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tessavane::ui
