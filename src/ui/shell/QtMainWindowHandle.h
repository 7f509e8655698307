#pragma once

#include "core/app/MainWindowHandle.h"

#include <QPointer>
#include <QWidget>

namespace tessavane::ui {

/// The main window as the window manager sees it. The window keeps it by shared pointer and the manager weakly; it
/// does nothing once the window is gone.
class QtMainWindowHandle final : public MainWindowHandle {
public:
    explicit QtMainWindowHandle(QWidget* window) : m_window(window) {}

    bool isVisible() const override;
    bool isMiniaturized() const override;
    void deminiaturize() override;
    void makeKeyAndOrderFront() override;
    void orderOut() override;

private:
    QPointer<QWidget> m_window;
};

} // namespace tessavane::ui
