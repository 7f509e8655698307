/*
 * Builds a column of labels from a card's title and paragraphs and paints the rounded box behind
 * them. The box reads the palette on each paint, while the paragraph labels carry palettes of
 * their own, so refreshColours() has to set those in the constructor and again when the card's
 * palette changes.
 */
#include "HelpCard.h"

#include "PositionColors.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tessavane::ui {

namespace {

constexpr int kHelpCardMargin = 14;
constexpr qreal kHelpCardCornerRadius = 10;
// The subheadline's 11 points against the 13 of body text.
constexpr qreal kParagraphScale = 11.0 / 13.0;

} // namespace

HelpCard::HelpCard(const HelpModal::Card& card, QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(card.title, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kHelpCardMargin, kHelpCardMargin, kHelpCardMargin, kHelpCardMargin);
    column->setSpacing(8);
    QFont headline = m_title->font();
    headline.setWeight(QFont::DemiBold);
    m_title->setFont(headline);
    // Plain text, so a character such as < shows as written and is not read as markup.
    m_title->setTextFormat(Qt::PlainText);
    column->addWidget(m_title);
    for (const QString& text : card.paragraphs) {
        auto* paragraph = new QLabel(text, this);
        QFont subheadline = paragraph->font();
        subheadline.setPointSizeF(subheadline.pointSizeF() * kParagraphScale);
        paragraph->setFont(subheadline);
        paragraph->setTextFormat(Qt::PlainText);
        paragraph->setWordWrap(true);
        paragraph->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        column->addWidget(paragraph);
        m_paragraphs.append(paragraph);
    }
    refreshColours();
}

void HelpCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshColours();
}

// Replaces one role in each label's own palette. That palette change goes to the label, not to the
// card, so changeEvent() is not entered again from here.
void HelpCard::refreshColours() {
    for (QLabel* paragraph : m_paragraphs) {
        QPalette colours = paragraph->palette();
        colours.setColor(QPalette::WindowText, secondaryTextColor(palette()));
        paragraph->setPalette(colours);
    }
}

void HelpCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Half a pixel inwards, so the 1-wide edge lies within the widget and on whole pixels.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kHelpCardCornerRadius, kHelpCardCornerRadius);
    painter.fillPath(box, palette().color(QPalette::Base));
    QColor edge = secondaryTextColor(palette());
    // The secondary colour already has alpha 0.55, so the edge ends at 0.55 × 0.15, about 0.08.
    edge.setAlphaF(edge.alphaF() * 0.15f);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(box);
}

} // namespace tessavane::ui
