/*
 * Shows a 16:9 wallpaper with a button and a clear button at each given position. The constructor
 * makes the widgets once; new entries, a new message, a resize or a font change all lead to
 * placeButtons(), which sets labels, sizes, places and visibility in one pass. This widget itself
 * paints only the picture and the message. Clicks leave through the callbacks, and clear() fades a
 * picture of the old look over whatever the owner's callback has changed.
 */
#include "PositionPreview.h"

#include "ClearActionButton.h"
#include "PositionButton.h"
#include "PositionColors.h"
#include "ui/common/SymbolImages.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSvgRenderer>

#include <algorithm>

namespace tessavane::ui {

namespace {

using C = CornerPosition::Corner;

constexpr int kMargin = 8;      // around each position's button, inside the picture
constexpr int kClearOffset = 5; // the clear button sits this far right of and above the button's corner
constexpr qreal kPreviewCornerRadius = 12;
constexpr int kClearMilliseconds = 150;

QString wallpaperPath(const QString& name) {
    return QStringLiteral(":/resources/wallpapers/") + name + QStringLiteral(".svg");
}

// Ease in and out, as a cubic Bézier from (0.42, 0) to (0.58, 1).
QEasingCurve easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace

PositionPreview::PositionPreview(std::vector<CornerPosition::Corner> positions, Qt::Alignment pictureAlignment,
                                 QWidget* parent)
    : QWidget(parent)
    , m_positions(std::move(positions))
    , m_alignment(pictureAlignment) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (C position : m_positions) {
        Slot slot;
        slot.button = new PositionButton(this);
        // Reachable with Tab, but a mouse click does not take the focus.
        slot.button->setFocusPolicy(Qt::TabFocus);
        QObject::connect(slot.button, &QPushButton::clicked, this, [this, position] {
            if (m_onClick)
                m_onClick(position);
        });
        // The lambdas capture the position by value, as the loop variable is gone by the time of a
        // click. The slot only refers to the two buttons; this widget is their parent and deletes
        // them.
        slot.clear = new ClearActionButton([this, position] { clear(position); }, this);
        slot.clear->hide();
        m_slots.emplace(position, slot);
    }
}

// Null for a position that was not given to the constructor.
QPushButton* PositionPreview::button(CornerPosition::Corner position) const {
    auto it = m_slots.find(position);
    return it == m_slots.end() ? nullptr : it->second.button;
}

ClearActionButton* PositionPreview::clearButton(CornerPosition::Corner position) const {
    auto it = m_slots.find(position);
    return it == m_slots.end() ? nullptr : it->second.clear;
}

// Stores the entry and updates tooltip, sign and font; the label itself is set in placeButtons(),
// which may have to shorten it. A position without a slot is ignored.
void PositionPreview::setEntry(CornerPosition::Corner position, const Entry& entry) {
    auto it = m_slots.find(position);
    if (it == m_slots.end())
        return;
    it->second.entry = entry;
    QPushButton* button = it->second.button;
    button->setToolTip(entry.tooltip);
    // Starting from this widget's font drops the medium weight again once a position is no longer
    // taken.
    QFont font = this->font();
    if (entry.taken) {
        font.setWeight(QFont::Medium);
        button->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("exclamationmark.triangle.fill"), 14,
                                                   warningOrange(palette()), devicePixelRatioF())));
        button->setIconSize(QSize(14, 14));
    } else {
        button->setIcon(QIcon());
    }
    button->setFont(font);
    // Comes last, because the font and icon just set change the size hint that the placing relies
    // on.
    placeButtons();
}

void PositionPreview::setEmptyMessage(const QString& message) {
    m_emptyMessage = message;
    placeButtons();
    // The message is painted by this widget and not by a child, so it needs a repaint of its own.
    update();
}

