/*
 * Keeps a small window on top of others whose content is built and thrown away on demand, while
 * the window and its outer layout stay. The window starts fully transparent, so even after it is
 * ordered front it is seen only once its opacity is set or animated upwards. Closing tells the
 * registered handler first and then lets the window hide.
 */
#include "ExtractorPanelWindow.h"

#include "TextExtractorView.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace tessavane::ui {

ExtractorPanelWindow::ExtractorPanelWindow(HistorySource history, platform::Pasteboard& pasteboard)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_history(std::move(history))
    , m_pasteboard(pasteboard)
    , m_fader(this) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Recent Text"));
    setMinimumSize(initialWidth, initialHeight);
    resize(initialWidth, initialHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // An available area of 1920 by 1040 at the origin has its centre at (959, 519), which puts
        // the window's corner at (735, 390).
        QRect frame(QPoint(), QSize(initialWidth, initialHeight));
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    setWindowOpacity(0);
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

ExtractorPanelWindow::~ExtractorPanelWindow() = default;

void ExtractorPanelWindow::buildContent() {
    if (m_content)
        return;
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    // The history source is called at each build, so a rebuilt list works on whatever manager it
    // returns then.
    m_list = new TextExtractorView(m_history(), m_pasteboard, m_content);
    column->addWidget(m_list);
    layout()->addWidget(m_content);
}

void ExtractorPanelWindow::discardContent() {
    // The list is a descendant of the content and goes with it; both guarded pointers turn null,
    // which lets buildContent run again.
    delete m_content;
}

void ExtractorPanelWindow::setOpacity(double opacity) {
    m_fader.fade(opacity, 0, {});
    setWindowOpacity(opacity);
}

void ExtractorPanelWindow::animateOpacity(double target, double seconds) {
    m_fader.fade(target, seconds, {});
}

void ExtractorPanelWindow::orderFront() {
    show();
    raise();
}

void ExtractorPanelWindow::setCloseHandler(std::function<void()> handler) {
    m_closeHandler = std::move(handler);
}

void ExtractorPanelWindow::closeEvent(QCloseEvent* event) {
    // The window is still visible while the handler runs. Accepting the event then hides it
    // without deleting it, as delete-on-close is not set.
    if (m_closeHandler)
        m_closeHandler();
    event->accept();
}

void ExtractorPanelWindow::mousePressEvent(QMouseEvent* event) {
    // Moved by its background: the list's own presses never reach here.
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}

void ExtractorPanelWindow::paintEvent(QPaintEvent*) {
    // The backdrop: the side-bar tone of the palette, slightly translucent where a compositor shows it.
    QPainter painter(this);
    QColor backdrop = palette().color(QPalette::Window);
    backdrop.setAlphaF(0.96f);
    painter.fillRect(rect(), backdrop);
}

} // namespace tessavane::ui
