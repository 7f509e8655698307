#pragma once

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

#include <functional>

namespace tessavane::ui {

/// Fades a window's opacity, easing in and out. A newer fade replaces a running one, whose completion then runs at
/// once; each completion runs exactly once.
class OpacityFader {
public:
    explicit OpacityFader(QWidget* window);
    ~OpacityFader();

    void fade(double target, double seconds, std::function<void()> completion);
    /// Stops a running fade where it is; its completion never runs.
    void cancel();

private:
    void finish();

    QPointer<QWidget> m_window;
    QPointer<QPropertyAnimation> m_animation;
    std::function<void()> m_completion;
};

} // namespace tessavane::ui
