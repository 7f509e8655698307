#pragma once

#include <QObject>

class QAbstractButton;
class QTimer;

namespace tessavane::ui {

/// The small indeterminate progress indicator of the switcher's busy buttons ("Scanning…", "Cleaning…"): a ring of
/// spokes that turns, drawn as the button's icon. The buttons are disabled while busy, so the picture is the same in
/// every icon mode rather than greyed out.
class SwitcherBusyIndicator final : public QObject {
public:
    /// Spokes of the ring; one step per frame.
    static constexpr int kSpokes = 8;

    /// Shows the turning indicator as the button's icon, `side` pixels square, until `hide` (it belongs to the button).
    static void show(QAbstractButton* button, int side);
    /// Stops it; the button's icon is cleared.
    static void hide(QAbstractButton* button);
    /// The button's indicator, or null while none turns.
    static SwitcherBusyIndicator* of(const QAbstractButton* button);

    /// The spoke drawn brightest now, 0 to kSpokes − 1.
    int step() const { return m_step; }
    /// Moves to the next frame (the indicator's timer does so every 80 ms).
    void advance();

private:
    SwitcherBusyIndicator(QAbstractButton* button, int side);
    void draw();

    QAbstractButton* m_button;
    int m_side;
    int m_step = 0;
    QTimer* m_timer;
};

} // namespace tessavane::ui
