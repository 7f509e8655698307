/*
 * Implements fades that end on a virtual clock, and a factory that lends its counters and toast
 * log to the windows it makes.
 */
#include "FakeFeedbackSurfaces.h"

namespace tessavane::test {

FakeFade::~FakeFade() {
    if (m_timer)
        m_timer->cancel();
}

void FakeFade::start(double& opacity, double target, double seconds, std::function<void()> completion) {
    targets.push_back(target);
    // The superseded fade's completion runs before the new one is stored. Its target is never
    // written to opacity, since only a timer that fires does that.
    finish();
    m_completion = std::move(completion);
    m_timer = m_queue.postAfter(seconds, 0, [this, &opacity, target] {
        m_timer.reset();
        opacity = target;
        finish();
    });
}

void FakeFade::finish() {
    if (m_timer) {
        m_timer->cancel();
        m_timer.reset();
    }
    if (auto completion = std::exchange(m_completion, nullptr))
        completion();
}

std::unique_ptr<ToastSurface> FakeFeedbackSurfaceFactory::makeToastSurface() {
    ++toastsMade;
    return std::make_unique<FakeToastSurface>(m_queue, toastsAlive, toastsShown);
}

std::unique_ptr<OverlaySurface> FakeFeedbackSurfaceFactory::makeOverlaySurface() {
    ++overlaysMade;
    return std::make_unique<FakeOverlaySurface>(m_queue, overlaysAlive);
}

std::unique_ptr<FloatingPanelSurface>
FakeFeedbackSurfaceFactory::makeFloatingPanel(const FloatingPanelContent& content) {
    auto surface = std::make_unique<FakeFloatingPanelSurface>(m_queue, content);
    // The list keeps a plain pointer, valid only while the caller keeps the window.
    floatingPanels.push_back(surface.get());
    return surface;
}

} // namespace tessavane::test
