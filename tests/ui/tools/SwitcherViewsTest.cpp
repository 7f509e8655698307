// The switcher's card, tiles and residual-process panel, offscreen.
#include "core/app/SwitcherWiring.h"
#include "platform/sim/SimKeyEvents.h"
#include "support/SwitcherTest.h"
#include "ui/common/SymbolImages.h"
#include "ui/tools/cleaner/ResidualPanelView.h"
#include "ui/tools/switcher/QtSwitcherPanel.h"
#include "ui/tools/switcher/SwitcherBusyIndicator.h"
#include "ui/tools/switcher/SwitcherCardView.h"
#include "ui/tools/switcher/SwitcherPanelWindow.h"
#include "ui/tools/switcher/SwitcherTile.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tessavane::ui {
namespace {

using platform::RunningApplication;

// Whether the icon, drawn in the mode, has a pixel of the colour's hue (any opacity): the red of a hovered cross, the
// white of a busy indicator.
bool iconShows(const QIcon& icon, QIcon::Mode mode, const QColor& colour) {
    const QImage image = icon.pixmap(QSize(12, 12), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 40 && std::abs(pixel.red() - colour.red()) < 40 &&
                std::abs(pixel.green() - colour.green()) < 40 && std::abs(pixel.blue() - colour.blue()) < 40)
                return true;
        }
    return false;
}

RunningApplication switcherApp(qint64 pid, const char* name) {
    return {QStringLiteral("org.example.%1").arg(pid), {}, QString::fromUtf8(name), pid};
}

// Every opening of the switcher draws its buttons' symbols anew; Qt's pixmap cache keeps what it derives from each
// icon pixmap under that pixmap's key, so only the same pixmap for the same symbol keeps it from growing per opening.
TEST(SymbolImages, TheSameSymbolIsTheSamePixmapAndFewAreKept) {
    const QColor white(255, 255, 255, 128);
    const QPixmap first = SymbolImages::pixmap(QStringLiteral("xmark"), 9, white);
    const QPixmap again = SymbolImages::pixmap(QStringLiteral("xmark"), 9, white);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(again.cacheKey(), first.cacheKey());
    for (const QPixmap& other : {SymbolImages::pixmap(QStringLiteral("xmark"), 10, white),
                                 SymbolImages::pixmap(QStringLiteral("xmark"), 9, QColor(255, 255, 255, 127)),
                                 SymbolImages::pixmap(QStringLiteral("xmark"), 9, white, 2.0),
                                 SymbolImages::pixmap(QStringLiteral("trash"), 9, white)})
        EXPECT_NE(other.cacheKey(), first.cacheKey());
    // However many colours are asked for, a bounded number of pixmaps is kept.
    for (int shade = 0; shade < 600; ++shade)
        static_cast<void>(
            SymbolImages::pixmap(QStringLiteral("xmark"), 9, QColor::fromRgb(shade % 256, shade / 256, 0)));
    EXPECT_LE(SymbolImages::keptPixmapCount(), 256);
    EXPECT_GT(SymbolImages::keptPixmapCount(), 0);
}

