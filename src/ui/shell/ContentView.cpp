/*
 * Keeps a sidebar, a detail pane, a toolbar and a modal sheet in step with three observed values
 * of the window manager. User actions mostly write to the manager, and the watches made in the
 * constructor then carry the change back into the widgets. A sidebar click sets the selected tab,
 * which updates the title and row and swaps the screen; the about button sets the active modal,
 * which opens a sheet. Screens exist only while the window is shown, and a sheet requested earlier
 * waits for the show event. Old screens and sheets are deleted through the event loop, because
 * they may be the source of the signal being handled.
 */
#include "ContentView.h"

#include "AppInfoFooterButton.h"
#include "MenuBuilder.h"
#include "ui/common/SymbolImages.h"
#include "ui/views/ActionSearchField.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessavane::ui {

ContentView::ContentView(WindowManager& windowManager, ScreenMaker screens, SheetFactory sheets,
                         const platform::BundleInfo& bundleInfo, QToolBar* toolbar, QWidget* parent)
    : QWidget(parent)
    , m_windowManager(windowManager)
    , m_screens(std::move(screens))
    , m_sheets(std::move(sheets))
    , m_toolbar(toolbar) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    row->addWidget(split);

    split->addWidget(makeSidebar(bundleInfo));
    m_detail = new QWidget(split);
    m_detailLayout = new QVBoxLayout(m_detail);
    m_detailLayout->setContentsMargins(0, 0, 0, 0);
    m_detailLayout->setSpacing(0);
    split->addWidget(m_detail);
    // Extra width from a resize goes to the detail pane, while the sidebar keeps its own.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({kSidebarMinimumWidth + 25, 100000});

    if (m_toolbar) {
        m_toolbarTitle = new QLabel(m_toolbar);
        QFont titleFont = m_toolbarTitle->font();
        titleFont.setBold(true);
        m_toolbarTitle->setFont(titleFont);
        m_toolbarTitle->setContentsMargins(8, 0, 8, 0);
        // As tall as a screen's toolbar item, so the toolbar keeps its height whichever screen shows.
        m_toolbarTitle->setMinimumHeight(ActionSearchField().sizeHint().height());
        m_toolbar->addWidget(m_toolbarTitle);
        // The spacer takes the free width, so a screen's item, appended after it later, sits at
        // the far end of the toolbar.
        auto* spacer = new QWidget(m_toolbar);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_toolbar->addWidget(spacer);
    }

    // The watches are made last because their callbacks use the sidebar, the detail layout and the
    // toolbar label. The row and title follow the tab before its screen is built.
    m_tabWatch = m_windowManager.selectedTab.subscribe([this](SelectedTab tab) {
        followTab(tab);
        refreshDetail();
    });
    m_visibleWatch = m_windowManager.isMainWindowVisible.subscribe([this](bool) { refreshDetail(); });
    m_modalWatch = m_windowManager.activeModal.subscribe(
        [this](const std::optional<WindowManager::ActiveModal>& modal) { followModal(modal); });
}

ContentView::~ContentView() {
    // The watches end first, so a change of the manager's values cannot call into a view that is
    // being torn down.
    m_tabWatch.cancel();
    m_visibleWatch.cancel();
    m_modalWatch.cancel();
    if (m_sheet) {
        // Going with the view is no dismissal by the user: the manager's value stays.
        m_sheet->disconnect(this);
        delete m_sheet;
    }
    // The toolbar outlives this view, so the item must be taken out of it here. Deleting the
    // action also deletes the item, which a widget action owns.
    if (m_toolbarItemAction && m_toolbar)
        delete m_toolbarItemAction;
}

// A row outside the table, such as the list's -1 for no current row, counts as Zones.
SelectedTab ContentView::tabOfRow(int row) {
    return row >= 0 && row < int(kMainWindowScreens.size()) ? kMainWindowScreens[std::size_t(row)].tab
                                                            : SelectedTab::zones;
}

// The reverse lookup; a tab that is not in the table falls back to the first row.
int ContentView::rowOfTab(SelectedTab tab) {
    for (std::size_t i = 0; i < kMainWindowScreens.size(); ++i)
        if (kMainWindowScreens[i].tab == tab)
            return int(i);
    return 0;
}

