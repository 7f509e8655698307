#pragma once

#include <QPushButton>

namespace tessavane::ui {

/// The bordered button of one position on the desktop picture: a rounded plate of the button colour, slightly
/// translucent, with the label and an optional sign, padded so a clear button on its corner never covers the text.
class PositionButton : public QPushButton {
public:
    explicit PositionButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hovered = false;
};

} // namespace tessavane::ui
