/*
 * Lays out and paints the switcher's card: title, desktop groups of tiles, memory row and, when
 * asked for, the residual list. New content enters through setContent, which updates the tiles in
 * place while the groups match the last content and rebuilds them otherwise. Clicks and hovers
 * leave through callbacks that are looked up when they happen. Groups too wide for the card go
 * into a scroll area that follows the selection, at once until the card is first painted for an
 * opening and with a short animation afterwards. Before a card serves another opening, recycle
 * drops the callbacks and resets the selection and scroll position.
 */
#include "SwitcherCardView.h"

#include "SwitcherBusyIndicator.h"

#include "SwitcherStyle.h"
#include "ui/common/SymbolImages.h"
#include "ui/tools/cleaner/ResidualPanelView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <optional>

namespace tessavane::ui {
namespace {

const QColor kCardBlue(10, 132, 255);

// The groups scroll only across: a mouse's wheel, which turns up and down, scrolls them across too.
class WheelScrollsAcross final : public QObject {
public:
    // The scroll area is the filter's parent, so the two go together and the pointer kept here
    // stays valid.
    explicit WheelScrollsAcross(QScrollArea* scroll) : QObject(scroll), m_scroll(scroll) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type is tested first, which makes the cast valid. Wheel events with a sideways part,
        // as from a trackpad, pass on to the scroll area's own handling.
        if (event->type() == QEvent::Wheel && static_cast<QWheelEvent*>(event)->angleDelta().x() == 0) {
            // The bar is hidden by policy but still holds the scroll position, and it takes a
            // vertical turn as a change of its value. Returning true keeps the scroll area from
            // handling the same turn again.
            QCoreApplication::sendEvent(m_scroll->horizontalScrollBar(), event);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QScrollArea* m_scroll;
};

// A desktop's header: a capsule with a dot (the current desktop) or the window symbol, and the desktop's name,
// never cut short.
class SwitcherGroupHeader final : public QWidget {
public:
    SwitcherGroupHeader(const QString& name, bool isCurrent)
        : m_name(name)
        , m_look(tools::appSwitcherGroupHeaderLook(isCurrent)) {
        // The font must be settled before the name is measured, as bold text is wider and the size
        // fixed below leaves no slack.
        m_font = switcherFont(font(), 10.5, m_look.bold ? QFont::Bold : QFont::Medium);
        const int textWidth = QFontMetrics(m_font).horizontalAdvance(name);
        // Across: margin 9, dot or symbol 9, gap 4, the name, margin 9. A name 60 wide gives 91.
        // The painting uses the same figures, so they must change together.
        setFixedSize(9 + 9 + 4 + textWidth + 9, QFontMetrics(m_font).height() + 7);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half of the 0.8 pen lies outside the path it follows, so an inset of 0.4 keeps the whole
        // edge within the widget.
        const QRectF capsule = QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4);
        const double radius = capsule.height() / 2;
        painter.setBrush(switcherWhite(m_look.fillOpacity));
        QColor edge = m_look.blueEdge ? kCardBlue : QColor(Qt::white);
        edge.setAlphaF(static_cast<float>(m_look.edgeOpacity));
        painter.setPen(QPen(edge, 0.8));
        painter.drawRoundedRect(capsule, radius, radius);
        const double middle = height() / 2.0;
        if (m_look.dot) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kCardBlue);
            painter.drawEllipse(QPointF(9 + 4.5, middle), 2.75, 2.75);
        } else {
            painter.drawPixmap(QPointF(9, middle - 4.5),
                               SymbolImages::pixmap(QStringLiteral("macwindow.on.rectangle"), 9, switcherWhite(0.6),
                                                    devicePixelRatioF()));
        }
        painter.setFont(m_font);
        painter.setPen(switcherWhite(m_look.nameOpacity));
        // The name starts at 22, after margin, dot and gap, and gets the width less 31, which is
        // the width measured in the constructor.
        painter.drawText(QRectF(9 + 9 + 4, 0, width() - 22 - 9, height()), Qt::AlignVCenter | Qt::AlignLeft, m_name);
    }

private:
    QString m_name;
    tools::AppSwitcherGroupHeaderLook m_look;
    QFont m_font;
};