QWidget* ContentView::makeSidebar(const platform::BundleInfo& bundleInfo) {
    auto* column = new QWidget(this);
    column->setMinimumWidth(kSidebarMinimumWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 7, 0, 10);
    layout->setSpacing(0);

    m_sidebar = new QListWidget(column);
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setIconSize(QSize(kSidebarIconSize, kSidebarIconSize));
    m_sidebar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sidebar shows through the window's colour, as a source list does.
    m_sidebar->viewport()->setBackgroundRole(QPalette::Window);
    m_sidebar->setSpacing(2);
    m_sidebar->setFocusPolicy(Qt::TabFocus);
    for (const MainWindowScreen& screen : kMainWindowScreens)
        m_sidebar->addItem(screen.titleText());
    refreshSidebarIcons();
    // The list reports -1 when it has no current row, which must not change the tab. Setting only
    // a different value keeps a click on the row already selected in the manager from notifying
    // its observers again.
    connect(m_sidebar, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        const SelectedTab tab = tabOfRow(row);
        if (m_windowManager.selectedTab.get() != tab)
            m_windowManager.selectedTab.set(tab);
    });
    layout->addWidget(m_sidebar, 1);

    m_about = new AppInfoFooterButton(bundleInfo.version, column);
    connect(m_about, &QAbstractButton::clicked, this,
            [this] { m_windowManager.activeModal.set(WindowManager::ActiveModal::about); });
    layout->addWidget(m_about, 0, Qt::AlignHCenter);
    return column;
}

// The symbols are drawn in the current text colour, so they have to be made again when the palette
// changes. Row i must stay screen i of the table, as the row and tab lookups assume too.
void ContentView::refreshSidebarIcons() {
    const QColor color = palette().color(QPalette::WindowText);
    for (std::size_t i = 0; i < kMainWindowScreens.size(); ++i)
        m_sidebar->item(int(i))->setIcon(QIcon(
            SymbolImages::pixmap(kMainWindowScreens[i].symbolText(), kSidebarIconSize, color, devicePixelRatioF())));
}

void ContentView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshDetail();
    // After the window itself is on screen, so the sheet has a window to sit on.
    QMetaObject::invokeMethod(
        this, [this] { presentPendingSheet(); }, Qt::QueuedConnection);
}

void ContentView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        refreshSidebarIcons();
}

void ContentView::followTab(SelectedTab tab) {
    showTitle(tab);
    const int row = rowOfTab(tab);
    if (m_sidebar->currentRow() == row)
        return;
    // Only the list's own signals are blocked, so the tab is not written back to the manager. The
    // selection model still tells the view, and the highlight moves.
    const QSignalBlocker quiet(m_sidebar);
    m_sidebar->setCurrentRow(row);
}

// Brings the detail pane in line with the manager, and may be called repeatedly. The manager's
// visible flag and the widget's own show event can come in either order; each leads here, and the
// later one builds the screen. A further call finds the same tab in place and returns.
void ContentView::refreshDetail() {
    if (!m_windowManager.isMainWindowVisible.get()) {
        dropScreen();
        return;
    }
    const SelectedTab tab = m_windowManager.selectedTab.get();
    if (m_screen && m_screenTab == tab)
        return;
    dropScreen();
    // A hidden window gets its screen when it shows, so that hiding (which selects Zones) builds nothing.
    if (isVisible())
        showScreen(tab);
}

// Expects the previous screen to have been dropped already, since it overwrites the pointers to
// the screen and its toolbar item.
void ContentView::showScreen(SelectedTab tab) {
    if (!m_screens)
        return;
    const ScreenFactory::Screen made = m_screens(tab, m_detail);
    m_screen = made.view;
    m_screenTab = tab;
    if (m_screen)
        m_detailLayout->addWidget(m_screen, 1);
    m_toolbarItem = made.toolbarItem;
    if (m_toolbarItem) {
        // The item may shrink but not grow past its size hint, which leaves the slack to the
        // spacer.
        m_toolbarItem->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        if (m_toolbar)
            m_toolbarItemAction = m_toolbar->addWidget(m_toolbarItem);
        else
            m_toolbarItem->setParent(m_detail);
    }
}

