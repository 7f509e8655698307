#pragma once

#include <QWidget>

#include <functional>

namespace tessavane::ui {

/// The tour's own window: frameless, translucent, above normal windows; the slideshow draws its rounded card. Tells
/// its owner when it closes, whoever closes it.
class TourWindow final : public QWidget {
public:
    TourWindow();

    /// Called once the window has accepted a close.
    void setClosedHandler(std::function<void()> handler) { m_closed = std::move(handler); }
    /// Without a compositor translucent pixels show black: a mask then cuts the corners away.
    void setRoundCornerMask(bool masked);
    bool hasRoundCornerMask() const { return m_masked; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyMask();

    std::function<void()> m_closed;
    bool m_masked = false;
};

} // namespace tessavane::ui
