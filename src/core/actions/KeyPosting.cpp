#include "KeyPosting.h"

#include "core/feedback/Toasts.h"

namespace tessavane::actions {

using platform::EventSourceState;
using platform::KeyEvent;

bool postKeyPress(const ActionContext& context, SystemFunction function, int keyCode, std::uint64_t flags) {
    return context.keyEvents.performSystemFunction(function, {{keyCode, true, flags}, {keyCode, false, flags}});
}

bool postKeyPressPair(const ActionContext& context, SystemFunction function, int keyCode, std::uint64_t flags) {
    return postKeyPress(context, function, keyCode, flags);
}

void postMediaKey(const ActionContext& context, qint64 downData, qint64 upData) {
    constexpr int kMediaKeySubtype = 8;
    auto& keys = context.keyEvents;
    keys.postSystemDefined(kMediaKeySubtype, downData, -1, 0xA00);
    keys.postSystemDefined(kMediaKeySubtype, upData, -1, 0xB00);
}

void switchDesktop(const ActionContext& context, int arrowKeyCode) {
    // A real arrow key carries the Function and numeric-pad flags besides the Control it is pressed with.
    constexpr std::uint64_t kArrowFlags = Mask::function | Mask::numericPad | Mask::control;
    auto& keys = context.keyEvents;
    std::vector<KeyEvent> events{
        {Key::control, true, Mask::control}, {arrowKeyCode, true, kArrowFlags}, {arrowKeyCode, false, kArrowFlags}};
    // A Control key the user holds stays logically down: no Control up follows. Otherwise the Control up keeps
    // whatever else the user holds (a Shift, say) held.
    const bool controlHeld = keys.keyState(EventSourceState::hidSystem, Key::control) ||
                             keys.keyState(EventSourceState::hidSystem, Key::rightControl);
    if (!controlHeld)
        events.push_back({Key::control, false, keys.flagsState(EventSourceState::hidSystem) & ~Mask::control});
    const auto function =
        arrowKeyCode == Key::leftArrow ? SystemFunction::previousDesktop : SystemFunction::nextDesktop;
    // A source of its own state first, so that the events carry none of the keys the user holds.
    const auto source = keys.canCreateEventSource(EventSourceState::privateState) ? EventSourceState::privateState
                                                                                  : EventSourceState::hidSystem;
    if (!keys.performSystemFunction(function, events, source))
        showFailureToast(context.toasts, QStringLiteral("Failed to switch desktop"));
}

} // namespace tessavane::actions
