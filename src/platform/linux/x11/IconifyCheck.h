#pragma once

#include "platform/api/Subscription.h"

#include <QDeadlineTimer>
#include <QString>

#include <memory>
#include <vector>

class QTimer;

namespace tessavane::platform {
class Console;
}

namespace tessavane::desktop {

class X11Connection;

/// Tells of windows the window manager left shown after being asked to iconify them: some window managers (tiling
/// ones) never iconify, and say nothing. Each window is followed for a while after the request; one whose ICCCM
/// `WM_STATE` the window manager has not changed meanwhile and which is still Normal at the end gets a console line.
/// One it changed (the window manager took the request, even if the user restored the window at once), one that went,
/// and one without `WM_STATE` (a window manager that keeps none) are not reported. Main thread, on the connection the
/// requests went on, whose events it listens to.
class IconifyCheck {
public:
    /// The connection must outlive the check.
    IconifyCheck(X11Connection& connection, platform::Console& console);
    ~IconifyCheck();
    IconifyCheck(const IconifyCheck&) = delete;
    IconifyCheck& operator=(const IconifyCheck&) = delete;

    /// Follows windows just asked to iconify, for the purpose the console line ends with ("for %1": a function's
    /// name, say).
    void follow(const std::vector<unsigned long>& windows, const QString& purpose);

    /// How long a window manager has to take the request.
    static constexpr int kPatienceMs = 2000;

private:
    struct Followed {
        std::vector<unsigned long> windows;
        QString purpose;
        QDeadlineTimer deadline;
    };
    void stateChanged(unsigned long window);
    void checkDeadlines();
    // Whether the window is still shown by a window manager that keeps WM_STATE: false once it is Iconic or gone.
    bool stillNormal(unsigned long window);
    bool followed(unsigned long window) const;
    // Stops listening to the window's property changes, unless it is still followed or was listened to before.
    void release(unsigned long window);

    X11Connection& m_connection;
    platform::Console& m_console;
    std::vector<Followed> m_followed;
    // The windows whose property changes this check selected (it leaves the others' selection alone).
    std::vector<unsigned long> m_selected;
    std::unique_ptr<QTimer> m_timer;
    platform::Subscription m_listening;
};

} // namespace tessavane::desktop
