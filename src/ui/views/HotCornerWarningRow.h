#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace tessavane::ui {

/// The orange row that says some corners are taken by the system's hot corners, with a button to its settings.
class HotCornerWarningRow : public QWidget {
public:
    HotCornerWarningRow(const QString& text, std::function<void()> openSettings, QWidget* parent = nullptr);

    QPushButton* settingsButton() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyPalette();

    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_button;
};

} // namespace tessavane::ui
