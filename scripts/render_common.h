#pragma once

#include "core/config/ActionSet.h"
#include "platform/api/Alerts.h"
#include "platform/api/PreferenceDomains.h"

#include <QImage>
#include <QPalette>

// What the pictures of the documentation share: their colours, light or dark, and the example configuration.

/// For screens and sheets drawn on their own.
QPalette picturePalette(bool dark);
/// For whole windows, built from the window and text colours.
QPalette windowPicturePalette(bool dark);

/// The example action set the pictures show; the bottom-right corner holds the given action.
tessavane::ActionSet exampleActionSet(const QString& bottomRightAction);

/// GNOME's hot corner at the top left, as the Linux desktop reports it.
tessavane::platform::DesktopHotCorner gnomeHotCorner();

/// Shows the alert as the Linux desktop's alerts do and draws the message box they open; null when none opened.
QImage alertPicture(const tessavane::platform::Alert& alert);
