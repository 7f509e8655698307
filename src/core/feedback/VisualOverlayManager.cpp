/*
 * Keeps one overlay window through show, timed hide and release. Each show moves the window, fades
 * it in and restarts the hide timer; hide fades it out, and a posted task then releases it
 * together with the colour observation. The m_isShowing flag tells that task whether a newer show
 * has claimed the window.
 */
#include "VisualOverlayManager.h"

#include "FeedbackSurfaceFactory.h"
#include "core/common/ReleaseLater.h"
#include "core/settings/SettingsReader.h"

#include <algorithm>

namespace tessavane {

namespace {
constexpr double kOverlayFadeSeconds = 0.3;
} // namespace

VisualOverlayManager::VisualOverlayManager(platform::MainQueue& mainQueue, platform::UserDefaults& userDefaults,
                                           FeedbackSurfaceFactory& surfaces)
    : m_mainQueue(mainQueue)
    , m_userDefaults(userDefaults)
    , m_surfaces(surfaces) {}

void VisualOverlayManager::applyColor() {
    if (m_window)
        m_window->setColor(settings::SettingsReader(m_userDefaults).visualOverlayColor());
}

void VisualOverlayManager::show(const QRectF& frame) {
    if (!settings::SettingsReader(m_userDefaults).showVisualFeedback())
        return;
    if (!m_window) {
        m_window = m_surfaces.makeOverlaySurface();
        m_window->setOpacity(0);
        applyColor();
        // The overlay follows a colour change while it exists.
        m_colorObservation = m_userDefaults.onChange([weak = weak_from_this(), &mainQueue = m_mainQueue] {
            // The change may be reported on another thread, while the window belongs to the main
            // one. The weak pointer is locked only there, so a manager that is gone is skipped.
            mainQueue.runOnMainThread([weak] {
                if (auto manager = weak.lock())
                    manager->applyColor();
            });
        });
    }
    m_isShowing = true;
    m_window->setFrame(frame);
    m_window->orderFront();
    // The opacity is not reset for a reused window, so a show during a fade-out brightens from the
    // current level without a flash.
    m_window->animateOpacity(1, kOverlayFadeSeconds, [] {});

    if (m_hideTask)
        m_hideTask->cancel();
    const double shown = settings::SettingsReader(m_userDefaults).visualDismissTimer();
    // The timer may run late by a fifth of the time, but by no less than 0.05: 3 seconds allow
    // 0.6, while 0.1 would give 0.02 and gets 0.05.
    const double tolerance = std::max(0.2 * shown, 0.05);
    m_hideTask = m_mainQueue.postAfter(shown, tolerance, [weak = weak_from_this()] {
        if (auto manager = weak.lock())
            manager->hide();
    });
}

void VisualOverlayManager::hide() {
    if (m_hideTask) {
        m_hideTask->cancel();
        m_hideTask.reset();
    }
    if (!m_isShowing || !m_window)
        return;
    m_isShowing = false;
    m_window->animateOpacity(0, kOverlayFadeSeconds, [weak = weak_from_this(), &mainQueue = m_mainQueue] {
        // A newer fade runs this completion at once, inside its own animateOpacity call. Posting
        // lets that call return before the window can be released.
        mainQueue.post([weak] {
            auto manager = weak.lock();
            if (!manager || manager->m_isShowing || !manager->m_window)
                return;
            manager->m_window->orderOut();
            manager->m_colorObservation.cancel();
            releaseLater(manager->m_mainQueue, std::move(manager->m_window));
        });
    });
}

} // namespace tessavane
