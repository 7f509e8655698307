#pragma once

#include "ScreenFactory.h"
#include "core/app/WindowManager.h"
#include "platform/api/BundleInfo.h"
#include "platform/api/Subscription.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QSplitter;
class QToolBar;
class QVBoxLayout;

namespace tessavane::ui {

class AppInfoFooterButton;

/// The main window's content: a sidebar of the four screens with the about button below them, and the selected
/// screen beside it. It follows the window manager: the selection both ways with `selectedTab`; the screen built
/// afresh each time the window is shown and dropped while it is hidden; the sheet named by `activeModal`, presented
/// window-modal (once the window shows) and replaced when the value changes. The screen's title goes to the window and
/// the toolbar, and the screen's toolbar item (the Actions search field) to the toolbar while the screen shows.
class ContentView final : public QWidget {
public:
    /// Makes the screen of a tab.
    using ScreenMaker = std::function<ScreenFactory::Screen(SelectedTab, QWidget* parent)>;
    /// Makes the sheet for a value of `activeModal`, a dialog over `parent`; null for none.
    using SheetFactory = std::function<QDialog*(WindowManager::ActiveModal, QWidget* parent)>;

    static constexpr int kSidebarMinimumWidth = 175;
    static constexpr int kSidebarIconSize = 18;

    /// `toolbar`, when given, shows the screen's title and its toolbar item; it must outlive this view.
    ContentView(WindowManager& windowManager, ScreenMaker screens, SheetFactory sheets,
                const platform::BundleInfo& bundleInfo, QToolBar* toolbar = nullptr, QWidget* parent = nullptr);
    ~ContentView() override;

    QListWidget* sidebar() const { return m_sidebar; }
    AppInfoFooterButton* aboutButton() const { return m_about; }
    /// The screen shown; null while the window is hidden (it is built when the window shows).
    QWidget* screen() const { return m_screen; }
    /// The screen's item in the toolbar; null when it has none.
    QWidget* toolbarItem() const { return m_toolbarItem; }
    /// The sheet presented; null when none is.
    QDialog* sheet() const { return m_sheet; }
    /// The title of the selected screen.
    QString title() const { return m_title; }

    /// The tab of each sidebar row, in order.
    static SelectedTab tabOfRow(int row);
    static int rowOfTab(SelectedTab tab);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeSidebar(const platform::BundleInfo& bundleInfo);
    void refreshSidebarIcons();
    void followTab(SelectedTab tab);
    void refreshDetail();
    void showScreen(SelectedTab tab);
    void showTitle(SelectedTab tab);
    void dropScreen();
    void followModal(const std::optional<WindowManager::ActiveModal>& modal);
    void presentSheet(WindowManager::ActiveModal modal);
    void presentPendingSheet();
    void closeSheet();
    void sheetDismissed(QDialog* dialog, WindowManager::ActiveModal value);

    WindowManager& m_windowManager;
    ScreenMaker m_screens;
    SheetFactory m_sheets;
    QPointer<QToolBar> m_toolbar;
    QLabel* m_toolbarTitle = nullptr;
    QAction* m_toolbarItemAction = nullptr;

    QListWidget* m_sidebar = nullptr;
    AppInfoFooterButton* m_about = nullptr;
    QWidget* m_detail = nullptr;
    QVBoxLayout* m_detailLayout = nullptr;
    QPointer<QWidget> m_screen;
    QPointer<QWidget> m_toolbarItem;
    std::optional<SelectedTab> m_screenTab;
    QString m_title;

    QPointer<QDialog> m_sheet;
    std::optional<WindowManager::ActiveModal> m_sheetModal;

    // Last, so the observations end before anything they touch goes.
    platform::Subscription m_tabWatch;
    platform::Subscription m_visibleWatch;
    platform::Subscription m_modalWatch;
};

} // namespace tessavane::ui
