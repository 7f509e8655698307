#pragma once

#include "platform/api/MainQueue.h"
#include "platform/api/ScreenCapture.h"

#include <atomic>

namespace tessavane::sim {

/// Region selections that stay open until the test ends them; the capture permission as the test sets it.
class SimScreenCapture final : public platform::ScreenCapture {
public:
    explicit SimScreenCapture(platform::MainQueue& mainQueue) : m_mainQueue(mainQueue) {}

    bool isCaptureAllowed() const override { return m_allowed.load(); }
    void requestCaptureAccess() override { ++m_accessRequests; }
    void captureRegion(std::function<void(platform::RegionCapture)> done) override;

    /// Allowed unless the test says otherwise; may change at any time, also while a selection is open.
    void setCaptureAllowed(bool allowed) { m_allowed = allowed; }
    int accessRequestCount() const { return m_accessRequests; }
    /// How many selections were asked for.
    int selectionCount() const { return m_selections; }
    bool isSelecting() const { return static_cast<bool>(m_pending); }

    /// Ends the open selection: its answer is posted to the main queue. Returns false when none is open.
    bool finishSelection(platform::RegionCapture capture);
    bool selectImage(const platform::ImageHandle& image);
    bool cancelSelection();

private:
    platform::MainQueue& m_mainQueue;
    std::atomic<bool> m_allowed{true};
    int m_accessRequests = 0;
    int m_selections = 0;
    std::function<void(platform::RegionCapture)> m_pending;
};

} // namespace tessavane::sim
