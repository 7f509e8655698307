// Running applications, activating and hiding them through the window manager. Xvfb runs no window manager, so the
// test plays that part: it lists the client windows on the root window and receives the requests sent to it.
#include "platform/linux/LinuxLauncher.h"
#include "platform/linux/LinuxRunningApplications.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <cstring>
#include <unistd.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tessavane::desktop {
namespace {

using platform::RunningApplication;

class RunningApplicationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(m_display, nullptr);
        // Only the test's own entries: no system folder takes part.
        qputenv("XDG_DATA_DIRS", m_emptyDataDirs.path().toLocal8Bit());
        QDir().mkpath(applications());
        QFile entry(entryPath());
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write("[Desktop Entry]\nType=Application\nName=Main App\nStartupWMClass=TessaMain\nExec=true\n");
        entry.close();
        // Requests to the window manager come to whoever redirects the root window's children.
        XSelectInput(m_display, XDefaultRootWindow(m_display), SubstructureRedirectMask | SubstructureNotifyMask);
        XSync(m_display, False);
    }
    void TearDown() override {
        if (m_display)
            XCloseDisplay(m_display);
    }

    static QString applications() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications"); }
    static QString entryPath() { return applications() + QStringLiteral("/org.example.Main.desktop"); }
    static RunningApplication mainApp(qint64 pid) {
        RunningApplication application;
        application.bundleIdentifier = QStringLiteral("org.example.Main");
        application.bundlePath = entryPath();
        application.localizedName = QStringLiteral("Main App");
        application.processIdentifier = pid;
        return application;
    }

    Window createWindow(const char* name, const char* className, long pid, bool iconic = false) {
        const Window window = XCreateSimpleWindow(m_display, XDefaultRootWindow(m_display), 0, 0, 50, 50, 0, 0, 0);
        QByteArray instance("tessa");
        QByteArray klass(className);
        XClassHint hint{instance.data(), klass.data()};
        XSetClassHint(m_display, window, &hint);
        if (pid > 0) {
            XChangeProperty(m_display, window, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&pid), 1);
            // A process number counts together with this machine's name, as a client sets both.
            char host[256] = {};
            gethostname(host, sizeof host - 1);
            XChangeProperty(m_display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(host), static_cast<int>(std::strlen(host)));
        }
        if (iconic) {
            const long state[] = {IconicState, None};
            XChangeProperty(m_display, window, atom("WM_STATE"), atom("WM_STATE"), 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(state), 2);
        }
        m_names[window] = QString::fromLatin1(name);
        return window;
    }

    void setList(const char* property, const std::vector<Window>& windows) {
        std::vector<long> values(windows.begin(), windows.end());
        XChangeProperty(m_display, XDefaultRootWindow(m_display), atom(property), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
        XSync(m_display, False);
    }

    // The requests that reached the window manager, once `count` have come (or after a while): "map <window>", or
    // "<message> <window> <first datum>".
    QStringList requests(qsizetype count) {
        QStringList seen;
        const QDeadlineTimer deadline(count > 0 ? 3000 : 200);
        while (!deadline.hasExpired() && (count == 0 || seen.size() < count)) {
            XSync(m_display, False);
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == MapRequest) {
                    seen.append(QStringLiteral("map ") + m_names[event.xmaprequest.window]);
                } else if (event.type == ClientMessage) {
                    char* name = XGetAtomName(m_display, event.xclient.message_type);
                    seen.append(QStringLiteral("%1 %2 %3")
                                    .arg(QString::fromLatin1(name), m_names[event.xclient.window])
                                    .arg(event.xclient.data.l[0]));
                    XFree(name);
                }
            }
            QThread::msleep(5);
        }
        return seen;
    }

    Atom atom(const char* name) { return XInternAtom(m_display, name, False); }

    Display* m_display = XOpenDisplay(nullptr);
    QTemporaryDir m_emptyDataDirs;
    std::map<Window, QString> m_names;
};

