/*
 * Records the calls that change a fake panel as text in a log shared through the factory, and
 * times its animations on the given queue. Frame and opacity take their final value at once; only
 * the completion waits for the timer. Fades and moves are tracked separately, so starting one does
 * not end the other, while a new animation of the same kind runs the former's completion early.
 */
#include "FakeSwitcherPanel.h"

namespace tessavane::test {

namespace {

QString rectText(const QRectF& rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

QString curveName(tools::AnimationCurve curve) {
    switch (curve) {
    case tools::AnimationCurve::linear:
        return QStringLiteral("linear");
    case tools::AnimationCurve::easeIn:
        return QStringLiteral("easeIn");
    case tools::AnimationCurve::easeOut:
        return QStringLiteral("easeOut");
    case tools::AnimationCurve::easeInOut:
        return QStringLiteral("easeInOut");
    }
    return {};
}

FakeSwitcherPanel::FakeSwitcherPanel(platform::MainQueue& queue, const platform::Screens& screens, int& alive,
                                     QStringList& log)
    : m_queue(queue)
    , m_screens(screens)
    , m_alive(alive)
    , m_log(log) {
    ++m_alive;
}

FakeSwitcherPanel::~FakeSwitcherPanel() {
    // Pending completions are dropped, not run, so nobody is called back from a panel that is
    // going away.
    for (const auto& animation : {m_fade, m_move})
        if (animation->timer)
            animation->timer->cancel();
    --m_alive;
}

void FakeSwitcherPanel::record(const QString& call) {
    m_log.append(call);
}

void FakeSwitcherPanel::finish(Animation& animation) {
    if (animation.timer)
        animation.timer->cancel();
    animation.timer.reset();
    // The completion is taken out before it runs, so one that begins another animation of this
    // kind can store its own without losing it here.
    if (auto completion = std::exchange(animation.completion, nullptr))
        completion();
}

void FakeSwitcherPanel::begin(const std::shared_ptr<Animation>& animation, double seconds,
                              std::function<void()> completion) {
    finish(*animation);
    animation->completion = completion ? std::move(completion) : [] {};
    // The timer holds only a weak reference, so it does not keep the animation's record alive
    // after the panel is gone.
    animation->timer = m_queue.postAfter(seconds, 0, [weak = std::weak_ptr<Animation>(animation)] {
        if (auto running = weak.lock()) {
            running->timer.reset();
            if (auto done = std::exchange(running->completion, nullptr))
                done();
        }
    });
}

void FakeSwitcherPanel::setFrame(const QRectF& frame) {
    // A running move ends first, so its completion still sees the old frame, and whatever it logs
    // comes before this call's line.
    finish(*m_move);
    m_frame = frame;
    record(QStringLiteral("setFrame ") + rectText(frame));
}

void FakeSwitcherPanel::animateFrame(const QRectF& frame, double seconds, tools::AnimationCurve curve,
                                     std::function<void()> completion) {
    m_frame = frame;
    record(QStringLiteral("animateFrame %1 %2 %3").arg(rectText(frame)).arg(seconds).arg(curveName(curve)));
    // The new frame is already set and logged when begin() ends the former move. If a 0.3 s move
    // is replaced after 0.1 s, its completion runs now, and the new one after its own full
    // duration.
    begin(m_move, seconds, std::move(completion));
}

void FakeSwitcherPanel::setAlpha(double alpha) {
    m_alpha = alpha;
    record(QStringLiteral("setAlpha %1").arg(alpha));
    // Unlike in setFrame(), the fade ends last, so its completion already sees the new opacity.
    finish(*m_fade);
}

void FakeSwitcherPanel::animateAlpha(double target, double seconds, tools::AnimationCurve curve,
                                     std::function<void()> completion) {
    m_alpha = target;
    record(QStringLiteral("animateAlpha %1 %2 %3").arg(target).arg(seconds).arg(curveName(curve)));
    begin(m_fade, seconds, std::move(completion));
}

void FakeSwitcherPanel::setAcceptsMouseMovedEvents(bool accepts) {
    acceptsMouseMoved = accepts;
    record(QStringLiteral("acceptsMouseMoved %1").arg(accepts ? "true" : "false"));
}

void FakeSwitcherPanel::animateNextChanges(double seconds, tools::AnimationCurve curve) {
    record(QStringLiteral("animateChanges %1 %2").arg(seconds).arg(curveName(curve)));
}

void FakeSwitcherPanel::orderFront() {
    visible = true;
    record(QStringLiteral("orderFront"));
}

void FakeSwitcherPanel::orderOut() {
    visible = false;
    record(QStringLiteral("orderOut"));
}

std::optional<platform::ScreenInfo> FakeSwitcherPanel::screen() const {
    if (!visible)
        return std::nullopt;
    // QRectF::contains() counts the edges as inside, so a centre on the border of two displays,
    // such as x = 1440 between 0–1440 and 1440–2880, goes to the one listed first.
    for (const auto& screen : m_screens.screens())
        if (screen.frame.contains(m_frame.center()))
            return screen;
    return std::nullopt;
}

std::unique_ptr<tools::SwitcherPanel>
FakeSwitcherPanelFactory::makeSwitcherPanel(std::weak_ptr<tools::AppSwitcherManager> switcher) {
    handed = std::move(switcher);
    ++made;
    log.append(QStringLiteral("make"));
    return std::make_unique<FakeSwitcherPanel>(m_queue, m_screens, alive, log);
}

} // namespace tessavane::test
