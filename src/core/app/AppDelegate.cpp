#include "AppDelegate.h"

#include "WindowManager.h"

namespace tessavane {

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
    WindowManager& windowManager = m_windowManager();
    if (hasVisibleWindows)
        windowManager.showMainWindow();
    else
        windowManager.showMainWindow(SelectedTab::zones);
    return true;
}

} // namespace tessavane
