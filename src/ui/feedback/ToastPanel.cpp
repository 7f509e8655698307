#include "ToastPanel.h"

#include "ui/common/MainScreenArea.h"
#include "ui/common/SymbolImages.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>

namespace tessavane::ui {

namespace {

constexpr int kToastMaximumWidth = 300;
constexpr int kToastIconSize = 16;
constexpr int kToastHorizontalPadding = 20;
constexpr int kToastVerticalPadding = 10;
constexpr int kToastSpacing = 12;
constexpr qreal kToastCornerRadius = 20;

// The message in lines no wider than `width`, at most `maximumLines` of them. Lines break between words, and inside
// a word only when it alone is wider than a line (a path, say); a message cut short ends with an ellipsis.
QStringList messageLines(QString text, const QFont& font, int width, int maximumLines) {
    // Only the start of a very long message (a command's whole output) is laid out: no character is narrower than
    // a point, so each line holds at most `width` of them.
    const qsizetype budget = qsizetype(maximumLines + 1) * (width + 1);
    bool cut = false;
    if (text.size() > budget) {
        text.truncate(text.at(budget - 1).isHighSurrogate() ? budget - 1 : budget);
        cut = true;
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\t'), QStringLiteral("    "));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maximumLines) {
            cut = true;
            break;
        }
        QString shown = text.mid(line.textStart(), line.textLength());
        while (!shown.isEmpty() && shown.back().isSpace()) // the line separator and the spaces at the break
            shown.chop(1);
        lines << shown;
    }
    layout.endLayout();
    if (cut && !lines.isEmpty()) {
        const QFontMetrics metrics(font);
        // Elided text always ends with the ellipsis, whether or not the line had to give way to it.
        lines.back() = metrics.elidedText(lines.back() + QChar(0x2026), Qt::ElideRight, width);
    }
    return lines;
}

int screenHeight(const platform::Screens& screens) {
    const auto screen = mainScreenArea(screens);
    return screen ? screen->available.height() : 600;
}

} // namespace

ToastPanel::ToastPanel(platform::Screens& screens)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint)
    , m_screens(screens)
    , m_icon(new QLabel(this))
    , m_message(new QLabel(this))
    , m_fader(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Tessavane notice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kToastHorizontalPadding, kToastVerticalPadding, kToastHorizontalPadding,
                            kToastVerticalPadding);
    row->setSpacing(kToastSpacing);
    m_icon->setFixedSize(kToastIconSize, kToastIconSize);
    // The panel breaks the message into lines itself (see messageLines): the label's own wrapping narrows even a
    // short message that would fit on one line.
    m_message->setWordWrap(false);
    m_message->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_message->setTextFormat(Qt::PlainText);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_message, 1, Qt::AlignVCenter);
    setMaximumWidth(kToastMaximumWidth);
    resize(kToastMaximumWidth, 50);
    setWindowOpacity(0);
}

ToastPanel::~ToastPanel() = default;

QString ToastPanel::message() const {
    return m_text;
}

QString ToastPanel::shownText() const {
    return m_message->text();
}

void ToastPanel::setContent(const QString& message, const QString& iconName) {
    m_text = message;
    m_iconName = iconName;
    refreshIcon();
    layOutMessage();
}

void ToastPanel::layOutMessage() {
    const int textWidth =
        kToastMaximumWidth - 2 * kToastHorizontalPadding - (m_iconName.isEmpty() ? 0 : kToastIconSize + kToastSpacing);
    const QFont font = m_message->font();
    const int lineHeight = std::max(1, QFontMetrics(font).lineSpacing());
    const double textHeight = m_maximumHeight.value_or(screenHeight(m_screens)) - 2 * kToastVerticalPadding;
    int lines = std::max(1, static_cast<int>(textHeight / lineHeight));
    m_message->setText(messageLines(m_text, font, textWidth, lines).join(QLatin1Char('\n')));
    // The label's own measure may differ from a count of line spacings by the font's leading; it has the last word.
    while (lines > 1 && m_message->sizeHint().height() > textHeight) {
        const int shown = static_cast<int>(m_message->text().count(QLatin1Char('\n'))) + 1;
        lines = std::max(1, std::min(lines, shown) - 1);
        m_message->setText(messageLines(m_text, font, textWidth, lines).join(QLatin1Char('\n')));
    }
}

void ToastPanel::refreshIcon() {
    m_icon->setVisible(!m_iconName.isEmpty());
    m_icon->setPixmap(
        SymbolImages::pixmap(m_iconName, kToastIconSize, palette().color(QPalette::WindowText), devicePixelRatioF()));
}

QSizeF ToastPanel::fittingSize(double maximumHeight) {
    if (m_maximumHeight != maximumHeight) {
        m_maximumHeight = maximumHeight;
        layOutMessage();
    }
    QLayout* row = layout();
    row->activate();
    const QSize natural = row->sizeHint();
    return QSizeF(std::min(natural.width(), kToastMaximumWidth), natural.height());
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
    const QRectF global = m_screens.flipped(QRectF(origin, size()));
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
    shape.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kToastCornerRadius, kToastCornerRadius);
    QColor fill = palette().color(QPalette::Window);
    fill.setAlphaF(0.96);
    painter.fillPath(shape, fill);
    QColor outline = palette().color(QPalette::WindowText);
    outline.setAlphaF(0.25);
    painter.setPen(QPen(outline, 1.5));
    painter.drawPath(shape);
}

void ToastPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without a compositor the window is opaque and its transparent corners show black: the mask keeps only the
    // rounded shape.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), kToastCornerRadius, kToastCornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void ToastPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tapHandler)
        m_tapHandler();
}

void ToastPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        refreshIcon();
    if (event->type() == QEvent::FontChange)
        layOutMessage();
    QWidget::changeEvent(event);
}

} // namespace tessavane::ui
