/*
 * Lays out a fixed-size modal guide: a header, scrolling cards, a divider and a closing button.
 * The constructor builds it all once from the texts of HelpModal. Only the icon is redone later,
 * on each show, because its pixels depend on the screen's device pixel ratio.
 */
#include "HelpModalDialog.h"

#include "HelpCard.h"
#include "SheetStyle.h"
#include "core/views/HelpModal.h"
#include "ui/common/SymbolImages.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tessavane::ui {

namespace {

constexpr int kHelpIconSize = 52;
constexpr qreal kIconRadius = 8;

} // namespace

HelpModalDialog::HelpModalDialog(QWidget* parent)
    : QDialog(parent)
    , m_icon(new QLabel(this))
    , m_title(new QLabel(HelpModal::title(), this))
    , m_scroll(new QScrollArea(this))
    , m_done(new QPushButton(QStringLiteral("Done"), this)) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(HelpModal::title());
    setFixedSize(460, 450);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kSheetMargin, kSheetMargin, kSheetMargin, kSheetMargin);
    column->setSpacing(12);

    // The header is a nested layout so that icon and title sit 8 apart while the parts of the
    // sheet keep 12.
    auto* header = new QVBoxLayout();
    header->setContentsMargins(0, 8, 0, 0);
    header->setSpacing(8);
    m_icon->setFixedSize(kHelpIconSize, kHelpIconSize);
    m_icon->setAccessibleName(QStringLiteral("Tessavane"));
    header->addWidget(m_icon, 0, Qt::AlignHCenter);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * kSheetTitleScale);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    header->addWidget(m_title);
    column->addLayout(header);

    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which makes the paragraphs wrap; with no
    // horizontal bar, anything wider would be out of reach.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget();
    content->setAutoFillBackground(false);
    auto* cards = new QVBoxLayout(content);
    cards->setContentsMargins(2, 0, 2, 0);
    cards->setSpacing(14);
    for (const HelpModal::Card& card : HelpModal::cards()) {
        auto* view = new HelpCard(card, content);
        cards->addWidget(view);
        m_cards.append(view);
    }
    // Takes up spare height, so short cards stay together at the top.
    cards->addStretch(1);
    // The content has no parent until here; from now on the scroll area owns it.
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    m_done->setDefault(true);
    m_done->setAutoDefault(true);
    column->addWidget(m_done, 0, Qt::AlignRight);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);

    refreshIcon();
    m_done->setFocus();
}

void HelpModalDialog::showEvent(QShowEvent* event) {
    // Drawn again for the screen it shows on.
    refreshIcon();
    QDialog::showEvent(event);
}

// Cuts the picture to a rounded square. The pixmap is sized in device pixels and tagged with the
// ratio, so the painter still works in points: a picture 104 pixels wide at ratio 2 is painted
// from 0 to 52. Without a picture the label keeps what it had.
void HelpModalDialog::refreshIcon() {
    const qreal ratio = devicePixelRatioF();
    const QPixmap picture = SymbolImages::picture(QStringLiteral("VivirAruv"), kHelpIconSize, ratio);
    if (picture.isNull())
        return;
    QPixmap rounded(picture.size());
    rounded.setDevicePixelRatio(ratio);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, kHelpIconSize, kHelpIconSize), kIconRadius, kIconRadius);
    painter.setClipPath(clip);
    // The target is in points but the source rectangle in the picture's own pixels, hence
    // picture.rect().
    painter.drawPixmap(QRectF(0, 0, kHelpIconSize, kHelpIconSize), picture, QRectF(picture.rect()));
    // The painter has to release the pixmap before the label takes a copy.
    painter.end();
    m_icon->setPixmap(rounded);
}

} // namespace tessavane::ui
