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

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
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

// A lock file no process holds, written just now (a start killed while making it, or details a process can no
// longer be checked by): taken over within the time a later start waits for an answer.
TEST(LinuxSingleInstance, AFreshLockNoProcessHoldsIsTakenOverBeforeTheStartGivesUp) {
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QByteArray pid = QByteArray::number(gone);
    const std::pair<const char*, QByteArray> locks[] = {
        {"empty", QByteArray()},
        {"a gone process on another machine", pid + "\ntessavane\nanother-machine\n"},
        {"a gone process of this machine", pid + "\ntessavane\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
    };
    for (const auto& [name, contents] : locks) {
        QTemporaryDir runtime;
        {
            QFile file(runtime.path() + QStringLiteral("/tessavane.lock"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        RecordingConsole console;
        LinuxSingleInstance instance(console, runtime.path());
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(instance.claim(), Claim::running) << name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2000)) << name;
        EXPECT_TRUE(console.lines().isEmpty()) << name << ": " << console.lines().join('\n').toStdString();
    }
}

// A holder that is starting has its lock for a moment before it listens: a fresh lock it holds is never taken.
TEST(LinuxSingleInstance, AFreshLockAProcessHoldsIsKept) {
    QTemporaryDir runtime;
    QLockFile holder(runtime.path() + QStringLiteral("/tessavane.lock"));
    ASSERT_TRUE(holder.tryLock(0));
    // Its details no longer match any process: only the hold counts.
    {
        QFile file(holder.fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }

    RecordingConsole console;
    LinuxSingleInstance later(console, runtime.path(), 150);
    EXPECT_EQ(later.claim(), Claim::noAnswer);
    EXPECT_TRUE(QFile::exists(holder.fileName()));
}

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

// A raw client of the socket, connected at once; it may send and then watches for the server's answer or close.
class RawClient {
public:
    explicit RawClient(const QString& socketPath) : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        m_connected = m_fd >= 0 && ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawClient() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }
    void send(const QByteArray& bytes) const { (void)::send(m_fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL); }

    /// Whatever the server sent, read without waiting; whether it closed the connection too.
    QByteArray received() {
        pollfd readable{m_fd, POLLIN, 0};
        while (!m_closed && ::poll(&readable, 1, 0) == 1) {
            char buffer[64];
            const ssize_t count = ::recv(m_fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (count <= 0)
                m_closed = true;
            else
                m_received.append(buffer, count);
        }
        return m_received;
    }
    bool closedByServer() {
        received();
        return m_closed;
    }

private:
    int m_fd;
    bool m_connected = false;
    bool m_closed = false;
    QByteArray m_received;
};

TEST(LinuxSingleInstance, IdleClientsCannotHoardDescriptorsOrKeepOutALaterStart) {
    QTemporaryDir runtime;
    RecordingConsole console;
    LinuxSingleInstance instance(console, runtime.path());
    ASSERT_EQ(instance.claim(), Claim::running);
    int reopened = 0;
    auto subscription = instance.onReopen([&] { ++reopened; });

    // Connections that never say anything: all but the newest few are closed long before the answer time is up.
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int index = 0; index < 60; ++index) {
        idle.push_back(std::make_unique<RawClient>(instance.socketPath()));
        ASSERT_TRUE(idle.back()->connected());
    }
    const auto closed = [&] {
        return std::count_if(idle.begin(), idle.end(), [](const auto& client) { return client->closedByServer(); });
    };
    EXPECT_TRUE(waitUntil([&] { return closed() == 60 - LinuxSingleInstance::kMaximumClients; }, 1000)) << closed();
    EXPECT_EQ(closed(), 60 - LinuxSingleInstance::kMaximumClients);

    // A later start behind more idle ones is still heard, and answered at once.
    for (int index = 0; index < 30; ++index)
        idle.push_back(std::make_unique<RawClient>(instance.socketPath()));
    RawClient later(instance.socketPath());
    later.send("reopen\n");
    for (int index = 0; index < 30; ++index)
        idle.push_back(std::make_unique<RawClient>(instance.socketPath()));
    EXPECT_TRUE(waitUntil([&] { return later.received() == "ok\n"; }, 1000));
    EXPECT_TRUE(waitUntil([&] { return reopened == 1; }, 1000));
    EXPECT_TRUE(console.lines().isEmpty()) << console.lines().join('\n').toStdString();
}

// Lowers the limit of open descriptors for the scope and fills every free one, until `release`.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp() {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = 256;
        setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0;
             fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC))
            m_held.push_back(fd);
    }
    ~DescriptorsUsedUp() {
        release();
        setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

    /// Frees one descriptor, for the caller's next one.
    void spareOne() {
        ::close(m_held.back());
        m_held.pop_back();
    }
    void release() {
        for (const int fd : m_held)
            ::close(fd);
        m_held.clear();
    }

private:
    rlimit m_saved{};
    std::vector<int> m_held;
};

