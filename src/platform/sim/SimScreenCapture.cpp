/*
 * Keeps at most one region selection open, held as its stored callback, and hands answers to the
 * main queue instead of calling back directly.
 */
#include "SimScreenCapture.h"

#include <utility>

namespace tessavane::sim {

void SimScreenCapture::captureRegion(std::function<void(platform::RegionCapture)> done) {
    // Counted before the check below, so a refused request counts too.
    ++m_selections;
    if (m_pending) {
        m_mainQueue.post([done = std::move(done)] {
            done({platform::RegionCapture::Outcome::unavailable, {}, QStringLiteral("A selection is already open.")});
        });
        return;
    }
    m_pending = std::move(done);
}

bool SimScreenCapture::finishSelection(platform::RegionCapture capture) {
    if (!m_pending)
        return false;
    // Emptying m_pending here closes the selection before its answer runs, so a second finish
    // returns false.
    m_mainQueue.post([done = std::exchange(m_pending, {}), capture = std::move(capture)] { done(capture); });
    return true;
}

bool SimScreenCapture::selectImage(const platform::ImageHandle& image) {
    return finishSelection({platform::RegionCapture::Outcome::image, image, {}});
}

bool SimScreenCapture::cancelSelection() {
    return finishSelection({platform::RegionCapture::Outcome::cancelled, {}, {}});
}

} // namespace tessavane::sim
