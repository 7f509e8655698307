#pragma once

#include "core/tools/switcher/SwitcherPanel.h"
#include "platform/api/MainQueue.h"
#include "platform/api/Screens.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace tessavane::test {

/// Text of an animation curve in the recorded calls.
QString curveName(tools::AnimationCurve curve);

/// A switcher panel that records every call ("setFrame 10,20 480x245", "animateAlpha 1 0.15 easeOut", …) and ends
/// its animations on the virtual clock: the new frame or opacity holds at once, the completion runs when the
/// duration has passed (or at once when a newer animation of the same kind replaces it).
class FakeSwitcherPanel final : public tools::SwitcherPanel {
public:
    FakeSwitcherPanel(platform::MainQueue& queue, const platform::Screens& screens, int& alive, QStringList& log);
    ~FakeSwitcherPanel() override;

    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF& frame) override;
    void animateFrame(const QRectF& frame, double seconds, tools::AnimationCurve curve,
                      std::function<void()> completion) override;
    double alpha() const override { return m_alpha; }
    void setAlpha(double alpha) override;
    void animateAlpha(double target, double seconds, tools::AnimationCurve curve,
                      std::function<void()> completion) override;
    void setAcceptsMouseMovedEvents(bool accepts) override;
    void animateNextChanges(double seconds, tools::AnimationCurve curve) override;
    void orderFront() override;
    void orderOut() override;
    /// The first display whose frame holds the panel's centre, while the panel is ordered front.
    std::optional<platform::ScreenInfo> screen() const override;

    bool visible = false;
    bool acceptsMouseMoved = false;

private:
    struct Animation {
        std::function<void()> completion;
        std::optional<platform::TaskHandle> timer;
    };
    void begin(const std::shared_ptr<Animation>& animation, double seconds, std::function<void()> completion);
    static void finish(Animation& animation);
    void record(const QString& call);

    platform::MainQueue& m_queue;
    const platform::Screens& m_screens;
    int& m_alive;
    QStringList& m_log;
    QRectF m_frame;
    double m_alpha = 1;
    std::shared_ptr<Animation> m_fade = std::make_shared<Animation>();
    std::shared_ptr<Animation> m_move = std::make_shared<Animation>();
};

/// Makes recording panels and counts them and the cursor resets.
class FakeSwitcherPanelFactory final : public tools::SwitcherPanelFactory {
public:
    FakeSwitcherPanelFactory(platform::MainQueue& queue, const platform::Screens& screens)
        : m_queue(queue)
        , m_screens(screens) {}

    std::unique_ptr<tools::SwitcherPanel> makeSwitcherPanel(std::weak_ptr<tools::AppSwitcherManager> switcher) override;
    void setArrowCursor() override { log.append(QStringLiteral("arrowCursor")); }

    /// The calls of every panel and the cursor resets, in order; "make" when a panel is made.
    QStringList log;
    /// The switcher the last panel was made for.
    std::weak_ptr<tools::AppSwitcherManager> handed;
    int made = 0;
    int alive = 0;

private:
    platform::MainQueue& m_queue;
    const platform::Screens& m_screens;
};

} // namespace tessavane::test
