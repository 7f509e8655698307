#include "MainWindow.h"

#include "MenuBuilder.h"
#include "QtMainWindowHandle.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include <vector>

namespace tessavane::ui {

MainWindow::MainWindow(WindowManager& windowManager, ContentView::ScreenMaker screens, ContentView::SheetFactory sheets,
                       const platform::BundleInfo& bundleInfo, QWidget* parent)
    : QMainWindow(parent)
    , m_windowManager(windowManager)
    , m_handle(std::make_shared<QtMainWindowHandle>(this))
    , m_toolbar(new QToolBar(this)) {
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    m_toolbar->setObjectName(QStringLiteral("mainToolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    m_content = new ContentView(windowManager, std::move(screens), std::move(sheets), bundleInfo, m_toolbar, this);
    setCentralWidget(m_content);
    // Sized once here, so that showing the window again keeps its size instead of fitting it to the screen built then.
    resize(kMinimumWidth, kMinimumHeight);
    configureMainWindow();
}

MainWindow::~MainWindow() = default;

std::shared_ptr<MainWindowHandle> MainWindow::handle() const {
    return m_handle;
}

void MainWindow::setMenuModel(const platform::MenuModel& model) {
    fillMenuBar(*menuBar(), model);
}

void MainWindow::configureMainWindow() {
    if (m_windowManager.mainWindow() == m_handle)
        return;
    m_windowManager.setMainWindow(m_handle);
    m_windowManager.updateActivationPolicy(m_handle->isVisible());
}

void MainWindow::mainWindowDidAppear() {
    m_windowManager.openWindowAction = [window = QPointer<MainWindow>(this)] {
        if (window)
            window->m_handle->makeKeyAndOrderFront();
    };
    // A window on screen counts as shown, whoever showed it.
    if (!m_windowManager.isMainWindowVisible.get())
        m_windowManager.isMainWindowVisible.set(true);
    m_windowManager.updateActivationPolicy(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_windowManager.windowShouldClose()) {
        // The manager has hidden the window instead, and ended the sheet it keeps; a sheet that a screen opened
        // (the action picker, the action-set sheets) goes with the window too, the innermost first.
        const QList<QDialog*> dialogs = findChildren<QDialog*>();
        std::vector<QPointer<QDialog>> sheets(dialogs.rbegin(), dialogs.rend());
        for (const QPointer<QDialog>& sheet : sheets)
            if (sheet && sheet->isVisible())
                sheet->reject();
        event->ignore();
        return;
    }
    event->accept();
    m_windowManager.windowWillClose();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    mainWindowDidAppear();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool was = change->oldState().testFlag(Qt::WindowMinimized);
        const bool is = windowState().testFlag(Qt::WindowMinimized);
        if (!was && is)
            m_windowManager.windowDidMiniaturize();
        else if (was && !is)
            m_windowManager.windowDidDeminiaturize();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) {
        // The focus may come back to a window that was just hidden (its sheet closing hands it back): only a window
        // on screen becomes key.
        m_windowManager.windowDidBecomeKey();
    }
}

} // namespace tessavane::ui