// The line between two desktops' groups.
class SwitcherGroupSeparator final : public QWidget {
public:
    // The top 28 points stay empty, so that the line begins below the headers' level; across, the
    // 1-point line has 6 points on either side.
    SwitcherGroupSeparator() { setFixedSize(13, 110 + 28); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 28, 0, 28 + 110);
        gradient.setColorAt(0, switcherWhite(0.02));
        gradient.setColorAt(0.5, switcherWhite(0.22));
        gradient.setColorAt(1, switcherWhite(0.02));
        painter.fillRect(QRectF(6, 28, 1, 110), gradient);
    }
};

// The memory bar: an 80-point track and the share used, coloured by the pressure level.
class SwitcherMemoryBar final : public QWidget {
public:
    SwitcherMemoryBar() { setFixedSize(80, 5); }
    // The fill is a width in points along the 80-point track, not a share: 40 fills half of the
    // bar.
    void set(double fill, tools::MemoryBarGradient gradient) {
        m_fill = fill;
        m_gradient = gradient;
        update();
    }
    double fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(switcherWhite(0.12));
        painter.drawRoundedRect(QRectF(rect()), 2.5, 2.5);
        // The track is already painted, so an empty bar still shows its place.
        if (m_fill <= 0)
            return;
        const QColor green(52, 199, 89);
        const QColor yellow(255, 204, 0);
        const QColor orange(255, 149, 0);
        const QColor red(255, 59, 48);
        QColor leading;
        QColor trailing;
        switch (m_gradient) {
        case tools::MemoryBarGradient::normal:
            leading = green;
            leading.setAlphaF(0.8f);
            trailing = green;
            break;
        case tools::MemoryBarGradient::elevated:
            leading = yellow;
            leading.setAlphaF(0.85f);
            trailing = orange;
            break;
        case tools::MemoryBarGradient::critical:
            leading = orange;
            trailing = red;
            break;
        }
        // The gradient spans the filled part rather than the track, so the trailing colour is
        // reached at the end of the fill however short it is.
        QLinearGradient fill(0, 0, m_fill, 0);
        fill.setColorAt(0, leading);
        fill.setColorAt(1, trailing);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(0, 0, m_fill, height()), 2.5, 2.5);
    }

private:
    double m_fill = 0;
    tools::MemoryBarGradient m_gradient = tools::MemoryBarGradient::normal;
};

QPushButton* cardButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    // A click on the button then leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(switcherFont(button->font(), 11, QFont::Medium));
    return button;
}

} // namespace

