/*
 * Perform operations that act on windows, applications, desktops and the Dock by posting system
 * shortcuts. They pick no target and keep no state: the system function, key and modifiers go to
 * the key posting helpers, and whatever has the focus receives the effect. Only the combined Dock
 * and window operation reads a setting first and spreads its two shortcuts over time on the main
 * queue.
 */
#include "KeyPosting.h"
#include "Performs.h"

namespace tessavane::actions {

namespace {

using platform::PropertyValue;

constexpr std::uint64_t kWindowTiling = Mask::function | Mask::control;

// The Dock's own automatic-hiding preference: a Boolean or a non-zero number; anything else reads as off.
bool isDockAutohideEnabled(const ActionContext& context) {
    const QString domain = QStringLiteral("com.apple.dock");
    auto& domains = context.preferenceDomains;
    // Synchronised before the read, because the Dock changes this value in its own process and an
    // earlier reading could be out of date.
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

// Records no frame and checks no result, unlike the toggle in ToggleMaximize.cpp, which learns
// nothing from this fill beyond the frame the window then has.
void maximizeWindow(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::fillWindow, Key::f, kWindowTiling);
}

// Works as a toggle whose direction comes from the Dock's preference alone, not from the window's
// frame. With hiding on, it restores the window and then shows the Dock; with hiding off, it hides
// the Dock and then fills.
void hideDockAndMaximizeWindow(const ActionContext& context, const ActionInput&) {
    auto& queue = context.mainQueue;
    if (isDockAutohideEnabled(context)) {
        postKeyPress(context, SystemFunction::restoreWindow, Key::r, kWindowTiling);
        queue.postAfter(0.1, 0, [context] {
            postKeyPress(context, SystemFunction::toggleDockHiding, Key::d, Mask::command | Mask::option);
        });
    } else {
        postKeyPress(context, SystemFunction::toggleDockHiding, Key::d, Mask::command | Mask::option);
        // The fill waits so that the Dock's space can become free first. Posted at once, it could
        // size the window to the area that still leaves room for the Dock.
        queue.postAfter(0.15, 0,
                        [context] { postKeyPress(context, SystemFunction::fillWindow, Key::f, kWindowTiling); });
    }
}

void restoreSize(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::restoreWindow, Key::r, kWindowTiling);
}

void centerWindow(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::centerWindow, Key::c, kWindowTiling);
}

void newWindow(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::newWindow, Key::n, Mask::command);
}

void closeWindow(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::closeWindow, Key::w, Mask::command);
}

void minimizeWindow(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::minimizeWindow, Key::m, Mask::command);
}

// Shares its key with minimizeWindow; the added Option alone widens the effect from one window to
// all of the application's.
void minimizeAll(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::minimizeAllWindows, Key::m, Mask::command | Mask::option);
}

void hideApp(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::hideApplication, Key::h, Mask::command);
}

void hideOthers(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::hideOtherApplications, Key::h, Mask::command | Mask::option);
}

void revealDesktop(const ActionContext& context, const ActionInput&) {
    postKeyPressPair(context, SystemFunction::revealDesktop, Key::h, Mask::function);
}

void previousDesktop(const ActionContext& context, const ActionInput&) {
    switchDesktop(context, Key::leftArrow);
}

void nextDesktop(const ActionContext& context, const ActionInput&) {
    switchDesktop(context, Key::rightArrow);
}

void focusDock(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::focusDock, Key::a, Mask::function);
}

void openControlCenter(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::controlCenter, Key::c, Mask::function);
}

} // namespace tessavane::actions
