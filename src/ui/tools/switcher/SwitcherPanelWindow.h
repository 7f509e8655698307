#pragma once

#include "SwitcherCardView.h"

#include "core/tools/switcher/AppSwitcherKeyMap.h"
#include "platform/api/KeyEvents.h"
#include "ui/common/OpacityFader.h"

#include <QWidget>

class QKeyEvent;

#include <cstdint>
#include <deque>
#include <functional>

namespace tessavane::ui {

/// The switcher's window: frameless, translucent, above every window, on every desktop and in no taskbar, shown
/// without activating the program. It hosts the card, cut to the card's rounded outline (without a compositor the
/// translucent corners would show black). While shown it holds the keyboard, so that the switcher's keys reach it
/// while another program stays active; where the grab is refused it activates itself instead.
class SwitcherPanelWindow final : public QWidget {
public:
    explicit SwitcherPanelWindow(platform::KeyEvents& keyEvents);
    ~SwitcherPanelWindow() override;

    SwitcherCardView& card() const { return *m_card; }

    /// A key of the switcher's key map was pressed; other keys change nothing.
    void setOnKey(std::function<void(tools::AppSwitcherKeyAction)> action) { m_onKey = std::move(action); }

    /// Shows the window where it is and takes the keyboard. False when the keyboard could not be grabbed (the window
    /// then asked to be activated).
    bool orderFront();
    /// Hides the window and lets the keyboard go.
    void orderOut();
    /// Fades the window's opacity (at once without a compositor).
    void fade(double target, double seconds, std::function<void()> completion);
    /// Hidden, the keyboard let go, a running fade stopped and every action dropped, to serve a later panel.
    void recycle();
    /// Whether it holds the keyboard now.
    bool holdsKeyboard() const { return m_holdsKeyboard; }
    /// Whether a press that the window server stamped with this time reached the window or one of its controls
    /// (among the last few presses).
    bool tookPress(std::uint64_t time) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void releaseKeyboard();
    /// Runs the key map for a pressed key; false when the key is not one of the switcher's.
    bool takeKey(const QKeyEvent& event);

    platform::KeyEvents& m_keyEvents;
    SwitcherCardView* m_card;
    OpacityFader m_fader;
    bool m_holdsKeyboard = false;
    /// The server times of the last presses on the window, low 32 bits (the server's clock is 32 bits wide).
    std::deque<std::uint32_t> m_pressTimes;
    std::function<void(tools::AppSwitcherKeyAction)> m_onKey;
};

} // namespace tessavane::ui