// Builds the parts that stay for the card's whole life; the content of the groups' host is
// replaced by rebuildGroups. Order in the outer layout is order on the card, from the title down
// to the residual list.
SwitcherCardView::SwitcherCardView(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_title(new QLabel(this))
    , m_groupsHost(new QWidget(this))
    , m_groupsLayout(new QVBoxLayout(m_groupsHost))
    , m_closeAll(cardButton(this))
    , m_memoryDisplay(new QWidget(this))
    , m_memoryText(new QLabel(m_memoryDisplay))
    , m_memoryBar(new SwitcherMemoryBar)
    , m_cleanRam(cardButton(this))
    , m_residual(new ResidualPanelView(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(kHeight);
    m_layout->setContentsMargins(0, 14, 0, 0);
    m_layout->setSpacing(0);

    m_title->setFont(switcherFont(font(), 16, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_title->setFixedHeight(22);
    m_title->setContentsMargins(24, 0, 24, 0);
    m_title->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(m_title);
    m_layout->addSpacing(4);
    // This stretch and its twin below the groups share the spare height equally, which keeps the
    // groups midway between title and divider.
    m_layout->addStretch(1);
    m_groupsLayout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_groupsHost);
    m_layout->addSpacing(4);
    m_layout->addStretch(1);

    // The divider's place: the card paints its line at the top, 4 above the memory row.
    m_divider = new QWidget(this);
    m_divider->setFixedHeight(5);
    m_layout->addWidget(m_divider);

    auto* memoryRow = new QHBoxLayout;
    memoryRow->setContentsMargins(24, 4, 24, 12);
    memoryRow->setSpacing(12);
    m_closeAll->setText(QStringLiteral("Close All"));
    m_closeAll->setToolTip(QStringLiteral("Quit all closable apps across all desktops"));
    // The callback is read at the click, so setting it later, or clearing it in recycle, needs no
    // new connection. The Clean RAM button works the same way.
    connect(m_closeAll, &QAbstractButton::clicked, this, [this] {
        if (m_onCloseAll)
            m_onCloseAll();
    });
    memoryRow->addWidget(m_closeAll);
    // With the twin stretch after the memory display, this centres the display in the space
    // between the buttons; when the display is hidden, the stretches still hold the buttons at the
    // two ends.
    memoryRow->addStretch();
    auto* memoryLine = new QHBoxLayout(m_memoryDisplay);
    memoryLine->setContentsMargins(0, 0, 0, 0);
    memoryLine->setSpacing(7);
    auto* chip = new QLabel(m_memoryDisplay);
    chip->setPixmap(SymbolImages::pixmap(QStringLiteral("memorychip"), 11, switcherWhite(0.65), devicePixelRatioF()));
    memoryLine->addWidget(chip);
    // The bar was made without a parent; joining this layout makes it a child of the memory
    // display, which then owns it.
    memoryLine->addWidget(m_memoryBar);
    m_memoryText->setFont(switcherFont(font(), 10, QFont::Medium, true));
    m_memoryText->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(switcherWhiteCss(0.85)));
    memoryLine->addWidget(m_memoryText);
    memoryRow->addWidget(m_memoryDisplay);
    memoryRow->addStretch();
    m_cleanRam->setToolTip(QStringLiteral("Scan and clean residual background processes from closed apps"));
    m_cleanRam->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 0.8px solid %3;"
                                             " border-radius: 6px; padding: 5px 10px; }")
                                  .arg(switcherWhiteCss(0.9), switcherWhiteCss(0.08), switcherWhiteCss(0.14)));
    connect(m_cleanRam, &QAbstractButton::clicked, this, [this] {
        if (m_onCleanRam)
            m_onCleanRam();
    });
    memoryRow->addWidget(m_cleanRam);
    m_layout->addLayout(memoryRow);

    m_residual->setVisible(false);
    m_layout->addWidget(m_residual);
    // Empty content gives the card its "No open applications" look until the first real content.
    // It comes last because it touches the widgets and layouts made above.
    setContent({});
}

// The members are destroyed before QWidget deletes the child widgets. The connection's context
// object is the scroll area, not the card, so it would still be live then and its handler would
// read the members already gone.
SwitcherCardView::~SwitcherCardView() {
    // The scroll area goes after the card's own state, and its range changes as it goes.
    disconnect(m_widthFollower);
}

QString SwitcherCardView::shownTitle() const {
    return m_title->text();
}

// Empty when the content carries no memory reading, even though the bar keeps the width it last
// had.
std::optional<double> SwitcherCardView::memoryBarWidth() const {
    if (!m_content.systemMemory)
        return std::nullopt;
    // The constructor stores a SwitcherMemoryBar in this member, which is what makes the cast
    // valid.
    return static_cast<SwitcherMemoryBar*>(m_memoryBar)->fill();
}

