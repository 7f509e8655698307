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
    postKeyPress(SystemFunction::fillWindow, Key::f, kWindowTiling);
}

void hideDockAndMaximizeWindow(const ActionInput&) {
    auto& queue = thePlatform().mainQueue();
    if (isDockAutohideEnabled()) {
        postKeyPress(SystemFunction::restoreWindow, Key::r, kWindowTiling);
        queue.postAfter(0.1, 0,
                        [] { postKeyPress(SystemFunction::toggleDockHiding, Key::d, Mask::command | Mask::option); });
    } else {
        postKeyPress(SystemFunction::toggleDockHiding, Key::d, Mask::command | Mask::option);
        queue.postAfter(0.15, 0, [] { postKeyPress(SystemFunction::fillWindow, Key::f, kWindowTiling); });
    }
}

void restoreSize(const ActionInput&) {
    postKeyPress(SystemFunction::restoreWindow, Key::r, kWindowTiling);
}

void centerWindow(const ActionInput&) {
    postKeyPress(SystemFunction::centerWindow, Key::c, kWindowTiling);
}

void newWindow(const ActionInput&) {
    postKeyPress(SystemFunction::newWindow, Key::n, Mask::command);
}

void closeWindow(const ActionInput&) {
    postKeyPress(SystemFunction::closeWindow, Key::w, Mask::command);
}

void minimizeWindow(const ActionInput&) {
    postKeyPress(SystemFunction::minimizeWindow, Key::m, Mask::command);
}

void minimizeAll(const ActionInput&) {
    postKeyPress(SystemFunction::minimizeAllWindows, Key::m, Mask::command | Mask::option);
}

void hideApp(const ActionInput&) {
    postKeyPress(SystemFunction::hideApplication, Key::h, Mask::command);
}

void hideOthers(const ActionInput&) {
    postKeyPress(SystemFunction::hideOtherApplications, Key::h, Mask::command | Mask::option);
}

void revealDesktop(const ActionInput&) {
    postKeyPressPair(SystemFunction::revealDesktop, Key::h, Mask::function);
}

void previousDesktop(const ActionInput&) {
    switchDesktop(Key::leftArrow);
}

void nextDesktop(const ActionInput&) {
    switchDesktop(Key::rightArrow);
}

void focusDock(const ActionInput&) {
    postKeyPress(SystemFunction::focusDock, Key::a, Mask::function);
}

void openControlCenter(const ActionInput&) {
    postKeyPress(SystemFunction::controlCenter, Key::c, Mask::function);
}

} // namespace tessavane::actions
