/*
 * Stacks rows in a painted box under an optional heading and parts them with lines. Rows and lines
 * are kept in two lists, so clearRows() can take both out and addRow() can tell whether a line is
 * due. The box and the lines read the palette each time they paint, so they need no recolouring
 * step.
 */
#include "ActionSetFormSection.h"

#include "PositionColors.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tessavane::ui {

namespace {

constexpr qreal kBoxRadius = 8;

/// The fill of the box: a little lighter than the window in the dark, white in the light.
QColor boxColor(const QPalette& palette) {
    // Both fills are translucent white, 13/255 being about 5% and 200/255 about 78%, so the
    // background shows through.
    return isDarkAppearance(palette) ? QColor(255, 255, 255, 13) : QColor(255, 255, 255, 200);
}

QColor lineColor(const QPalette& palette) {
    return isDarkAppearance(palette) ? QColor(255, 255, 255, 25) : QColor(0, 0, 0, 25);
}

/// The thin line between two rows.
class RowLine : public QWidget {
public:
    explicit RowLine(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), lineColor(palette()));
    }
};

/// The rounded box the rows lie in.
class RowBox : public QWidget {
public:
    explicit RowBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(lineColor(palette()), 1));
        painter.setBrush(boxColor(palette()));
        // The pen is 1 wide and centred on the outline. For a box 100 wide the outline runs from
        // 0.5 to 99.5, so the stroke fills 0 to 100 and is not cut at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
    }
};

} // namespace

ActionSetFormSection::ActionSetFormSection(const QString& heading, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_heading = new QLabel(heading, this);
    QFont font = m_heading->font();
    font.setBold(true);
    m_heading->setFont(font);
    m_heading->setContentsMargins(10, 0, 0, 0);
    // A hidden label takes neither height nor spacing in the column, so the box moves up.
    m_heading->setVisible(!heading.isEmpty());
    column->addWidget(m_heading);
    m_box = new RowBox(this);
    m_boxLayout = new QVBoxLayout(m_box);
    m_boxLayout->setContentsMargins(10, 4, 10, 4);
    m_boxLayout->setSpacing(4);
    column->addWidget(m_box);
}

QString ActionSetFormSection::heading() const {
    return m_heading->text();
}

void ActionSetFormSection::addRow(QWidget* row) {
    // The line goes in before the new row: three rows get two lines, and none trails at the end.
    if (!m_rows.isEmpty()) {
        auto* line = new RowLine(m_box);
        m_boxLayout->addWidget(line);
        m_lines.append(line);
    }
    // Changing the parent hides a widget, hence the show() at the end. The box now owns the row.
    row->setParent(m_box);
    m_boxLayout->addWidget(row);
    m_rows.append(row);
    row->show();
}

void ActionSetFormSection::clearRows() {
    for (QWidget* widget : m_rows + m_lines) {
        // Deletion waits for the event loop, so the widget leaves the layout and the screen now;
        // otherwise old rows would stand beside new ones added straight after.
        m_boxLayout->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    m_rows.clear();
    m_lines.clear();
}

} // namespace tessavane::ui