TEST(SwitcherTile, AClickOnTheCloseButtonOnlyClosesAndHoverReportsEveryMove) {
    SwitcherTile tile;
    tile.setItem({switcherApp(10, "Mail"), false, 1024 * 1024, true}, QPixmap());
    tile.show();
    int selected = 0;
    int closed = 0;
    std::vector<bool> hovers;
    tile.setOnSelect([&] { ++selected; });
    tile.setOnClose([&] { ++closed; });
    tile.setOnHover([&](bool entering) { hovers.push_back(entering); });

    const QRect button = tile.closeButtonRect();
    ASSERT_FALSE(button.isEmpty());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&tile, &enter);
    EXPECT_EQ(tile.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(&tile, QPoint(20, 20));
    QTest::mouseMove(&tile, button.center());
    EXPECT_TRUE(tile.isCloseHovered());
    EXPECT_EQ(tile.toolTip(), QStringLiteral("Quit Mail"));
    QTest::mouseClick(&tile, Qt::LeftButton, {}, button.center());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(selected, 0);

    QTest::mouseMove(&tile, QPoint(50, 40));
    EXPECT_FALSE(tile.isCloseHovered());
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(closed, 1);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile, &leave);
    EXPECT_EQ(tile.cursor().shape(), Qt::ArrowCursor);
    // Enter, then every move (the clicks move the pointer too), then the leave.
    ASSERT_GE(hovers.size(), 5u);
    EXPECT_FALSE(hovers.back());
    EXPECT_TRUE(std::all_of(hovers.begin(), hovers.end() - 1, [](bool entering) { return entering; }));

    // Without a close button, every click switches.
    tile.setItem({switcherApp(10, "Mail"), false, std::nullopt, false}, QPixmap());
    EXPECT_TRUE(tile.closeButtonRect().isEmpty());
    QTest::mouseMove(&tile, QPoint(52, 110));
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(52, 110));
    EXPECT_EQ(selected, 2);
}

std::vector<tools::ResidualProcess> residuals(int count) {
    std::vector<tools::ResidualProcess> processes;
    for (int i = 0; i < count; ++i) {
        tools::ResidualProcess process;
        process.id = 100 + i;
        process.name = QStringLiteral("helper %1").arg(i);
        process.parentApp = i % 2 ? QStringLiteral("Slack") : QStringLiteral("Docker");
        process.memoryBytes = 1024 * 1024 * (i + 1);
        processes.push_back(process);
    }
    return processes;
}

TEST(ResidualPanelView, ALongListScrollsBelowAFixedHeaderAndBusyDisablesCleanAll) {
    ResidualPanelView panel;
    panel.resize(600, 300);
    std::vector<qint64> terminated;
    int cleaned = 0;
    int dismissed = 0;
    panel.setOnTerminate([&](const tools::ResidualProcess& process) { terminated.push_back(process.id); });
    panel.setOnCleanAll([&] { ++cleaned; });
    panel.setOnDismiss([&] { ++dismissed; });
    panel.setContent(tools::residualPanelContent(residuals(12), std::nullopt, 0, false));
    panel.show();
    QApplication::processEvents();

    ASSERT_NE(panel.list(), nullptr);
    EXPECT_LE(panel.list()->height(), ResidualPanelView::kListMaximumHeight);
    EXPECT_GT(panel.list()->verticalScrollBar()->maximum(), 0) << "twelve rows do not fit in 110";
    EXPECT_TRUE(panel.list()->verticalScrollBar()->isVisible()) << "with its indicator";
    ASSERT_EQ(panel.terminateButtons().size(), 12u);
    // Docker's processes come first: the even ones, in the scan's order.
    panel.terminateButtons()[1]->click();
    EXPECT_EQ(terminated, std::vector<qint64>{102});
    EXPECT_EQ(panel.terminateButtons()[1]->toolTip(), QStringLiteral("Terminate helper 2"));
    EXPECT_TRUE(panel.cleanAllButton()->isEnabled());
    panel.cleanAllButton()->click();
    panel.dismissButton()->click();
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(dismissed, 1);

    // A row's cross turns red while the pointer is over its button, and back when it leaves.
    QAbstractButton* cross = panel.terminateButtons()[0];
    const QColor red(255, 59, 48);
    EXPECT_FALSE(iconShows(cross->icon(), QIcon::Normal, red));
    QEnterEvent enter(QPointF(9, 9), QPointF(9, 9), QPointF(9, 9));
    QApplication::sendEvent(cross, &enter);
    EXPECT_TRUE(iconShows(cross->icon(), QIcon::Normal, red));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cross, &leave);
    EXPECT_FALSE(iconShows(cross->icon(), QIcon::Normal, red));
    EXPECT_TRUE(iconShows(cross->icon(), QIcon::Normal, Qt::white));

    panel.setContent(tools::residualPanelContent(residuals(2), std::nullopt, 0, true));
    EXPECT_FALSE(panel.cleanAllButton()->isEnabled());
    EXPECT_EQ(panel.cleanAllButton()->text(), QStringLiteral("Cleaning\u2026"));
    // "Cleaning…" has its turning indicator, drawn white on the disabled button.
    SwitcherBusyIndicator* cleaning = SwitcherBusyIndicator::of(panel.cleanAllButton());
    ASSERT_NE(cleaning, nullptr);
    EXPECT_TRUE(iconShows(panel.cleanAllButton()->icon(), QIcon::Disabled, Qt::white));
    const QImage frame = panel.cleanAllButton()->icon().pixmap(QSize(10, 10), 1.0, QIcon::Disabled).toImage();
    cleaning->advance();
    EXPECT_NE(panel.cleanAllButton()->icon().pixmap(QSize(10, 10), 1.0, QIcon::Disabled).toImage(), frame)
        << "it turns";

    panel.setContent(tools::residualPanelContent({}, 3, 0, false));
    EXPECT_EQ(panel.cleanAllButton(), nullptr);
    ASSERT_NE(panel.dismissButton(), nullptr);
    EXPECT_EQ(panel.dismissButton()->text(), QStringLiteral("Done"));
    panel.dismissButton()->click();
    EXPECT_EQ(dismissed, 2);
}