// Takes the whole state of the card at once. The content is stored before the groups are rebuilt
// or centred, because centring pairs the stored groups with the tiles by position.
void SwitcherCardView::setContent(const SwitcherCardContent& content) {
    // Compares what is fixed when the widgets are built: the header's name and look, and the
    // application and index captured by a tile's handlers. Updating a tile in place does not renew
    // those captures, so a changed process or index needs a rebuild. If the second of three
    // applications closes, the third moves from index 2 to 1 and the tiles are built anew.
    const bool sameGroups = [&] {
        if (content.groups.size() != m_content.groups.size() || m_tiles.empty() != content.groups.empty())
            return false;
        for (std::size_t g = 0; g < content.groups.size(); ++g) {
            const SwitcherCardGroup& now = content.groups[g];
            const SwitcherCardGroup& before = m_content.groups[g];
            if (now.name != before.name || now.isCurrent != before.isCurrent || now.tiles.size() != before.tiles.size())
                return false;
            for (std::size_t t = 0; t < now.tiles.size(); ++t)
                if (now.tiles[t].item.app.processIdentifier != before.tiles[t].item.app.processIdentifier ||
                    now.tiles[t].index != before.tiles[t].index)
                    return false;
        }
        return true;
    }();
    // Must be read before the next line replaces the stored content.
    const int previousSelection = m_content.selectedIndex;
    m_content = content;
    m_title->setText(content.title);
    // The same groups may still need rebuilding: a changed content width can switch between the
    // plain row and the scroll area, and that choice is made in rebuildGroups.
    if (sameGroups && !m_tiles.empty() &&
        tools::appSwitcherGroupsScroll(content.contentWidth, width()) == m_groupsScroll) {
        // The tiles form one flat list across the groups, so a single counter runs through both
        // loops.
        std::size_t i = 0;
        for (const SwitcherCardGroup& group : content.groups)
            for (const SwitcherCardTile& tile : group.tiles)
                m_tiles[i++]->setItem(tile.item, tile.icon, tile.iconSource);
    } else {
        rebuildGroups(content);
    }
    refreshMemoryRow(content);
    // While the list is hidden it keeps its former content; it is refreshed when it is to be
    // shown.
    m_residual->setVisible(content.showResidualList);
    if (content.showResidualList)
        m_residual->setContent(content.residual);
    // The height is fixed, so showing or hiding the residual list has to change it here.
    setFixedHeight(content.showResidualList ? kHeightWithResidualList : kHeight);
    // A new selection scrolls to its tile; the first content after `recycle` belongs to a new opening, which shows its
    // selection in place at once, as a new card does.
    if (m_groupsScroll && content.selectedIndex != previousSelection)
        centreSelectedTile(content.selectedIndex, previousSelection >= 0);
    update();
}

// Prepares the card for another opening. The tiles and their groups stay, so that an opening with
// the same applications updates them instead of building them again.
void SwitcherCardView::recycle() {
    // The tiles outlive the opening and their handlers test these callbacks before calling them,
    // so cleared ones turn late clicks and hovers into nothing.
    m_onSelect = nullptr;
    m_onClose = nullptr;
    m_onHoverIndex = nullptr;
    m_onCloseAll = nullptr;
    m_onCleanRam = nullptr;
    m_residual->setOnTerminate(nullptr);
    m_residual->setOnCleanAll(nullptr);
    m_residual->setOnDismiss(nullptr);
    // A centring still running would move the list away from the start again after the reset
    // below.
    if (m_centring)
        m_centring->stop();
    if (m_scroll)
        m_scroll->horizontalScrollBar()->setValue(0);
    // With −1 here, the next content's selected index counts as new and is centred without
    // animation, since that needs an earlier selection of 0 or more.
    m_content.selectedIndex = -1;
    m_centreOnResize = true;
}

