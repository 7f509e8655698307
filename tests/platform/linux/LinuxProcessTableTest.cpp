// The process table, checked signals and memory figures on real child processes.
#include "platform/linux/LinuxProcessTable.h"
#include "platform/linux/LinuxMemoryStatistics.h"
#include "platform/linux/LinuxProcessSignals.h"
#include "platform/linux/LinuxRunningApplications.h"
#include "platform/linux/proc/ProcessStat.h"
#include "support/EventLoopWaits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessavane::desktop {
namespace {

using platform::ProcessSignal;
using platform::SignalOutcome;
using testing::waitUntil;

/// A child process started from the program at `path` with the arguments and a secret in its environment; killed
/// and collected when the object goes.
class ProcessTableChild {
public:
    ProcessTableChild(const QString& path, const QStringList& arguments) {
        std::vector<QByteArray> words{path.toUtf8()};
        for (const QString& argument : arguments)
            words.push_back(argument.toUtf8());
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        char secret[] = "TESSAVANE_TEST_SECRET=hunter2";
        char* envp[] = {secret, nullptr};
        if (posix_spawn(&m_pid, words[0].constData(), nullptr, nullptr, argv.data(), envp) != 0)
            m_pid = -1;
    }
    ~ProcessTableChild() {
        if (m_pid > 0 && !m_collected) {
            ::kill(m_pid, SIGKILL);
            collect();
        }
    }
    ProcessTableChild(const ProcessTableChild&) = delete;
    ProcessTableChild& operator=(const ProcessTableChild&) = delete;

    pid_t pid() const { return m_pid; }
    /// Waits for the child to end and returns its wait status.
    int collect() {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_collected = true;
        return status;
    }

private:
    pid_t m_pid = -1;
    bool m_collected = false;
};

class LinuxProcessTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    /// A link to `sleep` under the given name, so that the child's kernel name is that name.
    QString sleepNamed(const QString& name) {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(QFile::link(sleepPath(), path));
        return path;
    }
    static QString sleepPath() { return QFileInfo(QStringLiteral("/bin/sleep")).canonicalFilePath(); }

    /// The child's entry once the kernel shows it under its new program (just after the spawn it may still show
    /// this test's).
    std::optional<platform::ProcessEntry> entryAfterExec(pid_t pid, const QString& name) {
        std::optional<platform::ProcessEntry> entry;
        waitUntil([&] {
            entry = m_table.entry(pid);
            return entry && entry->name == name;
        });
        return entry;
    }

    QTemporaryDir m_folder;
    LinuxProcessTable m_table;
    LinuxProcessSignals m_signals;
};

TEST_F(LinuxProcessTableTest, ReadsAChildWhoseNameHoldsParentheses) {
    const QString name = QStringLiteral("we) (ird");
    ProcessTableChild child(sleepNamed(name), {QStringLiteral("30")});
    ASSERT_GT(child.pid(), 0);

    const auto entry = entryAfterExec(child.pid(), name);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->parent, ::getpid());
    EXPECT_EQ(entry->identity.pid, child.pid());
    EXPECT_EQ(entry->identity.uid, ::geteuid());
    EXPECT_FALSE(entry->zombie);
    // Started after this process and, in clock ticks since boot, no later than now.
    EXPECT_GE(entry->identity.startTime, m_table.currentProcess().startTime);
    timespec boot{};
    ::clock_gettime(CLOCK_BOOTTIME, &boot);
    EXPECT_LE(entry->identity.startTime, static_cast<quint64>(boot.tv_sec + 1) * sysconf(_SC_CLK_TCK));
    // The identity alone is the entry's.
    EXPECT_EQ(m_table.identity(child.pid()), entry->identity);
    EXPECT_EQ(m_table.identity(0x7FFFFFFF), std::nullopt);

    const auto ids = m_table.processIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), child.pid()), ids.end());
    EXPECT_EQ(m_table.executablePath(child.pid()), sleepPath());
    // The kernel names the new program a moment before its arguments are in place.
    std::optional<QString> arguments;
    waitUntil([&] {
        arguments = m_table.argumentText(child.pid());
        return arguments && arguments->contains(QStringLiteral(" 30"));
    });
    ASSERT_TRUE(arguments);
    EXPECT_EQ(*arguments, QStringLiteral("%1 %2 30 ").arg(sleepPath(), m_folder.filePath(name)));
    EXPECT_FALSE(arguments->contains(QStringLiteral("hunter2")));
    EXPECT_TRUE(m_table.taskReading(child.pid()));
}

