/*
 * Supplies switcher panels that draw nothing, for running the switcher without views. Each panel
 * remembers its frame and opacity, so code that sets them reads the same values back.
 */
#include "NoSwitcherPanels.h"

namespace tessavane::tools {

namespace {

class InvisibleSwitcherPanel final : public SwitcherPanel {
public:
    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF& frame) override { m_frame = frame; }
    // The frame is stored before the completion runs, so a callback that reads it sees the final
    // value. The completion runs inside this call, before it returns; an empty one is skipped,
    // since calling it would throw.
    void animateFrame(const QRectF& frame, double, AnimationCurve, std::function<void()> completion) override {
        m_frame = frame;
        if (completion)
            completion();
    }
    double alpha() const override { return m_alpha; }
    void setAlpha(double alpha) override { m_alpha = alpha; }
    void animateAlpha(double target, double, AnimationCurve, std::function<void()> completion) override {
        m_alpha = target;
        if (completion)
            completion();
    }
    void setAcceptsMouseMovedEvents(bool) override {}
    void animateNextChanges(double, AnimationCurve) override {}
    void orderFront() override {}
    void orderOut() override {}
    std::optional<platform::ScreenInfo> screen() const override { return std::nullopt; }

private:
    QRectF m_frame;
    double m_alpha = 1;
};

} // namespace

std::unique_ptr<SwitcherPanel> NoSwitcherPanels::makeSwitcherPanel(std::weak_ptr<AppSwitcherManager>) {
    return std::make_unique<InvisibleSwitcherPanel>();
}

} // namespace tessavane::tools
