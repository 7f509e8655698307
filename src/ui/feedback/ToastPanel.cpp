#include "ToastPanel.h"

#include "core/common/Registry.h"
#include "ui/common/SymbolImages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tessavane::ui {

namespace {
constexpr int kMaximumWidth = 300;
constexpr int kIconSize = 16;
constexpr qreal kCornerRadius = 20;
} // namespace

ToastPanel::ToastPanel()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint)
    , m_icon(new QLabel(this))
    , m_message(new QLabel(this))
    , m_fader(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Tessavane notice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 10, 20, 10);
    row->setSpacing(12);
    m_icon->setFixedSize(kIconSize, kIconSize);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_message->setTextFormat(Qt::PlainText);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_message, 1, Qt::AlignVCenter);
    setMaximumWidth(kMaximumWidth);
    resize(kMaximumWidth, 50);
    setWindowOpacity(0);
}

ToastPanel::~ToastPanel() = default;

QString ToastPanel::message() const {
    return m_message->text();
}

void ToastPanel::setContent(const QString& message, const QString& iconName) {
    m_message->setText(message);
    m_iconName = iconName;
    refreshIcon();
}

void ToastPanel::refreshIcon() {
    m_icon->setVisible(!m_iconName.isEmpty());
    m_icon->setPixmap(
        SymbolImages::pixmap(m_iconName, kIconSize, palette().color(QPalette::WindowText), devicePixelRatioF()));
}

QSizeF ToastPanel::fittingSize() {
    QLayout* row = layout();
    row->activate();
    const QSize natural = row->sizeHint();
    const int width = std::min(natural.width(), kMaximumWidth);
    const int height = row->hasHeightForWidth() ? row->totalHeightForWidth(width) : natural.height();
    return QSizeF(width, height);
}

QSizeF ToastPanel::size() const {
    return QSizeF(QWidget::size());
}

void ToastPanel::setSize(const QSizeF& size) {
    resize(size.toSize());
    setOrigin(m_origin);
}

void ToastPanel::setOrigin(const QPointF& origin) {
    m_origin = origin;
    const QRectF global = thePlatform().screens().flipped(QRectF(origin, size()));
    move(global.topLeft().toPoint());
}

void ToastPanel::setOpacity(double opacity) {
    setWindowOpacity(opacity);
}

void ToastPanel::animateOpacity(double target, double seconds, std::function<void()> completion) {
    m_fader.fade(target, seconds, std::move(completion));
}

void ToastPanel::orderFront() {
    show();
    raise();
}

void ToastPanel::orderOut() {
    hide();
}

void ToastPanel::setTapHandler(std::function<void()> handler) {
    m_tapHandler = std::move(handler);
}

void ToastPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kCornerRadius, kCornerRadius);
    QColor fill = palette().color(QPalette::Window);
    fill.setAlphaF(0.96);
    painter.fillPath(shape, fill);
    QColor outline = palette().color(QPalette::WindowText);
    outline.setAlphaF(0.25);
    painter.setPen(QPen(outline, 1.5));
    painter.drawPath(shape);
}

void ToastPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tapHandler)
        m_tapHandler();
}

void ToastPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        refreshIcon();
    QWidget::changeEvent(event);
}

} // namespace tessavane::ui
