#pragma once

#include <QString>

#include <optional>

namespace tessavane {

/// What the system's own hot corner does at one corner: one the Dock's settings name by its code, or one the running
/// desktop keeps. Exists only in memory.
class SystemHotCornerAction {
public:
    enum class Kind {
        /// The desktop's own hot corner, with its names.
        desktopFunction,
        custom,
        missionControl,
        applicationWindows,
        desktop,
        startScreenSaver,
        disableScreenSaver,
        dashboard,
        putDisplayToSleep,
        launchpad,
        notificationCenter,
        lockScreen,
        quickNote
    };

    /// The action the Dock stores as this code; none for codes below 2, which leave the corner free.
    static std::optional<SystemHotCornerAction> fromDockCode(qint64 code);
    static SystemHotCornerAction custom(qint64 code) { return SystemHotCornerAction(Kind::custom, code); }
    static SystemHotCornerAction of(Kind kind) { return SystemHotCornerAction(kind, 0); }
    /// The desktop's hot corner: the desktop's name ("GNOME"), what it does there ("Activities Overview") and where
    /// the user switches it off ("Settings › Multitasking › Hot Corner").
    static SystemHotCornerAction ofDesktop(QString desktop, QString function, QString switchedOffIn);

    Kind kind() const { return m_kind; }
    /// The code carried by a custom action (0 for the other kinds).
    qint64 code() const { return m_code; }
    /// The display title ("Lock Screen", "System Action (21)", "Activities Overview").
    QString title() const;
    /// Who keeps the corner, as a label starts ("GNOME"; "System" for the Dock's codes).
    QString keeper() const;
    /// Who keeps the corner, inside a sentence ("GNOME"; "the system" for the Dock's codes).
    QString keeperInText() const;
    /// Where the user switches the corner off ("Settings › Multitasking › Hot Corner"; "the system's settings").
    QString switchedOffIn() const;
    /// "GNOME: Activities Overview": who keeps the corner and what it does there.
    QString label() const { return keeper() + QStringLiteral(": ") + title(); }

    friend bool operator==(const SystemHotCornerAction&, const SystemHotCornerAction&) = default;

private:
    SystemHotCornerAction(Kind kind, qint64 code) : m_kind(kind), m_code(code) {}
    Kind m_kind;
    qint64 m_code;
    // The desktop's names, for `desktopFunction` only.
    QString m_desktop;
    QString m_function;
    QString m_switchedOffIn;
};

} // namespace tessavane
