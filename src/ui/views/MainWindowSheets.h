#pragma once

#include "core/app/WindowManager.h"
#include "platform/api/BundleInfo.h"

class QDialog;
class QWidget;

namespace tessavane::platform {
class Launcher;
}

namespace tessavane::ui {

/// The sheet the main window shows for a value of `WindowManager::activeModal`: the about sheet (`AppInfoDialog`,
/// its version texts read from `bundle` now) or the help sheet (`HelpModalDialog`). The dialog is window-modal, a
/// child of `parent`, not yet shown; the caller shows, closes and deletes it. The about sheet's help link sets
/// `windowManager.activeModal` to help, and its web-site link opens through `launcher`.
QDialog* makeMainWindowSheet(WindowManager::ActiveModal modal, QWidget* parent, const platform::BundleInfo& bundle,
                             platform::Launcher& launcher, WindowManager& windowManager);

} // namespace tessavane::ui
