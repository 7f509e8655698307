/*
 * Describes Qt's displays in the program's coordinates and tells observers when they change. Qt's
 * signals for displays added, removed, resized or made primary all end in one observer list that
 * carries no details, so an observer has to read the displays again. Two pixel systems meet here:
 * the main display is found in root-window pixels, while the descriptions returned are made from
 * Qt's device-independent geometry.
 */
#include "LinuxScreens.h"

#include "platform/linux/x11/GlobalCoordinates.h"

#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace tessavane::desktop {

namespace {
QGuiApplication* guiApplication() {
    // Null both without an application object and with one that is not graphical.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

// Qt keeps a display's origin in the desktop's pixels and scales only its size into device-independent pixels.
QRect nativeGeometry(const QScreen* screen) {
    const QRect geometry = screen->geometry();
    const double ratio = screen->devicePixelRatio();
    // A 1280x720 display at (1920, 0) with ratio 1.5 becomes 1920x1080, still at (1920, 0).
    return QRect(geometry.topLeft(), QSize(qRound(geometry.width() * ratio), qRound(geometry.height() * ratio)));
}

// The display holding the largest part of the frame (root-window pixels); the earlier one in a tie, none when the
// frame is on no display.
QScreen* screenHolding(const QRect& frame, QScreen* primary) {
    QScreen* holder = nullptr;
    qint64 largest = 0;
    // The primary display goes first, so it wins a tie; it must not be null, as each candidate is
    // dereferenced.
    std::vector<QScreen*> candidates{primary};
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            candidates.push_back(screen);
    for (QScreen* screen : candidates) {
        const QRect common = nativeGeometry(screen).intersected(frame);
        const qint64 area = common.isEmpty() ? 0 : qint64{common.width()} * common.height();
        // Strictly larger, so an equal area keeps the earlier display and an area of 0 never
        // selects one.
        if (area > largest) {
            largest = area;
            holder = screen;
        }
    }
    return holder;
}
} // namespace

LinuxScreens::LinuxScreens(ActiveWindowFrame activeWindowFrame)
    : m_activeWindowFrame(std::move(activeWindowFrame))
    , m_context(std::make_unique<QObject>()) {
    auto* application = guiApplication();
    if (!application)
        return;
    auto announce = [this] { m_observers.notify(); };
    // `m_context` is the receiver, so destroying it drops the connections whose lambdas hold
    // `this`.
    QObject::connect(application, &QGuiApplication::screenAdded, m_context.get(), [this, announce](QScreen* screen) {
        watch(screen);
        announce();
    });
    QObject::connect(application, &QGuiApplication::screenRemoved, m_context.get(), announce);
    QObject::connect(application, &QGuiApplication::primaryScreenChanged, m_context.get(), announce);
    // Displays present from the start bring no `screenAdded`, so their geometry signals are
    // connected here.
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
}

LinuxScreens::~LinuxScreens() = default;

void LinuxScreens::watch(QScreen* screen) {
    auto announce = [this] { m_observers.notify(); };
    QObject::connect(screen, &QScreen::geometryChanged, m_context.get(), announce);
    QObject::connect(screen, &QScreen::availableGeometryChanged, m_context.get(), announce);
}

// Every display is flipped about the primary's height, not its own, which keeps their positions
// relative to each other; without a primary display the height is 0.
QRectF LinuxScreens::flipped(const QRectF& rect) const {
    QScreen* primary = GlobalCoordinates::primaryScreen();
    return GlobalCoordinates::fromTopDown(rect, primary ? primary->geometry().height() : 0.0);
}

platform::ScreenInfo LinuxScreens::describe(QScreen* screen) const {
    return {screen->name(), flipped(QRectF(screen->geometry())), flipped(QRectF(screen->availableGeometry()))};
}

std::vector<platform::ScreenInfo> LinuxScreens::screens() const {
    std::vector<platform::ScreenInfo> result;
    if (!guiApplication())
        return result;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        result.push_back(describe(primary));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            result.push_back(describe(screen));
    return result;
}

std::optional<platform::ScreenInfo> LinuxScreens::mainScreen() const {
    if (!guiApplication() || !QGuiApplication::primaryScreen())
        return std::nullopt;
    QScreen* primary = QGuiApplication::primaryScreen();
    // Without a callback, without a frame, or with a frame on no display, this falls through to
    // the primary display.
    if (m_activeWindowFrame)
        if (const auto frame = m_activeWindowFrame())
            if (QScreen* holder = screenHolding(*frame, primary))
                return describe(holder);
    return describe(primary);
}

platform::Subscription LinuxScreens::onScreenParametersChanged(std::function<void()> observer) {
    return m_observers.add(std::move(observer));
}

} // namespace tessavane::desktop