void ContentView::showTitle(SelectedTab tab) {
    m_title = mainWindowScreen(tab).titleText();
    window()->setWindowTitle(m_title);
    if (m_toolbarTitle)
        m_toolbarTitle->setText(m_title);
}

void ContentView::dropScreen() {
    // The toolbar item first: it edits the screen.
    if (m_toolbarItemAction) {
        if (m_toolbar)
            m_toolbar->removeAction(m_toolbarItemAction);
        // The action owns the item widget, so this deletes both once control is back in the event
        // loop.
        m_toolbarItemAction->deleteLater();
        m_toolbarItemAction = nullptr;
    } else if (m_toolbarItem) {
        m_toolbarItem->hide();
        m_toolbarItem->deleteLater();
    }
    m_toolbarItem = nullptr;
    if (m_screen) {
        // Later, since the screen may be the sender of what led here.
        m_detailLayout->removeWidget(m_screen);
        // The screen lives on until the event loop deletes it, so it is hidden now to keep it from
        // showing beside its successor.
        m_screen->hide();
        m_screen->deleteLater();
    }
    // Cleared at once instead of when the deletion happens, so that refreshDetail sees no screen
    // and builds a new one.
    m_screen = nullptr;
    m_screenTab.reset();
}

void ContentView::followModal(const std::optional<WindowManager::ActiveModal>& modal) {
    // The same sheet asked for again stays; another one replaces it.
    if (m_sheet && m_sheetModal == modal)
        return;
    closeSheet();
    // A sheet asked for while the window is hidden opens once it shows.
    if (modal && window()->isVisible())
        presentSheet(*modal);
}

// Runs from the event loop some time after the show event, so it checks everything anew: by then
// the value may be cleared, the sheet open or the window hidden again.
void ContentView::presentPendingSheet() {
    const auto modal = m_windowManager.activeModal.get();
    if (modal && !m_sheet && window()->isVisible())
        presentSheet(*modal);
}

void ContentView::presentSheet(WindowManager::ActiveModal modal) {
    QDialog* dialog = m_sheets ? m_sheets(modal, window()) : nullptr;
    if (!dialog)
        return;
    // Recorded before the dialog opens, so that a repeated request for the same value finds it and
    // leaves it alone.
    m_sheet = dialog;
    m_sheetModal = modal;
    dialog->setWindowModality(Qt::WindowModal);
    // A sheet belongs to its window: it is neither minimised nor maximised on its own.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The program's menu commands keep their shortcuts while a sheet blocks the window and its menu bar.
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window()); mainWindow && mainWindow->menuWidget())
        dialog->addActions(shortcutActions(*mainWindow->menuWidget()));
    // The value is captured with the dialog, so a late dismissal can be told apart from that of a
    // newer sheet.
    connect(dialog, &QDialog::finished, this, [this, dialog, modal] { sheetDismissed(dialog, modal); });
    dialog->open();
}

// Closes the sheet on the manager's behalf. The members are cleared before the reject, whose
// finished signal runs sheetDismissed at once: that finds another m_sheet, leaves the deletion to
// this method, and does not touch a value that has already moved on. The guarded pointer covers a
// dialog that is destroyed during the reject.
void ContentView::closeSheet() {
    QPointer<QDialog> old = m_sheet;
    m_sheet = nullptr;
    m_sheetModal.reset();
    if (!old)
        return;
    old->reject();
    if (old)
        old->deleteLater();
}

// Runs for every finished sheet. When the user closes the current one, it is forgotten first and
// the manager's value cleared after, so the followModal call this causes finds no sheet left to
// close. The deletion is deferred because the dialog is still emitting its signal.
void ContentView::sheetDismissed(QDialog* dialog, WindowManager::ActiveModal value) {
    if (m_sheet == dialog) {
        m_sheet = nullptr;
        m_sheetModal.reset();
        dialog->deleteLater();
    }
    // A sheet dismissed after another took its place leaves the newer value alone.
    if (m_windowManager.activeModal.get() == value)
        m_windowManager.activeModal.set(std::nullopt);
}

} // namespace tessavane::ui
