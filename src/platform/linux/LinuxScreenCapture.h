#pragma once

#include "platform/api/MainQueue.h"
#include "platform/api/ScreenCapture.h"

namespace tessavane::desktop {

/// Region capture through the program's own selection (`RegionSelector`). X11 asks no permission, so capture is
/// always allowed; where the screens cannot be grabbed the capture is unavailable, with the reason.
class LinuxScreenCapture final : public platform::ScreenCapture {
public:
    explicit LinuxScreenCapture(platform::MainQueue& mainQueue) : m_mainQueue(mainQueue) {}

    bool isCaptureAllowed() const override { return true; }
    void requestCaptureAccess() override {}
    void captureRegion(std::function<void(platform::RegionCapture)> done) override;

private:
    platform::MainQueue& m_mainQueue;
};

} // namespace tessavane::desktop
