#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

namespace tessavane::desktop {

/// The client windows this program hid, each until it is shown again. Hiding an application iconifies its windows,
/// as minimising does, so only this record tells an application the user minimised (still in reach) from one this
/// program hid. Main thread only.
class HiddenWindows {
public:
    /// What one of an application's windows shows now.
    struct Client {
        unsigned long window = 0;
        /// The window manager keeps it minimised.
        bool minimised = false;
        /// A window the user works in (a normal window or a dialog), not a tool palette or other part of the
        /// application, which the window manager iconifies with its main window.
        bool workWindow = true;
    };

    /// `watch` is told of the windows each hiding adds, so that their showing again can be followed.
    explicit HiddenWindows(std::function<void(const std::vector<unsigned long>&)> watch = {});

    /// The windows were hidden by this program.
    void hid(const std::vector<unsigned long>& windows);
    /// The window was shown again, or is gone: it no longer counts as hidden.
    void shown(unsigned long window);
    /// Drops every window that is not among `clients` (the window manager's clients now): gone windows.
    void keepOnly(const std::vector<unsigned long>& clients);
    bool contains(unsigned long window) const { return m_windows.contains(window); }
    bool empty() const { return m_windows.empty(); }

    /// Whether an application with these windows counts as hidden: it has a window this program hid, all its windows
    /// are minimised, and every window it works in is one this program hid and that was not shown since. A window
    /// the user minimised, or one opened after the hiding, keeps it in reach.
    bool keepsHidden(const std::vector<Client>& clients) const;

private:
    std::function<void(const std::vector<unsigned long>&)> m_watch;
    std::unordered_set<unsigned long> m_windows;
};

} // namespace tessavane::desktop
