/*
 * Shows the state of a residual-process search under a fixed divider: a scrolling list grouped by
 * parent application, or a one-line message with a button. New content throws the current face
 * away and builds another from scratch, so no widget is updated in place. The buttons only call
 * the handlers stored in the view; what happens to a process, and which face comes next, is
 * decided outside. The helpers at the top give labels, symbols and buttons their shared look.
 */
#include "ResidualPanelView.h"

#include "ui/common/SymbolImages.h"
#include "ui/tools/switcher/SwitcherBusyIndicator.h"
#include "ui/tools/switcher/SwitcherStyle.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessavane::ui {
namespace {

// The style sheets below write the same orange and red out as rgba values, so a change of tone has
// to be made in both places.
const QColor kResidualOrange(255, 149, 0);
const QColor kResidualGreen(52, 199, 89);
const QColor kResidualRed(255, 59, 48);

// The label is returned without a parent; the layout it is added to gives it one. Its background
// is transparent so that whatever lies behind the text shows through.
QLabel* residualLabel(const QString& text, double points, QFont::Weight weight, const QString& color,
                      bool monospaced = false) {
    auto* label = new QLabel(text);
    label->setFont(switcherFont(label->font(), points, weight, monospaced));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    return label;
}

QLabel* residualSymbol(const QString& name, int size, const QColor& color) {
    auto* label = new QLabel;
    // The pixmap is rendered for the screen's pixel ratio, while the label's size stays in logical
    // units, so the layout is the same on every screen.
    label->setPixmap(SymbolImages::pixmap(name, size, color, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

// A rounded text button in the card's style.
QPushButton* residualButton(const QString& title, const QString& fill, double textOpacity, int horizontalInset) {
    auto* button = new QPushButton(title);
    button->setFont(switcherFont(button->font(), 11, QFont::Medium));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    // The two strings fill %1 and %2 in one call and the number then fills %3, so an inset of 14
    // ends as "padding: 4px 14px".
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px;"
                                         " padding: 4px %3px; }")
                              .arg(switcherWhiteCss(textOpacity), fill)
                              .arg(horizontalInset));
    return button;
}

// A row's terminate button: its cross turns red while the pointer is over it (the circle behind it too, by the style
// sheet's hover rule).
class ResidualTerminateButton final : public QToolButton {
public:
    // Draws the resting cross at once, as no enter or leave event has come yet.
    ResidualTerminateButton() { setHovered(false); }

protected:
    void enterEvent(QEnterEvent* event) override {
        QToolButton::enterEvent(event);
        setHovered(true);
    }
    void leaveEvent(QEvent* event) override {
        QToolButton::leaveEvent(event);
        setHovered(false);
    }

private:
    // A style sheet cannot recolour the pixmap, so the cross is rendered again in the new colour
    // on each change.
    void setHovered(bool hovered) {
        const QColor mark = hovered ? kResidualRed : QColor(255, 255, 255, 179);
        setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("xmark"), 9, mark, devicePixelRatioF())));
    }
};

// The 1-point divider fading out towards both ends.
class ResidualDivider final : public QWidget {
public:
    ResidualDivider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The gradient spans the same stretch as the filled rectangle. At a width of 300 both run
        // from 24 to 276, with white at alpha 10 at the ends and 46 in the middle, at 150.
        QLinearGradient gradient(24, 0, width() - 24, 0);
        gradient.setColorAt(0, QColor(255, 255, 255, 10));
        gradient.setColorAt(0.5, QColor(255, 255, 255, 46));
        gradient.setColorAt(1, QColor(255, 255, 255, 10));
        painter.fillRect(QRect(24, 0, width() - 48, 1), gradient);
    }
};

} // namespace

ResidualPanelView::ResidualPanelView(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 12);
    m_layout->setSpacing(8);
    // The divider sits in the outer layout and not in a face, so it survives clear and stays above
    // each new face.
    m_layout->addWidget(new ResidualDivider);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Deleting the face deletes the list and the buttons inside it, so the pointers to them are
