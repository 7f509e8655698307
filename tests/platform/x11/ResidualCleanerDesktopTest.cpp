// The residual-process cleaner on the real desktop: the scan reads /proc, the window manager's clients and the
// installed applications' entries, and ending an application asks the window manager to close its windows.
#include "core/tools/cleaner/ResidualProcessScan.h"
#include "core/tools/cleaner/ResidualProcessTermination.h"
#include "platform/linux/LinuxBlockingSleep.h"
#include "platform/linux/LinuxDesktops.h"
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/LinuxMemoryStatistics.h"
#include "platform/linux/LinuxProcessSignals.h"
#include "platform/linux/LinuxProcessTable.h"
#include "platform/linux/LinuxRunningApplications.h"
#include "platform/linux/LinuxWindows.h"
#include "platform/linux/x11/X11ProcessWindows.h"
#include "support/ScopedXdgEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Xlib's macros clash with other headers, so it comes last.
#include "OpenboxTest.h"
#include "XvfbServer.h"

namespace tessavane::desktop {
namespace {

// The user the cleaner's own processes run as when the test runs as the super-user, whose processes it never lists.
constexpr quint32 kUnprivilegedUid = 65534;

// The process table as the user the test stands for sees it: this program's process under that user. The program is a
// process of its own (`standFor`), a child of the test: the children the test starts stand for other applications'
// leftovers, and the cleaner never lists what the program itself started. Only the processes the test started, and
// what they started, are in it: another program of the machine that carries a name the scan counts (Docker's engine,
// of any user) must not change what the test sees.
class TableAsUser final : public platform::ProcessTable {
public:
    explicit TableAsUser(quint32 uid) : m_uid(uid) {}
    void standFor(qint64 program) { m_program = program; }
    std::vector<qint64> processIds() override {
        std::vector<qint64> ids = m_table.processIds();
        std::map<qint64, qint64> parents;
        for (const qint64 pid : ids)
            if (const auto read = m_table.entry(pid))
                parents[pid] = read->parent;
        const qint64 test = ::getpid();
        std::erase_if(ids, [&](qint64 pid) {
            // Up the parent chain to the test, a process without a parent, or one that ended meanwhile (no further
            // than the table is long, should ids handed out again while it was read make a loop).
            std::size_t steps = 0;
            for (auto parent = parents.find(pid); parent != parents.end() && steps++ < parents.size();
                 parent = parents.find(parent->second))
                if (parent->second == test)
                    return false;
            return true;
        });
        return ids;
    }
    std::optional<platform::ProcessEntry> entry(qint64 pid) override { return m_table.entry(pid); }
    std::optional<QString> executablePath(qint64 pid) override { return m_table.executablePath(pid); }
    std::optional<QString> argumentText(qint64 pid) override { return m_table.argumentText(pid); }
    platform::ProcessDisplay display(qint64 pid) override { return m_table.display(pid); }
    std::optional<platform::ApplicationSandbox> sandbox(qint64 pid) override { return m_table.sandbox(pid); }
    std::optional<platform::ProcessFootprint> footprint(qint64 pid) override { return m_table.footprint(pid); }
    std::optional<platform::ProcessTaskReading> taskReading(qint64 pid) override { return m_table.taskReading(pid); }
    platform::ProcessIdentity currentProcess() override {
        auto self = m_table.currentProcess();
        if (const auto program = m_program > 0 ? m_table.entry(m_program) : std::nullopt)
            self = program->identity;
        self.uid = m_uid;
        return self;
    }

private:
    LinuxProcessTable m_table;
    quint32 m_uid;
    qint64 m_program = 0;
};

// A second X server, as the display of another session of the same user; the test's own environment stays as it was.
class SecondDisplay {
public:
    SecondDisplay() {
        const QByteArrayList names{"DISPLAY",         "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_DATA_HOME",
                                   "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"};
        std::vector<std::optional<QByteArray>> saved;
        for (const QByteArray& name : names)
            saved.push_back(qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData()))
                                                                        : std::nullopt);
        m_server = std::make_unique<test::XvfbServer>(640, 480);
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (saved[static_cast<std::size_t>(i)])
                qputenv(names[i].constData(), *saved[static_cast<std::size_t>(i)]);
            else
                qunsetenv(names[i].constData());
        }
    }
    bool ok() const { return m_server->ok(); }
    QString display() const { return m_server->display(); }

