#pragma once

#include "SystemFunctionTable.h"

#include <QDateTime>
#include <QString>

namespace tessavane::desktop::screenshotFunctions {

/// Saves what every screen shows as one PNG in the pictures folder.
bool captureScreen(SystemFunctionContext& context);
/// Lets the user select a region and saves it as a PNG in the pictures folder; a cancelled selection saves nothing.
/// True when the selection started.
bool captureArea(SystemFunctionContext& context);

/// "Screenshot <yyyy-MM-dd> at <HH.mm.ss>.png" in the folder, with " (2)", " (3)", … before the extension when
/// that name is taken.
QString screenshotPath(const QString& folder, const QDateTime& time);

} // namespace tessavane::desktop::screenshotFunctions
