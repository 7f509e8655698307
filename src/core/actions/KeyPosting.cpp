#include "KeyPosting.h"

#include "core/common/Registry.h"

namespace tessavane::actions {

void postKeyPress(int keyCode, std::uint64_t flags) {
    auto& keys = thePlatform().keyEvents();
    const auto source = platform::EventSourceState::hidSystem;
    auto down = keys.makeKeyEvent(source, keyCode, true);
    auto up = keys.makeKeyEvent(source, keyCode, false);
    if (!down || !up)
        return;
    down->flags = flags;
    up->flags = flags;
    keys.post(*down);
    keys.post(*up);
}

void postKeyPressPair(int keyCode, std::uint64_t flags) {
    postKeyPress(keyCode, flags);
}

void postMediaKey(qint64 downData, qint64 upData) {
    constexpr int kMediaKeySubtype = 8;
    auto& keys = thePlatform().keyEvents();
    keys.postSystemDefined(kMediaKeySubtype, downData, -1, 0xA00);
    keys.postSystemDefined(kMediaKeySubtype, upData, -1, 0xB00);
}

} // namespace tessavane::actions
