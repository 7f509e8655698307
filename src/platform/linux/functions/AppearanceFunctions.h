#pragma once

#include "ToolStandIns.h"

/// Dark mode, as the freedesktop colour-scheme preference. The current scheme is read through the settings portal
/// (org.freedesktop.portal.Settings, on the session bus) when one runs, else from the desktop's own setting; the new
/// one is written through the desktop's own setting where one is known: GNOME's
/// `org.gnome.desktop.interface color-scheme`, through GSettings ("prefer-dark", or "default" for light). Without a
/// known setting the console says so and the script fails to launch.
namespace tessavane::desktop::appearanceFunctions {

/// Turns dark mode over; silent on success, as the appearance script is.
platform::ProcessResult toggleDarkMode(ToolStandInCall& call);

} // namespace tessavane::desktop::appearanceFunctions
