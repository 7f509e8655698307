/*
 * Shows one plain-text message in a fixed-size scroll area, all of it set up in the constructor
 * and unchanged by the class afterwards.
 */
#include "FloatingMessageView.h"

#include <QVBoxLayout>

namespace tessavane::ui {

namespace {
constexpr int kMessageAreaWidth = 300;
constexpr int kMessageAreaHeight = 200;
constexpr int kMessageTopInset = 12;
} // namespace

FloatingMessageView::FloatingMessageView(const QString& message, QWidget* parent)
    : QWidget(parent)
    , m_scrollArea(new QScrollArea(this))
    , m_label(new QLabel) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea, 0, Qt::AlignCenter);
    m_scrollArea->setFixedSize(kMessageAreaWidth, kMessageAreaHeight);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // The label takes the viewport's width and wraps there, so a long message grows downwards and
    // scrolls; that is why the horizontal bar can stay off.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_label->setText(message);
    // Markup in a message appears as typed instead of being rendered.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    m_label->setContentsMargins(0, kMessageTopInset, 0, 0);
    // Mouse selection and the context menu's Copy; the keyboard is never needed, the panel taking no focus.
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_label->setFocusPolicy(Qt::NoFocus);
    // The label was made without a parent; from here the scroll area owns it.
    m_scrollArea->setWidget(m_label);
}

} // namespace tessavane::ui
