#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tessavane::ui {

/// One section of a grouped form on the Settings screen: its rows on a rounded card, a thin line between rows.
class SettingsViewGroup final : public QWidget {
public:
    explicit SettingsViewGroup(QWidget* parent = nullptr);

    /// Appends a row, with a line above it unless it is the first.
    void addRow(QWidget* row);
    /// Appends a row with no line above it.
    void addRowWithoutDivider(QWidget* row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeDivider();
    void refreshDividers();

    QVBoxLayout* m_rows;
    int m_rowCount = 0;
};

} // namespace tessavane::ui
