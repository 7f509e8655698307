#include "LinuxSessionEnvironment.h"

#include "LinuxConsole.h"
#include "platform/linux/proc/ChildStart.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xlib.h>

namespace tessavane::desktop {

namespace {

int g_signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the event loop reads the pipe and quits.
void onTerminationSignal(int signal) {
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
}

// Qt's quit event, from the session manager or from `QCoreApplication::quit`, is turned into a request: Qt would
// otherwise end the loop without the program's own way out.
class QuitEventFilter final : public QObject {
public:
    QuitEventFilter(std::function<void()> request, QObject* parent) : QObject(parent), m_request(std::move(request)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
            return false;
        event->ignore();
        m_request();
        return true;
    }

private:
    std::function<void()> m_request;
};

bool hasX11Display() {
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// Opens and closes a connection: a DISPLAY that is set may still name no server, or one that refuses us.
bool x11DisplayOpens() {
    if (!hasX11Display())
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

std::optional<QByteArray> accountHomeFolder() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    return QByteArray(found->pw_dir);
}

constexpr const char* kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";

// The user's bus at the standard place, as a D-Bus address; nothing when there is no socket of this user there.
std::optional<QByteArray> userBusAddress() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !runtime.startsWith('/'))
        return std::nullopt;
    const QByteArray path = runtime + "/bus";
    struct stat info {};
    if (stat(path.constData(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != getuid())
        return std::nullopt;
    // D-Bus addresses escape every byte but these.
    QByteArray escaped;
    for (const char byte : path) {
        const auto c = static_cast<unsigned char>(byte);
        if (std::isalnum(c) || std::strchr("-_/.\\*", byte))
            escaped += byte;
        else
            escaped += '%' + QByteArray::number(c, 16).rightJustified(2, '0');
    }
    return "unix:path=" + escaped;
}

} // namespace

void LinuxSessionEnvironment::settleSessionBus() {
    if (!qEnvironmentVariableIsEmpty(kSessionBusVariable))
        return;
    const std::optional<QByteArray> address = userBusAddress();
    qputenv(kSessionBusVariable, address ? *address : QByteArray(kNoSessionBus));
}

bool LinuxSessionEnvironment::hasSessionBus() {
    const QByteArray address = qgetenv(kSessionBusVariable);
    if (address.isEmpty())
        return userBusAddress().has_value();
    return address != kNoSessionBus;
}

bool LinuxSessionEnvironment::isWaylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland") ||
           (!hasX11Display() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

std::optional<QString> LinuxSessionEnvironment::pointerWatchingProblem() {
    if (isWaylandSession())
        return QStringLiteral("Tessavane cannot watch the pointer in a Wayland session: the corners and edges do "
                              "nothing there. Log in to an X11 session to use them.");
    if (!hasX11Display())
        return QStringLiteral("Tessavane cannot watch the pointer: there is no X11 display (DISPLAY is not set). "
                              "Start it in an X11 session, or under Xvfb for a try-out.");
    if (!x11DisplayOpens())
        return QStringLiteral("Tessavane cannot watch the pointer: the X11 display \"%1\" (DISPLAY) cannot be "
                              "opened; no server answers there, or it refused the connection. Start it in an X11 "
                              "session, or under Xvfb for a try-out.")
            .arg(qEnvironmentVariable("DISPLAY"));
    return std::nullopt;
}

void LinuxSessionEnvironment::chooseWindowSystem() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    if (!x11DisplayOpens())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool LinuxSessionEnvironment::enterHomeFolder() {
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty() && chdir(home.constData()) == 0)
        return true;
    if (const auto account = accountHomeFolder(); account && chdir(account->constData()) == 0)
        return true;
    LinuxConsole().line(QStringLiteral("Tessavane cannot enter the home folder (neither $HOME nor the account's home "
                                       "folder opens); commands run in the folder it was started from."));
    return false;
}

void LinuxSessionEnvironment::openClosedStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is the closed one, as those below it are open. Not closed on exec: the programs
        // started from here get standard descriptors too.
        const int opened = open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}

bool LinuxSessionEnvironment::raiseOpenFileLimit() {
    // The programs started from here get the limit the session gave.
    ChildStart::keepOpenFileLimit();
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    rlim_t wanted = limit.rlim_max;
    // No hard limit: the kernel's own ceiling for one process.
    if (wanted == RLIM_INFINITY) {
        std::FILE* ceiling = std::fopen("/proc/sys/fs/nr_open", "re");
        unsigned long long most = 0;
        const bool read = ceiling && std::fscanf(ceiling, "%llu", &most) == 1;
        if (ceiling)
            std::fclose(ceiling);
        if (!read)
            return false;
        wanted = static_cast<rlim_t>(most);
    }
    if (limit.rlim_cur >= wanted)
        return true;
    const rlim_t before = limit.rlim_cur;
    limit.rlim_cur = wanted;
    if (setrlimit(RLIMIT_NOFILE, &limit) == 0)
        return true;
    const int error = errno;
    // Past its share of the lower limit, the switcher watches applications without a descriptor: their ends are seen
    // when their windows go or the switcher lists them (ProcessExitWatcher), not the moment they happen.
    LinuxConsole().line(QStringLiteral("Tessavane cannot raise its limit of open files from %1 to %2 (%3); with very "
                                       "many applications running, the switcher sees some of them end only when "
                                       "their windows close or it lists them again.")
                            .arg(before)
                            .arg(wanted)
                            .arg(QString::fromLocal8Bit(std::strerror(error))));
    return false;
}

void LinuxSessionEnvironment::endTeardownWithin(std::chrono::milliseconds allowance, int status) {
    std::thread([allowance, status] {
        std::this_thread::sleep_for(allowance);
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }).detach();
}

void LinuxSessionEnvironment::forwardTerminationRequests(const std::function<void()>& request) {
    if (g_signalPipe[0] >= 0 || pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new QuitEventFilter(request, application));
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [request] {
        char byte = 0;
        while (read(g_signalPipe[0], &byte, 1) > 0) {
        }
        request();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace tessavane::desktop
