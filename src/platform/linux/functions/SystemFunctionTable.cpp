#include "SystemFunctionTable.h"

#include "ScreenshotFunctions.h"
#include "SessionFunctions.h"
#include "WindowFunctions.h"

namespace tessavane::desktop {
namespace {

using platform::SystemFunction;

struct Entry {
    SystemFunction function;
    SystemFunctionHandler handler;
};

// The functions of the Apple platform that a Linux standard performs, by family, each with its handler. A function
// missing from the table is one this desktop does not provide.
constexpr Entry kTable[] = {
    // Windows and desktops (WindowFunctions.cpp): requests to the window manager; a new window is the application's
    // own Control+N.
    {SystemFunction::fillWindow, windowFunctions::fillWindow},
    {SystemFunction::restoreWindow, windowFunctions::restoreWindow},
    {SystemFunction::centerWindow, windowFunctions::centerWindow},
    {SystemFunction::newWindow, windowFunctions::newWindow},
    {SystemFunction::closeWindow, windowFunctions::closeWindow},
    {SystemFunction::minimizeWindow, windowFunctions::minimizeWindow},
    {SystemFunction::minimizeAllWindows, windowFunctions::minimizeAllWindows},
    {SystemFunction::hideApplication, windowFunctions::hideApplication},
    {SystemFunction::hideOtherApplications, windowFunctions::hideOtherApplications},
    {SystemFunction::revealDesktop, windowFunctions::revealDesktop},
    {SystemFunction::previousDesktop, windowFunctions::previousDesktop},
    {SystemFunction::nextDesktop, windowFunctions::nextDesktop},
    // Session (SessionFunctions.cpp): logind.
    {SystemFunction::lockScreen, sessionFunctions::lockScreen},
    // Screenshots: the program's own capture.
    {SystemFunction::captureScreen, screenshotFunctions::captureScreen},
    {SystemFunction::captureArea, screenshotFunctions::captureArea},
};

} // namespace

SystemFunctionHandler systemFunctionHandler(SystemFunction function) {
    for (const Entry& entry : kTable)
        if (entry.function == function)
            return entry.handler;
    return nullptr;
}

bool performSystemFunction(SystemFunction function, SystemFunctionContext& context) {
    if (const SystemFunctionHandler handler = systemFunctionHandler(function))
        return handler(context);
    context.console.line(
        QStringLiteral("This desktop does not provide %1.").arg(platform::systemFunctionName(function)));
    return false;
}

} // namespace tessavane::desktop