// Replaces all that the groups' host holds with the empty notice, a centred row or a scroll area.
// The old widgets are deleted at once rather than later, so this must not run from inside a tile's
// own handler.
void SwitcherCardView::rebuildGroups(const SwitcherCardContent& content) {
    // Tiles drawn anew while the list shows (an application closed or gone) keep the place the user scrolled to: a
    // list that started again from its beginning would put an unrelated tile under the pointer, and hovering selects
    // it.
    const bool wasScrolling = m_scroll != nullptr;
    // Read before the loop below deletes the scroll area and its bar with it.
    const int scrolledTo = wasScrolling ? m_scroll->horizontalScrollBar()->value() : 0;
    // Taking an item out of a layout leaves its widget alive, so both are deleted; the widget
    // takes its tiles, headers and separators along.
    while (QLayoutItem* item = m_groupsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These pointers now lead to deleted tiles and must go before new ones are added.
    m_tiles.clear();
    m_scroll = nullptr;

    if (content.groups.empty()) {
        auto* empty = new QWidget;
        empty->setFixedHeight(120);
        auto* column = new QVBoxLayout(empty);
        column->setSpacing(8);
        column->addStretch();
        auto* symbol = new QLabel;
        symbol->setPixmap(
            SymbolImages::pixmap(QStringLiteral("macwindow"), 28, switcherWhite(0.35), devicePixelRatioF()));
        symbol->setAlignment(Qt::AlignCenter);
        column->addWidget(symbol);
        auto* text = new QLabel(QStringLiteral("No open applications"));
        text->setFont(switcherFont(font(), 12, QFont::Medium));
        text->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(switcherWhiteCss(0.6)));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        column->addStretch();
        m_groupsLayout->addWidget(empty);
        // Recorded for the empty card too, as setContent and resizeEvent compare against it.
        m_groupsScroll = false;
        return;
    }

    // The row is filled completely before it goes into the host or a scroll area, so that its size
    // hint already counts the tiles.
    auto* row = new QWidget;
    auto* columns = new QHBoxLayout(row);
    columns->setContentsMargins(20, 0, 20, 6);
    columns->setSpacing(0);
    for (std::size_t g = 0; g < content.groups.size(); ++g) {
        const SwitcherCardGroup& group = content.groups[g];
        auto* column = new QVBoxLayout;
        column->setContentsMargins(6, 0, 6, 0);
        column->setSpacing(8);
        column->addWidget(new SwitcherGroupHeader(group.name, group.isCurrent), 0, Qt::AlignHCenter);
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(10);
        for (const SwitcherCardTile& tile : group.tiles) {
            auto* widget = new SwitcherTile;
            widget->setItem(tile.item, tile.icon, tile.iconSource);
            // The handlers outlive the content passed in, so they capture copies of the
            // application and the index, not a reference to the tile's data.
            const platform::RunningApplication app = tile.item.app;
            const int index = tile.index;
            widget->setOnSelect([this, app] {
                if (m_onSelect)
                    m_onSelect(app);
            });
            widget->setOnClose([this, app] {
                if (m_onClose)
                    m_onClose(app);
            });
            // Leaving a tile keeps the selection: the last tile under the pointer stays selected.
            widget->setOnHover([this, index](bool entering) {
                if (entering && m_content.selectedIndex != index && m_onHoverIndex)
                    m_onHoverIndex(index);
            });
            // The order of this list, group by group, is relied on by setContent and
            // centreSelectedTile to match tiles with content.
            m_tiles.push_back(widget);
            tiles->addWidget(widget);
        }
        column->addLayout(tiles);
        columns->addLayout(column);
        if (tools::appSwitcherSeparatorAfter(g, content.groups.size()))
            columns->addWidget(new SwitcherGroupSeparator, 0, Qt::AlignTop);
    }

    m_groupsScroll = tools::appSwitcherGroupsScroll(content.contentWidth, width());
    // A row that fits stands centred under the title and needs no scrolling, so the scroll pointer
    // stays null, which centreSelectedTile takes as nothing to do.
    if (!m_groupsScroll) {
        m_groupsLayout->addWidget(row, 0, Qt::AlignHCenter);
        return;
    }
    m_scroll = new QScrollArea;
    // The row comes with its layout already filled, and the area sizes it from its hint. It is not
    // resized to the viewport, so what exceeds the viewport's width becomes the bar's range.
    m_scroll->setWidget(row);
    // The scroll area fills the widget it holds; the card's own fill must show through instead.
    row->setAutoFillBackground(false);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    // Wheel events over the tiles reach the area through its viewport, so the filter has to sit
    // there rather than on the area itself.
    m_scroll->viewport()->installEventFilter(new WheelScrollsAcross(m_scroll));
    // Fixing the height to the row's own keeps the area from taking up the spare height meant for
    // the stretches around the groups.
    m_scroll->setFixedHeight(row->sizeHint().height());
    m_groupsLayout->addWidget(m_scroll);
    // Until the card is drawn for an opening, the scroll area gets its width from the layout (in a hidden window,
    // once it shows): each new width centres the selection again, in place.
    m_widthFollower = connect(m_scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, m_scroll, [this] {
        if (m_centreOnResize)
            centreSelectedTile(m_content.selectedIndex, false);
    });
    if (wasScrolling && !m_centreOnResize) {
        // The list shows: the new scroll area shows and is laid out now, so that the kept place and the selection
        // are reckoned in its real width, not in a new widget's.
        m_scroll->show();
        // The outer layout goes first, as it gives the groups' host its width, from which the
        // inner one then gives the scroll area its own.
        m_layout->activate();
        m_groupsLayout->activate();
        // The bar limits the value to its new range: a list that stood at 400 and can now scroll
        // to 300 at most lands at 300. The selection is then centred from there with an animation.
        m_scroll->horizontalScrollBar()->setValue(scrolledTo);
        centreSelectedTile(content.selectedIndex, true);
    } else {
        centreSelectedTile(content.selectedIndex, false);
    }
}

