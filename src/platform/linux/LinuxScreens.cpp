#include "LinuxScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace tessavane::desktop {

namespace {
QGuiApplication* guiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}
} // namespace

LinuxScreens::LinuxScreens() : m_context(std::make_unique<QObject>()) {
    auto* application = guiApplication();
    if (!application)
        return;
    auto announce = [this] { m_observers.notify(); };
    QObject::connect(application, &QGuiApplication::screenAdded, m_context.get(), [this, announce](QScreen* screen) {
        watch(screen);
        announce();
    });
    QObject::connect(application, &QGuiApplication::screenRemoved, m_context.get(), announce);
    QObject::connect(application, &QGuiApplication::primaryScreenChanged, m_context.get(), announce);
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
}

LinuxScreens::~LinuxScreens() = default;

void LinuxScreens::watch(QScreen* screen) {
    auto announce = [this] { m_observers.notify(); };
    QObject::connect(screen, &QScreen::geometryChanged, m_context.get(), announce);
    QObject::connect(screen, &QScreen::availableGeometryChanged, m_context.get(), announce);
}

QRectF LinuxScreens::flipped(const QRectF& rect) const {
    QScreen* primary = guiApplication() ? QGuiApplication::primaryScreen() : nullptr;
    const double height = primary ? primary->geometry().height() : 0.0;
    return QRectF(rect.x(), height - rect.y() - rect.height(), rect.width(), rect.height());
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
    return describe(QGuiApplication::primaryScreen());
}

platform::Subscription LinuxScreens::onScreenParametersChanged(std::function<void()> observer) {
    return m_observers.add(std::move(observer));
}

} // namespace tessavane::desktop
