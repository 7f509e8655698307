#include "platform/linux/LinuxSessionEnvironment.h"
#include "platform/linux/dbus/BusCall.h"
#include "platform/linux/proc/ChildStart.h"
#include "support/EventLoopWaits.h"
#include "support/ScopedXdgEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

using testing::ScopedXdgEnvironment;

QString canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

class EnterHomeFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir::setCurrent(m_elsewhere.path())); }
    void TearDown() override { QDir::setCurrent(m_startedIn); }

    const QString m_startedIn = QDir::currentPath();
    ScopedXdgEnvironment m_environment;
    QTemporaryDir m_elsewhere;
};

TEST_F(EnterHomeFolderTest, TheHomeFolderBecomesTheWorkingFolderWhereverTheProgramStarted) {
    EXPECT_TRUE(LinuxSessionEnvironment::enterHomeFolder());
    EXPECT_EQ(canonical(QDir::currentPath()), canonical(m_environment.home()));
}

TEST_F(EnterHomeFolderTest, WithoutAUsableHomeVariableTheAccountsHomeFolderServes) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const QString accountHome = canonical(QString::fromLocal8Bit(account->pw_dir));
    if (accountHome.isEmpty())
        GTEST_SKIP() << "this account's home folder does not exist";
    for (const char* home : {static_cast<const char*>(nullptr), "", "/no/such/folder"}) {
        ASSERT_TRUE(QDir::setCurrent(m_elsewhere.path()));
        if (home)
            m_environment.set("HOME", QString::fromLatin1(home));
        else
            m_environment.unset("HOME");
        EXPECT_TRUE(LinuxSessionEnvironment::enterHomeFolder()) << (home ? home : "unset");
        EXPECT_EQ(canonical(QDir::currentPath()), accountHome) << (home ? home : "unset");
    }
}

// D-Bus's libraries start a bus of their own for a session that names none; the program never lets them.
TEST(SessionBusTest, AnAddressIsKeptTheUsersBusIsNamedAndOtherwiseNoneIsOffered) {
    ScopedXdgEnvironment environment;
    QTemporaryDir runtime(QDir::tempPath() + QStringLiteral("/run time,%-XXXXXX"));
    ASSERT_TRUE(runtime.isValid());
    environment.set("XDG_RUNTIME_DIR", runtime.path());
    const auto settledAddress = [&](std::optional<const char*> address) {
        if (address)
            environment.set("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(*address));
        else
            environment.unset("DBUS_SESSION_BUS_ADDRESS");
        LinuxSessionEnvironment::settleSessionBus();
        return qgetenv("DBUS_SESSION_BUS_ADDRESS").toStdString();
    };

    // No bus anywhere: every library refuses the address at once, and the program's own calls try nothing.
    for (const std::optional<const char*> address :
         {std::optional<const char*>(), std::optional(""), std::optional("disabled:")}) {
        EXPECT_EQ(settledAddress(address), "disabled:");
        EXPECT_FALSE(LinuxSessionEnvironment::hasSessionBus());
    }
    const BusCall portal(BusCall::Bus::session, QStringLiteral("org.freedesktop.portal.Desktop"));
    EXPECT_FALSE(portal.connected());
    EXPECT_FALSE(portal.serviceRuns());

    // A file that is no socket, at the user bus's place, is no bus either.
    QFile notASocket(runtime.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(notASocket.open(QIODevice::WriteOnly));
    notASocket.close();
    EXPECT_EQ(settledAddress(std::nullopt), "disabled:");
    ASSERT_TRUE(notASocket.remove());

    // The user's bus at the standard place, its path escaped as D-Bus addresses are.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(runtime.filePath(QStringLiteral("bus")));
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof where.sun_path);
    std::memcpy(where.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
    QByteArray escaped = path;
    escaped.replace("%", "%25").replace(" ", "%20").replace(",", "%2c");
    EXPECT_EQ(settledAddress(std::nullopt), "unix:path=" + escaped.toStdString());
    EXPECT_TRUE(LinuxSessionEnvironment::hasSessionBus());

    // An address the session names is kept, whatever it is.
    EXPECT_EQ(settledAddress("unix:path=/elsewhere/bus"), "unix:path=/elsewhere/bus");
    EXPECT_TRUE(LinuxSessionEnvironment::hasSessionBus());
    close(listener);
}

// Whatever the teardown waits for, the process ends with the loop's status once the allowance has passed.
TEST(TeardownAllowanceTest, AProcessHeldUpInItsTeardownEndsWithItsStatusOnceTheAllowanceHasPassed) {
    QElapsedTimer elapsed;
    elapsed.start();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LinuxSessionEnvironment::endTeardownWithin(std::chrono::milliseconds(50), 7);
        // A teardown that would never end by itself.
        for (;;)
            pause();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    EXPECT_GE(elapsed.elapsed(), 50);
    EXPECT_LT(elapsed.elapsed(), 2000);
}

// In a child of its own, since the limits stay with the process: a low soft limit goes up to the hard one, and a hard
// one as low stays as it is; the soft limit it had is kept for the programs it starts.
TEST(OpenFileLimitTest, TheSoftLimitIsRaisedToTheHardOne) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        const rlim_t hard = limit.rlim_max;
        limit.rlim_cur = 64;
        setrlimit(RLIMIT_NOFILE, &limit);
        ChildStart::setKeptOpenFileLimit(0);
        bool raised = LinuxSessionEnvironment::raiseOpenFileLimit();
        getrlimit(RLIMIT_NOFILE, &limit);
        raised = raised && (hard == RLIM_INFINITY ? limit.rlim_cur > 64 : limit.rlim_cur == hard);
        // What it started with is what its children get.
        raised = raised && ChildStart::keptOpenFileLimit() == 64;
        limit = {64, 64};
        setrlimit(RLIMIT_NOFILE, &limit);
        raised = raised && LinuxSessionEnvironment::raiseOpenFileLimit();
        getrlimit(RLIMIT_NOFILE, &limit);
        _exit(raised && limit.rlim_cur == 64 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The handler is the program's one way out; none of these ends the loop by itself.
TEST(TerminationRequestsTest, SignalsAndQtsQuitReachTheHandlerAndEndNothingThemselves) {
    int requests = 0;
    LinuxSessionEnvironment::forwardTerminationRequests([&requests] { ++requests; });
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const int before = requests;
        ASSERT_EQ(raise(signal), 0);
        EXPECT_TRUE(testing::waitUntil([&] { return requests == before + 1; }, 2000)) << signal;
    }
    // Qt's quit, as the session manager's end of the session or a stray QCoreApplication::quit brings it.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QTimer::singleShot(100, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 7) << "the loop ran on until the handler's own exit";
    EXPECT_EQ(requests, 4);
}

} // namespace
} // namespace tessavane::desktop
