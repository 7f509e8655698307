#pragma once

#include "platform/api/KeyEvents.h"

namespace tessavane::desktop {

/// Synthetic keyboard input on the Linux desktop; nothing is posted yet.
class LinuxKeyEvents final : public platform::KeyEvents {
public:
    std::optional<platform::KeyEvent> makeKeyEvent(platform::EventSourceState, int keyCode, bool keyDown) override {
        return platform::KeyEvent{keyCode, keyDown, 0};
    }
    void post(const platform::KeyEvent&) override {}
    void postSystemDefined(int, qint64, qint64, std::uint64_t) override {}
    std::uint64_t flagsState(platform::EventSourceState) const override { return 0; }
    bool keyState(platform::EventSourceState, int) const override { return false; }
};

} // namespace tessavane::desktop
