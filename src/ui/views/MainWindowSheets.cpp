/*
 * Turns a modal value into a newly made dialog that is a child of the given parent.
 */
#include "MainWindowSheets.h"

#include "AppInfoDialog.h"
#include "HelpModalDialog.h"

namespace tessavane::ui {

QDialog* makeMainWindowSheet(WindowManager::ActiveModal modal, QWidget* parent, const platform::BundleInfo& bundle,
                             platform::Launcher& launcher, WindowManager& windowManager) {
    switch (modal) {
    case WindowManager::ActiveModal::about:
        return new AppInfoDialog(std::make_unique<AppInfo>(bundle, launcher, windowManager), parent);
    case WindowManager::ActiveModal::help:
        return new HelpModalDialog(parent);
    }
    // Reached for a value that no case handles; the caller then gets no dialog.
    return nullptr;
}

} // namespace tessavane::ui