TEST(SwitcherCardView, DrawsTheStateItIsGivenAndReportsHoverAndScansDisabled) {
    SwitcherCardView card;
    card.resize(560, SwitcherCardView::kHeight);
    SwitcherCardContent content;
    content.title = QStringLiteral("Mail");
    content.groups = {{QStringLiteral("Desktop 1"),
                       true,
                       {{{switcherApp(10, "Mail"), true, std::nullopt, true}, QPixmap(), 0},
                        {{switcherApp(20, "Notes"), false, 5 * 1024 * 1024, true}, QPixmap(), 1}}},
                      {QStringLiteral("Desktop 2"), false, {{{switcherApp(30, "Maps"), false, {}, false}, {}, 2}}}};
    content.contentWidth = 480;
    content.hasClosableApps = true;
    content.systemMemory = tools::MemoryProvider::SystemMemory{16ull << 30, 12ull << 30, 0, 0, 0};
    card.setContent(content);
    card.show();

    EXPECT_EQ(card.shownTitle(), QStringLiteral("Mail"));
    EXPECT_EQ(card.tiles().size(), 3u);
    EXPECT_FALSE(card.groupsScroll());
    EXPECT_EQ(card.memoryBarWidth(), 60.0);
    EXPECT_TRUE(card.closeAllButton()->isEnabled());
    EXPECT_TRUE(card.cleanRamButton()->isEnabled());

    std::vector<int> hovered;
    card.setOnHoverIndex([&](int index) { hovered.push_back(index); });
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(card.tiles()[0], &enter);
    QApplication::sendEvent(card.tiles()[2], &enter);
    EXPECT_EQ(hovered, std::vector<int>{2}) << "the selected tile reports nothing new";

    content.isScanning = true;
    content.hasClosableApps = false;
    content.systemMemory.reset();
    content.contentWidth = 900;
    card.setContent(content);
    EXPECT_FALSE(card.cleanRamButton()->isEnabled());
    EXPECT_EQ(card.cleanRamButton()->text(), QStringLiteral("Scanning\u2026"));
    ASSERT_NE(SwitcherBusyIndicator::of(card.cleanRamButton()), nullptr) << "with its progress indicator";
    EXPECT_TRUE(iconShows(card.cleanRamButton()->icon(), QIcon::Disabled, Qt::white));
    EXPECT_FALSE(card.closeAllButton()->isEnabled());
    EXPECT_EQ(card.memoryBarWidth(), std::nullopt);
    // Wider than the card, the groups scroll over the card's own fill.
    EXPECT_TRUE(card.groupsScroll());
    const auto* scroll = card.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->widget()->autoFillBackground());

    content.showResidualList = true;
    content.isScanning = false;
    content.residual = tools::residualPanelContent({}, std::nullopt, 0, false);
    card.setContent(content);
    EXPECT_EQ(SwitcherBusyIndicator::of(card.cleanRamButton()), nullptr) << "the scan has ended";
    EXPECT_EQ(card.cleanRamButton()->text(), QStringLiteral("Clean RAM"));
    EXPECT_FALSE(card.cleanRamButton()->icon().isNull());
    EXPECT_EQ(card.height(), SwitcherCardView::kHeightWithResidualList);
    content.showResidualList = false;
    content.groups.clear();
    content.title.clear();
    card.setContent(content);
    EXPECT_EQ(card.height(), SwitcherCardView::kHeight);
    EXPECT_TRUE(card.tiles().empty());
}

