// The real program where no X11 display can be opened: it says why the pointer cannot be watched and keeps running
// offscreen, instead of stopping inside Qt.
#include "support/EventLoopWaits.h"
#include "support/ScopedXdgEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

using testing::runEventLoopFor;
using testing::ScopedXdgEnvironment;
using testing::waitUntil;

constexpr const char* kNoServer = "<a display number no server listens on>";

// A display number with neither a socket file nor an abstract socket behind it.
QString displayWithoutServer() {
    QFile sockets(QStringLiteral("/proc/net/unix"));
    const QByteArray listening = sockets.open(QIODevice::ReadOnly) ? sockets.readAll() : QByteArray();
    for (int number = 4000;; ++number) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        if (!QFile::exists(socket) && !listening.contains(socket.toLatin1() + '\n'))
            return QStringLiteral(":%1").arg(number);
    }
}

// The environment of a session without a display, with a private runtime folder of its own (where the lock file is).
QProcessEnvironment sessionWithoutDisplay(const ScopedXdgEnvironment& xdg) {
    const QString runtime = xdg.root() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "TESSAVANE_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

struct SessionCase {
    const char* name;
    const char* display;        // nullptr: unset
    const char* waylandDisplay; // nullptr: unset
    const char* reason;
};

void PrintTo(const SessionCase& session, std::ostream* out) {
    *out << session.name;
}

class ProgramWithoutX11Test : public ::testing::TestWithParam<SessionCase> {};

TEST_P(ProgramWithoutX11Test, SaysWhyAndKeepsRunningUntilTerminated) {
    const SessionCase& session = GetParam();
    ScopedXdgEnvironment xdg;
    QProcessEnvironment environment = sessionWithoutDisplay(xdg);
    if (session.display)
        environment.insert(QStringLiteral("DISPLAY"), session.display == std::string_view(kNoServer)
                                                          ? displayWithoutServer()
                                                          : QString::fromLatin1(session.display));
    if (session.waylandDisplay)
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(session.waylandDisplay));

    QProcess program;
    program.setProcessEnvironment(environment);
    QByteArray console;
    QObject::connect(&program, &QProcess::readyReadStandardError, [&] { console += program.readAllStandardError(); });
    program.start(QStringLiteral(TESSAVANE_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted());

    const bool said =
        waitUntil([&] { return console.contains(session.reason) || program.state() == QProcess::NotRunning; }, 5000);
    EXPECT_TRUE(said && console.contains(session.reason)) << console.toStdString();
    runEventLoopFor(150);
    ASSERT_EQ(program.state(), QProcess::Running) << console.toStdString();

    kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(3000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << console.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << console.toStdString();
}

// Started with its standard input, output and error closed (as some launchers and service managers start programs),
// the program holds /dev/null as each: a file it opens (its lock file first) never takes their numbers, so its
// console lines never land in one.
TEST(ProgramWithClosedStandardDescriptors, HoldsTheNullDeviceAsEach) {
    ScopedXdgEnvironment xdg;
    QProcess program;
    program.setProcessEnvironment(sessionWithoutDisplay(xdg));
    program.setChildProcessModifier([] {
        ::close(STDIN_FILENO);
        ::close(STDOUT_FILENO);
        ::close(STDERR_FILENO);
    });
    program.start(QStringLiteral(TESSAVANE_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted());
    const QString pid = QString::number(program.processId());
    const QString lockPath = xdg.root() + QStringLiteral("/runtime/tessavane.lock");
    // The lock is written first, the console line about the missing display after the application object exists.
    const auto lockText = [&] {
        QFile lock(lockPath);
        return lock.open(QIODevice::ReadOnly) ? lock.readAll() : QByteArray();
    };
    ASSERT_TRUE(waitUntil([&] { return lockText().startsWith(pid.toLatin1() + '\n'); }, 5000));
    runEventLoopFor(300);

    for (int descriptor = 0; descriptor <= 2; ++descriptor)
        EXPECT_EQ(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/%2").arg(pid).arg(descriptor)),
                  QStringLiteral("/dev/null"))
            << "descriptor " << descriptor;
    EXPECT_FALSE(lockText().contains("DISPLAY")) << lockText().toStdString();
    ASSERT_EQ(program.state(), QProcess::Running);

    kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(3000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, ProgramWithoutX11Test,
    ::testing::Values(SessionCase{"NoDisplay", nullptr, nullptr, "DISPLAY is not set"},
                      SessionCase{"WaylandWithoutX11", nullptr, "wayland-0", "in a Wayland session"},
                      SessionCase{"DisplayWithoutServer", kNoServer, nullptr, "cannot be opened"},
                      SessionCase{"MalformedDisplay", "not a display", nullptr,
                                  "\"not a display\" (DISPLAY) cannot be opened"}),
    [](const ::testing::TestParamInfo<SessionCase>& test) { return std::string(test.param.name); });

} // namespace
} // namespace tessavane::desktop
