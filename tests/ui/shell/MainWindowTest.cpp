/*
 * Drives the main window inside the simulated program and checks its size, sidebar, toolbar,
 * sheets, menu bar, hiding and showing; one test apart compares toolbar icons with those of the
 * base style. The window and the shared manager mirror each other, so a test changes one side, by
 * a click or by setting a value, and reads the other. Values checked right after a change must
 * follow within the call. What goes through the simulated queue or a deferred deletion is read
 * after settle().
 */
#include "ui/shell/MainWindow.h"
#include "core/app/TessavaneApp.h"
#include "support/SimTest.h"
#include "ui/shell/AppInfoFooterButton.h"
#include "ui/shell/ContentView.h"
#include "ui/shell/DeferredToolbarIconStyle.h"
#include "ui/shell/ScreenFactory.h"
#include "ui/views/ActionBrowserView.h"
#include "ui/views/ActionSearchField.h"
#include "ui/views/CornerView.h"
#include "ui/views/SettingsView.h"
#include "ui/views/ZoneView.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>

namespace tessavane::ui {
namespace {

using Modal = WindowManager::ActiveModal;

class MainWindowTest : public test::SimTest {
protected:
    WindowManager& manager() { return WindowManager::shared(); }

    // Builds the window without showing it, since some tests check what holds before the first
    // show. An empty version stands for one that is not known.
    std::unique_ptr<MainWindow> makeWindow(const QString& version = QStringLiteral("1.2.3")) {
        const ScreenFactory screens(
            ScreenFactory::Services::of(sim(), PositionScreenServices::shared(), manager(), Toasts::shared()));
        platform::BundleInfo info;
        info.version = version;
        // The sheet callback keeps a pointer to the fixture, so a window must not outlive it. The
        // tests hold their windows in local variables, which go first.
        return std::make_unique<MainWindow>(
            manager(), screens,
            [this](Modal modal, QWidget* parent) {
                auto* sheet = new QDialog(parent);
                // The object name is how the tests tell the sheets apart; a modal other than about
                // is named help.
                sheet->setObjectName(modal == Modal::about ? QStringLiteral("about") : QStringLiteral("help"));
                sheets.push_back(sheet);
                return sheet;
            },
            info);
    }
    /// Runs the simulated queue, then Qt's events, deferred deletions included.
    void settle() {
        // The order matters: a task of the simulated queue may post Qt events or ask for a
        // deletion, and an event may ask for one too. Deletions come last and are sent explicitly,
        // because processEvents() outside a running event loop leaves them pending.
        sim().mainQueue().runUntilIdle();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Takes the window over and hands it back once Qt's events have run. The simulated queue is
    // not run here, so a test that depends on its tasks calls settle() as well.
    static std::unique_ptr<MainWindow> shown(std::unique_ptr<MainWindow> window) {
        window->show();
        QApplication::processEvents();
        return window;
    }

    // Each sheet belongs to its parent, so the pointers here turn null when it is deleted. The
    // entries stay, which makes the size a count of the sheets built so far.
    std::vector<QPointer<QDialog>> sheets;
};

// The toolbar's extension arrow, read at its first drawing, is the style's own in every size, state and direction;
// other icons are the style's as they are.
TEST(DeferredToolbarIconStyle, DrawsTheStylesOwnIcons) {
    DeferredToolbarIconStyle style;
    // The style that is wrapped gives the expected icons, so the comparison holds whichever style
    // the platform picks.
    QStyle& base = *style.baseStyle();
    QWidget widget;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.initFrom(&widget);
        // Set after initFrom(), which copies the widget's own direction into the option and would
        // undo it.
        option.direction = direction;
        for (const QStyle::StandardPixmap which :
             {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon deferred = style.standardIcon(which, &option, &widget);
            const QIcon own = base.standardIcon(which, &option, &widget);
            // Checked first because two null icons would agree in all that follows. Two
            // directions, two arrows, three sizes and three modes then give 36 picture
            // comparisons.
            ASSERT_FALSE(deferred.isNull());
            EXPECT_EQ(deferred.availableSizes(), own.availableSizes());
            for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(24, 24)})
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
                    EXPECT_EQ(deferred.pixmap(size, mode).toImage(), own.pixmap(size, mode).toImage())
                        << which << " " << size.width() << " " << mode << " " << direction;
        }
    }
    EXPECT_EQ(style.standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage(),
              base.standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage());
}

TEST_F(MainWindowTest, KeepsItsMinimumSizeAndTellsTheManagerOfItself) {
    auto window = makeWindow();
    // The window registers itself when it is built, but the action that reopens it is still empty
    // until the window is shown.
    EXPECT_EQ(manager().mainWindow(), window->handle());
    EXPECT_FALSE(manager().openWindowAction);
    window = shown(std::move(window));
    // Qt bounds a resize by the minimum size, so asking for 300 by 200 has to leave at least 915
    // by 460. The events run before the sidebar's width is read, so that the layout has taken
    // effect.
    window->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(window->minimumSize(), QSize(915, 460));
    EXPECT_GE(window->width(), 915);
    EXPECT_GE(window->height(), 460);
    EXPECT_GE(window->contentView()->sidebar()->parentWidget()->width(), ContentView::kSidebarMinimumWidth);
    // Shown: the manager can bring this very window back.
    ASSERT_TRUE(manager().openWindowAction);
    window->hide();
    // The action is called directly and the window is checked at once: this way back does not wait
    // for the simulated queue.
    manager().openWindowAction();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, AboutFooterShowsTheVersionOnlyWhenKnownAndOpensTheAboutSheet) {
    auto withVersion = makeWindow(QStringLiteral("1.2.3"));
    ASSERT_NE(withVersion->contentView()->aboutButton()->versionLabel(), nullptr);
    EXPECT_EQ(withVersion->contentView()->aboutButton()->versionLabel()->text(), QStringLiteral("Version (1.2.3)"));
    // Released before the next window is built, so that the two do not share the one manager.
    withVersion.reset();

    auto window = shown(makeWindow(QString()));
    auto* about = window->contentView()->aboutButton();
    // Without a version there is no label at all, not one with empty text, so code that uses it
    // has to check for null.
    EXPECT_EQ(about->versionLabel(), nullptr);
    EXPECT_EQ(about->nameLabel()->text(), QStringLiteral("Tessavane"));
    EXPECT_TRUE(about->nameLabel()->font().bold());
    // The click goes the whole way within the call: the button sets the active modal, and the
    // content view answers that value with a sheet.
    QTest::mouseClick(about, Qt::LeftButton);
    EXPECT_EQ(manager().activeModal.get(), Modal::about);
    ASSERT_NE(window->contentView()->sheet(), nullptr);
    EXPECT_EQ(window->contentView()->sheet()->objectName(), QStringLiteral("about"));
}

// The tab is changed in three ways: by the sidebar row, by asking the manager for the window with
// a tab, and by setting the selected tab itself. Each must leave row, screen and title in
// agreement. The rows used are 0 for zones, 1 for corners, 2 for actions and 3 for settings.
TEST_F(MainWindowTest, SidebarAndSelectedTabFollowEachOther) {
    auto window = shown(makeWindow());
    ContentView& content = *window->contentView();
    EXPECT_EQ(content.sidebar()->currentRow(), 0);
    EXPECT_NE(dynamic_cast<ZoneView*>(content.screen()), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zones"));

    content.sidebar()->setCurrentRow(1);
    EXPECT_EQ(manager().selectedTab.get(), SelectedTab::corners);
    EXPECT_NE(dynamic_cast<CornerView*>(content.screen()), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Corners"));

    // Unlike a change of row or of the value, this request is read after settle().
    manager().showMainWindow(SelectedTab::zones);
    settle();
    EXPECT_EQ(content.sidebar()->currentRow(), 0);
    EXPECT_NE(dynamic_cast<ZoneView*>(content.screen()), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Zones"));

    // The Actions search field sits in the toolbar while that screen shows, and edits its search.
    manager().selectedTab.set(SelectedTab::actions);
    EXPECT_EQ(content.sidebar()->currentRow(), 2);
    auto* actions = dynamic_cast<ActionBrowserView*>(content.screen());
    ASSERT_NE(actions, nullptr);
    auto* field = dynamic_cast<ActionSearchField*>(content.toolbarItem());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->parentWidget(), window->toolbar());
    // Typed key by key into the line edit, so the text reaches the screen along the path a user's
    // typing takes.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("lock"));
    EXPECT_EQ(actions->searchText(), QStringLiteral("lock"));
    // Watches the field across the change of screen: a null toolbar item alone would not show that
    // the old field was deleted and not merely taken out of the toolbar.
    QPointer<QWidget> oldField = field;

    content.sidebar()->setCurrentRow(3);
    settle();
    EXPECT_NE(dynamic_cast<SettingsView*>(content.screen()), nullptr);
    EXPECT_EQ(content.toolbarItem(), nullptr);
    EXPECT_TRUE(oldField.isNull());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Settings"));
}

TEST_F(MainWindowTest, ScreenIsDroppedWhileHiddenAndBuiltAfreshOnShowInAWindowOfTheSameSize) {
    auto window = shown(makeWindow());
    const QSize size = window->size();
    // A guarded pointer tells a deleted screen from one that was only detached, which a plain
    // pointer could not do without dangling.
    QPointer<QWidget> first = window->contentView()->screen();
    ASSERT_FALSE(first.isNull());

    // The result is false although the window disappears: the close event is refused and the
    // window hides itself instead.
    EXPECT_FALSE(window->close());
    settle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(manager().isMainWindowVisible.get());
    EXPECT_EQ(window->contentView()->screen(), nullptr);
    EXPECT_TRUE(first.isNull());

    manager().showMainWindow();
    settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(dynamic_cast<ZoneView*>(window->contentView()->screen()), nullptr);
    // Compared after settle(), when the new screen is in place, since its size hint could
    // otherwise have resized the window.
    EXPECT_EQ(window->size(), size) << "not fitted afresh to its new screen";
}

TEST_F(MainWindowTest, CloseHidesTheWindowUnlessTerminating) {
    auto window = shown(makeWindow());
    // Both values are moved off their resting state first, or the resets after closing could not
    // be seen: corners must return to zones, and about to none.
    manager().selectedTab.set(SelectedTab::corners);
    manager().activeModal.set(Modal::about);
    QPointer<QDialog> sheet = window->contentView()->sheet();
    ASSERT_FALSE(sheet.isNull());

    EXPECT_FALSE(window->close());
    settle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(manager().selectedTab.get(), SelectedTab::zones);
    EXPECT_EQ(manager().activeModal.get(), std::nullopt);
    EXPECT_TRUE(sheet.isNull());

    manager().showMainWindow(SelectedTab::corners);
    settle();
    ASSERT_TRUE(window->isVisible());
    // With this set, the same close() is accepted and returns true, where it returned false above.
    manager().isTerminating = true;
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    // Quitting leaves the state as it was.
    EXPECT_EQ(manager().selectedTab.get(), SelectedTab::corners);
    // Still true though the window is hidden: it is the manager's record, and a close while
    // terminating does not write to it.
    EXPECT_TRUE(manager().isMainWindowVisible.get());
}

TEST_F(MainWindowTest, SheetAskedForWhileHiddenOpensOnceTheWindowShows) {
    auto window = shown(makeWindow());
    window->close();
    settle();
    // The help command: the window is asked forward, the sheet in the same turn.
    manager().showMainWindow();
    manager().activeModal.set(Modal::help);
    // The request to show is still waiting in the queue, so the window is hidden and the sheet
    // must not be built yet. settle() runs the request, and the modal value already set then opens
    // the sheet.
    EXPECT_EQ(window->contentView()->sheet(), nullptr);
    settle();
    ASSERT_TRUE(window->isVisible());
    ASSERT_NE(window->contentView()->sheet(), nullptr);
    EXPECT_EQ(window->contentView()->sheet()->objectName(), QStringLiteral("help"));
    EXPECT_TRUE(window->contentView()->sheet()->isVisible());
}

TEST_F(MainWindowTest, MenuBarIsBuiltFromAMenuModel) {
    auto window = makeWindow();
    int zones = 0;
    auto entry = platform::MenuEntry::command(
        QStringLiteral("Zones"), [&zones] { ++zones; }, QStringLiteral("rectangle.leftthird.inset.filled"));
    entry.shortcut = QStringLiteral("Ctrl+1");
    auto disabled = platform::MenuEntry::command(QStringLiteral("Website"), {});
    // Disabled explicitly, and read back below as a disabled action, so the flag must be carried
    // over from the entry.
    disabled.enabled = false;
    window->setMenuModel(
        {platform::MenuEntry::submenu(QStringLiteral("Tessavane"), {}),
         platform::MenuEntry::submenu(QStringLiteral("View"), {entry, platform::MenuEntry::separator(), disabled})});

    const auto top = window->menuBar()->actions();
    // The submenu without entries counts too: it still gets its place in the bar.
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[1]->text(), QStringLiteral("View"));
    ASSERT_NE(top[1]->menu(), nullptr);
    const auto view = top[1]->menu()->actions();
    // The separator is an action of its own, so two commands and one separator make three.
    ASSERT_EQ(view.size(), 3);
    EXPECT_EQ(view[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    EXPECT_FALSE(view[0]->icon().isNull());
    EXPECT_TRUE(view[1]->isSeparator());
    EXPECT_FALSE(view[2]->isEnabled());

    // The command runs once the menu has closed: on the next turn.
    view[0]->trigger();
    EXPECT_EQ(zones, 0);
    // Running Qt's events is enough here; the delayed command does not wait in the simulated
    // queue.
    QApplication::processEvents();
    EXPECT_EQ(zones, 1);

    // A new model replaces the old entries.
    window->setMenuModel({platform::MenuEntry::submenu(QStringLiteral("Help"), {})});
    // One entry, where adding to the two old ones would give three.
    ASSERT_EQ(window->menuBar()->actions().size(), 1);
    EXPECT_EQ(window->menuBar()->actions()[0]->text(), QStringLiteral("Help"));
}

TEST_F(MainWindowTest, TheSidebarAndTheViewMenuFollowTheTableOfScreens) {
    // Started before the window is built, because the menu bar below is taken from the lifecycle's
    // app.
    lifecycle().start();
    auto window = shown(makeWindow());
    window->setMenuModel(lifecycle().app()->menuBar());
    QStringList rows;
    QStringList titles;
    QStringList viewEntries;
    for (const MainWindowScreen& screen : kMainWindowScreens) {
        titles << screen.titleText();
        // Title and shortcut are joined into one string, as in "Zones|Ctrl+1", so that a shortcut
        // on the wrong entry fails too. Settings is not in the View menu, which is why the sidebar
        // has four rows and the menu three entries.
        if (screen.isInViewMenu())
            viewEntries << screen.titleText() + '|' + QKeySequence(screen.menuShortcutText()).toString();
    }
    const QListWidget& sidebar = *window->contentView()->sidebar();
    for (int row = 0; row < sidebar.count(); ++row) {
        rows << sidebar.item(row)->text();
        EXPECT_FALSE(sidebar.item(row)->icon().isNull()) << row;
    }
    // Compared twice on purpose: against the table, to catch a sidebar that departs from it, and
    // against written-out names, to catch a change in the table itself, which the first comparison
    // would follow. The View menu is checked in the same way.
    EXPECT_EQ(rows, titles);
    EXPECT_EQ(rows, (QStringList{"Zones", "Corners", "Actions", "Settings"}));

    // Stays null when no menu has that title, which the assertion below turns into a failure
    // before the pointer is used.
    QMenu* view = nullptr;
    for (QAction* menu : window->menuBar()->actions())
        if (menu->text() == QStringLiteral("View"))
            view = menu->menu();
    ASSERT_NE(view, nullptr);
    QStringList shown;
    for (const QAction* entry : view->actions())
        shown << entry->text() + '|' + entry->shortcut().toString();
    EXPECT_EQ(shown, viewEntries);
    EXPECT_EQ(shown, (QStringList{"Zones|Ctrl+1", "Corners|Ctrl+2", "Actions|Ctrl+3"}));

    // Each row's screen carries the row's title.
    for (int row = 0; row < sidebar.count(); ++row) {
        window->contentView()->sidebar()->setCurrentRow(row);
        EXPECT_EQ(window->windowTitle(), titles[row]);
    }
}

TEST_F(MainWindowTest, SheetsFollowActiveModal) {
    auto window = shown(makeWindow());
    ContentView& content = *window->contentView();

    manager().activeModal.set(Modal::about);
    QPointer<QDialog> about = content.sheet();
    ASSERT_FALSE(about.isNull());
    EXPECT_EQ(about->objectName(), QStringLiteral("about"));
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowModality(), Qt::WindowModal);
    EXPECT_EQ(about->parentWidget(), window.get());
    // Asking for the same sheet again keeps it.
    manager().activeModal.set(Modal::about);
    // The same object, not an equal one: setting an unchanged value must not build a second sheet,
    // which would lose what the user did in the first.
    EXPECT_EQ(content.sheet(), about.data());

    // Another value replaces the sheet, and the replaced one, dismissed late, leaves the newer value alone.
    manager().activeModal.set(Modal::help);
    QPointer<QDialog> help = content.sheet();
    ASSERT_FALSE(help.isNull());
    EXPECT_EQ(help->objectName(), QStringLiteral("help"));
    // The replaced sheet is hidden but not yet deleted, since no events have run after the change.
    // That gap is what lets its dismissal arrive late, so calling settle() here would remove the
    // case under test.
    ASSERT_FALSE(about.isNull());
    EXPECT_FALSE(about->isVisible());
    about->reject();
    EXPECT_EQ(manager().activeModal.get(), Modal::help);

    // Dismissing the sheet shown clears the value.
    help->reject();
    // Clearing happens only for the sheet that is current: rejecting about above left help in
    // place, while rejecting help itself empties the value and the content view's sheet.
    EXPECT_EQ(manager().activeModal.get(), std::nullopt);
    EXPECT_EQ(content.sheet(), nullptr);

    // None closes the sheet.
    manager().activeModal.set(Modal::about);
    QPointer<QDialog> again = content.sheet();
    ASSERT_FALSE(again.isNull());
    manager().activeModal.set(std::nullopt);
    settle();
    EXPECT_TRUE(again.isNull());
    // About, help and about again make three; a sheet built for the repeated about would have made
    // four.
    EXPECT_EQ(sheets.size(), 3u);
}

TEST_F(MainWindowTest, ASheetKeepsTheMenuShortcutsAndCannotBeMinimisedOnItsOwn) {
    auto window = shown(makeWindow());
    int zones = 0;
    auto entry = platform::MenuEntry::command(QStringLiteral("Zones"), [&zones] { ++zones; });
    entry.shortcut = QStringLiteral("Ctrl+1");
    // One command has a shortcut and the other has none, so the count of the sheet's actions shows
    // whether the second was left out. The model is in place before the sheet opens.
    window->setMenuModel({platform::MenuEntry::submenu(
        QStringLiteral("View"), {entry, platform::MenuEntry::command(QStringLiteral("Website"), {})})});

    manager().activeModal.set(Modal::about);
    QDialog* sheet = window->contentView()->sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sheet->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The window and its menu bar are blocked by the sheet; its shortcuts still reach the commands.
    ASSERT_EQ(sheet->actions().size(), 1) << "only the commands with a shortcut";
    sheet->activateWindow();
    // A window shortcut needs its window to be active, and activation is only a request that takes
    // effect later. A key sent before that could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    // Sent to the window handle, so the key passes through Qt's shortcut handling as a real press
    // does, and is not delivered straight to a widget.
    QTest::keyClick(sheet->windowHandle(), Qt::Key_1, Qt::ControlModifier);
    // The sheet's shortcut follows the menu's rule: the command runs on a later turn, so the
    // counter is read after the events.
    QApplication::processEvents();
    EXPECT_EQ(zones, 1);
}

} // namespace
} // namespace tessavane::ui