private:
    std::unique_ptr<test::XvfbServer> m_server;
};

class ResidualCleanerDesktopTest : public test::OpenboxTest {
protected:
    // After the window manager has started, which needs the system's folders.
    void SetUp() override {
        OpenboxTest::SetUp();
        m_xdg.emplace();
        m_program = ::fork();
        if (m_program == 0) {
            ::execl("/bin/sleep", "sleep", "600", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        m_table.standFor(m_program);
    }
    void TearDown() override {
        if (m_program > 0) {
            ::kill(m_program, SIGKILL);
            ::waitpid(m_program, nullptr, 0);
        }
        stop(m_application);
        stop(m_elsewhere);
        // A reader still waiting on the pipe (a renderer a failed case left behind) sees it open and end, and quits.
        if (!m_pipe.isEmpty())
            if (const int writer = ::open(m_pipe.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK); writer >= 0)
                ::close(writer);
        if (m_child > 0)
            m_children.push_back(m_child);
        for (const pid_t child : m_children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        m_xdg.reset();
        OpenboxTest::TearDown();
    }

    void installSlack() {
        QDir().mkpath(m_xdg->dataHome() + QStringLiteral("/applications"));
        QFile entry(m_xdg->dataHome() + QStringLiteral("/applications/com.tinyspeck.slackmacgap.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Slack\nStartupWMClass=SlackTest\nExec=" +
                    QByteArray(TESSAVANE_WINDOW_HELPER) + "\n");
    }

    // A background process under the name, as the user the test stands for, with the variables set (an empty value
    // unsets one) in the environment it inherits.
    pid_t startChild(const QString& name, const std::vector<std::pair<const char*, QByteArray>>& environment = {}) {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(QFileInfo::exists(path) || QFile::link(QStringLiteral("/bin/sleep"), path));
        QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                                   QFileDevice::ReadOther);
        const QByteArray file = path.toLocal8Bit();
        const pid_t pid = ::fork();
        if (pid == 0) {
            for (const auto& [variable, value] : environment)
                value.isEmpty() ? ::unsetenv(variable) : ::setenv(variable, value.constData(), 1);
            if (::geteuid() == 0 && (::setgid(kUnprivilegedUid) != 0 || ::setuid(kUnprivilegedUid) != 0))
                ::_exit(127);
            ::execl(file.constData(), file.constData(), "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    // A browser as its Linux build runs, its window closed: "chrome" with two "chrome --type=renderer" children, all
    // waiting on a pipe nobody writes to. Returns the browser's pid; the renderers are its children.
    pid_t startWindowlessChrome() {
        const QString path = m_folder.filePath(QStringLiteral("chrome"));
        const QString pipe = m_folder.filePath(QStringLiteral("never-written"));
        m_pipe = pipe;
        // A copy of the shell: a shell itself runs anyone's scripts, and is no application's own program.
        EXPECT_TRUE(QFile::copy(QStringLiteral("/bin/sh"), path));
        EXPECT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0666), 0);
        QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ExeOther |
                                                   QFileDevice::ReadOther);
        const QByteArray file = path.toLocal8Bit();
        const QByteArray fifo = pipe.toLocal8Bit();
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::geteuid() == 0 && (::setgid(kUnprivilegedUid) != 0 || ::setuid(kUnprivilegedUid) != 0))
                ::_exit(127);
            for (int renderer = 0; renderer < 2; ++renderer)
                if (::fork() == 0) {
                    ::execl(file.constData(), "chrome", "-c", "read line < \"$1\"", "--type=renderer", fifo.constData(),
                            static_cast<char*>(nullptr));
                    ::_exit(127);
                }
            ::execl(file.constData(), "chrome", "-c", "read line < \"$1\"", "chrome", fifo.constData(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    // The program started with the arguments, as the user the test stands for.
    pid_t start(const QString& program, const QStringList& arguments = {}) {
        std::vector<QByteArray> texts{program.toLocal8Bit()};
        for (const QString& argument : arguments)
            texts.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        argv.reserve(texts.size() + 1);
        for (QByteArray& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::geteuid() == 0 && (::setgid(kUnprivilegedUid) != 0 || ::setuid(kUnprivilegedUid) != 0))
                ::_exit(127);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        m_children.push_back(pid);
        return pid;
    }
    // A file of the test's folder that everyone may read and run, its folders made.
    QString placeProgram(const QString& where, const QString& copiedFrom, const QByteArray& text = {}) {
        const QString path = m_folder.filePath(where);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!copiedFrom.isEmpty()) {
            EXPECT_TRUE(QFile::copy(copiedFrom, path)) << path.toStdString();
        } else {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
        return path;
    }
    void installEntry(const QString& id, const QString& name, const QString& program) {
        QDir().mkpath(m_xdg->dataHome() + QStringLiteral("/applications"));
        QFile entry(m_xdg->dataHome() + QStringLiteral("/applications/%1.desktop").arg(id));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + program.toLocal8Bit() +
                    "\n");
    }

    std::vector<tools::ResidualProcess> scan(LinuxLauncher& launcher, LinuxRunningApplications& runningApplications) {
        const tools::ResidualScanServices services{m_windows, m_desktops, m_table,
                                                   m_memory,  launcher,   runningApplications};
        return tools::scanResidualProcesses(
            services, {runningApplications.allRunningApplications(), runningApplications.thisApplication()});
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
    QProcess m_elsewhere;
    QString m_pipe;
    pid_t m_child = -1;
    std::vector<pid_t> m_children;
    // The program the test stands for.
    pid_t m_program = -1;
    LinuxWindows m_windows;
    LinuxDesktops m_desktops;
    TableAsUser m_table{::geteuid() == 0 ? kUnprivilegedUid : ::geteuid()};
    LinuxMemoryStatistics m_memory;
};

TEST_F(ResidualCleanerDesktopTest, listsAHelperOfAnInstalledApplicationOnlyWhileItHasNoWindowAndEndsIt) {
    installSlack();
    m_child = startChild(QStringLiteral("Slack Helper"));
    ASSERT_GT(m_child, 0);
    ASSERT_TRUE(waitFor([&] {
        return m_table.entry(m_child).value_or(platform::ProcessEntry{}).name == QStringLiteral("Slack Helper");
    }));
    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);

    // In a Wayland session the X display shows only some windows: nothing may be judged windowless.
    m_xdg->set("XDG_SESSION_TYPE", QStringLiteral("wayland"));
    LinuxDesktops waylandDesktops;
    EXPECT_EQ(waylandDesktops.displayDesktops(), std::nullopt);
    m_xdg->unset("XDG_SESSION_TYPE");

    // Installed, not running: its helper is residual.
    std::vector<tools::ResidualProcess> found = scan(launcher, runningApplications);
    EXPECT_TRUE(lists(found, m_child)) << found.size() << " listed";

    // With a window of the application open, it is not.
    m_application.setProcessChannelMode(QProcess::ForwardedChannels);
    m_application.start(QStringLiteral(TESSAVANE_WINDOW_HELPER),
                        {QStringLiteral("--class"), QStringLiteral("SlackTest")});
    ASSERT_TRUE(m_application.waitForStarted());
    std::optional<platform::RunningApplication> slack;
    ASSERT_TRUE(waitFor([&] {
        for (const auto& running : runningApplications.allRunningApplications())
            if (running.bundleIdentifier == QStringLiteral("com.tinyspeck.slackmacgap"))
                slack = running;
        return slack.has_value();
    }));
    EXPECT_FALSE(lists(scan(launcher, runningApplications), m_child));

    // Asked to quit, the application's windows close and it ends.
    EXPECT_TRUE(runningApplications.terminate(*slack));
    ASSERT_TRUE(m_application.waitForFinished(5000));
    EXPECT_FALSE(runningApplications.terminate(*slack)) << "nothing is asked of an application that has quit";

    // The helper listed earlier ends on its SIGTERM (and nothing else the scan found on this machine is touched).
    std::erase_if(found, [&](const tools::ResidualProcess& each) { return each.id != m_child; });
    LinuxProcessSignals checked;
    LinuxBlockingSleep sleep;
    EXPECT_EQ(tools::terminateResidualProcesses({runningApplications, checked, sleep}, {}, found), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(m_child, &status, 0), m_child);
    m_child = -1;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

TEST_F(ResidualCleanerDesktopTest, listsOnlyProcessesOfThisDisplayAndCountsOnlyThisMachinesWindows) {
    installSlack();
    // Slack runs in another session of the user's, on a display of its own, its window shown there.
    SecondDisplay other;
    ASSERT_TRUE(other.ok());
    QProcessEnvironment elsewhere = QProcessEnvironment::systemEnvironment();
    elsewhere.insert(QStringLiteral("DISPLAY"), other.display());
    m_elsewhere.setProcessEnvironment(elsewhere);
    m_elsewhere.setProcessChannelMode(QProcess::ForwardedChannels);
    m_elsewhere.start(QStringLiteral(TESSAVANE_WINDOW_HELPER),
                      {QStringLiteral("--class"), QStringLiteral("SlackTest")});
    ASSERT_TRUE(m_elsewhere.waitForStarted());
    const pid_t thatDisplays = startChild(QStringLiteral("Slack Helper"), {{"DISPLAY", other.display().toLatin1()}});
    const pid_t waylands = startChild(QStringLiteral("Slack Helper"), {{"WAYLAND_DISPLAY", "wayland-0"}});
    const pid_t thisDisplays = startChild(QStringLiteral("Slack Helper"));
    const pid_t noDisplays = startChild(QStringLiteral("Slack Helper"), {{"DISPLAY", {}}});
    m_children = {thatDisplays, waylands, thisDisplays, noDisplays};
    // An exec names the process before it sets out its arguments and environment: until the command line reads,
    // the environment may read empty.
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(m_children.begin(), m_children.end(), [&](pid_t child) {
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(child));
            return m_table.entry(child).value_or(platform::ProcessEntry{}).name == QStringLiteral("Slack Helper") &&
                   commandLine.open(QIODevice::ReadOnly) && !commandLine.readAll().isEmpty() &&
                   m_table.display(child) != platform::ProcessDisplay::unknown;
        });
    }));
    EXPECT_EQ(m_table.display(thatDisplays), platform::ProcessDisplay::otherDisplay);
    EXPECT_EQ(m_table.display(thisDisplays), platform::ProcessDisplay::thisDisplay);
    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    std::vector<tools::ResidualProcess> found = scan(launcher, runningApplications);
    EXPECT_FALSE(lists(found, thatDisplays)) << "its windows are on the other display";
    EXPECT_FALSE(lists(found, waylands));
    EXPECT_TRUE(lists(found, thisDisplays));
    EXPECT_TRUE(lists(found, noDisplays));

    // A client of another machine shown here claims the number of this machine's helper: on this machine the number
    // names no window owner, no application, and no window to close.
    m_application.setProcessChannelMode(QProcess::ForwardedChannels);
    m_application.start(QStringLiteral(TESSAVANE_WINDOW_HELPER),
                        {QStringLiteral("--class"), QStringLiteral("RemoteTest"), QStringLiteral("--machine"),
                         QStringLiteral("elsewhere.invalid"), QStringLiteral("--pid"), QString::number(thisDisplays)});
    ASSERT_TRUE(m_application.waitForStarted());
    std::optional<platform::WindowInfo> remote;
    ASSERT_TRUE(waitFor([&] {
        for (const platform::WindowInfo& window : m_windows.windowList({}))
            if (window.ownerName == QStringLiteral("RemoteTest"))
                remote = window;
        return remote.has_value();
    }));
    EXPECT_EQ(remote->ownerPid, 0);
    std::optional<platform::RunningApplication> remoteApplication;
    EXPECT_TRUE(waitFor([&] {
        for (const platform::RunningApplication& running : runningApplications.allRunningApplications())
            if (running.localizedName == QStringLiteral("RemoteTest"))
                remoteApplication = running;
        return remoteApplication.has_value();
    }));
    EXPECT_EQ(remoteApplication ? remoteApplication->processIdentifier : -1, 0);
    EXPECT_TRUE(X11ProcessWindows().clientsOf(thisDisplays).empty());
    EXPECT_TRUE(lists(scan(launcher, runningApplications), thisDisplays));
    stop(m_elsewhere);
}

TEST_F(ResidualCleanerDesktopTest, findsAndEndsTheLeftoversOfAnApplicationKnownByItsLinuxNames) {
    // Installed as its Linux package installs it: its entry id is not the identifier the cleaner knows it by.
    QDir().mkpath(m_xdg->dataHome() + QStringLiteral("/applications"));
    QFile entry(m_xdg->dataHome() + QStringLiteral("/applications/google-chrome.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Google Chrome\nExec=" +
                m_folder.filePath(QStringLiteral("chrome")).toLocal8Bit() + "\n");
    entry.close();
    const pid_t unrelated = startChild(QStringLiteral("chromium-helper"));
    m_child = startWindowlessChrome();
    ASSERT_GT(m_child, 0);
    m_children.push_back(unrelated);
    std::vector<qint64> leftovers;
    ASSERT_TRUE(waitFor([&] {
        leftovers = {m_child};
        for (const qint64 pid : m_table.processIds())
            if (const auto each = m_table.entry(pid); each && each->parent == m_child)
                leftovers.push_back(pid);
        return leftovers.size() == 3 && std::all_of(leftovers.begin(), leftovers.end(), [&](qint64 pid) {
                   return m_table.entry(pid).value_or(platform::ProcessEntry{}).name == QStringLiteral("chrome") &&
                          m_table.argumentText(pid).value_or(QString()).contains(QStringLiteral("never-written"));
               });
    }));
    EXPECT_TRUE(m_table.argumentText(leftovers[1])->contains(QStringLiteral("--type=renderer")));

    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    std::vector<tools::ResidualProcess> found = scan(launcher, runningApplications);
    std::erase_if(found, [](const auto& each) { return each.parentApp != QStringLiteral("Google Chrome"); });
    std::vector<qint64> listed;
    listed.reserve(found.size());
    for (const tools::ResidualProcess& each : found)
        listed.push_back(each.id);
    std::sort(listed.begin(), listed.end());
    std::sort(leftovers.begin(), leftovers.end());
    EXPECT_EQ(listed, leftovers);

    LinuxProcessSignals checked;
    LinuxBlockingSleep sleep;
    EXPECT_EQ(tools::terminateResidualProcesses({runningApplications, checked, sleep}, {}, found), 3);
    int status = 0;
    ASSERT_EQ(::waitpid(m_child, &status, 0), m_child);
    m_child = -1;
    EXPECT_TRUE(waitFor([&] {
        return std::none_of(leftovers.begin(), leftovers.end(), [&](qint64 pid) {
            const auto each = m_table.entry(pid);
            return each && !each->zombie && each->name == QStringLiteral("chrome");
        });
    }));
    EXPECT_EQ(::waitpid(unrelated, &status, WNOHANG), 0) << "nothing else ends";
}

// The Linux rules: Docker runs while its engine does, a Linux name counts only in the application's own executable,
// a name the kernel cut short matches the name it begins, and a window that names no machine protects its process.
TEST_F(ResidualCleanerDesktopTest, followsTheLinuxBuildsAndCleanAllEndsExactlyWhatItListed) {
    const QString helper = QStringLiteral(TESSAVANE_NAMED_PROCESS_HELPER);
    QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther);
    installEntry(QStringLiteral("docker-desktop"), QStringLiteral("Docker Desktop"),
                 placeProgram(QStringLiteral("docker/bin/docker-desktop"), helper));
    const QString backendProgram = placeProgram(QStringLiteral("docker/bin/com.docker.backend"), helper);
    // The entry names the editor through a link, as /usr/bin/code is one.
    const QString editorProgram = placeProgram(QStringLiteral("editor/code"), helper);
    QDir().mkpath(m_folder.filePath(QStringLiteral("bin")));
    ASSERT_TRUE(QFile::link(editorProgram, m_folder.filePath(QStringLiteral("bin/code"))));
    installEntry(QStringLiteral("code"), QStringLiteral("Visual Studio Code"),
                 m_folder.filePath(QStringLiteral("bin/code")));
    const QString browserProgram = placeProgram(QStringLiteral("browser/firefox-esr"), helper);
    installEntry(QStringLiteral("firefox-esr"), QStringLiteral("Firefox ESR"), browserProgram);
    const QString userScript =
        placeProgram(QStringLiteral("home/bin/code"), {}, "#!/bin/sh\nwhile :; do sleep 1; done\n");

    const pid_t backend = start(backendProgram);
    const pid_t vpnkit = startChild(QStringLiteral("vpnkit"));
    m_children.push_back(vpnkit);
    const pid_t editor = start(editorProgram);
    const pid_t windowedEditor = start(editorProgram);
    const pid_t script = start(userScript);
    const pid_t isolated = start(browserProgram, {QStringLiteral("Isolated Web Content")});
    const pid_t privileged = start(browserProgram, {QStringLiteral("Privileged Content")});
    const std::vector<std::pair<pid_t, QString>> named{{backend, QStringLiteral("com.docker.backend")},
                                                       {vpnkit, QStringLiteral("vpnkit")},
                                                       {editor, QStringLiteral("code")},
                                                       {windowedEditor, QStringLiteral("code")},
                                                       {script, QStringLiteral("code")},
                                                       {isolated, QStringLiteral("Isolated Web Co")},
                                                       {privileged, QStringLiteral("Privileged Cont")}};
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(named.begin(), named.end(), [&](const auto& each) {
            return m_table.entry(each.first).value_or(platform::ProcessEntry{}).name == each.second &&
                   m_table.display(each.first) != platform::ProcessDisplay::unknown;
        });
    }));
    EXPECT_TRUE(m_table.entry(isolated)->nameMayBeCutShort);

    // A client that names its process but no machine.
    m_application.setProcessChannelMode(QProcess::ForwardedChannels);
    m_application.start(QStringLiteral(TESSAVANE_WINDOW_HELPER),
                        {QStringLiteral("--class"), QStringLiteral("NoMachineTest"), QStringLiteral("--machine"),
                         QStringLiteral("-"), QStringLiteral("--pid"), QString::number(windowedEditor)});
    ASSERT_TRUE(m_application.waitForStarted());
    ASSERT_TRUE(waitFor([&] {
        const auto windows = m_windows.windowList({});
        return std::any_of(windows.begin(), windows.end(), [&](const platform::WindowInfo& window) {
            return window.ownerName == QStringLiteral("NoMachineTest") && window.ownerPid == 0 &&
                   window.ownerPidOfUnnamedMachine == windowedEditor;
        });
    }));

    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    const auto ours = [&](std::vector<tools::ResidualProcess> found) {
        std::erase_if(found, [&](const tools::ResidualProcess& each) {
            return std::none_of(named.begin(), named.end(), [&](const auto& one) { return one.first == each.id; });
        });
        return found;
    };
    const auto listed = [](const std::vector<tools::ResidualProcess>& found) {
        std::map<qint64, QString> byPid;
        for (const tools::ResidualProcess& each : found)
            byPid[each.id] = each.parentApp;
        return byPid;
    };
    const QString code = QStringLiteral("Visual Studio Code");
    const QString firefox = QStringLiteral("Firefox");
    EXPECT_EQ(listed(ours(scan(launcher, runningApplications))),
              (std::map<qint64, QString>{{editor, code}, {isolated, firefox}, {privileged, firefox}}));

    // Docker's engine has stopped, the application still installed: its leftovers are listed.
    ::kill(backend, SIGTERM);
    ASSERT_EQ(::waitpid(backend, nullptr, 0), backend);
    std::erase(m_children, backend);
    std::vector<tools::ResidualProcess> found = ours(scan(launcher, runningApplications));
    EXPECT_EQ(listed(found),
              (std::map<qint64, QString>{
                  {vpnkit, QStringLiteral("Docker")}, {editor, code}, {isolated, firefox}, {privileged, firefox}}));

    LinuxProcessSignals checked;
    LinuxBlockingSleep sleep;
    EXPECT_EQ(tools::terminateResidualProcesses({runningApplications, checked, sleep}, {}, found), 4);
    for (const pid_t ended : {vpnkit, editor, isolated, privileged}) {
        int status = 0;
        EXPECT_EQ(::waitpid(ended, &status, 0), ended);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << ended;
        std::erase(m_children, ended);
    }
    for (const pid_t kept : {windowedEditor, script})
        EXPECT_EQ(::waitpid(kept, nullptr, WNOHANG), 0) << "not listed, not ended: " << kept;
}

