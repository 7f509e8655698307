#pragma once

#include "platform/api/ColorSampler.h"

#include <QObject>

#include <memory>
#include <vector>

namespace tessavane::desktop {

class ColorSamplerOverlay;

/// The colour under a click: every screen is grabbed first, then covered by a frozen overlay that grabs the
/// keyboard and the pointer; the pixel clicked is read from the grab. Colour spaces are not managed on Linux, so a
/// conversion keeps the components and only names the new space. Main thread only, except `convert`.
class LinuxColorSampler final : public platform::ColorSampler {
public:
    LinuxColorSampler();
    ~LinuxColorSampler() override;
    LinuxColorSampler(const LinuxColorSampler&) = delete;
    LinuxColorSampler& operator=(const LinuxColorSampler&) = delete;

    /// Needs a graphical application object whose screens can be grabbed (X11, not Wayland).
    bool canSample() const override;
    void sample(Completion done) override;
    std::optional<platform::Color> convert(const platform::Color& color, platform::ColorSpace target) const override;

    /// The overlays while the sampler is open (for tests).
    const std::vector<std::unique_ptr<ColorSamplerOverlay>>& overlays() const { return m_overlays; }

private:
    bool open();
    void finish(std::optional<platform::Color> color);
    void holdInput(quint64 session, int attemptsLeft);

    // Deferred steps run in its context, so none outlives the sampler.
    std::unique_ptr<QObject> m_context;
    std::vector<Completion> m_pending;
    // A click answers only the session it belongs to, once.
    quint64 m_session = 0;
    bool m_answering = false;
    std::vector<std::unique_ptr<ColorSamplerOverlay>> m_overlays;
};

} // namespace tessavane::desktop