// Scrolls so that the tile with this index stands in the middle, as far as the ends of the list
// allow. An index that no tile has, such as −1, leaves the list where it is.
void SwitcherCardView::centreSelectedTile(int selectedIndex, bool animated) {
    if (!m_scroll)
        return;
    // An older animation would go on writing its own values to the bar over the new target.
    if (m_centring)
        m_centring->stop();
    // Tiles just added have no final positions until the row's layout has run, and the centre
    // below is taken from those positions.
    if (QLayout* rowLayout = m_scroll->widget()->layout())
        rowLayout->activate();
    // The tiles stand in the order of the groups' tiles.
    std::size_t position = 0;
    for (const SwitcherCardGroup& group : m_content.groups) {
        for (const SwitcherCardTile& each : group.tiles) {
            // The counter moves on before the index is compared, so it keeps in step over the
            // tiles that are passed by.
            SwitcherTile* tile = m_tiles.at(position++);
            if (each.index != selectedIndex)
                continue;
            QScrollBar* bar = m_scroll->horizontalScrollBar();
            const int centre = tile->mapTo(m_scroll->widget(), tile->rect().center()).x();
            // With a viewport of 800 and a row of 1200 the bar runs from 0 to 400: a centre at 700
            // gives 300, one at 150 gives −250 and so 0, one at 1150 gives 750 and so 400.
            const int target = std::clamp(centre - m_scroll->viewport()->width() / 2, bar->minimum(), bar->maximum());
            if (!animated) {
                bar->setValue(target);
                return;
            }
            auto* animation = new QPropertyAnimation(bar, "value", bar);
            animation->setDuration(100);
            animation->setEasingCurve(QEasingCurve::OutQuad);
            // No start value is set, so the movement begins at the bar's present value; a
            // selection changed midway goes on from where the list stands.
            animation->setEndValue(target);
            m_centring = animation;
            animation->start(QAbstractAnimation::DeleteWhenStopped);
            return;
        }
    }
}

