#pragma once

#include "core/feedback/FeedbackSurfaceFactory.h"
#include "platform/sim/SimMainQueue.h"

#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

namespace tessavane::test {

/// A fade in progress on a fake window; it completes on the virtual clock.
class FakeFade {
public:
    explicit FakeFade(sim::SimMainQueue& queue) : m_queue(queue) {}
    ~FakeFade();
    /// Starts a fade; one still running is superseded and completes at once.
    void start(double& opacity, double target, double seconds, std::function<void()> completion);
    bool running() const { return m_completion != nullptr; }
    std::vector<double> targets;

private:
    void finish();
    sim::SimMainQueue& m_queue;
    std::function<void()> m_completion;
    std::optional<platform::TaskHandle> m_timer;
};

class FakeToastSurface final : public ToastSurface {
public:
    FakeToastSurface(sim::SimMainQueue& queue, int& alive, std::vector<std::pair<QString, QString>>& shown)
        : fade(queue)
        , m_alive(alive)
        , m_shown(shown) {
        ++m_alive;
    }
    ~FakeToastSurface() override { --m_alive; }

    void setContent(const QString& m, const QString& i) override {
        message = m, iconName = i;
        m_shown.emplace_back(m, i);
    }
    QSizeF fittingSize(double maximumHeight) override {
        fittingLimit = maximumHeight;
        return fitting;
    }
    QSizeF size() const override { return currentSize; }
    void setSize(const QSizeF& s) override { currentSize = s; }
    void setOrigin(const QPointF& o) override { origin = o; }
    void setOpacity(double o) override { opacity = o; }
    void animateOpacity(double t, double s, std::function<void()> c) override {
        fade.start(opacity, t, s, std::move(c));
    }
    void orderFront() override { visible = true, ++orderedFront; }
    void orderOut() override { visible = false; }
    void setTapHandler(std::function<void()> h) override { tap = std::move(h); }

    QString message, iconName;
    QSizeF fitting{240, 44};
    double fittingLimit = 0;
    QSizeF currentSize{300, 50};
    QPointF origin;
    double opacity = 0;
    bool visible = false;
    int orderedFront = 0;
    std::function<void()> tap;
    FakeFade fade;

private:
    int& m_alive;
    std::vector<std::pair<QString, QString>>& m_shown;
};

class FakeOverlaySurface final : public OverlaySurface {
public:
    FakeOverlaySurface(sim::SimMainQueue& queue, int& alive) : fade(queue), m_alive(alive) { ++m_alive; }
    ~FakeOverlaySurface() override { --m_alive; }

    void setFrame(const QRectF& f) override { frame = f; }
    void setColor(settings::OverlayColor c) override { color = c; }
    double opacity() const override { return currentOpacity; }
    void setOpacity(double o) override { currentOpacity = o; }
    void animateOpacity(double t, double s, std::function<void()> c) override {
        fade.start(currentOpacity, t, s, std::move(c));
    }
    void orderFront() override { visible = true; }
    void orderOut() override { visible = false; }

    QRectF frame;
    std::optional<settings::OverlayColor> color;
    double currentOpacity = 0;
    bool visible = false;
    FakeFade fade;

private:
    int& m_alive;
};

/// A floating tool panel's window: records what its controller asks and what its content showed when drawn.
class FakeFloatingPanelSurface final : public FloatingPanelSurface {
public:
    FakeFloatingPanelSurface(sim::SimMainQueue& queue, FloatingPanelContent c) : fade(queue), content(std::move(c)) {}

    void buildContent() override {
        ++builds;
        hasContent = true;
        draw();
    }
    void replaceContent() override {
        ++replacements;
        draw();
    }
    void discardContent() override {
        ++discards;
        hasContent = false;
    }
    bool isVisible() const override { return visible; }
    void setOpacity(double o) override { opacity = o; }
    void animateOpacity(double t, double s, std::function<void()> c) override {
        fadeStarts.push_back(opacity);
        fade.start(opacity, t, s, std::move(c));
    }
    void orderFront() override { visible = true, ++orderedFront; }
    void setCloseHandler(std::function<void()> h) override { closeHandler = std::move(h); }

    /// The user presses the close control: the window leaves the screen, then tells its controller.
    void userCloses() {
        visible = false;
        if (closeHandler)
            closeHandler();
    }
    /// The message the content view drew last (message panels).
    QString drawnMessage;

    FakeFade fade;
    FloatingPanelContent content;
    int builds = 0, replacements = 0, discards = 0, orderedFront = 0;
    bool hasContent = false;
    bool visible = false;
    double opacity = 0;
    /// The opacity each fade started from.
    std::vector<double> fadeStarts;
    std::function<void()> closeHandler;

private:
    void draw() {
        if (auto* message = std::get_if<FloatingMessageContent>(&content.view))
            drawnMessage = message->message();
    }
};

/// Makes fake windows whose fades run on the virtual clock, and counts how many are alive.
class FakeFeedbackSurfaceFactory final : public FeedbackSurfaceFactory {
public:
    explicit FakeFeedbackSurfaceFactory(sim::SimMainQueue& queue) : m_queue(queue) {}

    std::unique_ptr<ToastSurface> makeToastSurface() override;
    std::unique_ptr<OverlaySurface> makeOverlaySurface() override;
    std::unique_ptr<FloatingPanelSurface> makeFloatingPanel(const FloatingPanelContent& content) override;

    /// Every floating panel window made, in order (owned by the panels' controllers).
    std::vector<FakeFloatingPanelSurface*> floatingPanels;

    /// Every toast shown, as its message and symbol, in order.
    std::vector<std::pair<QString, QString>> toastsShown;
    int toastsMade = 0;
    int overlaysMade = 0;
    int toastsAlive = 0;
    int overlaysAlive = 0;

private:
    sim::SimMainQueue& m_queue;
};

} // namespace tessavane::test
