#pragma once

#include "SystemFunctionTable.h"

/// The window and desktop functions of the system-function table, performed as requests to the window manager by the
/// EWMH standard. They act on the active window (`_NET_ACTIVE_WINDOW`) or on its application, the windows with its
/// `_NET_WM_PID`. Each is true once the window manager has been asked; without an X display, a window manager that
/// follows the standard and lists the hint needed, or an active window where one is needed, the console says why
/// and the function is false.
namespace tessavane::desktop::windowFunctions {

/// Maximises the active window both ways (`_NET_WM_STATE`).
bool fillWindow(SystemFunctionContext& context);
/// Takes both maximisations off the active window; the window manager puts back the frame it had before.
bool restoreWindow(SystemFunctionContext& context);
/// Moves the active window's frame to the centre of the current desktop's work area, keeping its size; a frame
/// larger than the work area keeps its title bar inside it.
bool centerWindow(SystemFunctionContext& context);
/// Types the application's own Control+N into the active window.
bool newWindow(SystemFunctionContext& context);
/// Asks the window manager to close the active window (`_NET_CLOSE_WINDOW`).
bool closeWindow(SystemFunctionContext& context);
/// Iconifies the active window.
bool minimizeWindow(SystemFunctionContext& context);
/// Iconifies every window of the active application.
bool minimizeAllWindows(SystemFunctionContext& context);
/// Iconifies every window of the active application and records them as hidden (`SystemFunctionContext`).
bool hideApplication(SystemFunctionContext& context);
/// Iconifies the windows of every application but the active one, this program's own included, and records them as
/// hidden.
bool hideOtherApplications(SystemFunctionContext& context);
/// Turns the window manager's showing-the-desktop mode over (`_NET_SHOWING_DESKTOP`).
bool revealDesktop(SystemFunctionContext& context);
/// Switches to the desktop before the current one, from the first to the last.
bool previousDesktop(SystemFunctionContext& context);
/// Switches to the desktop after the current one, from the last to the first.
bool nextDesktop(SystemFunctionContext& context);

} // namespace tessavane::desktop::windowFunctions