// The largest 16:9 rectangle that fits, placed by the alignment; with no matching flag it sits
// left and top. The width is worked out again from the rounded height to stay close to the ratio:
// 800 × 400 gives width 711, height 399, then width 709. Aligned to the bottom, it starts at y =
// 1.
QRect PositionPreview::pictureRect() const {
    const QRect area = rect();
    int width = std::min(area.width(), area.height() * 16 / 9);
    int height = width * 9 / 16;
    width = height * 16 / 9;
    int x = area.left();
    if (m_alignment & Qt::AlignHCenter)
        x += (area.width() - width) / 2;
    else if (m_alignment & Qt::AlignRight)
        x += area.width() - width;
    int y = area.top();
    if (m_alignment & Qt::AlignVCenter)
        y += (area.height() - height) / 2;
    else if (m_alignment & Qt::AlignBottom)
        y += area.height() - height;
    return QRect(x, y, width, height);
}

QString PositionPreview::wallpaperName() const {
    return isDarkAppearance(palette()) ? QStringLiteral("ClassicWallpaperDark")
                                       : QStringLiteral("ClassicWallpaperLight");
}

bool PositionPreview::hasWallpaper(const QString& name) {
    return QFile::exists(wallpaperPath(name));
}

// Rendering the SVG is kept to when it is needed: the last pixmap is reused while name, size and
// ratio stay the same, for example under the key "ClassicWallpaperDark/709x399@2". Only one pixmap
// is held, so a resize or a change of appearance renders anew.
QPixmap PositionPreview::wallpaper(const QSize& size) const {
    const qreal ratio = devicePixelRatioF();
    const QString key =
        QStringLiteral("%1/%2x%3@%4").arg(wallpaperName()).arg(size.width()).arg(size.height()).arg(ratio);
    if (key == m_wallpaperCacheKey)
        return m_wallpaperCache;
    QSvgRenderer renderer(wallpaperPath(wallpaperName()));
    // In device pixels: 709 × 399 at ratio 2 makes 1418 × 798. The ratio is set only after
    // painting, so the renderer fills the pixmap in those same units.
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    m_wallpaperCache = pixmap;
    m_wallpaperCacheKey = key;
    return pixmap;
}

void PositionPreview::paintEvent(QPaintEvent*) {
    const QRect picture = pictureRect();
    // Also keeps an empty size from reaching the wallpaper rendering.
    if (picture.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(picture), kPreviewCornerRadius, kPreviewCornerRadius);
    painter.setClipPath(clip);
    painter.drawPixmap(picture.topLeft(), wallpaper(picture.size()));
    // The rounded clip is for the wallpaper only; the message plate is drawn without it.
    painter.setClipping(false);
    if (!isEmpty())
        return;
    // A plate of the window's colour keeps the text legible over either wallpaper.
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    painter.setFont(font);
    const QSize textSize = QFontMetrics(font).size(Qt::TextSingleLine, m_emptyMessage);
    // Leaves 18 on either side of the text and 10 above and below.
    QRect plate(QPoint(0, 0), textSize + QSize(36, 20));
    plate.moveCenter(picture.center());
    QColor window = palette().color(QPalette::Window);
    window.setAlphaF(0.88);
    painter.setPen(Qt::NoPen);
    painter.setBrush(window);
    painter.drawRoundedRect(QRectF(plate), 10, 10);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(plate, Qt::AlignCenter, m_emptyMessage);
}

void PositionPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButtons();
}

void PositionPreview::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Each entry is set again from a copy, since setEntry() assigns into the very slot the entry
    // comes from.
    if (event->type() == QEvent::PaletteChange) {
        // The wallpaper and the warning signs follow the appearance at once.
        for (auto& [position, slot] : m_slots)
            setEntry(position, Entry(slot.entry));
        update();
    } else if (event->type() == QEvent::FontChange) {
        placeButtons();
    }
}

