/*
 * Paints one application tile by hand, without child widgets, and works out which part of it the
 * pointer is on. setItem stores what to show and schedules a repaint when it differs; paintEvent
 * takes the look for that item and draws plate, icon, name and bottom row. closeButtonRect serves
 * both the painting and the pointer test. Mouse moves set the close button's hover flag, and a
 * later release reads that flag to choose between closing and switching.
 */
#include "SwitcherTile.h"

#include "SwitcherStyle.h"
#include "ui/common/SymbolImages.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tessavane::ui {
namespace {

constexpr double kTileCornerRadius = 18.0;
constexpr int kTileIconSize = 68;
constexpr int kTileCloseSize = 16;
constexpr int kTileNameWidth = 94;
constexpr double kTileSelectedScale = 1.03;

QColor black(double opacity) {
    QColor color(Qt::black);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

} // namespace

SwitcherTile::SwitcherTile(QWidget* parent) : QWidget(parent) {
    setFixedSize(kSize);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void SwitcherTile::setItem(const tools::AppSwitcherItem& item, const QPixmap& icon, IconSource source) {
    // A tile never painted has not been seen: its icon waits for its first paint.
    m_iconSource = std::move(source);
    m_iconPending = m_iconSource && !m_painted;
    // A pending tile drops its old icon until the first paint; a tile painted before asks the
    // source here, on each call.
    const QPixmap shown = !m_iconSource ? icon : m_iconPending ? QPixmap() : m_iconSource();
    // Must run before the members are overwritten. The cache key identifies pixmap data, not its
    // look, so an identical picture rendered afresh still repaints.
    const bool same = m_hasItem && item == m_item && shown.cacheKey() == m_icon.cacheKey() &&
                      item.app.localizedName == m_item.app.localizedName && item.app.hidden == m_item.app.hidden;
    m_item = item;
    m_icon = shown;
    m_hasItem = true;
    setToolTip(QString());
    // A button that goes away under the pointer must not stay hovered, or the next click would
    // still ask to close.
    if (!item.isClosable)
        setCloseHovered(false);
    if (!same)
        update();
}

QRect SwitcherTile::closeButtonRect() const {
    if (!m_item.isClosable)
        return {};
    // The bottom row is centred: the memory text, 3 apart, then the button.
    const QFontMetrics metrics(switcherFont(font(), 9.5, QFont::Medium, true));
    // Font, gap and button size must match the bottom row in paintEvent. With a text 40 wide in
    // the 104 wide tile, the row is 59 wide and the button starts at 22 + 43 = 65.
    const int textWidth = metrics.horizontalAdvance(tools::appSwitcherItemLook(m_item).memoryText);
    const int rowWidth = textWidth + 3 + kTileCloseSize;
    const int left = (width() - rowWidth) / 2 + textWidth + 3;
    const int rowTop = height() - 6 - 18;
    return {left, rowTop + 1, kTileCloseSize, kTileCloseSize};
}

void SwitcherTile::paintEvent(QPaintEvent*) {
    m_painted = true;
    if (m_iconPending) {
        m_iconPending = false;
        m_icon = m_iconSource();
    }
    const tools::AppSwitcherItemLook look = tools::appSwitcherItemLook(m_item);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The selected tile grows a little about its centre.
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(look.scale / kTileSelectedScale, look.scale / kTileSelectedScale);
    painter.translate(-centre);

    // The deeper bottom margin leaves room for the shadow: the plate ends at 118 of 122, its
    // shadow, 3 lower, at 121.
    const QRectF plate = QRectF(rect()).adjusted(2, 2, -2, -4);
    if (look.plateOpacity > 0) {
        QPainterPath shape;
        shape.addRoundedRect(plate, kTileCornerRadius, kTileCornerRadius);
        painter.fillPath(shape.translated(0, 3), black(0.12));
        QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
        fill.setColorAt(0, switcherWhite(0.26));
        fill.setColorAt(1, switcherWhite(0.14));
        painter.fillPath(shape, fill);
        QLinearGradient edge(plate.topLeft(), plate.bottomLeft());
        edge.setColorAt(0, switcherWhite(0.45));
        edge.setColorAt(1, switcherWhite(0.2));
        painter.setPen(QPen(QBrush(edge), 1.2));
        painter.drawPath(shape);
    }

    // Icon, 6 below the top.
    const QRectF iconRect((width() - kTileIconSize) / 2.0, 6, kTileIconSize, kTileIconSize);
    if (!m_icon.isNull()) {
        painter.setOpacity(look.iconOpacity);
        painter.drawPixmap(iconRect, m_icon, QRectF(m_icon.rect()));
        // Restored, or the icon's opacity would also dim the texts drawn below.
        painter.setOpacity(1.0);
    }

    // Name, one line, cut at the tail.
    const QFont nameFont = switcherFont(font(), 11.5, look.nameSemibold ? QFont::DemiBold : QFont::Medium);
    const QFontMetrics nameMetrics(nameFont);
    const QString name = nameMetrics.elidedText(m_item.app.localizedName, Qt::ElideRight, kTileNameWidth);
    const QRectF nameRect((width() - kTileNameWidth) / 2.0, iconRect.bottom() + 3, kTileNameWidth,
                          nameMetrics.height());
    painter.setFont(nameFont);
    painter.setPen(black(0.8));
    painter.drawText(nameRect.translated(0, 1), Qt::AlignHCenter | Qt::AlignVCenter, name);
    painter.setPen(switcherWhite(look.nameOpacity));
    painter.drawText(nameRect, Qt::AlignHCenter | Qt::AlignVCenter, name);

    // Bottom row: the memory text and the close button, centred together.
    const QFont memoryFont = switcherFont(font(), 9.5, QFont::Medium, true);
    const QFontMetrics memoryMetrics(memoryFont);
    const int textWidth = memoryMetrics.horizontalAdvance(look.memoryText);
    const int rowWidth = textWidth + (m_item.isClosable ? 3 + kTileCloseSize : 0);
    const int rowTop = height() - 6 - 18;
    painter.setFont(memoryFont);
    painter.setPen(switcherWhite(look.memoryOpacity));
    painter.drawText(QRect((width() - rowWidth) / 2, rowTop, textWidth, 18), Qt::AlignCenter, look.memoryText);
    if (m_item.isClosable) {
        const QRect button = closeButtonRect();
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_closeHovered ? QColor(255, 59, 48, 64) : switcherWhite(0.12));
        painter.drawEllipse(button);
        const QColor mark = m_closeHovered ? QColor(255, 59, 48) : switcherWhite(0.75);
        const QPixmap xmark = SymbolImages::pixmap(QStringLiteral("xmark"), 8, mark, devicePixelRatioF());
        // QRect::center() rounds down for an even size: a button at 65, 16 wide, gives 72. Less 4
        // plus 1 puts the 8 wide mark at 69, with 4 free on both sides.
        painter.drawPixmap(button.center() - QPoint(4, 4) + QPoint(1, 1), xmark);
    }
}

void SwitcherTile::enterEvent(QEnterEvent*) {
    setCursor(Qt::PointingHandCursor);
    if (m_onHover)
        m_onHover(true);
}

void SwitcherTile::leaveEvent(QEvent*) {
    setCursor(Qt::ArrowCursor);
    setCloseHovered(false);
    if (m_onHover)
        m_onHover(false);
}

void SwitcherTile::mouseMoveEvent(QMouseEvent* event) {
    const QRect button = closeButtonRect();
    const QPoint offset = event->position().toPoint() - button.center();
    // The hit area is the circle of radius 8, not its square: an offset of (5, 6) gives 61 <= 64
    // and hits, (6, 6) gives 72 and misses. Without the empty test, the centre of an empty
    // rectangle would make the tile's top left corner count as the button.
    setCloseHovered(!button.isEmpty() &&
                    offset.x() * offset.x() + offset.y() * offset.y() <= (kTileCloseSize / 2) * (kTileCloseSize / 2));
    if (m_onHover)
        m_onHover(true);
}

void SwitcherTile::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the tile does nothing, so dragging off it calls the click off.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // A click on the close button never also switches to the application.
    if (m_closeHovered) {
        if (m_onClose)
            m_onClose();
        return;
    }
    if (m_onSelect)
        m_onSelect();
}

void SwitcherTile::setCloseHovered(bool hovered) {
    // Moves call this continually; only a real change repaints and swaps the help text.
    if (hovered == m_closeHovered)
        return;
    m_closeHovered = hovered;
    setToolTip(hovered ? tools::appSwitcherCloseHelpText(m_item.app) : QString());
    update();
}

} // namespace tessavane::ui
