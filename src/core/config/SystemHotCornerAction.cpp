/*
 * Translates the Dock's numeric hot-corner codes into action kinds and supplies the words shown
 * for them. An action is either one of the Dock's, with fixed texts chosen by kind, or the
 * desktop's own, whose three names are stored by ofDesktop(). The text getters branch on the kind,
 * so the stored names are read for desktopFunction alone.
 */
#include "SystemHotCornerAction.h"

namespace tessavane {

std::optional<SystemHotCornerAction> SystemHotCornerAction::fromDockCode(qint64 code) {
    switch (code) {
    case 2:
        return of(Kind::missionControl);
    case 3:
        return of(Kind::applicationWindows);
    case 4:
        return of(Kind::desktop);
    case 5:
        return of(Kind::startScreenSaver);
    case 6:
        return of(Kind::disableScreenSaver);
    case 7:
        return of(Kind::dashboard);
    case 10:
        return of(Kind::putDisplayToSleep);
    case 11:
        return of(Kind::launchpad);
    case 12:
        return of(Kind::notificationCenter);
    case 13:
        return of(Kind::lockScreen);
    case 14:
        return of(Kind::quickNote);
    default:
        break;
    }
    // Codes 0, 1 and negative ones mean no action. This test has to come before the custom
    // fallback, which would otherwise turn them into actions and mark a free corner as taken.
    if (code < 2)
        return std::nullopt;
    // The code is kept so that the title can show it: 9 becomes "System Action (9)".
    return custom(code); // 8, 9 and every code from 15 up
}

SystemHotCornerAction SystemHotCornerAction::ofDesktop(QString desktop, QString function, QString switchedOffIn) {
    // The code stays 0 because the names identify this action; equality compares them along with
    // kind and code.
    SystemHotCornerAction action(Kind::desktopFunction, 0);
    action.m_desktop = std::move(desktop);
    action.m_function = std::move(function);
    action.m_switchedOffIn = std::move(switchedOffIn);
    return action;
}

QString SystemHotCornerAction::keeper() const {
    return m_kind == Kind::desktopFunction ? m_desktop : QStringLiteral("System");
}

QString SystemHotCornerAction::keeperInText() const {
    return m_kind == Kind::desktopFunction ? m_desktop : QStringLiteral("the system");
}

QString SystemHotCornerAction::switchedOffIn() const {
    return m_kind == Kind::desktopFunction ? m_switchedOffIn : QStringLiteral("the system's settings");
}

QString SystemHotCornerAction::title() const {
    // There is no default case, so a compiler that checks enum switches can point out a new kind
    // that lacks a title.
    switch (m_kind) {
    case Kind::desktopFunction:
        return m_function;
    case Kind::custom:
        return QStringLiteral("System Action (%1)").arg(m_code);
    case Kind::missionControl:
        return QStringLiteral("Mission Control");
    case Kind::applicationWindows:
        return QStringLiteral("Application Windows");
    case Kind::desktop:
        return QStringLiteral("Desktop");
    case Kind::startScreenSaver:
        return QStringLiteral("Start Screen Saver");
    case Kind::disableScreenSaver:
        return QStringLiteral("Disable Screen Saver");
    case Kind::dashboard:
        return QStringLiteral("Dashboard");
    case Kind::putDisplayToSleep:
        return QStringLiteral("Put Display to Sleep");
    case Kind::launchpad:
        return QStringLiteral("Launchpad");
    case Kind::notificationCenter:
        return QStringLiteral("Notification Center");
    case Kind::lockScreen:
        return QStringLiteral("Lock Screen");
    case Kind::quickNote:
        return QStringLiteral("Quick Note");
    }
    return {};
}

} // namespace tessavane