TEST(SwitcherPanelWindow, TheKeyMapDrivesTheSwitcherAndOtherKeysPassOn) {
    using Action = tools::AppSwitcherKeyAction;
    sim::SimKeyEvents keys;
    // Native keys as the X server numbers them, mapped to the virtual key codes.
    const std::vector<std::pair<quint32, int>> native = {{0xff1b, 53}, {0xff51, 123}, {0xff53, 124}, {0xff09, 48},
                                                         {0xff0d, 36}, {0x20, 49},    {0xff52, 126}, {0x61, 0}};
    for (const auto& [key, code] : native)
        keys.mapNativeKey(key, code);
    SwitcherPanelWindow window(keys);
    std::vector<Action> actions;
    window.setOnKey([&](Action action) { actions.push_back(action); });
    const auto press = [&](quint32 key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent event(QEvent::KeyPress, 0, modifiers, 0, key, 0);
        QApplication::sendEvent(&window, &event);
    };
    press(0xff1b);
    press(0xff51);
    press(0xff53, Qt::ShiftModifier);
    press(0xff09);
    press(0xff09, Qt::ShiftModifier);
    press(0xff0d);
    press(0x20);
    press(0xff52);
    press(0x61);
    EXPECT_EQ(actions,
              (std::vector<Action>{Action::hide, Action::selectPrevious, Action::selectNext, Action::selectNext,
                                   Action::selectPrevious, Action::activateSelected, Action::activateSelected}));

    // The window is cut to the card's rounded outline.
    window.resize(400, 245);
    window.show();
    EXPECT_FALSE(window.mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(window.mask().contains(QPoint(200, 120)));
}

// The switcher's own panel on the simulated desktop: it draws the shared switcher's state and hands keys and clicks
// back to it.
class QtSwitcherPanelTest : public test::SwitcherTest {
protected:
    // Every icon the simulated desktop draws shows as the same small picture.
    QtSwitcherPanelTest()
        : qtPanels(sim().screens(), sim().keyEvents(),
                   tools::MemoryProvider(sim().memoryStatistics(), sim().processTable()),
                   [](const platform::ApplicationIconRef& icon) {
                       QPixmap picture(8, 8);
                       picture.fill(Qt::green);
                       return icon ? picture : QPixmap();
                   }) {
        tessavane::Registry::instance().provide<tools::SwitcherPanelFactory>(&qtPanels);
        sim().keyEvents().mapNativeKey(0xff09, 48); // Tab
        sim().keyEvents().mapNativeKey(0xff0d, 36); // Return
        sim().keyEvents().mapNativeKey(0xff1b, 53); // Escape
    }
    QtSwitcherPanel& qtPanel() { return *dynamic_cast<QtSwitcherPanel*>(manager().panel()); }
    /// Thirty applications, more than fit: the tiles lie in a scroll area. The first is in front, so selected.
    std::vector<RunningApplication> addManyApps() {
        std::vector<RunningApplication> apps;
        apps.reserve(30);
        for (int i = 0; i < 30; ++i)
            apps.push_back(addApp(100 + i, QStringLiteral("App %1").arg(i)));
        sim().runningApplications().bringToFront(apps.front(), false);
        return apps;
    }
    /// Opens the switcher and waits until its panel shows.
    bool openExposed() {
        manager().toggle();
        settle();
        const bool exposed = QTest::qWaitForWindowExposed(&qtPanel().window());
        QApplication::processEvents();
        return exposed;
    }
    void press(quint32 key) {
        QKeyEvent event(QEvent::KeyPress, 0, {}, 0, key, 0);
        QApplication::sendEvent(&qtPanel().window(), &event);
        settle();
        QApplication::processEvents();
    }

    QtSwitcherPanels qtPanels;
};

TEST_F(QtSwitcherPanelTest, DrawsTheSwitcherAndHandsItsKeysAndClicksBack) {
    addApp(11, QStringLiteral("Mail"));
    addApp(12, QStringLiteral("Notes"));
    manager().toggle();
    settle();
    QApplication::processEvents();
    ASSERT_NE(manager().panel(), nullptr);
    SwitcherCardView& card = qtPanel().window().card();
    EXPECT_TRUE(qtPanel().window().isVisible());
    ASSERT_EQ(card.tiles().size(), 2u);
    EXPECT_EQ(card.shownTitle(), manager().runningApps.get().at(manager().selectedIndex.get()).localizedName);

    const int before = manager().selectedIndex.get();
    press(0xff09);
    EXPECT_NE(manager().selectedIndex.get(), before);
    EXPECT_EQ(card.shownTitle(), manager().runningApps.get().at(manager().selectedIndex.get()).localizedName);

    // Hovering a tile selects it; a click on it switches to its application.
    const platform::RunningApplication first = card.tiles()[0]->item().app;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(card.tiles()[0], &enter);
    EXPECT_EQ(manager().selectedIndex.get(), 0);
    QTest::mouseClick(card.tiles()[0], Qt::LeftButton, {}, QPoint(50, 40));
    settle();
    ASSERT_FALSE(sim().runningApplications().activations().empty());
    EXPECT_EQ(sim().runningApplications().activations().back().first, *first.bundleIdentifier);

    // Escape hides the panel.
    sim().mainQueue().advance(1.0);
    manager().toggle();
    settle();
    QApplication::processEvents();
    ASSERT_TRUE(manager().isVisible.get());
    press(0xff1b);
    EXPECT_FALSE(manager().isVisible.get());
}

TEST_F(QtSwitcherPanelTest, ATileOutOfViewAsksForNoIconUntilItScrollsIntoView) {
    // The first tile is the selected one, so the list starts scrolled to its beginning.
    const std::vector<RunningApplication> apps = addManyApps();
    ASSERT_TRUE(openExposed());
    SwitcherCardView& card = qtPanel().window().card();
    ASSERT_TRUE(card.groupsScroll());
    ASSERT_EQ(card.tiles().size(), apps.size());
    const auto lookUps = [&](const SwitcherTile* tile) {
        const auto& drawn = sim().runningApplications().iconsDrawn();
        return std::count_if(drawn.begin(), drawn.end(), [tile](const auto& icon) {
            return icon.first == tile->item().app.bundleIdentifier && icon.second == 136;
        });
    };
    std::size_t inView = 0;
    for (const SwitcherTile* tile : card.tiles()) {
        if (tile->visibleRegion().isEmpty()) {
            EXPECT_EQ(lookUps(tile), 0) << qPrintable(tile->item().app.localizedName) << " lies out of view";
            EXPECT_TRUE(tile->icon().isNull());
        } else {
            ++inView;
            EXPECT_EQ(lookUps(tile), 1) << qPrintable(tile->item().app.localizedName) << " shows";
            EXPECT_FALSE(tile->icon().isNull());
        }
    }
    EXPECT_GT(inView, 0u);
    EXPECT_EQ(sim().runningApplications().iconsDrawn().size(), inView);

    // Scrolled to the end, the last tile shows its icon, looked up once.
    SwitcherTile* last = card.tiles().back();
    ASSERT_TRUE(last->visibleRegion().isEmpty());
    QScrollBar* bar = card.findChild<QScrollArea*>()->horizontalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    ASSERT_FALSE(last->visibleRegion().isEmpty());
    EXPECT_EQ(lookUps(last), 1);
    EXPECT_FALSE(last->icon().isNull());

    // A later drawing (the memory figures arriving, a new selection) asks for nothing the cache does not hold.
    const std::size_t asked = sim().runningApplications().iconsDrawn().size();
    manager().selectNext();
    settle();
    QApplication::processEvents();
    EXPECT_EQ(sim().runningApplications().iconsDrawn().size(), asked);
    EXPECT_FALSE(last->icon().isNull());
}

// With more applications than fit, the tiles lie in a scroll area: the arrows still move the selection, whichever
// control holds the focus, and a mouse's wheel scrolls the tiles across.
TEST_F(QtSwitcherPanelTest, AScrollingListLeavesTheArrowsToTheSwitcherAndScrollsAcrossWithTheWheel) {
    sim().keyEvents().mapNativeKey(0xff51, 123); // Left
    sim().keyEvents().mapNativeKey(0xff53, 124); // Right
    const std::vector<RunningApplication> apps = addManyApps();
    ASSERT_TRUE(openExposed());
    auto* scroll = qtPanel().window().card().findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);

    const int before = manager().selectedIndex.get();
    // As the window server delivers them: Qt's key and the native one.
    const std::pair<int, quint32> right{Qt::Key_Right, 0xff53}, left{Qt::Key_Left, 0xff51};
    for (const auto& [key, native] : {right, right, left}) {
        QKeyEvent event(QEvent::KeyPress, key, {}, 0, native, 0);
        QApplication::sendEvent(scroll, &event);
        settle();
    }
    EXPECT_EQ(manager().selectedIndex.get(), (before + 1) % 30) << "two to the right, one to the left";

    QScrollBar* across = scroll->horizontalScrollBar();
    const int start = across->value();
    const QPointF middle = QRectF(scroll->viewport()->rect()).center();
    QWheelEvent down(middle, scroll->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(scroll->viewport(), &down);
    EXPECT_GT(across->value(), start) << "the wheel turned down scrolls towards the end";
}

// The selected tile stands in the middle of the scrolling list in the width the list really has: on an opening, in a
// window made anew or kept from the last opening (scrolled elsewhere then), and once the list changes while it shows.
TEST_F(QtSwitcherPanelTest, TheSelectedTileIsCentredOnEveryOpeningAndOnceTheListChanges) {
    sim().desktops().setDesktopCount(2);
    std::vector<RunningApplication> apps;
    for (int i = 0; i < 24; ++i) {
        apps.push_back(addApp(100 + i, QStringLiteral("App %1").arg(i)));
        sim().desktops().placeWindow((100 + i) * 100, {i < 12 ? 1u : 2u});
    }
    // The front application leads the second desktop's group: the thirteenth of 24 tiles.
    sim().runningApplications().bringToFront(apps[17], false);
    // Each opening comes after the toggle's debounce.
    const auto open = [&] {
        sim().mainQueue().advance(1.0);
        ASSERT_TRUE(openExposed());
    };
    const auto offCentre = [&]() -> std::optional<int> {
        SwitcherCardView& card = qtPanel().window().card();
        auto* scroll = card.findChild<QScrollArea*>();
        const qint64 selected =
            manager().runningApps.get().at(std::size_t(manager().selectedIndex.get())).processIdentifier;
        const std::vector<SwitcherTile*> tiles = card.tiles();
        const auto tile = std::find_if(tiles.begin(), tiles.end(), [selected](const SwitcherTile* each) {
            return each->item().app.processIdentifier == selected;
        });
        if (!scroll || tile == tiles.end())
            return std::nullopt;
        return (*tile)->mapTo(scroll->viewport(), (*tile)->rect().center()).x() - scroll->viewport()->width() / 2;
    };
    const auto close = [&] {
        manager().hidePanel();
        manager().tearDownPanel();
        settle();
        QApplication::processEvents();
    };

    open();
    ASSERT_EQ(manager().selectedIndex.get(), 12);
    ASSERT_TRUE(qtPanel().window().card().groupsScroll());
    EXPECT_LE(std::abs(offCentre().value_or(9999)), 1) << "a window made for the opening";
    SwitcherPanelWindow* const window = &qtPanel().window();

    // Scrolled to the end, let go and opened again with the same applications.
    QScrollBar* bar = window->card().findChild<QScrollArea*>()->horizontalScrollBar();
    bar->setValue(bar->maximum());
    close();
    open();
    EXPECT_EQ(&qtPanel().window(), window);
    EXPECT_LE(std::abs(offCentre().value_or(9999)), 1) << "the kept window, same tiles";

    // Opened again with one more application: the kept window builds its tiles anew.
    close();
    sim().desktops().placeWindow(12400, {1});
    addApp(124, QStringLiteral("App 24"));
    open();
    ASSERT_EQ(manager().selectedIndex.get(), 13);
    EXPECT_LE(std::abs(offCentre().value_or(9999)), 1) << "the kept window, new tiles";

    // An application closed from the list while it shows: the tiles are built anew where the list was, and it
    // scrolls to the selection (in 0.1 s).
    manager().closeApp(manager().runningApps.get().at(2));
    settle();
    QApplication::processEvents();
    ASSERT_EQ(manager().selectedIndex.get(), 13);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(offCentre().value_or(9999)) <= 1; }, 2000)) << "after a close";
}

