/*
 * Builds the rows and cards once and afterwards only shows or hides them. The constructor turns
 * each of the model's sections into a box with a heading, a sideways scrolling row of cards and a
 * divider. Search text goes through setSearchText into the model, and applyFilter then matches the
 * model's result against the cards by the address of their entries. The cards share this view's
 * model for their favourites and read them again when the screen is shown.
 */
#include "ActionBrowserView.h"

#include "ActionCard.h"
#include "ActionSearchField.h"
#include "ScrollingColumn.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <set>

namespace tessavane::ui {

namespace {

constexpr int kColumnSpacing = 10;
constexpr int kCardSpacing = 16;
// Room around each row of cards for the cards' shadows, which the row's scrolling area would otherwise clip.
constexpr QMargins kShadowRoom{4, 4, 4, 10};
// Wanted gap between the cards and the divider; the room a row keeps for shadows and scroll bar
// counts towards it.
constexpr int kSpaceAboveDivider = 20;

QLabel* textLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    label->setContentsMargins(kShadowRoom.left(), 0, kShadowRoom.right(), 0);
    return label;
}

} // namespace

// What the filter works on: the box to hide and the cards that decide it. The widgets belong to
// their Qt parents; these pointers only refer to them.
struct ActionBrowserView::Section {
    ActionCategory category;
    QString title;
    QWidget* box;
    std::vector<ActionCard*> cards;
};

ActionBrowserView::ActionBrowserView(platform::UserDefaults& defaults, std::span<const CornerAction> catalogue,
                                     QWidget* parent)
    : QWidget(parent)
    , m_model(defaults, catalogue)
    , m_scroll(new QScrollArea(this)) {
    const auto [content, column] = fillWithScrollingColumn(this, m_scroll, 16, kColumnSpacing, Qt::ScrollBarAsNeeded);

    for (const ActionSection& heading : m_model.allSections()) {
        Section section{heading.category, heading.title, new QWidget(content), {}};
        auto* sectionColumn = new QVBoxLayout(section.box);
        sectionColumn->setContentsMargins(0, 0, 0, 0);
        sectionColumn->setSpacing(4);

        QLabel* title = textLabel(heading.title, section.box);
        QFont titleFont = title->font();
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.35);
        titleFont.setBold(true);
        title->setFont(titleFont);
        sectionColumn->addWidget(title);

        QLabel* description = textLabel(heading.description, section.box);
        QFont descriptionFont = description->font();
        descriptionFont.setPointSizeF(descriptionFont.pointSizeF() * 0.95);
        description->setFont(descriptionFont);
        description->setForegroundRole(QPalette::PlaceholderText);
        sectionColumn->addWidget(description);

        auto* rowScroll = new QScrollArea(section.box);
        rowScroll->setFrameShape(QFrame::NoFrame);
        rowScroll->setWidgetResizable(true);
        rowScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        rowScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(kShadowRoom);
        rowLayout->setSpacing(kCardSpacing);
        for (const CornerAction* action : heading.actions) {
            // The card keeps references to the entry and to m_model, so the entries must outlive
            // the cards.
            auto* card = new ActionCard(*action, m_model, row);
            rowLayout->addWidget(card, 0, Qt::AlignVCenter);
            section.cards.push_back(card);
        }
        rowLayout->addStretch(1);
        rowScroll->setWidget(row);
        // The row's height is fixed, with room kept for the scroll bar so that rows do not jump as it comes and goes.
        const int scrollBar = rowScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rowScroll);
        // With a 16 pixel scroll bar this gives 130 + 4 + 10 + 16 = 160.
        rowScroll->setFixedHeight(ActionCard::kSize.height() + kShadowRoom.top() + kShadowRoom.bottom() + scrollBar);
        sectionColumn->addSpacing(4);
        sectionColumn->addWidget(rowScroll);

        // The shadow room and half the scroll bar's strip are taken off the gap: with a 16 pixel
        // bar, 20 - 10 - 8 = 2 is left to add.
        sectionColumn->addSpacing(kSpaceAboveDivider - kShadowRoom.bottom() - scrollBar / 2);
        auto* divider = new QFrame(section.box);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        sectionColumn->addWidget(divider);
        m_dividers.push_back(divider);

        column->addWidget(section.box);
        m_sections.push_back(std::move(section));
    }
    column->addStretch(1);
    m_scroll->setWidget(content);
    // These run once the dividers and cards exist. The first applyFilter also gives each box an
    // explicit shown or hidden state, which shownSectionTitles reads.
    refreshDividers();
    applyFilter();
}

// Defined here, where Section is complete, because destroying m_sections needs its definition.
ActionBrowserView::~ActionBrowserView() = default;

ActionSearchField* ActionBrowserView::makeSearchField(QWidget* parent) {
    auto* field = new ActionSearchField(parent);
    // Filled before the connection is made, so that taking over the current text does not filter
    // again.
    field->lineEdit()->setText(m_model.searchText());
    connect(field->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { setSearchText(text); });
    return field;
}

void ActionBrowserView::setSearchText(const QString& text) {
    m_model.setSearchText(text);
    applyFilter();
}

void ActionBrowserView::applyFilter() {
    // Entries are told apart by address, so the model's pointers must lead to the same objects the
    // cards refer to.
    std::set<const CornerAction*> found;
    for (const CornerAction* action : m_model.filteredActions())
        found.insert(action);
    for (Section& section : m_sections) {
        bool any = false;
        for (ActionCard* card : section.cards) {
            const bool shown = found.contains(&card->action());
            card->setVisible(shown);
            any = any || shown;
        }
        section.box->setVisible(any);
    }
}

std::vector<ActionCard*> ActionBrowserView::cards() const {
    std::vector<ActionCard*> result;
    for (const Section& section : m_sections)
        result.insert(result.end(), section.cards.begin(), section.cards.end());
    return result;
}

QStringList ActionBrowserView::shownSectionTitles() const {
    QStringList result;
    // isHidden reads the box's own state, so the answer holds even while the whole screen is off
    // view.
    for (const Section& section : m_sections)
        if (!section.box->isHidden())
            result << section.title;
    return result;
}

void ActionBrowserView::refreshDividers() {
    // A plain line is drawn in WindowText. Once a divider has its own dimmed colour it no longer
    // follows the view's, so a palette change has to come back here.
    QColor line = palette().color(QPalette::WindowText);
    line.setAlphaF(0.15f);
    for (QFrame* divider : m_dividers) {
        QPalette colors = divider->palette();
        colors.setColor(QPalette::WindowText, line);
        divider->setPalette(colors);
    }
}

void ActionBrowserView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshDividers();
}

void ActionBrowserView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The favourites may have changed while the screen was away.
    for (ActionCard* card : cards())
        card->refreshStar();
}

} // namespace tessavane::ui
