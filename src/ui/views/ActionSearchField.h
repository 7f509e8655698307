#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace tessavane::ui {

/// The Actions screen's search field, a widget of its own so that the main window can place it in its toolbar
/// while that screen shows: a magnifying glass and a plain text field.
class ActionSearchField final : public QWidget {
public:
    static constexpr int kFieldWidth = 130;

    explicit ActionSearchField(QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return m_edit; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refreshIcon();

    QLabel* m_icon;
    QLineEdit* m_edit;
};

} // namespace tessavane::ui
