/*
 * Puts a magnifying glass beside a frameless line edit of fixed width, and draws the glass again
 * when the palette changes, since its pixmap holds the colour it was made with.
 */
#include "ActionSearchField.h"

#include "ui/common/SymbolImages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tessavane::ui {

namespace {
constexpr int kSearchIconSize = 14;
}

ActionSearchField::ActionSearchField(QWidget* parent)
    : QWidget(parent)
    , m_icon(new QLabel(this))
    , m_edit(new QLineEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    m_icon->setFixedSize(kSearchIconSize, kSearchIconSize);
    m_edit->setPlaceholderText(QStringLiteral("Search Actions"));
    m_edit->setFrame(false);
    m_edit->setClearButtonEnabled(false);
    m_edit->setFixedWidth(kFieldWidth);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_edit, 0, Qt::AlignVCenter);
    // Focus given to this widget goes on to the line edit, so callers need not reach for the inner
    // field.
    setFocusProxy(m_edit);
    refreshIcon();
}

void ActionSearchField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The base class has handled the event by now; only a palette change alters the icon's colour.
    if (event->type() == QEvent::PaletteChange)
        refreshIcon();
}

void ActionSearchField::refreshIcon() {
    m_icon->setPixmap(SymbolImages::pixmap(QStringLiteral("magnifyingglass"), kSearchIconSize,
                                           palette().color(QPalette::PlaceholderText), devicePixelRatioF()));
}

} // namespace tessavane::ui