// Closing an application far along a scrolled list draws the tiles anew without it: the list stays where the user
// scrolled to (less the closed tile at the end of the list), with the closed tile's neighbour selected and in view,
// not the list's first tiles under the pointer.
TEST_F(QtSwitcherPanelTest, ClosingATileFarAlongAScrolledListKeepsItsPlace) {
    const std::vector<RunningApplication> apps = addManyApps();
    ASSERT_TRUE(openExposed());
    SwitcherCardView& card = qtPanel().window().card();
    ASSERT_TRUE(card.groupsScroll());
    QScrollBar* bar = card.findChild<QScrollArea*>()->horizontalScrollBar();
    bar->setValue(bar->maximum());
    const int scrolledTo = bar->value();
    ASSERT_GT(scrolledTo, 0);

    // The pointer comes onto the tile's close button, so the tile is selected, and clicks.
    SwitcherTile* tile = card.tiles()[card.tiles().size() - 3];
    const RunningApplication closed = tile->item().app;
    const RunningApplication next = card.tiles()[card.tiles().size() - 2]->item().app;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(tile, &enter);
    ASSERT_EQ(manager().runningApps.get().at(manager().selectedIndex.get()).processIdentifier,
              closed.processIdentifier);
    ASSERT_TRUE(manager().quitter().isClosable(closed));
    manager().closeApp(closed);
    settle();
    QApplication::processEvents();
    QApplication::processEvents();

    ASSERT_EQ(card.tiles().size(), apps.size() - 1);
    const auto* scroll = card.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GE(scroll->horizontalScrollBar()->value(), scrolledTo - 2 * SwitcherTile::kSize.width())
        << "the list does not start again from its beginning";
    EXPECT_TRUE(card.tiles().front()->visibleRegion().isEmpty());
    const int selected = manager().selectedIndex.get();
    EXPECT_EQ(manager().runningApps.get().at(selected).processIdentifier, next.processIdentifier);
    const std::vector<SwitcherTile*> tiles = card.tiles();
    const auto shown = std::find_if(tiles.begin(), tiles.end(), [&](const SwitcherTile* each) {
        return each->item().app.processIdentifier == next.processIdentifier;
    });
    ASSERT_NE(shown, tiles.end());
    EXPECT_FALSE((*shown)->visibleRegion().isEmpty()) << "the selected neighbour is in view";
}

