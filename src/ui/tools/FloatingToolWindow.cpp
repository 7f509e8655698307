/*
 * Hosts a panel's view tree, a backdrop with the content view stacked over it, in a window that
 * can be emptied and refilled. Building makes the tree once, replacing swaps only the content
 * view, and discarding removes the tree together with the outer layout. The window starts fully
 * transparent and is seen only after its opacity is raised. Left presses that reach the window
 * start a drag, which moves it until a button is released.
 */
#include "FloatingToolWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tessavane::ui {

namespace {

// The backdrop lets a little of what lies behind show through where a compositor blends windows.
constexpr double kFloatingBackdropAlpha = 0.94;

QWidget* makeFloatingBackdrop(QWidget* parent) {
    auto* backdrop = new QWidget(parent);
    backdrop->setObjectName(QStringLiteral("floatingBackdrop"));
    backdrop->setAutoFillBackground(true);
    QPalette palette = backdrop->palette();
    QColor window = palette.color(QPalette::Window);
    window.setAlphaF(kFloatingBackdropAlpha);
    palette.setColor(QPalette::Window, window);
    backdrop->setPalette(palette);
    // Presses on the backdrop reach the window, which moves by them.
    backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
    return backdrop;
}

} // namespace

FloatingToolWindow::FloatingToolWindow(const FloatingPanelContent& content, ContentMaker makeContent)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_makeContent(std::move(makeContent))
    , m_fader(this) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QString());
    const QSize size = content.size.toSize();
    // A resizable panel may grow from its content size but not shrink below it; otherwise the size
    // is fixed both ways.
    if (content.resizable) {
        setMinimumSize(size);
        resize(size);
    } else {
        setFixedSize(size);
    }
    // Centred once, when made; afterwards the panel keeps the place the user gives it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    setWindowOpacity(0);
}

FloatingToolWindow::~FloatingToolWindow() = default;

void FloatingToolWindow::buildContent() {
    if (m_container)
        return;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_container = new QWidget(this);
    root->addWidget(m_container);
    auto* stack = new QStackedLayout(m_container);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    QWidget* backdrop = makeFloatingBackdrop(m_container);
    m_content = m_makeContent();
    stack->addWidget(backdrop);
    stack->addWidget(m_content);
    // The backdrop was added first and is the stack's current widget, which the layout keeps in
    // front, so the content has to be raised over it.
    m_content->raise();
    m_container->show();
}

void FloatingToolWindow::replaceContent() {
    if (!m_container) {
        buildContent();
        return;
    }
    auto* stack = static_cast<QStackedLayout*>(m_container->layout());
    // Made before the old view is deleted, so the old one is still in place if the maker throws.
    QWidget* fresh = m_makeContent();
    if (m_content) {
        stack->removeWidget(m_content);
        delete m_content.data();
    }
    m_content = fresh;
    stack->addWidget(fresh);
    fresh->raise();
    fresh->show();
}

void FloatingToolWindow::discardContent() {
    delete m_container.data();
    // A widget accepts no second layout, so the old one must go before buildContent can install
    // another.
    delete layout();
    m_content = nullptr;
}

void FloatingToolWindow::setOpacity(double opacity) {
    m_fader.fade(opacity, 0, [] {});
    setWindowOpacity(opacity);
}

void FloatingToolWindow::animateOpacity(double target, double seconds, std::function<void()> completion) {
    m_fader.fade(target, seconds, std::move(completion));
}

void FloatingToolWindow::orderFront() {
    show();
    raise();
}

void FloatingToolWindow::closeEvent(QCloseEvent* event) {
    // The close control hides the panel; the panel itself lives on.
    event->ignore();
    // Hidden before the handler runs, so isVisible already answers false inside it.
    hide();
    if (m_closeHandler)
        m_closeHandler();
}

void FloatingToolWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Measured from the frame, since move also places the frame. A press at (500, 300) on a
        // window at (400, 250) keeps (100, 50); a pointer at (520, 310) then moves the window to
        // (420, 260).
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void FloatingToolWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragOffset && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - *m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void FloatingToolWindow::mouseReleaseEvent(QMouseEvent* event) {
    // The release of any button ends the drag; only a new left press starts another.
    m_dragOffset.reset();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tessavane::ui