// Brings both buttons and the memory display in line with the content; setContent calls it whether
// or not the tiles were rebuilt.
void SwitcherCardView::refreshMemoryRow(const SwitcherCardContent& content) {
    const tools::AppSwitcherCloseAllLook look = tools::appSwitcherCloseAllLook(content.hasClosableApps);
    m_closeAll->setEnabled(look.enabled);
    m_closeAll->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("xmark"), 9, switcherWhite(look.textOpacity))));
    m_closeAll->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 0.8px solid %3;"
                                             " border-radius: 6px; padding: 5px 10px; }")
                                  .arg(switcherWhiteCss(look.textOpacity), switcherWhiteCss(look.fillOpacity),
                                       switcherWhiteCss(look.edgeOpacity)));

    // Without a reading the display disappears as a whole, chip and bar included, and its texts
    // are left as they were.
    m_memoryDisplay->setVisible(content.systemMemory.has_value());
    if (content.systemMemory) {
        const tools::AppSwitcherMemoryTexts texts = tools::appSwitcherMemoryTexts(*content.systemMemory);
        m_memoryText->setText(texts.figures);
        m_memoryDisplay->setToolTip(texts.help);
        static_cast<SwitcherMemoryBar*>(m_memoryBar)
            ->set(tools::appSwitcherMemoryBarWidth(*content.systemMemory),
                  tools::appSwitcherMemoryBarGradient(content.pressureLevel));
    }

    m_cleanRam->setText(tools::appSwitcherCleanRamTitle(content.isScanning));
    // While busy, the small turning indicator stands where the symbol stood.
    if (content.isScanning) {
        // This runs at each new content while a scan lasts; a ring already turning is kept, so it
        // does not jump back to its first step.
        SwitcherBusyIndicator::show(m_cleanRam, 11);
    } else {
        // Hiding a ring clears the button's icon, so the symbol has to be set after it.
        SwitcherBusyIndicator::hide(m_cleanRam);
        m_cleanRam->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("wand.and.stars"), 11, switcherWhite(0.9))));
    }
    // A disabled button sends no clicks, so the callback cannot be run from here again during a
    // scan.
    m_cleanRam->setEnabled(!content.isScanning);
}

// Rebuilds when the new width changes the choice between row and scroll area, not at every resize.
// Without groups there is no such choice, and the notice stays.
void SwitcherCardView::resizeEvent(QResizeEvent*) {
    // The scroll decision depends on the width the card was given.
    if (!m_content.groups.empty() && tools::appSwitcherGroupsScroll(m_content.contentWidth, width()) != m_groupsScroll)
        rebuildGroups(m_content);
}

void SwitcherCardView::paintEvent(QPaintEvent*) {
    // Drawn, the opening's layout has settled: later changes of width leave the list where it is.
    m_centreOnResize = false;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // An inset of 0.6, half of the 1.2 edge drawn last, keeps the stroke inside the card's bounds.
    card.addRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), kCornerRadius, kCornerRadius);
    // Without a blur behind the window, a dark fill stands in for it.
    painter.fillPath(card, QColor(28, 28, 32, 235));
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, QColor(0, 0, 0, 82));
    shade.setColorAt(1, QColor(0, 0, 0, 122));
    // The shade goes over the same path as the dark fill, so it stops at the rounded corners and
    // deepens the card towards its foot.
    painter.fillPath(card, shade);
    QLinearGradient edge(0, 0, 0, height());
    edge.setColorAt(0, switcherWhite(0.28));
    edge.setColorAt(1, switcherWhite(0.12));
    painter.setPen(QPen(QBrush(edge), 1.2));
    // The painter has no brush set, so this strokes the edge and leaves the fills as they are.
    painter.drawPath(card);

    // The divider above the memory row.
    const int dividerY = m_divider->geometry().top();
    QLinearGradient divider(24, 0, width() - 24, 0);
    divider.setColorAt(0, switcherWhite(0.04));
    divider.setColorAt(0.5, switcherWhite(0.18));
    divider.setColorAt(1, switcherWhite(0.04));
    painter.fillRect(QRectF(24, dividerY, width() - 48, 1), divider);
}

} // namespace tessavane::ui
