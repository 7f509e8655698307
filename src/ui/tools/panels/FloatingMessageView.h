#pragma once

#include <QLabel>
#include <QScrollArea>
#include <QWidget>

namespace tessavane::ui {

/// The text panel's content: the message in a 300 × 200 scroll area centred in the panel, selectable with the mouse
/// (and copied through its context menu), 12 points below the area's top edge.
class FloatingMessageView final : public QWidget {
public:
    explicit FloatingMessageView(const QString& message, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return m_scrollArea; }
    QLabel* messageLabel() const { return m_label; }

private:
    QScrollArea* m_scrollArea;
    QLabel* m_label;
};

} // namespace tessavane::ui
