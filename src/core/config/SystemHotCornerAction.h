#pragma once

#include <QString>

#include <optional>

namespace tessavane {

/// What the system's own hot corner does at one corner. Exists only in memory.
class SystemHotCornerAction {
public:
    enum class Kind {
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

    Kind kind() const { return m_kind; }
    /// The code carried by a custom action (0 for the other kinds).
    qint64 code() const { return m_code; }
    /// The display title ("Lock Screen", "System Action (21)").
    QString title() const;

    friend bool operator==(const SystemHotCornerAction&, const SystemHotCornerAction&) = default;

private:
    SystemHotCornerAction(Kind kind, qint64 code) : m_kind(kind), m_code(code) {}
    Kind m_kind;
    qint64 m_code;
};

} // namespace tessavane
