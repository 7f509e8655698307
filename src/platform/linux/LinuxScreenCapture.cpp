/*
 * Answers a region capture through one callback, called with the image, as cancelled, or as
 * unavailable when the selection cannot start.
 */
#include "LinuxScreenCapture.h"

#include "LinuxCapturedImage.h"
#include "platform/linux/capture/RegionSelector.h"

#include <memory>

namespace tessavane::desktop {

void LinuxScreenCapture::captureRegion(std::function<void(platform::RegionCapture)> done) {
    // Shared, since both the selection's handler and the posted failure below hold it.
    auto answer = std::make_shared<std::function<void(platform::RegionCapture)>>(std::move(done));
    const platform::Result<void> started = RegionSelector::start([answer](std::optional<SelectedRegion> region) {
        if (region)
            (*answer)({platform::RegionCapture::Outcome::image,
                       LinuxCapturedImage::make(std::move(region->image), std::move(region->windows)),
                       {}});
        else
            (*answer)({platform::RegionCapture::Outcome::cancelled, {}, {}});
    });
    // Posted instead of answered here; the message is copied because `started` is local.
    if (!started)
        m_mainQueue.post([answer, message = started.error()] {
            (*answer)({platform::RegionCapture::Outcome::unavailable, {}, message});
        });
}

} // namespace tessavane::desktop