// dropped in the same step; otherwise they would refer to destroyed widgets. Without a face it
// only resets the members.
void ResidualPanelView::clear() {
    if (m_face) {
        m_layout->removeWidget(m_face);
        delete m_face;
    }
    m_face = nullptr;
    m_cleanAll = nullptr;
    m_dismiss = nullptr;
    m_list = nullptr;
    m_terminateButtons.clear();
}

// Since the face is rebuilt even when the content is the same kind as before, the list's scroll
// position starts at the top again. The handlers are members of the view and carry over.
void ResidualPanelView::setContent(const tools::ResidualPanelContent& content) {
    clear();
    switch (content.face) {
    case tools::ResidualPanelFace::list:
        buildList(content);
        break;
    case tools::ResidualPanelFace::noResidue:
        buildMessage(QStringLiteral("checkmark.circle"), QStringLiteral("No residual processes found"), 0.9,
                     std::nullopt, QStringLiteral("OK"));
        break;
    case tools::ResidualPanelFace::cleanedSummary:
        buildMessage(QStringLiteral("checkmark.circle.fill"), content.cleanedLine, 1.0, content.freedLine,
                     QStringLiteral("Done"));
        break;
    }
}

// Builds a header, the scrolling rows and the two buttons into a face that has no parent yet, and
// adds it to the view at the end. It relies on clear having run, because it overwrites the face
// and appends to the terminate buttons.
void ResidualPanelView::buildList(const tools::ResidualPanelContent& content) {
    m_face = new QWidget;
    auto* column = new QVBoxLayout(m_face);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 0, 24, 0);
    header->setSpacing(5);
    header->addWidget(residualSymbol(QStringLiteral("wand.and.stars"), 11, kResidualOrange));
    header->addWidget(residualLabel(QStringLiteral("Residual Processes"), 11.5, QFont::Bold, switcherWhiteCss(1)));
    header->addStretch();
    header->addWidget(
        residualLabel(content.summary, 10.5, QFont::Medium, QStringLiteral("rgba(255, 149, 0, 230)"), true));
    column->addLayout(header);

    auto* rows = new QWidget;
    rows->setAttribute(Qt::WA_TranslucentBackground);
    rows->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* stack = new QVBoxLayout(rows);
    stack->setContentsMargins(24, 0, 24, 0);
    stack->setSpacing(6);
    // Groups and their processes keep the order they come in. A group without processes still
    // shows its heading.
    for (const tools::ResidualPanelGroup& group : content.groups) {
        auto* groupStack = new QVBoxLayout;
        groupStack->setSpacing(3);
        QLabel* heading = residualLabel(group.parentApp, 10, QFont::DemiBold, switcherWhiteCss(0.6));
        heading->setContentsMargins(0, 2, 0, 0);
        groupStack->addWidget(heading);
        for (const tools::ResidualProcess& process : group.processes) {
            const tools::ResidualRowContent row = tools::residualRowContent(process);
            auto* line = new QHBoxLayout;
            line->setContentsMargins(0, 1, 0, 1);
            line->setSpacing(6);
            auto* dot = new QLabel;
            dot->setFixedSize(5, 5);
            // The orange is given as rgba so that it can be translucent.
            dot->setStyleSheet(QStringLiteral("background: rgba(255, 149, 0, 179); border-radius: 2px;"));
            line->addWidget(dot);
            QLabel* name = residualLabel(row.name, 11, QFont::Normal, switcherWhiteCss(0.9));
            // An explicit minimum of 1 replaces the label's own minimum, which would be the full
            // width of the text. A long name is then cut short; without this it would widen the
            // row and push the terminate button out of view, as the list has no horizontal scroll
            // bar. The stretch below gives the name the spare width, which lines the other items
            // up at the right.
            name->setMinimumWidth(1);
            line->addWidget(name, 1);
            // A process without a memory text gets no label, and the name takes up the room.
            if (row.memoryText)
                line->addWidget(residualLabel(*row.memoryText, 10, QFont::Normal, switcherWhiteCss(0.65), true));
            auto* terminate = new ResidualTerminateButton;
            terminate->setFixedSize(18, 18);
            terminate->setToolTip(row.buttonHelp);
            terminate->setCursor(Qt::PointingHandCursor);
            terminate->setFocusPolicy(Qt::NoFocus);
            // A radius of 9 is half of the 18-point side, which makes the background a circle.
            terminate->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255, 255, 255, 26); border: none;"
                                                    " border-radius: 9px; }"
                                                    "QToolButton:hover { background: rgba(255, 59, 48, 64); }"));
            // The process is captured by value, because the content it comes from may be gone by
            // the time of the click. The handler is looked up at the click, so it may be set after
            // the rows are built.
            connect(terminate, &QToolButton::clicked, this, [this, process] {
                if (m_onTerminate)
                    m_onTerminate(process);
            });
            // One flat sequence across the groups, in the order the rows appear from top to
            // bottom.
            m_terminateButtons.push_back(terminate);
            line->addWidget(terminate);
            groupStack->addLayout(line);
        }
        stack->addLayout(groupStack);
    }
    // Keeps the rows together at the top when the scroll area is taller than they are.
    stack->addStretch();

    m_list = new QScrollArea;
    // The scroll area takes ownership of the rows, so they are deleted with the face.
    m_list->setWidget(rows);
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; }"
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 70); border-radius: 3px; min-height: 16px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setMaximumHeight(kListMaximumHeight);
    // A short list is given at least the height its rows ask for and needs no scrolling; a longer
    // one is held at the maximum and scrolls. The size hint counts only when read after the rows
    // have been added.
    m_list->setMinimumHeight(std::min(kListMaximumHeight, rows->sizeHint().height()));
    column->addWidget(m_list);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 2, 0, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    QPushButton* dismiss =
        residualButton(QStringLiteral("Dismiss"), QStringLiteral("rgba(255, 255, 255, 20)"), 0.75, 14);
    connect(dismiss, &QPushButton::clicked, this, [this] {
        if (m_onDismiss)
            m_onDismiss();
    });
    buttons->addWidget(dismiss);
    QPushButton* cleanAll = residualButton(content.cleanAllTitle, QStringLiteral("rgb(255, 149, 0)"), 1.0, 14);
    // While busy, an indicator takes the place of the trash icon and the button is disabled.
    // Dismiss and the rows' terminate buttons stay enabled.
    if (content.busy)
        SwitcherBusyIndicator::show(cleanAll, 10);
    else
        cleanAll->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("trash"), 10, Qt::white)));
    cleanAll->setEnabled(!content.busy);
    cleanAll->setToolTip(QStringLiteral("Terminate all listed residual processes"));
    connect(cleanAll, &QPushButton::clicked, this, [this] {
        if (m_onCleanAll)
            m_onCleanAll();
    });
    buttons->addWidget(cleanAll);
    buttons->addStretch();
    column->addLayout(buttons);

    m_dismiss = dismiss;
    m_cleanAll = cleanAll;
    // Adding the finished face to the layout also makes it a child of the view, which then owns
    // it.
    m_layout->addWidget(m_face);
}

