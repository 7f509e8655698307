/*
 * Paints one card and fits its texts into a fixed size. The constructor creates the icon, star and
 * two labels, then refreshIcon, refreshStar and layOutTexts fill them. As the card cannot grow,
 * layOutTexts breaks the title first through fittedLines and gives the description the lines that
 * are left; a font change runs it again. The star's state lives in the shared model: a click
 * changes it there and refreshStar reads it back.
 */
#include "ActionCard.h"
#include "SheetStyle.h"

#include "core/actions/CornerAction.h"
#include "core/views/ActionBrowserViewModel.h"
#include "ui/common/SymbolImages.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessavane::ui {

namespace {

constexpr qreal kCardCornerRadius = 14;
constexpr int kCardIconSize = 28;
constexpr int kIconTopSpace = 16;
constexpr int kStarSize = 18;
constexpr int kStarMargin = 8;
constexpr int kLeftInset = 14;
// The star's own margin makes up the rest of the right inset.
constexpr int kRightInset = kLeftInset - kStarMargin;
constexpr int kBottomInset = 8;
// The layout uses this and the other heights here, and layOutTexts adds them up again; a gap
// changed in one place must change in both.
constexpr int kSpacing = 8;
constexpr int kTitleTopSpace = 8;
constexpr int kTitleLines = 2;
constexpr int kDescriptionLines = 2;

// The text broken between words into lines no wider than `width`, at most `maximumLines` of them; a text cut short
// ends with an ellipsis.
QString fittedLines(const QString& text, const QFont& font, int width, int maximumLines) {
    // layOutTexts comes with 0 or less when a tall title leaves no room.
    if (maximumLines <= 0)
        return QString();
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line has its extent only after this call, so its start and length are read below it.
        line.setLineWidth(width);
        // One line beyond the limit proves that text is left over: with a limit of 2, the third
        // line sets the flag and is not kept.
        if (lines.size() == maximumLines) {
            cut = true;
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // The last kept line may well fit by itself, so the ellipsis is added first and elidedText
    // shortens the line only if it is then too wide.
    if (cut)
        lines.back() = QFontMetrics(font).elidedText(lines.back() + QChar(0x2026), Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ActionCard::ActionCard(const CornerAction& action, ActionBrowserViewModel& model, QWidget* parent)
    : QWidget(parent)
    , m_action(action)
    , m_model(model)
    , m_icon(new QLabel(this))
    , m_star(new QToolButton(this))
    , m_title(new QLabel(this))
    , m_description(new QLabel(this)) {
    setFixedSize(kSize);

    // Blur and offset carry the shadow 8 + 2 = 10 below the card, which whatever holds the card
    // must leave free.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 51));
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);

    m_icon->setFixedSize(kCardIconSize, kCardIconSize);
    m_star->setAutoRaise(true);
    m_star->setIconSize(QSize(kStarSize, kStarSize));
    m_star->setFixedSize(kStarSize + 2 * kStarMargin, kStarSize + 2 * kStarMargin);
    m_star->setCursor(Qt::PointingHandCursor);
    m_star->setAccessibleName(QStringLiteral("Favorite"));
    m_star->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // Only this card's star is redrawn; the new state is read back from the model instead of being
    // assumed.
    connect(m_star, &QToolButton::clicked, this, [this] {
        m_model.toggleFavorite(m_action.id);
        refreshStar();
    });

    for (QLabel* label : {m_title, m_description}) {
        label->setTextFormat(Qt::PlainText);
        // fittedLines has already put the line breaks in, and layOutTexts counts them, so the
        // label must not add its own.
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    }
    // The fonts have to be set before layOutTexts runs, since it measures with them.
    m_title->setFont(scaledFont(font(), 1.0, true));
    m_description->setFont(scaledFont(font(), 0.9, false));
    QPalette textColors = palette();
    textColors.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(textColors);
    textColors.setColor(QPalette::WindowText, QColor(255, 255, 255, 217));
    m_description->setPalette(textColors);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto* iconColumn = new QVBoxLayout;
    iconColumn->setContentsMargins(0, kIconTopSpace, 0, 0);
    iconColumn->addWidget(m_icon);
    top->addLayout(iconColumn);
    top->addStretch(1);
    top->addWidget(m_star, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kLeftInset, 0, kRightInset, kBottomInset);
    column->setSpacing(kSpacing);
    column->addLayout(top);
    column->addSpacing(kTitleTopSpace);
    column->addWidget(m_title);
    column->addWidget(m_description);
    column->addStretch(1);

    refreshIcon();
    refreshStar();
    layOutTexts();
}

void ActionCard::refreshStar() {
    m_shownStar = m_model.favoriteStar(m_action.id);
    m_star->setIcon(QIcon(SymbolImages::pixmap(m_shownStar, kStarSize, Qt::white, devicePixelRatioF())));
}

void ActionCard::refreshIcon() {
    m_icon->setPixmap(SymbolImages::pixmap(m_action.iconName, kCardIconSize, Qt::white, devicePixelRatioF()));
}

// The title takes up to two lines and the description what height is left, at most two lines.
void ActionCard::layOutTexts() {
    // The left inset counts on both sides, 220 - 14 - 14 = 192; the column's smaller right inset
    // is only there for the star.
    const int width = kSize.width() - kLeftInset - kLeftInset;
    m_title->setText(fittedLines(m_action.title, m_title->font(), width, kTitleLines));
    // Breaks plus one, so an empty title still takes up one line.
    const int titleLines = static_cast<int>(m_title->text().count(QLatin1Char('\n'))) + 1;
    // With title lines of 16, a one-line title ends at 16 + 28 + 8 + 8 + 16 + 8 = 84 and a
    // two-line title at 100.
    const int titleBottom = kIconTopSpace + kCardIconSize + kSpacing + kTitleTopSpace +
                            titleLines * QFontMetrics(m_title->font()).lineSpacing() + kSpacing;
    // Kept at 1 or more because it divides the height below. With lines of 15, 130 - 8 - 84 = 38
    // holds two lines of description, and after a two-line title 22 holds one.
    const int lineHeight = std::max(1, QFontMetrics(m_description->font()).lineSpacing());
    const int lines = std::min(kDescriptionLines, (kSize.height() - kBottomInset - titleBottom) / lineHeight);
    m_description->setText(fittedLines(m_action.description, m_description->font(), width, lines));
}

void ActionCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCardCornerRadius, kCardCornerRadius);
    painter.fillPath(shape, palette().color(QPalette::Highlight));
}

void ActionCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The labels carry fonts of their own, scaled from the card's, so they are scaled anew and the
    // texts broken again to the new widths.
    if (event->type() == QEvent::FontChange) {
        m_title->setFont(scaledFont(font(), 1.0, true));
        m_description->setFont(scaledFont(font(), 0.9, false));
        layOutTexts();
    }
}

} // namespace tessavane::ui
