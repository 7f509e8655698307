#pragma once

#include "ContentView.h"
#include "platform/api/MenuModel.h"

#include <QMainWindow>

#include <memory>

class QToolBar;

namespace tessavane::ui {

class QtMainWindowHandle;

/// The program's main window, made once at start and kept until the end: closing it only hides it, unless the
/// program is quitting. It tells the window manager of itself when it is made and each time it shows, and passes
/// minimising, restoring and activation on to the manager's delegate operations. Its content is a `ContentView`;
/// its menu bar is built from a menu model.
class MainWindow final : public QMainWindow {
public:
    static constexpr int kMinimumWidth = 915;
    static constexpr int kMinimumHeight = 460;

    MainWindow(WindowManager& windowManager, ContentView::ScreenMaker screens, ContentView::SheetFactory sheets,
               const platform::BundleInfo& bundleInfo, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Rebuilds the menu bar from the model.
    void setMenuModel(const platform::MenuModel& model);

    ContentView* contentView() const { return m_content; }
    QToolBar* toolbar() const { return m_toolbar; }
    /// What the window manager holds of this window (weakly).
    std::shared_ptr<MainWindowHandle> handle() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void configureMainWindow();
    void mainWindowDidAppear();

    WindowManager& m_windowManager;
    std::shared_ptr<QtMainWindowHandle> m_handle;
    QToolBar* m_toolbar;
    ContentView* m_content;
};

} // namespace tessavane::ui