TEST_F(LinuxProcessTableTest, NamesALongProcessByItsExecutableFile) {
    const QString name = QStringLiteral("a-rather-long-process-name");
    const QString path = m_folder.filePath(name);
    ASSERT_TRUE(QFile::copy(sleepPath(), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ProcessTableChild child(path, {QStringLiteral("30")});
    ASSERT_GT(child.pid(), 0);
    const auto completed = entryAfterExec(child.pid(), name);
    ASSERT_TRUE(completed);
    EXPECT_FALSE(completed->nameMayBeCutShort);

    // Under a link the executable is another file: the 15 bytes the kernel kept are all there is, and say so.
    ProcessTableChild linked(sleepNamed(QStringLiteral("another-long-process-name")), {QStringLiteral("30")});
    ASSERT_GT(linked.pid(), 0);
    const auto cut = entryAfterExec(linked.pid(), QStringLiteral("another-long-pr"));
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->nameMayBeCutShort);
}

TEST_F(LinuxProcessTableTest, ACheckedTerminateEndsTheChild) {
    ProcessTableChild child(sleepNamed(QStringLiteral("stays")), {QStringLiteral("30")});
    ASSERT_GT(child.pid(), 0);
    const auto entry = entryAfterExec(child.pid(), QStringLiteral("stays"));
    ASSERT_TRUE(entry);

    EXPECT_EQ(m_signals.signal(entry->identity, ProcessSignal::probe), SignalOutcome::sent);
    EXPECT_EQ(m_signals.signal(entry->identity, ProcessSignal::terminate), SignalOutcome::sent);
    // Ended while it waits, uncollected, as a zombie.
    EXPECT_TRUE(
        waitUntil([&] { return m_signals.signal(entry->identity, ProcessSignal::probe) == SignalOutcome::ended; }));
    EXPECT_TRUE(m_table.entry(child.pid())->zombie);
    const int status = child.collect();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(m_signals.signal(entry->identity, ProcessSignal::kill), SignalOutcome::ended);
}

TEST_F(LinuxProcessTableTest, AnIdentityThatIsNotTheProcessIsNeverSignalled) {
    ProcessTableChild child(sleepNamed(QStringLiteral("bystander")), {QStringLiteral("30")});
    ASSERT_GT(child.pid(), 0);
    const auto entry = entryAfterExec(child.pid(), QStringLiteral("bystander"));
    ASSERT_TRUE(entry);

    // A different start time: the process named has ended and the one under its id now is another.
    auto earlier = entry->identity;
    earlier.startTime -= 1;
    EXPECT_EQ(m_signals.signal(earlier, ProcessSignal::kill), SignalOutcome::ended);
    // The same process under another user.
    auto otherUser = entry->identity;
    otherUser.uid += 1;
    EXPECT_EQ(m_signals.signal(otherUser, ProcessSignal::kill), SignalOutcome::refused);
    EXPECT_EQ(m_signals.signal(entry->identity, ProcessSignal::probe), SignalOutcome::sent);
    EXPECT_FALSE(m_table.entry(child.pid())->zombie);
}

TEST_F(LinuxProcessTableTest, ForceTerminatingAnApplicationChecksItIsStillTheOneListed) {
    ProcessTableChild child(sleepNamed(QStringLiteral("listed")), {QStringLiteral("30")});
    ASSERT_GT(child.pid(), 0);
    ASSERT_TRUE(entryAfterExec(child.pid(), QStringLiteral("listed")));
    LinuxRunningApplications runningApplications;
    platform::RunningApplication application;
    application.processIdentifier = child.pid();

    // Listed as started an hour earlier: another process had the id then.
    application.launchDate = ProcessStat::launchDate(child.pid())->addSecs(-3600);
    EXPECT_FALSE(runningApplications.forceTerminate(application));
    EXPECT_EQ(m_signals.signal(m_table.entry(child.pid())->identity, ProcessSignal::probe), SignalOutcome::sent);
    // Without a display there is no window to ask to close.
    EXPECT_FALSE(runningApplications.terminate(application));

    application.launchDate = ProcessStat::launchDate(child.pid());
    EXPECT_TRUE(runningApplications.forceTerminate(application));
    const int status = child.collect();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_FALSE(runningApplications.forceTerminate(application));
}

TEST_F(LinuxProcessTableTest, AProcessThatMayNotBeDumpedIsReadAsTheUserItRunsAs) {
    // Its files under /proc are then owned by root; its folder still shows its user. As root the child becomes
    // another user too (which leaves it non-dumpable by itself), so that the two owners differ either way.
    constexpr int kCannotSwitchUser = 2;
    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (user != ::geteuid() && (::setresgid(user, user, user) != 0 || ::setresuid(user, user, user) != 0))
            ::_exit(kCannotSwitchUser);
        ::prctl(PR_SET_DUMPABLE, 0);
        for (;;)
            ::pause();
    }
    const auto owners = [pid] {
        const QByteArray folder = QByteArray("/proc/") + QByteArray::number(pid);
        struct stat folderStatus {};
        struct stat fileStatus {};
        const bool read =
            ::stat(folder.constData(), &folderStatus) == 0 && ::stat((folder + "/stat").constData(), &fileStatus) == 0;
        return read ? std::pair(folderStatus.st_uid, fileStatus.st_uid) : std::pair(uid_t(-1), uid_t(-1));
    };
    int status = 0;
    bool ended = false;
    const bool settled = waitUntil([&] {
                             ended = ended || ::waitpid(pid, &status, WNOHANG) == pid;
                             return ended || owners() == std::pair(user, uid_t(0));
                         }) &&
                         !ended;
    const auto entry = settled ? m_table.entry(pid) : std::nullopt;
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    if (ended && WIFEXITED(status) && WEXITSTATUS(status) == kCannotSwitchUser)
        GTEST_SKIP() << "this system has no user 65534 to become";

    ASSERT_TRUE(settled);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->identity.uid, user);
    // Gone once collected.
    EXPECT_EQ(m_table.entry(pid), std::nullopt);
}

TEST_F(LinuxProcessTableTest, ReadsThisProcessAndTheMachine) {
    const auto self = m_table.currentProcess();
    EXPECT_EQ(self.pid, ::getpid());
    EXPECT_GT(self.startTime, 0u);
    const auto footprint = m_table.footprint(::getpid());
    ASSERT_TRUE(footprint);
    EXPECT_GT(footprint->bytes, 0u);
    EXPECT_EQ(footprint->idleWakeups, 0u);
    EXPECT_GT(m_table.taskReading(::getpid())->residentBytes, 0u);
    EXPECT_EQ(m_table.entry(-5), std::nullopt);

    LinuxMemoryStatistics memory;
    EXPECT_GT(memory.physicalMemory(), 0u);
    const auto counts = memory.pageCounts();
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->pageSize, static_cast<quint64>(sysconf(_SC_PAGESIZE)));
    EXPECT_GT(counts->internal, 0u);
    EXPECT_EQ(memory.pressureValue(), std::nullopt);
}

} // namespace
} // namespace tessavane::desktop
