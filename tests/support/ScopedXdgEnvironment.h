#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <map>
#include <optional>

namespace tessavane::desktop::testing {

/// Points HOME and the XDG variables at fresh temporary folders for the lifetime of the object, so that nothing a
/// test does touches (or depends on) the user's real settings; the old environment comes back afterwards.
class ScopedXdgEnvironment {
public:
    ScopedXdgEnvironment() {
        set("HOME", home());
        set("XDG_CONFIG_HOME", configHome());
        set("XDG_DATA_HOME", dataHome());
        set("XDG_CONFIG_DIRS", configDir());
        set("XDG_DATA_DIRS", dataDir());
        for (const QString& folder : {home(), configHome(), dataHome(), configDir(), dataDir()})
            QDir().mkpath(folder);
    }
    ~ScopedXdgEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }
    ScopedXdgEnvironment(const ScopedXdgEnvironment&) = delete;
    ScopedXdgEnvironment& operator=(const ScopedXdgEnvironment&) = delete;

    /// Sets a variable, remembering its earlier value once.
    void set(const char* name, const QString& value) {
        if (!m_saved.count(name))
            m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        qputenv(name, value.toUtf8());
    }
    void unset(const char* name) {
        set(name, QString());
        qunsetenv(name);
    }

    QString root() const { return m_root.path(); }
    QString home() const { return root() + QStringLiteral("/home"); }
    QString configHome() const { return root() + QStringLiteral("/config"); }
    QString dataHome() const { return root() + QStringLiteral("/data"); }
    QString configDir() const { return root() + QStringLiteral("/etc-xdg"); }
    QString dataDir() const { return root() + QStringLiteral("/share"); }

private:
    QTemporaryDir m_root;
    std::map<QByteArray, std::optional<QByteArray>> m_saved;
};

} // namespace tessavane::desktop::testing
