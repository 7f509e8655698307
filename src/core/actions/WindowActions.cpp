#include "KeyPosting.h"
#include "Performs.h"

#include "core/common/Registry.h"

namespace tessavane::actions {

namespace {

using platform::PropertyValue;

constexpr std::uint64_t kWindowTiling = Mask::function | Mask::control;

// The Dock's own automatic-hiding preference: a Boolean or a non-zero number; anything else reads as off.
bool isDockAutohideEnabled() {
    const QString domain = QStringLiteral("com.apple.dock");
    auto& domains = thePlatform().preferenceDomains();
    domains.synchronize(domain);
    const auto value = domains.copyValue(domain, QStringLiteral("autohide"));
    if (!value)
        return false;
    switch (value->kind()) {
    case PropertyValue::Kind::Boolean:
    case PropertyValue::Kind::Integer:
    case PropertyValue::Kind::Real:
        return value->boolReading();
    default:
        return false;
    }
}

} // namespace

void maximizeWindow(const ActionInput&) {
    postKeyPress(SystemFunction::fillWindow, 3, kWindowTiling);
}

void hideDockAndMaximizeWindow(const ActionInput&) {
    auto& queue = thePlatform().mainQueue();
    if (isDockAutohideEnabled()) {
        postKeyPress(SystemFunction::restoreWindow, 15, kWindowTiling);
        queue.postAfter(0.1, 0,
                        [] { postKeyPress(SystemFunction::toggleDockHiding, 2, Mask::command | Mask::option); });
    } else {
        postKeyPress(SystemFunction::toggleDockHiding, 2, Mask::command | Mask::option);
        queue.postAfter(0.15, 0, [] { postKeyPress(SystemFunction::fillWindow, 3, kWindowTiling); });
    }
}

void restoreSize(const ActionInput&) {
    postKeyPress(SystemFunction::restoreWindow, 15, kWindowTiling);
}

void centerWindow(const ActionInput&) {
    postKeyPress(SystemFunction::centerWindow, 8, kWindowTiling);
}

void newWindow(const ActionInput&) {
    postKeyPress(SystemFunction::newWindow, 45, Mask::command);
}

void closeWindow(const ActionInput&) {
    postKeyPress(SystemFunction::closeWindow, 13, Mask::command);
}

void minimizeWindow(const ActionInput&) {
    postKeyPress(SystemFunction::minimizeWindow, 46, Mask::command);
}

void minimizeAll(const ActionInput&) {
    postKeyPress(SystemFunction::minimizeAllWindows, 46, Mask::command | Mask::option);
}

void hideApp(const ActionInput&) {
    postKeyPress(SystemFunction::hideApplication, 4, Mask::command);
}

void hideOthers(const ActionInput&) {
    postKeyPress(SystemFunction::hideOtherApplications, 4, Mask::command | Mask::option);
}

void revealDesktop(const ActionInput&) {
    postKeyPressPair(SystemFunction::revealDesktop, 4, Mask::function);
}

void previousDesktop(const ActionInput&) {
    switchDesktop(123);
}

void nextDesktop(const ActionInput&) {
    switchDesktop(124);
}

void focusDock(const ActionInput&) {
    postKeyPress(SystemFunction::focusDock, 0, Mask::function);
}

void openControlCenter(const ActionInput&) {
    postKeyPress(SystemFunction::controlCenter, 8, Mask::function);
}

} // namespace tessavane::actions
