#include "FloatingToolWindow.h"

#include "ui/common/MainScreenArea.h"
#include "ui/common/SymbolImages.h"
#include "ui/views/PositionColors.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <vector>

namespace tessavane::ui {

namespace {

// The backdrop lets a little of what lies behind show through where a compositor blends windows.
constexpr double kFloatingBackdropAlpha = 0.94;
// The close control in the top-left corner, where the title bar's would be, clear of the lists' first rows.
constexpr int kCloseInset = 4;
constexpr int kCloseSymbolSize = 12;
// Between a panel and the one it opens beside; and the step of panels offset from one another.
constexpr int kPanelGap = 12;
constexpr int kPanelCascade = 28;

// Every floating tool window alive, so that one opening can keep clear of the others.
std::vector<const FloatingToolWindow*>& floatingToolWindows() {
    static std::vector<const FloatingToolWindow*> windows;
    return windows;
}

// The free spot nearest to `wanted` for a rectangle of its size: `wanted` itself when it covers none of `taken`, else
// a place beside one of them that covers none and lies on `area`. Without one, `wanted` moved down and right until
// its corner is not another's, so that the panels at least do not lie exactly on one another.
QRect freeSpot(const QRect& wanted, const std::vector<QRect>& taken, const QRect& area) {
    const auto coversAny = [&](const QRect& place) {
        return std::any_of(taken.begin(), taken.end(), [&](const QRect& other) { return other.intersects(place); });
    };
    if (!coversAny(wanted))
        return wanted;
    std::optional<QRect> best;
    double bestDistance = std::numeric_limits<double>::max();
    const auto consider = [&](const QPoint& corner) {
        const QRect place(corner, wanted.size());
        if (!area.contains(place) || coversAny(place))
            return;
        const QPoint offset = place.center() - wanted.center();
        const double distance = QPointF::dotProduct(offset, offset);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = place;
        }
    };
    for (const QRect& other : taken) {
        consider({other.right() + 1 + kPanelGap, other.top()});
        consider({other.left() - kPanelGap - wanted.width(), other.top()});
        consider({other.left(), other.bottom() + 1 + kPanelGap});
        consider({other.left(), other.top() - kPanelGap - wanted.height()});
    }
    if (best)
        return *best;
    QRect shifted = wanted;
    for (std::size_t step = 0; step <= taken.size(); ++step) {
        const bool cornerTaken = std::any_of(taken.begin(), taken.end(),
                                             [&](const QRect& other) { return other.topLeft() == shifted.topLeft(); });
        if (!cornerTaken)
            break;
        shifted.translate(kPanelCascade, kPanelCascade);
    }
    return shifted;
}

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

FloatingToolWindow::FloatingToolWindow(const FloatingPanelContent& content, ContentMaker makeContent,
                                       platform::Screens& screens)
    // Frameless: the window manager adds no title bar, and with it no minimise or maximise; a utility window keeps it
    // off the task bar's grouping of the program's main windows.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_screens(screens)
    , m_makeContent(std::move(makeContent))
    , m_closeButton(new QToolButton(this))
    , m_fader(this) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(content.name);
    const QSize size = content.size.toSize();
    if (content.resizable) {
        setMinimumSize(size);
        resize(size);
    } else {
        setFixedSize(size);
    }
    m_closeButton->setObjectName(QStringLiteral("floatingCloseButton"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setToolTip(QStringLiteral("Close"));
    m_closeButton->setIcon(SymbolImages::pixmap(QStringLiteral("xmark.circle.fill"), kCloseSymbolSize,
                                                secondaryTextColor(palette()), devicePixelRatioF()));
    m_closeButton->setIconSize(QSize(kCloseSymbolSize, kCloseSymbolSize));
    m_closeButton->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    m_closeButton->setFixedSize(kCloseSymbolSize, kCloseSymbolSize);
    m_closeButton->move(kCloseInset, kCloseInset);
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::close);
    // Without the window manager's borders, a resizable panel is resized by a grip in its bottom-right corner.
    if (content.resizable) {
        m_sizeGrip = new QSizeGrip(this);
        m_sizeGrip->resize(m_sizeGrip->sizeHint());
        placeSizeGrip();
    }
    floatingToolWindows().push_back(this);
    move(freePlace());
    setWindowOpacity(0);
}

FloatingToolWindow::~FloatingToolWindow() {
    auto& windows = floatingToolWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

QPoint FloatingToolWindow::freePlace() const {
    const auto screen = mainScreenArea(m_screens);
    if (!screen)
        return pos();
    const QRect area = screen->available;
    QRect centred(QPoint(), size());
    centred.moveCenter(area.center());
    std::vector<QRect> taken;
    for (const FloatingToolWindow* other : floatingToolWindows())
        if (other != this && other->isVisible())
            taken.push_back(other->frameGeometry());
    return freeSpot(centred, taken, area).topLeft();
}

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
    m_content->raise();
    m_container->show();
    m_closeButton->raise();
    if (m_sizeGrip)
        m_sizeGrip->raise();
}

void FloatingToolWindow::replaceContent() {
    if (!m_container) {
        buildContent();
        return;
    }
    auto* stack = static_cast<QStackedLayout*>(m_container->layout());
    QWidget* fresh = m_makeContent();
    if (m_content) {
        stack->removeWidget(m_content);
        delete m_content.data();
    }
    m_content = fresh;
    stack->addWidget(fresh);
    fresh->raise();
    fresh->show();
    m_closeButton->raise();
    if (m_sizeGrip)
        m_sizeGrip->raise();
}

void FloatingToolWindow::discardContent() {
    delete m_container.data();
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
    // Opening, a panel the user never moved finds a place anew: the panels on screen may have changed since.
    if (!isVisible() && !m_placedByUser)
        move(freePlace());
    show();
    raise();
}

void FloatingToolWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A panel is never minimised, maximised or full-screen: whatever asked for it (a task list, a pager), it goes
    // back as it was, on the next turn, once the window system has finished the change.
    static constexpr Qt::WindowStates kRefused = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & kRefused))
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (windowState() & kRefused)
                    showNormal();
            },
            Qt::QueuedConnection);
}

void FloatingToolWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSizeGrip();
}

void FloatingToolWindow::placeSizeGrip() {
    if (m_sizeGrip)
        m_sizeGrip->move(width() - m_sizeGrip->width(), height() - m_sizeGrip->height());
}

void FloatingToolWindow::closeEvent(QCloseEvent* event) {
    // The close control hides the panel; the panel itself lives on.
    event->ignore();
    hide();
    if (m_closeHandler)
        m_closeHandler();
}

void FloatingToolWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void FloatingToolWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragOffset && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - *m_dragOffset);
        m_placedByUser = true;
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void FloatingToolWindow::mouseReleaseEvent(QMouseEvent* event) {
    m_dragOffset.reset();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tessavane::ui