TEST_F(QtSwitcherPanelTest, APanelWhoseSwitcherHasGoneActsOnNoOther) {
    addApp(11, QStringLiteral("Mail"));
    auto own = makeAppSwitcher(sim(), qtPanels, std::make_shared<tools::AppIconCache>(sim().runningApplications()));
    own->refresh();
    settle();
    QtSwitcherPanel panel(own, sim().screens(), sim().keyEvents(),
                          tools::MemoryProvider(sim().memoryStatistics(), sim().processTable()), {});
    EXPECT_EQ(panel.window().card().tiles().size(), 1u);

    own.reset();
    QKeyEvent escape(QEvent::KeyPress, 0, {}, 0, 0xff1b, 0);
    QApplication::sendEvent(&panel.window(), &escape);
    QTest::mouseClick(panel.window().card().tiles()[0], Qt::LeftButton, {}, QPoint(50, 40));
    panel.redraw();
    settle();
    EXPECT_EQ(tessavane::Registry::instance().existing<tools::AppSwitcherManager>(), nullptr)
        << "no shared switcher is made to take the keys";
    EXPECT_TRUE(sim().runningApplications().activations().empty());
}

TEST_F(QtSwitcherPanelTest, ALaterPanelTakesTheReleasedOnesWindowAndTilesButNoneOfItsActions) {
    addApp(11, QStringLiteral("Mail"));
    addApp(12, QStringLiteral("Notes"));
    const tools::MemoryProvider memory(sim().memoryStatistics(), sim().processTable());
    const auto spare = std::make_shared<SpareSwitcherWindow>();
    auto first = makeAppSwitcher(sim(), qtPanels, std::make_shared<tools::AppIconCache>(sim().runningApplications()));
    first->refresh();
    settle();
    auto panel = std::make_unique<QtSwitcherPanel>(first, sim().screens(), sim().keyEvents(), memory,
                                                   ApplicationIconImage(), spare);
    panel->orderFront();
    SwitcherPanelWindow* const window = &panel->window();
    const std::vector<SwitcherTile*> tiles = window->card().tiles();
    ASSERT_EQ(tiles.size(), 2u);
    // Hidden, it does not draw the lists emptied as the switcher lets it go.
    panel->orderOut();
    first->runningApps.set({});
    first->spaceGroups.set({});
    settle();
    QApplication::processEvents();
    EXPECT_EQ(window->card().tiles(), tiles);

    panel.reset();
    ASSERT_EQ(spare->get(), window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->holdsKeyboard());
    // Kept aside, its controls reach neither the released panel nor its switcher.
    QKeyEvent escape(QEvent::KeyPress, 0, {}, 0, 0xff1b, 0);
    QApplication::sendEvent(window, &escape);
    QTest::mouseClick(tiles[0], Qt::LeftButton, {}, QPoint(50, 40));
    settle();
    EXPECT_TRUE(sim().runningApplications().activations().empty());

    // The next panel shows in it, with the same applications on the same tiles, and acts on its own switcher.
    auto second = makeAppSwitcher(sim(), qtPanels, std::make_shared<tools::AppIconCache>(sim().runningApplications()));
    second->refresh();
    settle();
    QtSwitcherPanel next(second, sim().screens(), sim().keyEvents(), memory, ApplicationIconImage(), spare);
    EXPECT_EQ(&next.window(), window);
    EXPECT_EQ(spare->get(), nullptr);
    EXPECT_EQ(next.window().card().tiles(), tiles);
    next.orderFront();
    QTest::mouseClick(next.window().card().tiles()[0], Qt::LeftButton, {}, QPoint(50, 40));
    settle();
    EXPECT_FALSE(sim().runningApplications().activations().empty());
}

} // namespace
} // namespace tessavane::ui
