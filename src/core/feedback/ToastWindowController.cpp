/*
 * Runs a toast through one cycle: show fills, sizes and places the panel, fades it in and posts a
 * delayed dismissal; dismiss fades it out, and that fade's completion releases the panel. Both
 * steps raise the generation counter, which the delayed callbacks compare with the value they
 * captured. The callbacks hold the controller weakly, so it must be owned by a shared pointer for
 * them to act.
 */
#include "ToastWindowController.h"

#include "FeedbackSurfaceFactory.h"
#include "core/common/ReleaseLater.h"
#include "core/settings/SettingsReader.h"

namespace tessavane {

namespace {
constexpr double kToastFadeSeconds = 0.3;
constexpr double kDistanceAboveBottom = 100.0;
} // namespace

ToastWindowController::ToastWindowController(platform::MainQueue& mainQueue, platform::Screens& screens,
                                             const platform::UserDefaults& userDefaults,
                                             FeedbackSurfaceFactory& surfaces)
    : m_mainQueue(mainQueue)
    , m_screens(screens)
    , m_userDefaults(userDefaults)
    , m_surfaces(surfaces) {}

void ToastWindowController::show(const QString& message, const QString& iconName,
                                 std::optional<double> displaySeconds) {
    if (!settings::SettingsReader(m_userDefaults).showToastNotifications())
        return;
    // Without a screen nothing could be shown or dismissed, so nothing may change either.
    const auto screen = m_screens.mainScreen();
    if (!screen)
        return;

    // Makes earlier callbacks stale: a dismissal posted for generation 1 finds 2 here and returns,
    // and a running fade-out's completion no longer releases the panel now being reused.
    const qint64 generation = ++m_toastGeneration;
    if (m_dismissWorkItem) {
        m_dismissWorkItem->cancel();
        m_dismissWorkItem.reset();
    }
    if (!m_panel) {
        m_panel = m_surfaces.makeToastSurface();
        m_panel->setTapHandler([weak = weak_from_this()] {
            if (auto controller = weak.lock())
                controller->handleTap();
        });
    }
    m_panel->setContent(message, iconName);

    const QRectF visible = screen->visibleFrame;
    // Sitting above the bottom of the visible frame, the notice must not reach past its top.
    const QSizeF fitting = m_panel->fittingSize(visible.height() - kDistanceAboveBottom);
    // An empty fitting size is ignored, and the panel keeps the size it had.
    if (fitting.width() > 0 && fitting.height() > 0)
        m_panel->setSize(fitting);
    const QSizeF size = m_panel->size();
    // For a visible frame at x 0, y 40, 1440 wide, and a panel 300 wide, the origin is (720 - 150,
    // 40 + 100) = (570, 140).
    m_panel->setOrigin(QPointF(visible.center().x() - size.width() / 2, visible.y() + kDistanceAboveBottom));
    m_panel->setOpacity(0);
    m_panel->orderFront();

    const double shown = displaySeconds.value_or(settings::SettingsReader(m_userDefaults).autoDismissTimer());
    m_panel->animateOpacity(1, kToastFadeSeconds, [] {});
    // The delay counts from the start of the fade-in, so a display time of 2 seconds gives 2.3,
    // two of them at full opacity.
    m_dismissWorkItem = m_mainQueue.postAfter(kToastFadeSeconds + shown, 0, [weak = weak_from_this(), generation] {
        if (auto controller = weak.lock())
            controller->dismiss(generation, false);
    });
}

void ToastWindowController::dismiss(qint64 generation, bool force) {
    if (!force && generation != m_toastGeneration)
        return;
    // The fade-out gets its own number, so a later show or a second dismissal keeps this
    // completion from releasing the panel.
    const qint64 current = ++m_toastGeneration;
    if (m_dismissWorkItem) {
        m_dismissWorkItem->cancel();
        m_dismissWorkItem.reset();
    }
    if (!m_panel)
        return;
    m_panel->animateOpacity(0, kToastFadeSeconds, [weak = weak_from_this(), current] {
        auto controller = weak.lock();
        if (!controller || controller->m_toastGeneration != current || !controller->m_panel)
            return;
        controller->m_panel->orderOut();
        // The panel's own completion is still running here, so its release is handed on instead of
        // done in place. The move empties m_panel, and the next show makes a new one.
        releaseLater(controller->m_mainQueue, std::move(controller->m_panel));
    });
}

void ToastWindowController::handleTap() {
    if (settings::SettingsReader(m_userDefaults).dismissOnClick())
        dismiss(0, true);
}

} // namespace tessavane