// Visual Studio Code from Flathub and Zoom from the Snap store: their entries start `flatpak` and, through a link of
// /snap/bin, `snap`, which lie among everyone's programs (here copies in a folder of the search path, as /usr/bin is
// one), where the shell of the user's own `code` and `zoom` scripts lies too. Only the process in the Flatpak
// application's sandbox is the application's.
TEST_F(ResidualCleanerDesktopTest, knowsFlatpakAndSnapApplicationsByTheirSandboxesAndLeavesTheUsersScripts) {
    const QString helper = QStringLiteral(TESSAVANE_NAMED_PROCESS_HELPER);
    QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString flatpak = placeProgram(QStringLiteral("usr/bin/flatpak"), helper);
    const QString snap = placeProgram(QStringLiteral("usr/bin/snap"), helper);
    const QString shell =
        placeProgram(QStringLiteral("usr/bin/dash"), QFileInfo(QStringLiteral("/bin/sh")).canonicalFilePath());
    m_xdg->set("PATH", QFileInfo(shell).absolutePath() + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    QDir().mkpath(m_folder.filePath(QStringLiteral("snap/bin")));
    ASSERT_TRUE(QFile::link(snap, m_folder.filePath(QStringLiteral("snap/bin/zoom-client"))));

    const auto writeEntry = [&](const QString& id, const QByteArray& keys) {
        QDir().mkpath(m_xdg->dataHome() + QStringLiteral("/applications"));
        QFile entry(m_xdg->dataHome() + QStringLiteral("/applications/%1.desktop").arg(id));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\n" + keys);
    };
    writeEntry(QStringLiteral("com.visualstudio.code"),
               "Name=Visual Studio Code\nExec=" + flatpak.toLocal8Bit() +
                   " run --branch=stable --arch=x86_64 --command=code --file-forwarding com.visualstudio.code @@ %F "
                   "@@\nX-Flatpak=com.visualstudio.code\n");
    writeEntry(QStringLiteral("zoom-client_zoom-client"),
               "Name=Zoom\nX-SnapInstanceName=zoom-client\nExec=env BAMF_DESKTOP_FILE_HINT=/var/lib/snapd/desktop/"
               "applications/zoom-client_zoom-client.desktop " +
                   m_folder.filePath(QStringLiteral("snap/bin/zoom-client")).toLocal8Bit() + " %U\n");

    const QByteArray script = "#!" + shell.toLocal8Bit() + "\nwhile :; do sleep 1; done\n";
    const pid_t codeScript = start(placeProgram(QStringLiteral("home/bin/code"), {}, script));
    const pid_t zoomScript = start(placeProgram(QStringLiteral("home/bin/zoom"), {}, script));
    // The launchers themselves, under the applications' names.
    const pid_t codeLauncher = start(flatpak, {QStringLiteral("code")});
    const pid_t zoomLauncher = start(snap, {QStringLiteral("zoom")});
    // The editor in its sandbox, whose root holds Flatpak's file that names the application.
    const QString sandbox = m_folder.filePath(QStringLiteral("sandbox"));
    QDir().mkpath(sandbox);
    {
        QFile info(sandbox + QStringLiteral("/.flatpak-info"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(
            "[Application]\nname=com.visualstudio.code\nruntime=runtime/org.freedesktop.Platform/x86_64/23.08\n");
    }
    QFile::setPermissions(sandbox, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadOther | QFileDevice::ExeOther);
    const pid_t sandboxed = start(placeProgram(QStringLiteral("app/extra/vscode/code"), helper),
                                  {QStringLiteral("--root"), sandbox, QStringLiteral("code")});

    const std::vector<std::pair<pid_t, QString>> named{{codeScript, QStringLiteral("code")},
                                                       {zoomScript, QStringLiteral("zoom")},
                                                       {codeLauncher, QStringLiteral("code")},
                                                       {zoomLauncher, QStringLiteral("zoom")}};
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(named.begin(), named.end(), [&](const auto& each) {
            return m_table.entry(each.first).value_or(platform::ProcessEntry{}).name == each.second &&
                   m_table.display(each.first) != platform::ProcessDisplay::unknown;
        });
    }));
    // A system that allows no user namespace cannot make the sandbox: the editor has ended then.
    const platform::ApplicationSandbox flathub{platform::ApplicationSandbox::System::flatpak,
                                               QStringLiteral("com.visualstudio.code")};
    int sandboxStatus = 0;
    bool sandboxEnded = false;
    ASSERT_TRUE(waitFor([&] {
        sandboxEnded = ::waitpid(sandboxed, &sandboxStatus, WNOHANG) == sandboxed;
        return sandboxEnded || m_table.sandbox(sandboxed) == flathub;
    }));
    const bool inSandbox = !sandboxEnded;
    if (sandboxEnded)
        std::erase(m_children, sandboxed);
    if (inSandbox)
        ASSERT_TRUE(waitFor([&] {
            return m_table.entry(sandboxed).value_or(platform::ProcessEntry{}).name == QStringLiteral("code") &&
                   m_table.display(sandboxed) != platform::ProcessDisplay::unknown;
        }));
    else
        std::cout << "No user namespace for a sandbox here (status " << sandboxStatus
                  << "): only what is not the applications' is checked.\n";
    EXPECT_EQ(m_table.sandbox(codeScript), std::nullopt);

    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    const std::vector<tools::ResidualProcess> found = scan(launcher, runningApplications);
    std::map<qint64, QString> listed;
    for (const tools::ResidualProcess& each : found)
        listed[each.id] = each.parentApp;
    std::map<qint64, QString> expected;
    if (inSandbox)
        expected[sandboxed] = QStringLiteral("Visual Studio Code");
    EXPECT_EQ(listed, expected);

    // Clean All: what was listed ends, nothing else does.
    LinuxProcessSignals checked;
    LinuxBlockingSleep sleep;
    EXPECT_EQ(tools::terminateResidualProcesses({runningApplications, checked, sleep}, {}, found),
              static_cast<int>(found.size()));
    if (inSandbox) {
        int status = 0;
        EXPECT_EQ(::waitpid(sandboxed, &status, 0), sandboxed);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
        std::erase(m_children, sandboxed);
    }
    for (const pid_t kept : {codeScript, zoomScript, codeLauncher, zoomLauncher})
        EXPECT_EQ(::waitpid(kept, nullptr, WNOHANG), 0) << "not listed, not ended: " << kept;
}

} // namespace
} // namespace tessavane::desktop
