// One copy per user: the lock file and the local socket in the runtime folder, with real sockets between two claims
// of this process (the later one on another thread, as it blocks while it waits for the answer).
#include "platform/linux/LinuxSingleInstance.h"
#include "support/EventLoopWaits.h"
#include "support/RecordingConsole.h"
#include "support/ScopedXdgEnvironment.h"

#include <QDateTime>
#include <QFile>
#include <QFileDevice>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

using Claim = platform::SingleInstance::Claim;
using testing::RecordingConsole;
using testing::ScopedXdgEnvironment;
using testing::waitUntil;

constexpr auto kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// A later start, made on another thread while this one's event loop answers.
Claim claimFromAnotherThread(RecordingConsole& console, const QString& folder) {
    auto later = std::async(std::launch::async, [&] { return LinuxSingleInstance(console, folder).claim(); });
    EXPECT_TRUE(waitUntil([&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    return later.get();
}

TEST(LinuxSingleInstance, LaterStartsHandReopenToTheRunningCopy) {
    ScopedXdgEnvironment xdg;
    const QString runtime = xdg.root() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, kPrivate);
    xdg.set("XDG_RUNTIME_DIR", runtime);

    RecordingConsole console;
    LinuxSingleInstance running(console);
    ASSERT_EQ(running.claim(), Claim::running);
    EXPECT_TRUE(running.isListening());
    EXPECT_TRUE(QFile::exists(runtime + QStringLiteral("/tessavane.lock")));
    int reopened = 0;
    auto subscription = running.onReopen([&] { ++reopened; });

    for (int start = 1; start <= 2; ++start) {
        EXPECT_EQ(claimFromAnotherThread(console, runtime), Claim::handedOver);
        EXPECT_TRUE(waitUntil([&] { return reopened == start; }));
    }
    EXPECT_TRUE(console.lines().isEmpty()) << console.lines().join('\n').toStdString();
}

class LeftOverLock : public ::testing::TestWithParam<bool> {};

// The lock of a process that is gone, or a lock file that never got its holder's details (a start that ended while
// making it).
TEST_P(LeftOverLock, IsTakenOver) {
    const bool unfinished = GetParam();
    QTemporaryDir runtime;
    // The id of a child that has ended and been reaped.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QByteArray lock = QByteArray::number(gone) + "\ntessavane\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    {
        QFile file(runtime.path() + QStringLiteral("/tessavane.lock"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (unfinished)
            file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
        else
            file.write(lock);
        QFile leftOver(runtime.path() + QStringLiteral("/tessavane.socket"));
        ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    }

    RecordingConsole console;
    LinuxSingleInstance instance(console, runtime.path());
    ASSERT_EQ(instance.claim(), Claim::running);
    EXPECT_TRUE(instance.isListening());
    int reopened = 0;
    auto subscription = instance.onReopen([&] { ++reopened; });
    EXPECT_EQ(claimFromAnotherThread(console, runtime.path()), Claim::handedOver);
    EXPECT_TRUE(waitUntil([&] { return reopened == 1; }));
}

INSTANTIATE_TEST_SUITE_P(LinuxSingleInstance, LeftOverLock, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "WithoutDetails" : "OfAProcessThatIsGone");
                         });

TEST(LinuxSingleInstance, IgnoresEveryOtherMessage) {
    QTemporaryDir runtime;
    RecordingConsole console;
    LinuxSingleInstance instance(console, runtime.path());
    ASSERT_EQ(instance.claim(), Claim::running);
    int reopened = 0;
    auto subscription = instance.onReopen([&] { ++reopened; });

    for (const QByteArray& message :
         {QByteArray("quit\n"), QByteArray("REOPEN\n"), QByteArray("reopen now\n"), QByteArray(200, 'r')}) {
        QLocalSocket client;
        client.connectToServer(instance.socketPath());
        ASSERT_TRUE(client.waitForConnected(1000));
        QByteArray answer;
        QObject::connect(&client, &QLocalSocket::readyRead, [&] { answer += client.readAll(); });
        client.write(message);
        EXPECT_TRUE(waitUntil([&] { return client.state() == QLocalSocket::UnconnectedState; }, 1000))
            << message.toStdString();
        EXPECT_TRUE(answer.isEmpty()) << message.toStdString();
    }
    EXPECT_EQ(reopened, 0);
}

TEST(LinuxSingleInstance, AHolderThatDoesNotAnswerEndsTheLaterStartWithAFailure) {
    QTemporaryDir runtime;
    // Held by this process, which never listens.
    QLockFile holder(runtime.path() + QStringLiteral("/tessavane.lock"));
    ASSERT_TRUE(holder.tryLock(0));

    RecordingConsole console;
    LinuxSingleInstance later(console, runtime.path(), 150);
    EXPECT_EQ(later.claim(), Claim::noAnswer);
    EXPECT_EQ(console.lines(), QStringList{QStringLiteral("Tessavane is already running but does not answer.")});
}

TEST(LinuxSingleInstance, RefusesAFolderOthersCanReachOrOwn) {
    struct FolderCase {
        const char* name;
        QFileDevice::Permissions permissions;
        bool otherOwner;
        const char* reason;
    };
    const FolderCase cases[] = {
        {"readable by all", kPrivate | QFileDevice::ReadOther | QFileDevice::ExeOther, false, "mode 705"},
        {"open to the group", kPrivate | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup,
         false, "mode 770"},
        {"another user's", kPrivate, true, "belongs to another user"},
    };
    for (const FolderCase& folder : cases) {
        if (folder.otherOwner && ::geteuid() != 0)
            continue; // only the superuser can hand a folder to someone else
        QTemporaryDir runtime;
        ASSERT_TRUE(QFile::setPermissions(runtime.path(), folder.permissions));
        if (folder.otherOwner) {
            ASSERT_EQ(::chown(QFile::encodeName(runtime.path()).constData(), 65534, 65534), 0);
        }

        RecordingConsole console;
        LinuxSingleInstance instance(console, runtime.path());
        EXPECT_EQ(instance.claim(), Claim::unavailable) << folder.name;
        EXPECT_FALSE(instance.isListening()) << folder.name;
        EXPECT_FALSE(QFile::exists(instance.lockPath())) << folder.name;
        ASSERT_EQ(console.lines().size(), 1) << folder.name;
        EXPECT_TRUE(console.lines()[0].contains(QString::fromLatin1(folder.reason)))
            << console.lines()[0].toStdString();
    }
}

} // namespace
} // namespace tessavane::desktop