// Serves both message faces, with the symbol and texts at the left and one button at the right.
// The pointers to the list and the clean-all button stay null, as clear left them.
void ResidualPanelView::buildMessage(const QString& symbol, const QString& line, double lineOpacity,
                                     const std::optional<QString>& secondLine, const QString& buttonTitle) {
    m_face = new QWidget;
    auto* row = new QHBoxLayout(m_face);
    row->setContentsMargins(24, 4, 24, 4);
    row->setSpacing(10);
    row->addWidget(residualSymbol(symbol, 16, kResidualGreen));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(residualLabel(line, 11, QFont::Medium, switcherWhiteCss(lineOpacity)));
    // Without a second line the first one stands alone, with no empty label below it.
    if (secondLine)
        texts->addWidget(residualLabel(*secondLine, 10, QFont::Normal, switcherWhiteCss(0.7)));
    row->addLayout(texts);
    row->addStretch();
    QPushButton* button = residualButton(buttonTitle, QStringLiteral("rgba(255, 255, 255, 31)"), 1.0, 12);
    // Whatever its title, the button reports a dismissal, and it is stored as the dismiss button
    // just as in the list face.
    connect(button, &QPushButton::clicked, this, [this] {
        if (m_onDismiss)
            m_onDismiss();
    });
    row->addWidget(button);
    m_dismiss = button;
    m_layout->addWidget(m_face);
}

} // namespace tessavane::ui
