/*
 * Shows a warning icon, a wrapping text and a button in one row on a tinted, outlined box. The box
 * takes its colour from the palette on each paint. The icon and the text have theirs set by
 * applyPalette(), which runs at the end of the constructor and on palette changes.
 */
#include "HotCornerWarningRow.h"

#include "PositionColors.h"
#include "ui/common/SymbolImages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tessavane::ui {

namespace {
constexpr int kBelow = 6; // space under the row, part of the row
} // namespace

HotCornerWarningRow::HotCornerWarningRow(const QString& text, std::function<void()> openSettings, QWidget* parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_text(new QLabel(text, this))
    , m_button(new QPushButton(QStringLiteral("Open Settings"), this)) {
    auto* layout = new QHBoxLayout(this);
    // The bottom margin is 16: 10 inside the box and 6 below it. As the gap belongs to the row, it
    // disappears when the row is hidden.
    layout->setContentsMargins(10, 10, 10, 10 + kBelow);
    layout->setSpacing(8);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addWidget(m_text, 1, Qt::AlignVCenter);
    layout->addWidget(m_button, 0, Qt::AlignVCenter);
    m_text->setWordWrap(true);
    m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    m_text->setFont(small);
    m_button->setFont(small);
    // Keeps Return from pressing this button just because it sits in a dialog.
    m_button->setAutoDefault(false);
    // The callback moves into the connection; with an empty one a click does nothing.
    QObject::connect(m_button, &QPushButton::clicked, this, [openSettings = std::move(openSettings)] {
        if (openSettings)
            openSettings();
    });
    applyPalette();
}

// The icon's colour is fixed in its pixmap, so a new palette needs a new pixmap, not just a
// repaint.
void HotCornerWarningRow::applyPalette() {
    m_icon->setPixmap(SymbolImages::pixmap(QStringLiteral("exclamationmark.triangle.fill"), 16,
                                           warningOrange(palette()), devicePixelRatioF()));
    QPalette textPalette = m_text->palette();
    textPalette.setColor(QPalette::WindowText, secondaryTextColor(palette()));
    m_text->setPalette(textPalette);
}

void HotCornerWarningRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

void HotCornerWarningRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = warningOrange(palette());
    fill.setAlphaF(0.12);
    QColor outline = warningOrange(palette());
    outline.setAlphaF(0.3);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    // The box stops short of the gap: in a row 60 high it covers the upper 54.
    painter.drawRoundedRect(QRectF(rect().adjusted(0, 0, 0, -kBelow)).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace tessavane::ui
