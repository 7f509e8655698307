/*
 * Builds a sidebar button from child labels laid out in a row, and paints only the hover tint
 * itself. The constructor makes the labels, then fills in the icon picture and the faded colour of
 * the version line. Enter and leave events flip one flag and ask for a repaint, which draws the
 * tint or nothing. A palette change recomputes the version colour, because that is derived from
 * the button's text colour.
 */
#include "AppInfoFooterButton.h"

#include "ui/common/SymbolImages.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tessavane::ui {
namespace {

// Scales the given font instead of fixing a size, so a 10 point button font gives 8.5 point
// labels.
QFont footnote(QFont font, bool bold) {
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setBold(bold);
    return font;
}

} // namespace

AppInfoFooterButton::AppInfoFooterButton(const QString& version, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(new QLabel(this))
    , m_name(new QLabel(QStringLiteral("Tessavane"), this)) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
    setMaximumWidth(kMaximumWidth);
    setAccessibleName(QStringLiteral("About Tessavane"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    m_icon->setFixedSize(kIconSize, kIconSize);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    // The space after the icon, beyond the row's spacing.
    row->addSpacing(3);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    m_name->setFont(footnote(font(), true));
    texts->addWidget(m_name);
    if (!version.isEmpty()) {
        m_version = new QLabel(QStringLiteral("Version (%1)").arg(version), this);
        m_version->setFont(footnote(font(), false));
        texts->addWidget(m_version);
    }
    row->addLayout(texts, 1);
    // The labels let mouse events through, so the button itself is their target. Without a version
    // the third pointer is null and is skipped.
    for (QLabel* label : {m_icon, m_name, m_version})
        if (label)
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
    refreshIcon();
    refreshVersionColor();
}

QSize AppInfoFooterButton::sizeHint() const {
    // A row that wants 180 by 44 is reported as 150 by 44, in line with the maximum width set in
    // the constructor.
    return layout()->sizeHint().boundedTo(QSize(kMaximumWidth, 1000));
}

void AppInfoFooterButton::paintEvent(QPaintEvent*) {
    // The labels are child widgets and paint themselves, so without the pointer there is nothing
    // to draw here.
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor tint(Qt::gray);
    tint.setAlphaF(0.05f);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

void AppInfoFooterButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void AppInfoFooterButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void AppInfoFooterButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshVersionColor();
}

void AppInfoFooterButton::refreshIcon() {
    // The picture clipped to a rounded square of radius 4, drawn sharp for the screen's pixel ratio.
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 1.5 the side is 42 pixels and the corner radius 6.
    const int side = qRound(kIconSize * ratio);
    QPixmap rounded(side, side);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), 4 * ratio, 4 * ratio);
    painter.setClipPath(clip);
    const QPixmap picture = SymbolImages::picture(QStringLiteral("VivirAruv"), kIconSize, ratio);
    painter.drawPixmap(QRectF(0, 0, side, side), picture, QRectF(picture.rect()));
    painter.end();
    // Set only after painting, so that the drawing above works in raw pixels; the 42 pixel image
    // then counts as 28 wide.
    rounded.setDevicePixelRatio(ratio);
    m_icon->setPixmap(rounded);
}

void AppInfoFooterButton::refreshVersionColor() {
    if (!m_version)
        return;
    QPalette colors = m_version->palette();
    // Read from the button's palette, since the label's own text colour is overridden below and no
    // longer follows the theme.
    QColor secondary = palette().color(QPalette::WindowText);
    secondary.setAlphaF(0.55f);
    colors.setColor(QPalette::WindowText, secondary);
    m_version->setPalette(colors);
}

} // namespace tessavane::ui
