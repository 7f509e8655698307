#include "KeyPosting.h"

#include "core/common/Registry.h"

namespace tessavane::actions {

bool postKeyPress(SystemFunction function, int keyCode, std::uint64_t flags) {
    return thePlatform().keyEvents().performSystemFunction(function, {{keyCode, true, flags}, {keyCode, false, flags}});
}

bool postKeyPressPair(SystemFunction function, int keyCode, std::uint64_t flags) {
    return postKeyPress(function, keyCode, flags);
}

void postMediaKey(qint64 downData, qint64 upData) {
    constexpr int kMediaKeySubtype = 8;
    auto& keys = thePlatform().keyEvents();
    keys.postSystemDefined(kMediaKeySubtype, downData, -1, 0xA00);
    keys.postSystemDefined(kMediaKeySubtype, upData, -1, 0xB00);
}

} // namespace tessavane::actions
