/*
 * Stacks setting rows on a painted rounded card with a hairline between them. Rows go into one
 * vertical layout, and a shared row count decides whether the next row gets a line above it. The
 * card reads the palette at each paint, but the lines hold a copied colour, so a palette change
 * has to recolour them.
 */
#include "SettingsViewGroup.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tessavane::ui {

namespace {

constexpr qreal kGroupCornerRadius = 8;
constexpr int kInset = 12;

QColor withAlpha(QColor color, float alpha) {
    color.setAlphaF(alpha);
    return color;
}

} // namespace

SettingsViewGroup::SettingsViewGroup(QWidget* parent) : QWidget(parent), m_rows(new QVBoxLayout(this)) {
    m_rows->setContentsMargins(kInset, 4, kInset, 4);
    m_rows->setSpacing(0);
}

QWidget* SettingsViewGroup::makeDivider() {
    auto* divider = new QFrame(this);
    // The name marks the lines for refreshDividers. QLabel is a QFrame too, so a search by type
    // alone would also recolour labels in the rows.
    divider->setObjectName(QStringLiteral("settingsDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    QPalette colors = divider->palette();
    colors.setColor(QPalette::WindowText, withAlpha(palette().color(QPalette::WindowText), 0.12f));
    divider->setPalette(colors);
    return divider;
}

void SettingsViewGroup::addRow(QWidget* row) {
    if (m_rowCount > 0)
        m_rows->addWidget(makeDivider());
    addRowWithoutDivider(row);
}

void SettingsViewGroup::addRowWithoutDivider(QWidget* row) {
    m_rows->addWidget(row);
    // Counted here for both ways of adding, so a row added without a line still makes addRow draw
    // one above the next.
    ++m_rowCount;
}

void SettingsViewGroup::refreshDividers() {
    for (QFrame* divider : findChildren<QFrame*>(QStringLiteral("settingsDivider"))) {
        QPalette colors = divider->palette();
        colors.setColor(QPalette::WindowText, withAlpha(palette().color(QPalette::WindowText), 0.12f));
        divider->setPalette(colors);
    }
}

void SettingsViewGroup::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshDividers();
}

void SettingsViewGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor window = palette().color(QPalette::Window);
    const bool dark = window.lightnessF() < 0.5;
    // A card a little lighter than the window, with a faint edge.
    const QColor card = dark ? window.lighter(125) : QColor(255, 255, 255);
    QPainterPath shape;
    // Inset by half a pixel so that the one-pixel edge falls on whole pixels and is not cut at the
    // widget's border.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kGroupCornerRadius, kGroupCornerRadius);
    painter.fillPath(shape, card);
    painter.setPen(QPen(withAlpha(palette().color(QPalette::WindowText), dark ? 0.10f : 0.08f), 1));
    painter.drawPath(shape);
}

} // namespace tessavane::ui
