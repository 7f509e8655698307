/*
 * Drives one opacity animation at a time and keeps its completion apart from it: a replaced or
 * finished fade runs the completion, a cancelled or destroyed one drops it.
 */
#include "OpacityFader.h"

#include <cmath>

namespace tessavane::ui {

OpacityFader::OpacityFader(QWidget* window) : m_window(window) {}

OpacityFader::~OpacityFader() {
    if (m_animation) {
        m_animation->disconnect();
        m_animation->stop();
    }
}

void OpacityFader::fade(double target, double seconds, std::function<void()> completion) {
    if (m_animation) {
        m_animation->disconnect();
        m_animation->stop(); // deletes itself once stopped
    }
    finish();
    m_completion = std::move(completion);
    if (!m_window)
        return finish();
    auto* animation = new QPropertyAnimation(m_window, "windowOpacity");
    animation->setDuration(static_cast<int>(std::lround(seconds * 1000)));
    // Starts from the present opacity, so a fade replaced halfway does not jump.
    animation->setStartValue(m_window->windowOpacity());
    animation->setEndValue(target);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(animation, &QPropertyAnimation::finished, animation, [this] { finish(); });
    m_animation = animation;
    // A zero duration ends inside start(), so m_animation is set before it and nothing follows.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void OpacityFader::cancel() {
    if (m_animation) {
        m_animation->disconnect();
        m_animation->stop();
    }
    m_completion = nullptr;
}

// The member is emptied before the call, so a completion that starts another fade is not run again
// by it.
void OpacityFader::finish() {
    // The completion may release the window and this fader with it, so nothing is touched after it runs.
    if (auto completion = std::exchange(m_completion, nullptr))
        completion();
}

} // namespace tessavane::ui
