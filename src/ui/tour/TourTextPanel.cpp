/*
 * Lays out the text column under the tour's picture and measures it. The constructor builds one
 * column of two labels and a button, setTexts fills all three, and measuredHeight does both on a
 * panel that is never shown, so a change to the column's fonts, margins or gaps reaches the
 * measured height by itself.
 */
#include "TourTextPanel.h"

#include "TourContinueButton.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace tessavane::ui {

namespace {

QLabel* wrappingLabel(QWidget* parent, const QFont& font, const QColor& color) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return label;
}

} // namespace

TourTextPanel::TourTextPanel(QWidget* parent) : QWidget(parent) {
    QFont titleFont = font();
    titleFont.setPixelSize(28);
    titleFont.setBold(true);
    QFont bodyFont = font();
    bodyFont.setPixelSize(13);
    m_title = wrappingLabel(this, titleFont, Qt::white);
    m_description = wrappingLabel(this, bodyFont, QColor::fromRgbF(1, 1, 1, 0.7f));
    m_continue = new TourContinueButton(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 12, 32, 24);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addSpacing(6);
    column->addWidget(m_description);
    column->addSpacing(24);
    // The stretch takes up spare height above the button, which stays at the bottom while the
    // texts stay at the top.
    column->addStretch(1);
    column->addWidget(m_continue, 0, Qt::AlignHCenter);
}

void TourTextPanel::setTexts(const QString& title, const QString& description, const QString& buttonTitle) {
    m_title->setText(title);
    m_description->setText(description);
    m_continue->setText(buttonTitle);
    m_continue->setAccessibleName(buttonTitle);
}

double TourTextPanel::measuredHeight(double width, const QString& title, const QString& description,
                                     const QString& buttonTitle) {
    TourTextPanel panel;
    panel.setTexts(title, description, buttonTitle);
    panel.ensurePolished();
    // A fraction is dropped and the width is at least 1: 400.9 measures at 400, which leaves 400 -
    // 2 * 32 = 336 for the texts.
    const int pixels = std::max(1, static_cast<int>(width));
    panel.layout()->activate();
    return panel.layout()->totalHeightForWidth(pixels);
}

} // namespace tessavane::ui
