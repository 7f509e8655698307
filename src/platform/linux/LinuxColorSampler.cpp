#include "LinuxColorSampler.h"

#include "platform/linux/capture/ColorSamplerOverlay.h"
#include "platform/linux/capture/RegionSelector.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace tessavane::desktop {

namespace {

constexpr int kColorSamplerGrabAttempts = 40;
constexpr int kColorSamplerGrabRetryMs = 25;

bool onGrabbableDesktop() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::platformName() == QLatin1String("xcb") && !QGuiApplication::screens().isEmpty();
}

} // namespace

LinuxColorSampler::LinuxColorSampler() : m_context(std::make_unique<QObject>()) {}

LinuxColorSampler::~LinuxColorSampler() = default;

bool LinuxColorSampler::canSample() const {
    return onGrabbableDesktop();
}

void LinuxColorSampler::sample(Completion done) {
    m_pending.push_back(std::move(done));
    if (!m_overlays.empty())
        return;
    if (!open())
        // Answered on a later turn, like a cancel, so the caller has returned first.
        QTimer::singleShot(0, m_context.get(), [this] { finish(std::nullopt); });
}

bool LinuxColorSampler::open() {
    // A region selection holds the keyboard and the pointer; a sampler over it would leave it without them.
    if (!onGrabbableDesktop() || RegionSelector::isOpen())
        return false;
    // Every screen is taken before any overlay covers one.
    std::vector<std::pair<QImage, QRect>> stills;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QPixmap grab = screen->grabWindow(0);
        if (grab.isNull())
            return false;
        stills.emplace_back(grab.toImage(), screen->geometry());
    }
    const quint64 session = ++m_session;
    for (const auto& [still, geometry] : stills)
        m_overlays.push_back(
            std::make_unique<ColorSamplerOverlay>(still, geometry, [this, session](std::optional<QPoint> at) {
                if (session != m_session || m_answering)
                    return;
                m_answering = true;
                std::optional<platform::Color> chosen;
                if (at)
                    for (const auto& overlay : m_overlays)
                        if (const auto pixel = overlay->colorAt(*at)) {
                            chosen = platform::Color{pixel->redF(), pixel->greenF(), pixel->blueF(), pixel->alphaF(),
                                                     platform::ColorSpace::deviceRGB};
                            break;
                        }
                // A click outside every screen reads as no colour. The overlays go on the next turn, after this event.
                QTimer::singleShot(0, m_context.get(), [this, chosen] { finish(chosen); });
            }));
    for (const auto& overlay : m_overlays)
        overlay->show();
    ColorSamplerOverlay& first = *m_overlays.front();
    first.activateWindow();
    first.setFocus();
    first.grabKeyboard();
    first.grabMouse(Qt::CrossCursor);
    holdInput(session, kColorSamplerGrabAttempts);
    return true;
}

void LinuxColorSampler::holdInput(quint64 session, int attemptsLeft) {
    // The server refuses a grab until the overlay is on screen, which happens a moment after it is shown.
    if (session != m_session || m_overlays.empty())
        return;
    QWindow* window = m_overlays.front()->windowHandle();
    const bool held = window && window->setKeyboardGrabEnabled(true) && window->setMouseGrabEnabled(true);
    if (!held && attemptsLeft > 1)
        QTimer::singleShot(kColorSamplerGrabRetryMs, m_context.get(),
                           [this, session, attemptsLeft] { holdInput(session, attemptsLeft - 1); });
}

void LinuxColorSampler::finish(std::optional<platform::Color> color) {
    m_answering = false;
    ++m_session;
    if (!m_overlays.empty()) {
        m_overlays.front()->releaseKeyboard();
        m_overlays.front()->releaseMouse();
    }
    m_overlays.clear();
    std::vector<Completion> pending;
    pending.swap(m_pending);
    for (auto& done : pending)
        if (done)
            done(color);
}

std::optional<platform::Color> LinuxColorSampler::convert(const platform::Color& color,
                                                          platform::ColorSpace target) const {
    platform::Color converted = color;
    converted.space = target;
    return converted;
}

} // namespace tessavane::desktop
