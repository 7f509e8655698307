/*
 * Makes windows that accept every call and show nothing. The objects keep only what a caller can
 * read back: a toast its size, an overlay its opacity. Completions and handlers are dropped
 * without being called, so the toast controller and the overlay manager never reach the step that
 * releases their window, and use the same object again at the next show.
 */
#include "NoFeedbackSurfaces.h"

namespace tessavane {

namespace {

class NoToastSurface final : public ToastSurface {
public:
    void setContent(const QString&, const QString&) override {}
    // The height limit is ignored and the present size returned, so a controller that applies the
    // result leaves 300 × 50 as it was.
    QSizeF fittingSize(double) override { return m_size; }
    QSizeF size() const override { return m_size; }
    void setSize(const QSizeF& size) override { m_size = size; }
    void setOrigin(const QPointF&) override {}
    void setOpacity(double) override {}
    void animateOpacity(double, double, std::function<void()>) override {}
    void orderFront() override {}
    void orderOut() override {}
    void setTapHandler(std::function<void()>) override {}

private:
    QSizeF m_size{300, 50};
};

class NoOverlaySurface final : public OverlaySurface {
public:
    void setFrame(const QRectF&) override {}
    void setColor(settings::OverlayColor) override {}
    double opacity() const override { return m_opacity; }
    // Only a direct call changes the value. A fade to 1 leaves it alone, so it still reads 0 after
    // the overlay manager's show.
    void setOpacity(double opacity) override { m_opacity = opacity; }
    void animateOpacity(double, double, std::function<void()>) override {}
    void orderFront() override {}
    void orderOut() override {}

private:
    double m_opacity = 0;
};

class NoFloatingPanelSurface final : public FloatingPanelSurface {
public:
    void buildContent() override {}
    void replaceContent() override {}
    void discardContent() override {}
    bool isVisible() const override { return false; }
    void setOpacity(double) override {}
    void animateOpacity(double, double, std::function<void()>) override {}
    void orderFront() override {}
    void setCloseHandler(std::function<void()>) override {}
};

} // namespace

std::unique_ptr<FloatingPanelSurface> NoFeedbackSurfaces::makeFloatingPanel(const FloatingPanelContent&) {
    return std::make_unique<NoFloatingPanelSurface>();
}

std::unique_ptr<ToastSurface> NoFeedbackSurfaces::makeToastSurface() {
    return std::make_unique<NoToastSurface>();
}

std::unique_ptr<OverlaySurface> NoFeedbackSurfaces::makeOverlaySurface() {
    return std::make_unique<NoOverlaySurface>();
}

} // namespace tessavane
