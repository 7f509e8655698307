/*
 * Draws a zone model as a screen and hands clicks on its cards back to that model. No click
 * handler here touches a card: a tap or a clear goes to the model, and the cards follow when the
 * model announces a change and rebuild() reads the zones again.
 */
#include "ZoneView.h"

#include "ActionSetToolbar.h"
#include "PositionPreview.h"
#include "PositionScreenParts.h"

#include <QEvent>

namespace tessavane::ui {

using C = CornerPosition::Corner;

ZoneView::ZoneView(std::unique_ptr<ZoneViewModel> model, QWidget* parent) : ZoneView(std::move(model), {}, parent) {}

ZoneView::ZoneView(std::unique_ptr<ZoneViewModel> model, ApplicationIconLookup appIcon, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model)) {
    auto* column = makePositionScreenColumn(this);
    if (ActionSetToolbarModel* toolbar = m_model->actionSetToolbar()) {
        m_actionSetToolbar = new ActionSetToolbar(*toolbar, std::move(appIcon), this);
        column->addWidget(m_actionSetToolbar);
    }
    column->addWidget(makePositionScreenTitle(ZoneViewModel::titleText(), this));
    m_subtitle = makePositionScreenSubtitle(ZoneViewModel::subtitleText(), this);
    column->addWidget(m_subtitle);
    m_preview = new PositionPreview({ZoneViewModel::positions.begin(), ZoneViewModel::positions.end()},
                                    Qt::AlignLeft | Qt::AlignTop, this);
    column->addWidget(m_preview, 1);
    m_preview->setOnClick([this](C zone) { m_model->handleZoneTap(zone); });
    m_preview->setOnClear([this](C zone) { m_model->clearAssignment(zone); });
    // Subscribed only once the preview exists, because rebuild() writes to it without a null
    // check.
    m_changes = m_model->onChange([this] { rebuild(); });
    colourPositionScreenSubtitle(m_subtitle, palette());
    rebuild();
}

ZoneView::~ZoneView() {
    // The callback captures this, so it is ended before the members it reads are destroyed.
    m_changes.cancel();
}

void ZoneView::rebuild() {
    if (m_actionSetToolbar)
        m_actionSetToolbar->refresh();
    m_preview->setEmptyMessage(m_model->hasActionSets() ? QString() : PositionScreenModel::noActionSetsText());
    for (C zone : ZoneViewModel::positions) {
        const auto card = m_model->zoneCard(zone);
        m_preview->setEntry(zone, {card.title, card.tooltip, false, card.showsClearButton});
    }
}

void ZoneView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The model goes first, so the rebuild after it draws the outcome even if no change was
    // announced.
    m_model->screenShown();
    rebuild();
}

void ZoneView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The subtitle's colour is derived from the palette, so it has to be applied again when the
    // palette changes.
    if (event->type() == QEvent::PaletteChange)
        colourPositionScreenSubtitle(m_subtitle, palette());
}

} // namespace tessavane::ui
