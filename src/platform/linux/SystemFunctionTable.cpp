#include "SystemFunctionTable.h"

namespace tessavane::desktop {
namespace {

using platform::SystemFunction;

struct Entry {
    SystemFunction function;
    SystemFunctionHandler handler;
};

// Every function of the Apple platform by family, with the handler of the Linux standard that performs it. An entry
// without a handler is a function this desktop does not provide yet; a function missing from the table is one it
// never provides.
constexpr Entry kTable[] = {
    // Windows and desktops: requests to the window manager; a new window is the application's own Control+N.
    {SystemFunction::fillWindow, nullptr},
    {SystemFunction::restoreWindow, nullptr},
    {SystemFunction::centerWindow, nullptr},
    {SystemFunction::newWindow, nullptr},
    {SystemFunction::closeWindow, nullptr},
    {SystemFunction::minimizeWindow, nullptr},
    {SystemFunction::minimizeAllWindows, nullptr},
    {SystemFunction::hideApplication, nullptr},
    {SystemFunction::hideOtherApplications, nullptr},
    {SystemFunction::revealDesktop, nullptr},
    {SystemFunction::previousDesktop, nullptr},
    {SystemFunction::nextDesktop, nullptr},
    // Session: the login manager.
    {SystemFunction::lockScreen, nullptr},
    // Screenshots: the program's own capture.
    {SystemFunction::captureScreen, nullptr},
    {SystemFunction::captureArea, nullptr},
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