void PositionPreview::placeButtons() {
    const QRect picture = pictureRect();
    for (auto& [position, slot] : m_slots) {
        QPushButton* button = slot.button;
        button->setVisible(!isEmpty());
        slot.clear->setVisible(!isEmpty() && slot.entry.showsClearButton);
        if (isEmpty())
            continue;
        // A label too long for its share of the picture is shortened, so buttons never overlap.
        const int share = CornerPosition::isCorner(position) ? picture.width() / 2 - 2 * kMargin - 8
                                                             : picture.width() / 3 - 2 * kMargin;
        // The full label goes in first, so the hint is not measured on a text shortened earlier
        // and labels grow back when the picture does. In a picture 709 wide the share is 354 - 16
        // - 8 = 330 for a corner and 236 - 16 = 220 for the others.
        button->setText(slot.entry.label);
        QSize size = button->sizeHint();
        if (size.width() > share) {
            // Takes the excess off the text alone, as padding and icon cannot shrink. With a share
            // of 220, a button 250 wide whose label takes 226 leaves 226 - 30 = 196 for the text.
            // Below zero it counts as 0.
            const int textWidth = button->fontMetrics().horizontalAdvance(slot.entry.label) - (size.width() - share);
            button->setText(button->fontMetrics().elidedText(slot.entry.label, Qt::ElideRight, std::max(textWidth, 0)));
            size = QSize(share, button->sizeHint().height());
        }
        const int left = picture.left() + kMargin;
        // Left plus width is the true right edge, which QRect::right() misses by one.
        const int right = picture.left() + picture.width() - kMargin - size.width();
        const int centreX = picture.left() + (picture.width() - size.width()) / 2;
        const int top = picture.top() + kMargin;
        const int bottom = picture.top() + picture.height() - kMargin - size.height();
        const int centreY = picture.top() + (picture.height() - size.height()) / 2;
        QPoint origin;
        switch (position) {
        case C::topLeft:
            origin = {left, top};
            break;
        case C::topRight:
            origin = {right, top};
            break;
        case C::bottomLeft:
            origin = {left, bottom};
            break;
        case C::bottomRight:
            origin = {right, bottom};
            break;
        case C::top:
            origin = {centreX, top};
            break;
        case C::left:
            origin = {left, centreY};
            break;
        case C::right:
            origin = {right, centreY};
            break;
        case C::bottom:
            origin = {centreX, bottom};
            break;
        }
        button->setGeometry(QRect(origin, size));
        const QRect symbol = ClearActionButton::symbolRect();
        slot.clear->resize(slot.clear->sizeHint());
        // Places the visible symbol, not the widget with its shadow room. For a button at (8, 8),
        // 100 wide, the clear button goes to x = 108 + 5 - 17 = 96 and y = 8 - 5 - 1 = 2, so the
        // symbol ends at 113 and starts at y = 3, 5 beyond the corner both ways.
        slot.clear->move(origin.x() + size.width() + kClearOffset - (symbol.x() + symbol.width()),
                         origin.y() - kClearOffset - symbol.y());
        // Keeps it above its own button, which it overlaps.
        slot.clear->raise();
    }
}

// The order matters: the picture has to be taken before the callback runs, since that may change
// the entry and with it the buttons. The area covers both buttons and 2 more on each side.
void PositionPreview::clear(CornerPosition::Corner position) {
    const Slot& slot = m_slots.at(position);
    const QRect area = slot.button->geometry().united(slot.clear->geometry()).adjusted(-2, -2, 2, 2);
    // The old look fades out over the new one.
    auto* ghost = new QLabel(this);
    // Clicks during the fade reach the buttons underneath.
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->setPixmap(grab(area));
    ghost->setGeometry(area);
    if (m_onClear)
        m_onClear(position);
    auto* effect = new QGraphicsOpacityEffect(ghost);
    ghost->setGraphicsEffect(effect);
    ghost->show();
    ghost->raise();
    if (m_clearAnimation) // an earlier fade ends at once, taking its picture with it
        m_clearAnimation->setCurrentTime(m_clearAnimation->duration());
    auto* animation = new QPropertyAnimation(effect, "opacity", ghost);
    animation->setObjectName(QStringLiteral("clearAnimation"));
    animation->setDuration(kClearMilliseconds);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    animation->setEasingCurve(easeInOut());
    // Effect and animation are children of the ghost and go with it. Deletion is deferred because
    // the signal comes from one of those children, which must not be destroyed while it is still
    // emitting.
    QObject::connect(animation, &QAbstractAnimation::finished, ghost, &QObject::deleteLater);
    m_clearAnimation = animation;
    animation->start();
}

} // namespace tessavane::ui
