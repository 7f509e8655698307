#pragma once

#include <QAbstractButton>

#include <functional>

namespace tessavane::ui {

/// The small circled cross on an assigned position: runs its action once per click. The cross is drawn in the
/// secondary text colour, in the primary one while the pointer is over it, on a circle of the window colour so it
/// reads over any picture.
class ClearActionButton : public QAbstractButton {
public:
    explicit ClearActionButton(std::function<void()> action, QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    /// The colour the cross is drawn in now.
    QColor symbolColor() const;
    /// Where the 15 × 15 symbol sits in the button; the rest is room for its shadow.
    static QRect symbolRect() { return {2, 1, 15, 15}; }

    QSize sizeHint() const override { return {19, 19}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::function<void()> m_action;
    bool m_hovered = false;
};

} // namespace tessavane::ui
