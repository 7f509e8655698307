// The residual-process cleaner on the real desktop: the scan reads /proc, the window manager's clients and the
// installed applications' entries, and ending an application asks the window manager to close its windows.
#include "core/tools/ResidualProcessScan.h"
#include "core/tools/ResidualProcessTermination.h"
#include "platform/linux/LinuxBlockingSleep.h"
#include "platform/linux/LinuxDesktops.h"
#include "platform/linux/LinuxMemoryStatistics.h"
#include "platform/linux/LinuxProcessSignals.h"
#include "platform/linux/LinuxProcessTable.h"
#include "platform/linux/LinuxWindows.h"
#include "platform/linux/LinuxWorkspace.h"
#include "support/ScopedXdgEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Xlib's macros clash with other headers, so it comes last.
#include "OpenboxTest.h"

namespace tessavane::desktop {
namespace {

// The user the cleaner's own processes run as when the test runs as the super-user, whose processes it never lists.
constexpr quint32 kUnprivilegedUid = 65534;

// The process table as the user the test stands for sees it: this program's process under that user.
class TableAsUser final : public platform::ProcessTable {
public:
    explicit TableAsUser(quint32 uid) : m_uid(uid) {}
    std::vector<qint64> processIds() override { return m_table.processIds(); }
    std::optional<platform::ProcessEntry> entry(qint64 pid) override { return m_table.entry(pid); }
    std::optional<QString> executablePath(qint64 pid) override { return m_table.executablePath(pid); }
    std::optional<QString> argumentText(qint64 pid) override { return m_table.argumentText(pid); }
    std::optional<platform::ProcessFootprint> footprint(qint64 pid) override { return m_table.footprint(pid); }
    std::optional<platform::ProcessTaskReading> taskReading(qint64 pid) override { return m_table.taskReading(pid); }
    platform::ProcessIdentity currentProcess() override {
        auto self = m_table.currentProcess();
        self.uid = m_uid;
        return self;
    }

private:
    LinuxProcessTable m_table;
    quint32 m_uid;
};

class ResidualCleanerDesktopTest : public test::OpenboxTest {
protected:
    // After the window manager has started, which needs the system's folders.
    void SetUp() override {
        OpenboxTest::SetUp();
        m_xdg.emplace();
    }
    void TearDown() override {
        stop(m_application);
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        m_xdg.reset();
        OpenboxTest::TearDown();
    }

    // A background process under the name, as the user the test stands for.
    pid_t startChild(const QString& name) {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(QFile::link(QStringLiteral("/bin/sleep"), path));
        QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                                   QFileDevice::ReadOther);
        const QByteArray file = path.toLocal8Bit();
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::geteuid() == 0 && (::setgid(kUnprivilegedUid) != 0 || ::setuid(kUnprivilegedUid) != 0))
                ::_exit(127);
            ::execl(file.constData(), file.constData(), "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    std::vector<tools::ResidualProcess> scan(LinuxWorkspace& workspace) {
        const tools::ResidualScanServices services{m_windows, m_desktops, m_table, m_memory, workspace};
        return tools::scanResidualProcesses(services,
                                            {workspace.allRunningApplications(), workspace.thisApplication()});
    }
    bool lists(const std::vector<tools::ResidualProcess>& found, pid_t pid) const {
        return std::any_of(found.begin(), found.end(), [&](const auto& each) {
            return each.id == pid && each.parentApp == QStringLiteral("Slack") &&
                   each.name == QStringLiteral("Slack Helper") && each.memoryBytes.has_value();
        });
    }

    std::optional<testing::ScopedXdgEnvironment> m_xdg;
    QTemporaryDir m_folder;
    QProcess m_application;
    pid_t m_child = -1;
    LinuxWindows m_windows;
    LinuxDesktops m_desktops;
    TableAsUser m_table{::geteuid() == 0 ? kUnprivilegedUid : ::geteuid()};
    LinuxMemoryStatistics m_memory;
};

TEST_F(ResidualCleanerDesktopTest, listsAHelperOfAnInstalledApplicationOnlyWhileItHasNoWindowAndEndsIt) {
    QDir().mkpath(m_xdg->dataHome() + QStringLiteral("/applications"));
    QFile entry(m_xdg->dataHome() + QStringLiteral("/applications/com.tinyspeck.slackmacgap.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Slack\nStartupWMClass=SlackTest\nExec=" +
                QByteArray(TESSAVANE_WINDOW_HELPER) + "\n");
    entry.close();
    m_child = startChild(QStringLiteral("Slack Helper"));
    ASSERT_GT(m_child, 0);
    ASSERT_TRUE(waitFor([&] {
        return m_table.entry(m_child).value_or(platform::ProcessEntry{}).name == QStringLiteral("Slack Helper");
    }));
    LinuxWorkspace workspace;

    // In a Wayland session the X display shows only some windows: nothing may be judged windowless.
    m_xdg->set("XDG_SESSION_TYPE", QStringLiteral("wayland"));
    LinuxDesktops waylandDesktops;
    EXPECT_EQ(waylandDesktops.displayDesktops(), std::nullopt);
    m_xdg->unset("XDG_SESSION_TYPE");

    // Installed, not running: its helper is residual.
    std::vector<tools::ResidualProcess> found = scan(workspace);
    EXPECT_TRUE(lists(found, m_child)) << found.size() << " listed";

    // With a window of the application open, it is not.
    m_application.setProcessChannelMode(QProcess::ForwardedChannels);
    m_application.start(QStringLiteral(TESSAVANE_WINDOW_HELPER),
                        {QStringLiteral("--class"), QStringLiteral("SlackTest")});
    ASSERT_TRUE(m_application.waitForStarted());
    std::optional<platform::RunningApplication> slack;
    ASSERT_TRUE(waitFor([&] {
        for (const auto& running : workspace.allRunningApplications())
            if (running.bundleIdentifier == QStringLiteral("com.tinyspeck.slackmacgap"))
                slack = running;
        return slack.has_value();
    }));
    EXPECT_FALSE(lists(scan(workspace), m_child));

    // Asked to quit, the application's windows close and it ends.
    EXPECT_TRUE(workspace.terminate(*slack));
    ASSERT_TRUE(m_application.waitForFinished(5000));
    EXPECT_FALSE(workspace.terminate(*slack)) << "nothing is asked of an application that has quit";

    // The helper listed earlier ends on its SIGTERM (and nothing else the scan found on this machine is touched).
    std::erase_if(found, [&](const tools::ResidualProcess& each) { return each.id != m_child; });
    LinuxProcessSignals checked;
    LinuxBlockingSleep sleep;
    EXPECT_EQ(tools::terminateResidualProcesses({workspace, checked, sleep}, {}, found), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(m_child, &status, 0), m_child);
    m_child = -1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

} // namespace
} // namespace tessavane::desktop