// The sanitizer build checks each virtual call through a pipe of its own, which a process without descriptors cannot
// open: it would report every such call. Its address sanitizer always comes with that check.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerChecksNeedDescriptors = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerChecksNeedDescriptors = true;
#else
constexpr bool kSanitizerChecksNeedDescriptors = false;
#endif
#else
constexpr bool kSanitizerChecksNeedDescriptors = false;
#endif

TEST(LinuxSingleInstance, OutOfDescriptorsTheSocketWaitsSaysSoAndListensAgain) {
    if (kSanitizerChecksNeedDescriptors)
        GTEST_SKIP() << "the sanitizers' virtual-call check needs descriptors of its own";
    QTemporaryDir runtime;
    RecordingConsole console;
    LinuxSingleInstance instance(console, runtime.path(), 5000);
    ASSERT_EQ(instance.claim(), Claim::running);
    int reopened = 0;
    auto subscription = instance.onReopen([&] { ++reopened; });

    DescriptorsUsedUp used;
    used.spareOne();
    RawClient later(instance.socketPath());
    ASSERT_TRUE(later.connected());
    later.send("reopen\n");
    const QString stopped =
        QStringLiteral("Tessavane stopped listening for later starts: Too many open files. It listens again as soon "
                       "as it can.");
    EXPECT_TRUE(waitUntil([&] { return console.lines().contains(stopped); }, 2000));
    used.release();
    EXPECT_TRUE(waitUntil([&] { return later.received() == "ok\n"; }, 2000));
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(console.lines(), (QStringList{stopped, QStringLiteral("Tessavane listens for later starts again.")}));
}

// The descriptor of this process that listens at the path.
int listeningDescriptor(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    for (int fd = 0; fd < 4096; ++fd) {
        sockaddr_un address{};
        socklen_t length = sizeof(address);
        int listening = 0;
        socklen_t size = sizeof(listening);
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sun_family == AF_UNIX &&
            path == address.sun_path && ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 &&
            listening != 0)
            return fd;
    }
    return -1;
}

TEST(LinuxSingleInstance, ASocketThatStopsListeningIsReplaced) {
    QTemporaryDir runtime;
    RecordingConsole console;
    LinuxSingleInstance instance(console, runtime.path());
    ASSERT_EQ(instance.claim(), Claim::running);
    int reopened = 0;
    auto subscription = instance.onReopen([&] { ++reopened; });

    // Shut down, it refuses every connection and reads as ready for ever.
    const int listening = listeningDescriptor(instance.socketPath());
    ASSERT_GE(listening, 0);
    ASSERT_EQ(::shutdown(listening, SHUT_RDWR), 0);
    const QStringList said = {
        QStringLiteral("Tessavane stopped listening for later starts: the socket was shut down. It listens anew."),
        QStringLiteral("Tessavane listens for later starts again.")};
    EXPECT_TRUE(waitUntil([&] { return console.lines() == said; }, 2000)) << console.lines().join('\n').toStdString();
    EXPECT_TRUE(instance.isListening());
    EXPECT_EQ(claimFromAnotherThread(console, runtime.path()), Claim::handedOver);
    EXPECT_TRUE(waitUntil([&] { return reopened == 1; }));
}

} // namespace
} // namespace tessavane::desktop
