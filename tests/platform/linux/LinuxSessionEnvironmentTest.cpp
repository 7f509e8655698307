#include "platform/linux/LinuxSessionEnvironment.h"
#include "support/EventLoopWaits.h"
#include "support/ScopedXdgEnvironment.h"

#include <QCoreApplication>
#include <QTimer>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <pwd.h>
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
