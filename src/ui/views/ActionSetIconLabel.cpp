/*
 * Remembers what to show as a kind and an icon, and redraw() turns these into a pixmap of fixed
 * size or hides the label. The two show methods set that state and then redraw. A palette change
 * redraws from the same state, because the globe's colour is fixed in its pixmap.
 */
#include "ActionSetIconLabel.h"

#include "PositionColors.h"
#include "ui/common/SymbolImages.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace tessavane::ui {

namespace {

constexpr int kGlobeSize = 22;
constexpr int kGlobeLeading = 5;
constexpr int kAppIconSize = 25;
constexpr qreal kAppIconRadius = 12;

} // namespace

ActionSetIconLabel::ActionSetIconLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    // Matches the starting kind, none: a hidden label takes no room in the row.
    hide();
}

void ActionSetIconLabel::showGlobe() {
    m_kind = Kind::globe;
    m_icon = QIcon();
    redraw();
}

void ActionSetIconLabel::showApplicationIcon(const QIcon& icon) {
    m_kind = icon.isNull() ? Kind::none : Kind::application;
    m_icon = icon;
    redraw();
}

void ActionSetIconLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        redraw();
}

void ActionSetIconLabel::redraw() {
    const qreal ratio = devicePixelRatioF();
    switch (m_kind) {
    case Kind::none:
        clear();
        hide();
        return;
    case Kind::globe:
        // The leading space lies inside the fixed width: 5 + 22 = 27, which leaves 22 for the
        // globe.
        setContentsMargins(kGlobeLeading, 0, 0, 0);
        setFixedSize(kGlobeLeading + kGlobeSize, kGlobeSize);
        setPixmap(SymbolImages::pixmap(QStringLiteral("globe"), kGlobeSize, secondaryTextColor(palette()), ratio));
        break;
    case Kind::application: {
        setContentsMargins(0, 0, 0, 0);
        setFixedSize(kAppIconSize, kAppIconSize);
        // The picture is painted in device pixels to stay sharp: at a ratio of 2 the square is 50
        // by 50 and the corner radius 24.
        const QSize device(qRound(kAppIconSize * ratio), qRound(kAppIconSize * ratio));
        QPixmap clipped(device);
        clipped.fill(Qt::transparent);
        QPainter painter(&clipped);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(device)), kAppIconRadius * ratio, kAppIconRadius * ratio);
        painter.setClipPath(shape);
        // Fitted: the icon keeps its proportions inside the square.
        const QPixmap source = m_icon.pixmap(device);
        // In a 50 by 50 square, a 100 by 50 source becomes 50 by 25 and is drawn 12 pixels from
        // the top.
        const QSize fitted = source.size().scaled(device, Qt::KeepAspectRatio);
        painter.drawPixmap(
            QRect(QPoint((device.width() - fitted.width()) / 2, (device.height() - fitted.height()) / 2), fitted),
            source);
        painter.end();
        // Set only after painting, so that the sizes above count device pixels; the label then
        // shows the 50 pixels as 25 points.
        clipped.setDevicePixelRatio(ratio);
        setPixmap(clipped);
        break;
    }
    }
    show();
}

} // namespace tessavane::ui