TEST_F(RunningApplicationsTest, findsActivatesAndHidesTheApplicationsWindows) {
    const long first = 4101;
    const long second = 4102;
    const Window a1 = createWindow("a1", "TessaMain", first, true);
    const Window other = createWindow("other", "TessaOther", first);
    const Window a2 = createWindow("a2", "TessaMain", second);
    const Window noPid = createWindow("noPid", "TessaMain", 0);
    const Window a3 = createWindow("a3", "TessaMain", first);
    // Not a client the window manager manages.
    createWindow("unmanaged", "TessaMain", first);
    setList("_NET_CLIENT_LIST", {a1, other, a2, noPid, a3});
    setList("_NET_CLIENT_LIST_STACKING", {a3, a1, other, noPid, a2});

    LinuxRunningApplications runningApplications;
    LinuxLauncher launcher(runningApplications);
    EXPECT_EQ(runningApplications.runningApplications(QStringLiteral("org.example.Main")),
              (std::vector<RunningApplication>{mainApp(second), mainApp(0), mainApp(first)}));
    EXPECT_TRUE(runningApplications.runningApplications(QStringLiteral("org.example.Other")).empty());
    // Many windows are named at once; a window that does not exist has no application.
    const auto named = runningApplications.applicationsOfWindows({a2, 0x1FFFFFF, a1});
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[0], mainApp(second));
    EXPECT_EQ(named[1], std::nullopt);
    EXPECT_EQ(named[2], mainApp(first));

    // a1 is the application's most recent window; it is iconified, so it is mapped first.
    EXPECT_TRUE(runningApplications.activate(mainApp(first), false));
    EXPECT_EQ(requests(2), (QStringList{"map a1", "_NET_ACTIVE_WINDOW a1 2"}));
    EXPECT_TRUE(runningApplications.activate(mainApp(first), true));
    EXPECT_EQ(requests(3), (QStringList{"_NET_ACTIVE_WINDOW a3 2", "map a1", "_NET_ACTIVE_WINDOW a1 2"}));
    EXPECT_FALSE(runningApplications.activate(mainApp(4999), true));
    EXPECT_EQ(requests(0), QStringList());

    // Hiding records the windows it hid, until one is shown again; minimised, only those count as hidden.
    runningApplications.hide(mainApp(first));
    EXPECT_EQ(requests(2), (QStringList{"WM_CHANGE_STATE a1 3", "WM_CHANGE_STATE a3 3"}));
    EXPECT_TRUE(runningApplications.hiddenWindows().contains(a1) && runningApplications.hiddenWindows().contains(a3));
    EXPECT_FALSE(runningApplications.hiddenWindows().contains(other));

    // Opening an application that runs activates a window of it instead of launching it again: of the process this
    // program last activated, else of the most recently stacked one.
    EXPECT_TRUE(launcher.openApplication(entryPath()));
    EXPECT_EQ(requests(2), (QStringList{"map a1", "_NET_ACTIVE_WINDOW a1 2"}));
    EXPECT_FALSE(runningApplications.hiddenWindows().contains(a1));
    {
        LinuxRunningApplications fresh;
        EXPECT_TRUE(LinuxLauncher(fresh).openApplication(entryPath()));
    }
    EXPECT_EQ(requests(1), (QStringList{"_NET_ACTIVE_WINDOW a2 2"}));

    // The program shows no window of its own: it is known by its name alone.
    EXPECT_EQ(runningApplications.thisApplication().activationPolicy, platform::ActivationPolicy::accessory);

    // So is a running program that has no entry, known by its executable.
    const Window own = createWindow("own", "TessaProgram", static_cast<long>(::getpid()));
    setList("_NET_CLIENT_LIST", {a1, other, a2, noPid, a3, own});
    setList("_NET_CLIENT_LIST_STACKING", {a3, a1, other, noPid, a2, own});
    EXPECT_TRUE(launcher.openApplication(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(requests(1), (QStringList{"_NET_ACTIVE_WINDOW own 2"}));

    // With a window of its own it is known as listed among the others.
    const auto all = runningApplications.allRunningApplications();
    const auto listed = std::find_if(all.begin(), all.end(), [](const RunningApplication& application) {
        return application.processIdentifier == ::getpid();
    });
    ASSERT_NE(listed, all.end());
    EXPECT_EQ(listed->bundleIdentifier, QStringLiteral("TessaProgram"));
    EXPECT_EQ(runningApplications.thisApplication(), *listed);
}

TEST_F(RunningApplicationsTest, aReadingBatchReadsTheWindowsOnceUntilItEnds) {
    const Window main = createWindow("main", "TessaMain", 4201);
    setList("_NET_CLIENT_LIST", {main});
    setList("_NET_CLIENT_LIST_STACKING", {main});
    LinuxRunningApplications runningApplications;
    const auto listedPids = [&runningApplications] {
        std::vector<qint64> pids;
        for (const RunningApplication& application : runningApplications.allRunningApplications())
            pids.push_back(application.processIdentifier);
        return pids;
    };
    {
        const platform::RunningApplications::ReadingBatch batch(runningApplications);
        EXPECT_EQ(listedPids(), std::vector<qint64>{4201});
        // The desktop changes within the batch: a new client, and the listed window now names another application.
        const Window other = createWindow("other", "TessaOther", 4202);
        QByteArray instance("tessa");
        QByteArray otherClass("TessaOther");
        XClassHint hint{instance.data(), otherClass.data()};
        XSetClassHint(m_display, main, &hint);
        setList("_NET_CLIENT_LIST", {main, other});
        setList("_NET_CLIENT_LIST_STACKING", {main, other});
        EXPECT_EQ(listedPids(), std::vector<qint64>{4201});
        EXPECT_EQ(runningApplications.runningApplications(QStringLiteral("org.example.Main")),
                  std::vector<RunningApplication>{mainApp(4201)});
        // A window the batch has not read yet is read when asked for.
        const auto named = runningApplications.applicationsOfWindows({other, main});
        ASSERT_EQ(named.size(), 2u);
        ASSERT_TRUE(named[0].has_value());
        EXPECT_EQ(named[0]->bundleIdentifier, QStringLiteral("TessaOther"));
        EXPECT_EQ(named[1], mainApp(4201));
        // An inner batch's end keeps what the outer one read.
        { const platform::RunningApplications::ReadingBatch inner(runningApplications); }
        EXPECT_EQ(listedPids(), std::vector<qint64>{4201});
    }
    EXPECT_EQ(listedPids(), (std::vector<qint64>{4202, 4201}));
    EXPECT_TRUE(runningApplications.runningApplications(QStringLiteral("org.example.Main")).empty());
}

TEST_F(RunningApplicationsTest, eachListedProcessIsReportedOnceWhenItEnds) {
    std::vector<std::unique_ptr<QProcess>> children;
    std::vector<Window> windows;
    for (int index = 0; index < 3; ++index) {
        auto child = std::make_unique<QProcess>();
        child->start(QStringLiteral("sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(child->waitForStarted());
        windows.push_back(createWindow("child", "TessaMain", static_cast<long>(child->processId())));
        children.push_back(std::move(child));
    }
    setList("_NET_CLIENT_LIST", windows);
    setList("_NET_CLIENT_LIST_STACKING", windows);

    LinuxRunningApplications runningApplications;
    std::vector<RunningApplication> ended;
    const platform::Subscription subscription = runningApplications.onApplicationTerminated(
        [&ended](const RunningApplication& application) { ended.push_back(application); });
    const std::set<qint64> gone{children[0]->processId(), children[2]->processId()};
    children[0]->kill();
    children[2]->kill();
    QElapsedTimer waited;
    waited.start();
    while (ended.size() < 2 && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Later turns report nothing more: neither the same processes again nor the one that still runs.
    const qint64 settled = waited.elapsed() + 200;
    while (waited.elapsed() < settled)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(ended.size(), 2u);
    std::set<qint64> reported;
    for (const RunningApplication& application : ended) {
        reported.insert(application.processIdentifier);
        EXPECT_TRUE(application.terminated);
        EXPECT_EQ(application.bundleIdentifier, QStringLiteral("org.example.Main"));
    }
    EXPECT_EQ(reported, gone);
    children[1]->kill();
    for (const auto& child : children)
        child->waitForFinished();
}

} // namespace
} // namespace tessavane::desktop
