#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace tessavane::test {

/// A private X server for one test: Xvfb on a free display (chosen by the server itself), with its own XDG and
/// runtime folders, stopped when the object goes. Sets DISPLAY and the XDG variables for the test's process, and puts
/// them back as they were when it goes, so that a server of one case's own leaves the process's server in place.
class XvfbServer {
public:
    /// Starts the server with one screen of the given size, on the display given (":N") or else on a free one it
    /// chooses; `ok()` tells whether it came up (not when the display given is taken).
    explicit XvfbServer(int width = 1440, int height = 900, const QByteArray& display = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return m_pid > 0 && !m_display.isEmpty(); }
    /// ":N"
    const QString& display() const { return m_display; }
    /// A folder private to this server's test (XDG data, config and runtime folders live inside it).
    QString home() const { return m_home.path(); }

private:
    pid_t m_pid = -1;
    QString m_display;
    QTemporaryDir m_home;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_savedEnvironment;
};

} // namespace tessavane::test
