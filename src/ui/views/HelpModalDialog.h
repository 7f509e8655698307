#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QScrollArea;

namespace tessavane::ui {

class HelpCard;

/// The getting-started sheet, 460 × 450: the icon and "Getting Started Guide", the two cards in a scrolling area
/// (the header, the divider and "Done" stay put), a divider and "Done" (Return), which closes it.
class HelpModalDialog final : public QDialog {
public:
    explicit HelpModalDialog(QWidget* parent = nullptr);

    QLabel* iconLabel() const { return m_icon; }
    QLabel* titleLabel() const { return m_title; }
    QScrollArea* scrollArea() const { return m_scroll; }
    const QList<HelpCard*>& cards() const { return m_cards; }
    QPushButton* doneButton() const { return m_done; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshIcon();

    QLabel* m_icon;
    QLabel* m_title;
    QScrollArea* m_scroll;
    QList<HelpCard*> m_cards;
    QPushButton* m_done;
};

} // namespace tessavane::ui
