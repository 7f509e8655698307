/*
 * Shows the switcher card in a frameless window and turns key presses into switcher actions.
 * Bringing it to the front tries to grab the keyboard and falls back to asking for the focus;
 * hiding or destroying it gives the grab back. A key press is translated to a key code and then to
 * an action, which goes to the registered handler.
 */
#include "SwitcherPanelWindow.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>
#include <QWindow>

namespace tessavane::ui {
namespace {

// The flag word's Shift bit, as the key map reads it.
constexpr quint64 kSwitcherPanelShiftFlag = 131072;

} // namespace

SwitcherPanelWindow::SwitcherPanelWindow(platform::KeyEvents& keyEvents)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint)
    , m_keyEvents(keyEvents)
    , m_card(new SwitcherCardView(this))
    , m_fader(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Tessavane switcher"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

SwitcherPanelWindow::~SwitcherPanelWindow() {
    releaseKeyboard();
}

bool SwitcherPanelWindow::orderFront() {
    show();
    raise();
    // The native window is sure to exist only after show, and the grab is made on it.
    QWindow* window = windowHandle();
    m_holdsKeyboard = window && window->setKeyboardGrabEnabled(true);
    if (!m_holdsKeyboard) {
        // Another client holds the keyboard: the keys can only come through the focus.
        setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
        // Changing a window flag hides the widget, so it has to be shown again before it can be
        // activated.
        show();
        activateWindow();
    }
    return m_holdsKeyboard;
}

void SwitcherPanelWindow::orderOut() {
    releaseKeyboard();
    hide();
}

void SwitcherPanelWindow::fade(double target, double seconds, std::function<void()> completion) {
    m_fader.fade(target, seconds, std::move(completion));
}

void SwitcherPanelWindow::releaseKeyboard() {
    // Gives back only a grab that was obtained, so repeated calls do nothing more.
    if (m_holdsKeyboard && windowHandle())
        windowHandle()->setKeyboardGrabEnabled(false);
    m_holdsKeyboard = false;
}

void SwitcherPanelWindow::keyPressEvent(QKeyEvent* event) {
    const std::optional<int> code = m_keyEvents.virtualKeyCode(event->nativeScanCode(), event->nativeVirtualKey());
    // Only Shift is passed on: Ctrl with Shift gives 131072, Ctrl alone gives 0.
    const quint64 flags = event->modifiers().testFlag(Qt::ShiftModifier) ? kSwitcherPanelShiftFlag : 0;
    const std::optional<tools::AppSwitcherKeyAction> action =
        code ? tools::appSwitcherKeyAction(*code, flags) : std::nullopt;
    // A key without a code or an action goes to the base class; a recognised key is consumed even
    // when no handler is set.
    if (!action) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_onKey)
        m_onKey(*action);
}

void SwitcherPanelWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without a compositor the window is opaque: the mask keeps the corners outside the card's outline clear.
    QPainterPath outline;
    // The card fills the window without margins, so its corner radius fits the window's rectangle
    // too. The outline depends on the size and is made anew at each resize.
    outline.addRoundedRect(QRectF(rect()), SwitcherCardView::kCornerRadius, SwitcherCardView::kCornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

} // namespace tessavane::ui
