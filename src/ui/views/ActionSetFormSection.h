#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace tessavane::ui {

/// One section of a grouped form: its heading (none when empty) above a rounded box whose rows are parted by thin
/// lines.
class ActionSetFormSection : public QWidget {
public:
    explicit ActionSetFormSection(const QString& heading, QWidget* parent = nullptr);

    /// Appends a row, with a line above it unless it is the first.
    void addRow(QWidget* row);
    /// Removes every row (they are deleted later, so a row may remove itself from one of its own signals).
    void clearRows();
    QString heading() const;
    /// The rows, in order.
    QList<QWidget*> rows() const { return m_rows; }

private:
    QLabel* m_heading;
    QWidget* m_box;
    QVBoxLayout* m_boxLayout;
    QList<QWidget*> m_rows;
    QList<QWidget*> m_lines;
};

} // namespace tessavane::ui
