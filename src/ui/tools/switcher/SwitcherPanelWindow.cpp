#include "SwitcherPanelWindow.h"

#include "platform/api/ModifierFlags.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace tessavane::ui {
namespace {

// Presses remembered: the global monitors' deferred tests look back one or two at most.
constexpr std::size_t kRememberedPresses = 8;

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
    // Presses go to the control under the pointer: the application sees them all first.
    qApp->installEventFilter(this);
}

SwitcherPanelWindow::~SwitcherPanelWindow() {
    releaseKeyboard();
}

bool SwitcherPanelWindow::orderFront() {
    show();
    raise();
    QWindow* window = windowHandle();
    m_holdsKeyboard = window && window->setKeyboardGrabEnabled(true);
    if (!m_holdsKeyboard) {
        // Another client holds the keyboard: the keys can only come through the focus.
        setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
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

void SwitcherPanelWindow::recycle() {
    orderOut();
    m_fader.cancel();
    m_onKey = nullptr;
    m_pressTimes.clear();
    m_card->recycle();
}

void SwitcherPanelWindow::releaseKeyboard() {
    if (m_holdsKeyboard && windowHandle())
        windowHandle()->setKeyboardGrabEnabled(false);
    m_holdsKeyboard = false;
}

bool SwitcherPanelWindow::tookPress(std::uint64_t time) const {
    const auto low = static_cast<std::uint32_t>(time);
    return std::find(m_pressTimes.begin(), m_pressTimes.end(), low) != m_pressTimes.end();
}

bool SwitcherPanelWindow::eventFilter(QObject* watched, QEvent* event) {
    // The switcher's keys are the window's, whichever of its controls holds the focus: a scrolling list would
    // otherwise take the arrows for itself.
    if (event->type() == QEvent::KeyPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && takeKey(*static_cast<QKeyEvent*>(event)))
            return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const bool onThis = widget ? widget->window() == this : (watched == windowHandle() && windowHandle());
        // A press reaches the window and then its control: remembered once.
        const auto time = static_cast<std::uint32_t>(static_cast<QMouseEvent*>(event)->timestamp());
        if (onThis && (m_pressTimes.empty() || m_pressTimes.back() != time)) {
            m_pressTimes.push_back(time);
            if (m_pressTimes.size() > kRememberedPresses)
                m_pressTimes.pop_front();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool SwitcherPanelWindow::takeKey(const QKeyEvent& event) {
    const std::optional<int> code = m_keyEvents.virtualKeyCode(event.nativeScanCode(), event.nativeVirtualKey());
    const quint64 flags = event.modifiers().testFlag(Qt::ShiftModifier) ? platform::ModifierFlag::shift : 0;
    const std::optional<tools::AppSwitcherKeyAction> action =
        code ? tools::appSwitcherKeyAction(*code, flags) : std::nullopt;
    if (!action)
        return false;
    if (m_onKey)
        m_onKey(*action);
    return true;
}

void SwitcherPanelWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without a compositor the window is opaque: the mask keeps the corners outside the card's outline clear.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), SwitcherCardView::kCornerRadius, SwitcherCardView::kCornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

} // namespace tessavane::ui
