// The application switcher on the real desktop: openbox manages the helper program's windows on the test's X server.
// The manager's own paths run with the recording panel; the whole road from the action runs with the real panel.
#include "core/actions/CornerAction.h"
#include "core/actions/KeepAwake.h"
#include "core/actions/MaximizeFrames.h"
#include "core/app/SwitcherWiring.h"
#include "core/common/Registry.h"
#include "core/tools/switcher/AppSwitcherManager.h"
#include "platform/linux/LinuxApplicationIcon.h"
#include "platform/linux/LinuxEventMonitors.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/FakeSwitcherPanel.h"
#include "support/IdleChildren.h"
#include "ui/tools/cleaner/ResidualPanelView.h"
#include "ui/tools/switcher/QtSwitcherPanel.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

// Xlib's macros clash with other headers, so it comes last.
#include "OpenboxTest.h"
#include "X11Monitors.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tessavane::desktop {
namespace {

using platform::RunningApplication;

// Helper applications under openbox, each with one window of its own class, and the Linux desktop that lists them.
class SwitcherDesktop : public test::OpenboxTest {
protected:
    void SetUp() override {
        OpenboxTest::SetUp();
        m_platform = std::make_unique<LinuxPlatform>();
    }
    void TearDown() override {
        for (auto& helper : m_helpers)
            stop(*helper);
        m_platform.reset();
        OpenboxTest::TearDown();
    }

    // A helper with one normal window of its own class; its pid.
    qint64 startHelper(const QString& windowClass, const QStringList& more = {}) {
        auto& helper = *m_helpers.emplace_back(std::make_unique<QProcess>());
        helper.setProcessChannelMode(QProcess::ForwardedChannels);
        helper.start(
            QStringLiteral(TESSAVANE_WINDOW_HELPER),
            QStringList{QStringLiteral("--class"), windowClass, QStringLiteral("--type"), QStringLiteral("normal")} +
                more);
        EXPECT_TRUE(helper.waitForStarted());
        return helper.processId();
    }
    // The helper's client window, once the window manager manages it.
    Window windowOf(qint64 pid) {
        Window found = None;
        EXPECT_TRUE(waitFor([&] {
            for (const long window : rootNumbers("_NET_CLIENT_LIST"))
                if (property(static_cast<Window>(window), "_NET_WM_PID") == std::vector<long>{static_cast<long>(pid)})
                    found = static_cast<Window>(window);
            return found != None;
        }));
        return found;
    }
    void sendToDesktop(Window window, long desktop) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_WM_DESKTOP", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = desktop;
        event.xclient.data.l[1] = 2;
        XSendEvent(m_display, XDefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(m_display);
    }
    void type(KeySym key) {
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), True, CurrentTime);
        XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), False, CurrentTime);
        XFlush(m_display);
    }
    void click(int x, int y, unsigned int button) {
        XTestFakeMotionEvent(m_display, 0, x, y, CurrentTime);
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        XFlush(m_display);
    }
    static std::optional<RunningApplication> listed(const tools::AppSwitcherManager& manager, qint64 pid) {
        for (const auto& application : manager.runningApps.get())
            if (application.processIdentifier == pid)
                return application;
        return std::nullopt;
    }

    std::unique_ptr<LinuxPlatform> m_platform;
    std::vector<std::unique_ptr<QProcess>> m_helpers;
};

// The manager itself, showing the recording panel.
class SwitcherDesktopTest : public SwitcherDesktop {
protected:
    void SetUp() override {
        SwitcherDesktop::SetUp();
        m_panels = std::make_unique<test::FakeSwitcherPanelFactory>(m_platform->mainQueue(), m_platform->screens());
        m_manager = makeAppSwitcher(*m_platform, *m_panels,
                                    std::make_shared<tools::AppIconCache>(m_platform->runningApplications()));
    }
    void TearDown() override {
        m_manager.reset();
        m_panels.reset();
        SwitcherDesktop::TearDown();
    }
    std::optional<RunningApplication> listed(qint64 pid) { return SwitcherDesktop::listed(*m_manager, pid); }
    bool isMinimised(Window window) {
        return m_platform->accessibilityWindows().isMinimized({static_cast<qint64>(window)}) == true;
    }
    bool isShownAndActive(Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable &&
               rootNumbers("_NET_ACTIVE_WINDOW") == std::vector<long>{static_cast<long>(window)};
    }
    // The user minimises the window: its application stays listed, not hidden, and a switch to it shows it again.
    void minimiseAndSwitchBack(qint64 pid, Window window) {
        ASSERT_EQ(
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(window)}),
            0);
        ASSERT_TRUE(waitFor([&] { return isMinimised(window); }));
        m_manager->refresh();
        const auto listedMinimised = listed(pid);
        ASSERT_TRUE(listedMinimised) << "a minimised application stays in the switcher";
        EXPECT_FALSE(listedMinimised->hidden);
        m_manager->switchToApp(*listedMinimised);
        EXPECT_TRUE(waitFor([&] { return isShownAndActive(window); }));
    }

    std::unique_ptr<test::FakeSwitcherPanelFactory> m_panels;
    std::shared_ptr<tools::AppSwitcherManager> m_manager;
};

TEST_F(SwitcherDesktopTest, groupsByDesktopSwitchesAcrossDesktopsListsAndRestoresMinimisedAppsAndQuits) {
    const qint64 first = startHelper(QStringLiteral("HelperOne"));
    const qint64 second = startHelper(QStringLiteral("HelperTwo"));
    const Window firstWindow = windowOf(first);
    const Window secondWindow = windowOf(second);
    // Its only window is on the other desktop, where the window manager keeps it unmapped (not minimised).
    sendToDesktop(secondWindow, 1);
    ASSERT_TRUE(waitFor([&] { return property(secondWindow, "_NET_WM_DESKTOP") == std::vector<long>{1}; }));

    m_manager->refresh();
    const auto& groups = m_manager->spaceGroups.get();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].spaceName, "Desktop 1");
    EXPECT_TRUE(groups[0].isCurrent);
    ASSERT_EQ(groups[0].apps.size(), 1u);
    EXPECT_EQ(groups[0].apps[0].processIdentifier, first);
    EXPECT_EQ(groups[1].spaceName, "Desktop 2");
    EXPECT_FALSE(groups[1].isCurrent);
    ASSERT_EQ(groups[1].apps.size(), 1u);
    EXPECT_EQ(groups[1].apps[0].processIdentifier, second);
    EXPECT_FALSE(groups[1].apps[0].hidden);

    // Minimised is not hidden: the switcher lists it, and switching to it brings its window back.
    m_platform->accessibilityWindows().setMinimized({static_cast<qint64>(firstWindow)}, true);
    ASSERT_TRUE(waitFor(
        [&] { return m_platform->accessibilityWindows().isMinimized({static_cast<qint64>(firstWindow)}) == true; }));
    m_manager->refresh();
    const auto minimised = listed(first);
    ASSERT_TRUE(minimised);
    EXPECT_FALSE(minimised->hidden);
    EXPECT_TRUE(listed(second));
    m_manager->switchToApp(*minimised);
    EXPECT_TRUE(waitFor([&] {
        return m_platform->accessibilityWindows().isMinimized({static_cast<qint64>(firstWindow)}) == false &&
               rootNumbers("_NET_ACTIVE_WINDOW") == std::vector<long>{static_cast<long>(firstWindow)};
    }));

    // Switching to the second makes its window the active one, on its desktop.
    ASSERT_TRUE(waitFor([&] { return !m_manager->isSelecting(); }));
    m_manager->refresh();
    const auto secondApp = listed(second);
    ASSERT_TRUE(secondApp);
    m_manager->switchToApp(*secondApp);
    EXPECT_TRUE(waitFor([&] {
        return rootNumbers("_NET_ACTIVE_WINDOW") == std::vector<long>{static_cast<long>(secondWindow)} &&
               rootNumbers("_NET_CURRENT_DESKTOP") == std::vector<long>{1};
    })) << "desktop "
        << rootNumbers("_NET_CURRENT_DESKTOP").size();
    EXPECT_FALSE(m_manager->isVisible.get());

    // Closing the first quits it; its end reaches the switcher through the running applications.
    m_manager->refresh();
    const auto toClose = listed(first);
    ASSERT_TRUE(toClose);
    EXPECT_FALSE(toClose->hidden);
    m_manager->recordActivation(first);
    m_manager->closeApp(*toClose);
    EXPECT_TRUE(waitFor([&] { return m_helpers[0]->state() == QProcess::NotRunning; }));
    EXPECT_TRUE(waitFor([&] {
        const auto& mru = m_manager->mruPIDs();
        return std::find(mru.begin(), mru.end(), first) == mru.end();
    }));
}

// A terminal the user minimised stays in reach; one the hide action hid is left out until it is shown again.
TEST_F(SwitcherDesktopTest, aMinimisedTerminalIsListedAndOneTheHideActionHidIsNot) {
    auto& terminal = *m_helpers.emplace_back(std::make_unique<QProcess>());
    terminal.start(QStringLiteral("xterm"), {QStringLiteral("-class"), QStringLiteral("TessaTerm"),
                                             QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("600")});
    ASSERT_TRUE(terminal.waitForStarted()) << "xterm is missing (scripts/setup installs it)";
    const qint64 pid = terminal.processId();
    const Window window = windowOf(pid);
    ASSERT_NE(window, None);
    const auto xdotool = [window](const char* command) {
        return QProcess::execute(QStringLiteral("xdotool"), {QLatin1String(command), QString::number(window)});
    };
    const auto minimised = [&] { return isMinimised(window); };
    const auto shownAndActive = [&] { return isShownAndActive(window); };
    const auto running = [&]() -> std::optional<RunningApplication> {
        for (const auto& application : m_platform->runningApplications().allRunningApplications())
            if (application.processIdentifier == pid)
                return application;
        return std::nullopt;
    };
    actions::KeepAwake keepAwake;
    const auto context =
        actions::ActionContext::of(*m_platform, keepAwake, std::make_shared<actions::MaximizeFrames>(), {}, {});
    const auto hideAction = [&] {
        ASSERT_TRUE(waitFor(shownAndActive));
        CornerAction::find(QStringLiteral("hideApp"))->perform(context, std::nullopt);
        ASSERT_TRUE(waitFor(minimised));
    };

    ASSERT_NO_FATAL_FAILURE(minimiseAndSwitchBack(pid, window));

    // Hidden by the action: left out, and a switch to it shows it again.
    ASSERT_TRUE(waitFor([&] { return !m_manager->isSelecting(); }));
    ASSERT_NO_FATAL_FAILURE(hideAction());
    const auto hidden = running();
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->hidden);
    m_manager->refresh();
    EXPECT_FALSE(listed(pid));
    m_manager->switchToApp(*hidden);
    EXPECT_TRUE(waitFor(shownAndActive));
    m_manager->refresh();
    EXPECT_TRUE(listed(pid));

    // Hidden again, then shown by another program: minimised by the user after that, it is in reach.
    ASSERT_NO_FATAL_FAILURE(hideAction());
    ASSERT_EQ(xdotool("windowactivate"), 0);
    ASSERT_TRUE(waitFor(shownAndActive));
    ASSERT_EQ(xdotool("windowminimize"), 0);
    ASSERT_TRUE(waitFor(minimised));
    m_manager->refresh();
    const auto again = listed(pid);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->hidden);
}

// A program whose windows name no process (xlogo, of the old toolkit): the X server tells whose they are. It is
// listed when minimised and a switch brings it back; Launch Application with its path starts one copy, hides it when
// it is in front, and brings that copy back rather than starting another.
TEST_F(SwitcherDesktopTest, aProgramWhoseWindowsNameNoProcessIsListedSwitchedToAndLaunchedOnce) {
    const QString program = QStringLiteral("/usr/bin/xlogo");
    ASSERT_TRUE(QFileInfo::exists(program)) << "xlogo is missing (scripts/setup installs x11-apps)";
    const auto logoWindows = [&] {
        std::vector<Window> found;
        for (const long client : rootNumbers("_NET_CLIENT_LIST")) {
            XClassHint hint{};
            if (!XGetClassHint(m_display, static_cast<Window>(client), &hint))
                continue;
            if (hint.res_class && std::strcmp(hint.res_class, "XLogo") == 0)
                found.push_back(static_cast<Window>(client));
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        return found;
    };
    actions::KeepAwake keepAwake;
    const auto context =
        actions::ActionContext::of(*m_platform, keepAwake, std::make_shared<actions::MaximizeFrames>(), {}, {});
    const auto launch = [&] { CornerAction::find(QStringLiteral("launchApp"))->perform(context, program); };

    launch();
    Window window = None;
    ASSERT_TRUE(waitFor([&] {
        const auto windows = logoWindows();
        window = windows.empty() ? None : windows.front();
        return window != None && rootNumbers("_NET_ACTIVE_WINDOW") == std::vector<long>{static_cast<long>(window)};
    }));
    EXPECT_FALSE(property(window, "_NET_WM_PID")) << "the case is a window that names no process";
    const auto front = m_platform->runningApplications().frontmostApplication();
    ASSERT_TRUE(front && front->processIdentifier > 0);
    const qint64 pid = front->processIdentifier;
    EXPECT_TRUE(m_platform->runningApplications().runsProgram(*front, program));
    EXPECT_EQ(m_platform->windows().window(static_cast<qint64>(window)).value_or(platform::WindowInfo{}).ownerPid, pid);
    EXPECT_EQ(m_platform->accessibilityWindows().windows(pid),
              std::vector<platform::WindowElement>{{static_cast<qint64>(window)}});

    const auto minimised = [&] { return isMinimised(window); };
    const auto shownAndActive = [&] { return isShownAndActive(window); };
    ASSERT_NO_FATAL_FAILURE(minimiseAndSwitchBack(pid, window));

    // In front, the next launch hides it; hidden, the one after brings the same copy back.
    ASSERT_TRUE(waitFor([&] { return !m_manager->isSelecting(); }));
    launch();
    EXPECT_TRUE(waitFor(minimised));
    launch();
    EXPECT_TRUE(waitFor(shownAndActive));
    EXPECT_EQ(logoWindows(), std::vector<Window>{window}) << "one copy";
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    EXPECT_TRUE(waitFor([&] { return logoWindows().empty(); }));
}

// Launch Application names a program: every process that runs it. Terminals hidden one by one (as the hide function
// hides the one in front) all come back with one trigger while another application is in front; with a terminal in
// front one trigger hides them all, and the switcher leaves them out until the next trigger shows them again.
TEST_F(SwitcherDesktopTest, launchApplicationHidesAndShowsEveryProcessOfTheProgram) {
    constexpr int kTerminals = 3;
    std::vector<qint64> terminals;
    std::vector<Window> windows;
    windows.reserve(kTerminals);
    for (int index = 0; index < kTerminals; ++index) {
        auto& terminal = *m_helpers.emplace_back(std::make_unique<QProcess>());
        terminal.start(QStringLiteral("xterm"), {QStringLiteral("-class"), QStringLiteral("TessaTerm"),
                                                 QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("600")});
        ASSERT_TRUE(terminal.waitForStarted()) << "xterm is missing (scripts/setup installs it)";
        terminals.push_back(terminal.processId());
    }
    for (const qint64 pid : terminals)
        windows.push_back(windowOf(pid));
    const Window other = windowOf(startHelper(QStringLiteral("HelperOne")));
    ASSERT_NE(other, None);
    const QString program = QStringLiteral("/usr/bin/xterm");
    actions::KeepAwake keepAwake;
    const auto context =
        actions::ActionContext::of(*m_platform, keepAwake, std::make_shared<actions::MaximizeFrames>(), {}, {});
    const auto perform = [&](const char* id, const ActionInput& input) {
        CornerAction::find(QLatin1String(id))->perform(context, input);
    };
    const auto active = [&](Window window) {
        return rootNumbers("_NET_ACTIVE_WINDOW") == std::vector<long>{static_cast<long>(window)};
    };
    const auto activate = [&](Window window) {
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window)});
        return waitFor([&] { return active(window); });
    };
    const auto shown = [&](Window window) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable &&
               m_platform->accessibilityWindows().isMinimized({static_cast<qint64>(window)}) == false;
    };
    const auto allShown = [&] { return std::all_of(windows.begin(), windows.end(), shown); };
    const auto noneShown = [&] { return std::none_of(windows.begin(), windows.end(), shown); };
    // Which terminals the listing counts as hidden, and which the switcher lists.
    const auto hiddenTerminals = [&] {
        std::set<qint64> hidden;
        for (const auto& application : m_platform->runningApplications().allRunningApplications())
            if (application.hidden)
                hidden.insert(application.processIdentifier);
        return hidden;
    };
    const auto listedTerminals = [&] {
        m_manager->refresh();
        std::set<qint64> shownInSwitcher;
        for (const qint64 pid : terminals)
            if (listed(pid))
                shownInSwitcher.insert(pid);
        return shownInSwitcher;
    };
    const std::set<qint64> all(terminals.begin(), terminals.end());

    for (const Window window : windows) {
        ASSERT_TRUE(activate(window));
        perform("hideApp", std::nullopt);
        ASSERT_TRUE(waitFor([&] { return !shown(window); }));
    }
    EXPECT_EQ(hiddenTerminals(), all);
    EXPECT_TRUE(listedTerminals().empty());

    ASSERT_TRUE(activate(other));
    perform("launchApp", program);
    EXPECT_TRUE(waitFor([&] { return allShown() && std::any_of(windows.begin(), windows.end(), active); }))
        << "every terminal shown, one of them in front";
    EXPECT_TRUE(hiddenTerminals().empty());
    EXPECT_EQ(listedTerminals(), all);

    // One of them in front: all of them go, and come back together.
    ASSERT_TRUE(activate(windows[1]));
    perform("launchApp", program);
    EXPECT_TRUE(waitFor(noneShown));
    EXPECT_EQ(hiddenTerminals(), all);
    EXPECT_TRUE(listedTerminals().empty());
    ASSERT_TRUE(activate(other));
    perform("launchApp", program);
    EXPECT_TRUE(waitFor(allShown));
    EXPECT_EQ(listedTerminals(), all);
}

// Every tile has a picture: the window's old-style icon pixmap when it offers no other, else the generic one.
TEST_F(SwitcherDesktopTest, anApplicationWithoutANetWmIconStillHasAPicture) {
    const qint64 withPixmap = startHelper(QStringLiteral("HelperPixmap"), {QStringLiteral("--icon-pixmap"), "1"});
    const qint64 without = startHelper(QStringLiteral("HelperBare"));
    windowOf(withPixmap);
    windowOf(without);
    m_manager->refresh();
    const auto pixmapApp = listed(withPixmap);
    const auto bareApp = listed(without);
    ASSERT_TRUE(pixmapApp && bareApp);

    constexpr int kSide = 136;
    const auto iconImage = [&](const RunningApplication& application) {
        const auto icon = m_platform->runningApplications().applicationIcon(application, kSide);
        const auto* drawn = dynamic_cast<const LinuxApplicationIcon*>(icon.get());
        return drawn ? drawn->image() : QImage();
    };
    // The bitmap's top half is set (black), its bottom half clear (white); the mask keeps only its left half.
    const QImage fromPixmap = iconImage(*pixmapApp);
    ASSERT_EQ(fromPixmap.size(), QSize(kSide, kSide));
    EXPECT_EQ(fromPixmap.pixelColor(kSide / 4, kSide / 4), QColor(Qt::black));
    EXPECT_EQ(fromPixmap.pixelColor(kSide / 4, kSide * 3 / 4), QColor(Qt::white));
    EXPECT_EQ(fromPixmap.pixelColor(kSide * 3 / 4, kSide / 4).alpha(), 0);

    // Without any picture of its own (openbox gives such windows its own `_NET_WM_ICON`), a picture all the same; and
    // where neither the desktop nor its theme has one, the program draws its own.
    const QImage bare = iconImage(*bareApp);
    ASSERT_EQ(bare.size(), QSize(kSide, kSide));
    EXPECT_GT(bare.pixelColor(kSide / 2, kSide / 2).alpha(), 0);
    EXPECT_EQ(LinuxApplicationIcon::generic(kSide).size(), QSize(kSide, kSide));
    const QImage builtIn = LinuxApplicationIcon::builtInGeneric(kSide);
    ASSERT_EQ(builtIn.size(), QSize(kSide, kSide));
    EXPECT_GT(builtIn.pixelColor(kSide / 2, kSide / 2).alpha(), 0);
    EXPECT_EQ(builtIn.pixelColor(2, 2).alpha(), 0) << "a rounded tile";
}

TEST_F(SwitcherDesktopTest, escapeTypedElsewhereAndARightClickOutsideHideThePanel) {
    const qint64 helper = startHelper(QStringLiteral("HelperOne"));
    windowOf(helper);
    ASSERT_TRUE(m_platform->eventMonitors().isTrustedForAccessibility());

    m_manager->showPanel();
    ASSERT_TRUE(m_manager->isVisible.get());
    type(XK_Escape);
    EXPECT_TRUE(waitFor([&] { return !m_manager->isVisible.get(); }));

    m_manager->showPanel();
    ASSERT_TRUE(m_manager->isVisible.get());
    click(3, 3, 3);
    EXPECT_TRUE(waitFor([&] { return !m_manager->isVisible.get(); }));
}

TEST_F(SwitcherDesktopTest, closeAllLeavesTheWindowsOfAnotherUsersApplicationAlone) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting another user's application needs the super-user";
    constexpr uid_t kOtherUser = 65534;
    const QByteArray helperPath = TESSAVANE_WINDOW_HELPER;
    const pid_t others = ::fork();
    if (others == 0) {
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
            ::_exit(127);
        ::execl(helperPath.constData(), helperPath.constData(), "--class", "OtherUsers", "--type", "normal",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(others, 0);
    const qint64 own = startHelper(QStringLiteral("HelperOne"));
    const Window othersWindow = windowOf(others);
    windowOf(own);

    m_manager->refresh();
    const auto othersApp = listed(others);
    ASSERT_TRUE(othersApp);
    EXPECT_FALSE(m_manager->quitter().isClosable(*othersApp));
    EXPECT_FALSE(m_platform->runningApplications().terminate(*othersApp));
    m_manager->closeAllApps();
    EXPECT_TRUE(waitFor([&] { return m_helpers[0]->state() == QProcess::NotRunning; }));
    EXPECT_EQ(::waitpid(others, nullptr, WNOHANG), 0) << "another user's application still runs";
    const auto clients = rootNumbers("_NET_CLIENT_LIST");
    EXPECT_NE(std::find(clients.begin(), clients.end(), static_cast<long>(othersWindow)), clients.end());
    ::kill(others, SIGKILL);
    ::waitpid(others, nullptr, 0);
}

// A limit of open files far below what a descriptor for every listed process would take, as under
// `prlimit --nofile=256:256`: set before the platform is made, as the program's start would find it.
class SwitcherFewFilesTest : public SwitcherDesktopTest {
protected:
    static constexpr rlim_t kOpenFiles = 256;
    static constexpr int kProcesses = 300;

    void SetUp() override {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit tight = m_saved;
        tight.rlim_cur = std::min(kOpenFiles, m_saved.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &tight);
        SwitcherDesktopTest::SetUp();
        m_idle = std::make_unique<test::IdleChildren>(kProcesses);
    }
    void TearDown() override {
        m_idle.reset();
        SwitcherDesktopTest::TearDown();
        ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    static int openDescriptors() { return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).count()) - 2; }
    // The processes this one holds a process descriptor of ("Pid:" in the descriptor's information).
    static std::set<qint64> exitDescriptorPids() {
        std::set<qint64> pids;
        const QDir information(QStringLiteral("/proc/self/fdinfo"));
        for (const QString& descriptor : information.entryList(QDir::Files)) {
            QFile file(information.filePath(descriptor));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (line.startsWith("Pid:"))
                    pids.insert(line.mid(4).trimmed().toLongLong());
        }
        return pids;
    }

    const std::vector<pid_t>& children() const { return m_idle->pids(); }

    rlimit m_saved{};
    std::unique_ptr<test::IdleChildren> m_idle;
};

TEST_F(SwitcherFewFilesTest, moreWindowedProcessesThanDescriptorsLeftAreListedWatchedAndTheProgramGoesOn) {
    std::set<qint64> ended;
    const platform::Subscription watching = m_platform->runningApplications().onApplicationTerminated(
        [&](const RunningApplication& application) { ended.insert(application.processIdentifier); });
    // One client maps a window for each process, as that process's own.
    QStringList pids;
    for (const pid_t pid : children())
        pids.push_back(QString::number(pid));
    startHelper(QStringLiteral("Crowd"),
                {QStringLiteral("--count"), QString::number(kProcesses), QStringLiteral("--pids"),
                 pids.join(QLatin1Char(',')), QStringLiteral("--size"), QStringLiteral("120x90")});
    const std::set<qint64> forked(children().begin(), children().end());
    ASSERT_TRUE(waitFor(
        [&] {
            std::size_t running = 0;
            for (const auto& application : m_platform->runningApplications().allRunningApplications())
                running += forked.count(application.processIdentifier);
            return running == forked.size();
        },
        30000));

    m_manager->refresh();
    for (const pid_t pid : children())
        ASSERT_TRUE(listed(pid)) << pid;
    // Room is left for the rest of the program: a new thread's event loop and a pipe still open.
    EXPECT_LT(openDescriptors(), static_cast<int>(kOpenFiles) * 3 / 4);
    std::array<int, 2> pipe{-1, -1};
    ASSERT_EQ(::pipe(pipe.data()), 0) << std::strerror(errno);
    ::close(pipe[0]);
    ::close(pipe[1]);
    QThread thread;
    thread.start();
    thread.quit();
    EXPECT_TRUE(thread.wait(5000));

    // Every listed process is watched. One with a descriptor is told as it ends; past the budget nothing runs for a
    // process at rest, and it is told once its window goes.
    const std::set<qint64> described = exitDescriptorPids();
    EXPECT_LE(std::count_if(children().begin(), children().end(), [&](pid_t pid) { return described.contains(pid); }),
              kOpenFiles / 4);
    const auto withDescriptor =
        std::find_if(children().begin(), children().end(), [&](pid_t pid) { return described.contains(pid); });
    const auto without =
        std::find_if(children().begin(), children().end(), [&](pid_t pid) { return !described.contains(pid); });
    ASSERT_NE(withDescriptor, children().end());
    ASSERT_NE(without, children().end());
    // Its window among all the clients (more than `windowOf` reads).
    Window windowOfWithout = None;
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        ASSERT_EQ(XGetWindowProperty(m_display, XDefaultRootWindow(m_display),
                                     XInternAtom(m_display, "_NET_CLIENT_LIST", False), 0, 1L << 16, False, XA_WINDOW,
                                     &type, &format, &count, &remaining, &data),
                  Success);
        const auto* clients = reinterpret_cast<const long*>(data);
        for (unsigned long index = 0; index < count && windowOfWithout == None; ++index)
            if (property(static_cast<Window>(clients[index]), "_NET_WM_PID") == std::vector<long>{*without})
                windowOfWithout = static_cast<Window>(clients[index]);
        if (data)
            XFree(data);
    }
    ASSERT_NE(windowOfWithout, None);
    ::kill(*withDescriptor, SIGKILL);
    ::kill(*without, SIGKILL);
    EXPECT_TRUE(waitFor([&] { return ended.contains(*withDescriptor); }, 5000)) << ended.size();
    waitFor([] { return false; }, 1500);
    EXPECT_FALSE(ended.contains(*without)) << "checked at rest";
    // The window manager is asked to close its window, as a user would.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = windowOfWithout;
    close.xclient.message_type = XInternAtom(m_display, "_NET_CLOSE_WINDOW", False);
    close.xclient.format = 32;
    close.xclient.data.l[1] = 2;
    XSendEvent(m_display, XDefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &close);
    XFlush(m_display);
    EXPECT_TRUE(waitFor([&] { return ended == std::set<qint64>{*withDescriptor, *without}; }, 5000)) << ended.size();
}

// The shared switcher with the real panel, as the program has them.
class SwitcherPanelDesktopTest : public SwitcherDesktop {
protected:
    void SetUp() override {
        SwitcherDesktop::SetUp();
        Registry::instance().install(m_platform.get());
        m_panels = std::make_unique<ui::QtSwitcherPanels>(
            m_platform->screens(), m_platform->keyEvents(),
            tools::MemoryProvider(m_platform->memoryStatistics(), m_platform->processTable()),
            [](const platform::ApplicationIconRef& icon) {
                const auto* drawn = dynamic_cast<const LinuxApplicationIcon*>(icon.get());
                return drawn ? QPixmap::fromImage(drawn->image()) : QPixmap();
            });
        Registry::instance().provide<tools::SwitcherPanelFactory>(m_panels.get());
    }
    void TearDown() override {
        if (auto existing = Registry::instance().existing<tools::AppSwitcherManager>())
            existing->tearDownPanel();
        QCoreApplication::processEvents();
        Registry::instance().reset();
        m_panels.reset();
        SwitcherDesktop::TearDown();
    }
    tools::AppSwitcherManager& manager() { return *tools::AppSwitcherManager::shared(); }
    ui::SwitcherPanelWindow* panelWindow() {
        auto* panel = dynamic_cast<ui::QtSwitcherPanel*>(manager().panel());
        return panel ? &panel->window() : nullptr;
    }
    bool panelShown() {
        auto* window = panelWindow();
        return manager().isVisible.get() && window && window->isVisible();
    }
    /// Whether the X server already has the panel where Qt says it is: a click before that may land beside it.
    bool serverHasPanelInPlace() {
        auto* window = panelWindow();
        if (!window)
            return false;
        const auto id = static_cast<Window>(window->winId());
        XWindowAttributes attributes{};
        int x = 0;
        int y = 0;
        Window child = None;
        XSync(m_display, False);
        return XGetWindowAttributes(m_display, id, &attributes) &&
               XTranslateCoordinates(m_display, id, XDefaultRootWindow(m_display), 0, 0, &x, &y, &child) &&
               QRect(x, y, attributes.width, attributes.height) == window->geometry();
    }

    std::unique_ptr<ui::QtSwitcherPanels> m_panels;
};

// The two helpers are two processes of one program: the switch must end on the chosen one.
TEST_F(SwitcherPanelDesktopTest, theActionShowsThePanelOnThePointersDisplayAndKeysSwitch) {
    const qint64 first = startHelper(QStringLiteral("HelperOne"));
    const Window firstWindow = windowOf(first);
    const qint64 second = startHelper(QStringLiteral("HelperTwo"));
    const Window secondWindow = windowOf(second);
    ASSERT_TRUE(test::splitIntoTwoMonitors(m_display));
    ASSERT_TRUE(waitFor([] { return QGuiApplication::screens().size() == 2; }));
    // On the right display, away from where the panel will be.
    XTestFakeMotionEvent(m_display, 0, 1400, 880, CurrentTime);
    XFlush(m_display);
    ASSERT_TRUE(waitFor([&] { return m_platform->eventMonitors().pointerLocation().x() == 1400; }));

    CornerAction::find(QStringLiteral("appSwitcher"))->perform(actions::ActionContext::shared(), std::nullopt);
    ASSERT_TRUE(waitFor([&] { return panelShown(); }));
    // Centred on the right display (720..1440 × 0..900), at the width the switcher asked for: its content fits.
    const QRect frame = panelWindow()->geometry();
    EXPECT_EQ(frame.width(), qRound(manager().panel()->frame().width()));
    EXPECT_NEAR(frame.center().x(), 1080, 1) << frame.x() << "+" << frame.width();
    EXPECT_NEAR(frame.center().y(), 450, 1) << frame.y() << "+" << frame.height();

    // The keys go to the panel: the selection moves to the application that is not active, and Return switches.
    const auto apps = manager().runningApps.get();
    ASSERT_EQ(apps.size(), 2u);
    const int count = static_cast<int>(apps.size());
    const std::vector<long> active = rootNumbers("_NET_ACTIVE_WINDOW");
    const qint64 target = active == std::vector<long>{static_cast<long>(secondWindow)} ? first : second;
    const Window targetWindow = target == first ? firstWindow : secondWindow;
    const int targetIndex = apps[0].processIdentifier == target ? 0 : 1;
    const int selected = manager().selectedIndex.get();
    const int presses = (targetIndex - selected + count) % count + count;
    for (int i = 0; i < presses; ++i)
        type(XK_Right);
    EXPECT_TRUE(waitFor([&] { return manager().selectedIndex.get() == targetIndex; }));
    type(XK_Return);
    EXPECT_TRUE(waitFor([&] {
        return !manager().isVisible.get() &&
               rootNumbers("_NET_ACTIVE_WINDOW") == std::vector<long>{static_cast<long>(targetWindow)};
    })) << "the selected application's window is active";

    // Shown again (a toggle too soon after the last one is ignored, so it is asked until it shows), a click outside
    // the panel hides it.
    ASSERT_TRUE(waitFor([&] {
        if (!manager().isVisible.get())
            manager().toggle();
        return panelShown();
    }));
    click(100, 100, 1);
    EXPECT_TRUE(waitFor([&] { return !manager().isVisible.get(); }));
}

// The program's own clicks reach the global click monitor too: a quick move-and-click on a control that shrinks the
// panel must not count as a click outside the smaller panel.
TEST_F(SwitcherPanelDesktopTest, aQuickClickThatShrinksThePanelLeavesItShown) {
    windowOf(startHelper(QStringLiteral("HelperOne")));
    auto* monitors = dynamic_cast<LinuxEventMonitors*>(&m_platform->eventMonitors());
    ASSERT_TRUE(monitors && monitors->isTrustedForAccessibility());
    CornerAction::find(QStringLiteral("appSwitcher"))->perform(actions::ActionContext::shared(), std::nullopt);
    ASSERT_TRUE(waitFor([&] { return panelShown(); }));

    int hidden = 0;
    for (int round = 0; round < 10; ++round) {
        if (!panelShown()) {
            manager().showPanel();
            ASSERT_TRUE(waitFor([&] { return panelShown(); }));
        }
        // "No residual processes found" with its OK button, on the panel grown to the list's height.
        manager().cleaner().showResidualList.set(true);
        manager().positionPanel();
        QAbstractButton* ok = nullptr;
        // The panel takes its new height at once but glides to its new place, so the click waits for the glide's
        // end; and the button stays where two looks a turn apart found it: a layout still pending would move it from
        // under the click.
        std::optional<QPoint> target;
        ASSERT_TRUE(waitFor([&] {
            ok = panelWindow() ? panelWindow()->card().residualPanel().dismissButton() : nullptr;
            const QRect settled = m_platform->screens().flipped(manager().panel()->frame()).toRect();
            if (!(settled.height() == 440 && panelWindow()->geometry() == settled && ok && ok->isVisible() &&
                  ok->text() == "OK" && serverHasPanelInPlace()))
                return false;
            const QPoint now = ok->mapToGlobal(ok->rect().center());
            return std::exchange(target, now) == now;
        })) << "round "
            << round;
        XTestFakeMotionEvent(m_display, 0, 5, 5, CurrentTime);
        XFlush(m_display);
        const auto before = monitors->pointerActivity().rawEvents;
        click(target->x(), target->y(), 1);
        // The list closes and the panel shrinks back (or the whole switcher went).
        ASSERT_TRUE(waitFor([&] {
            return !manager().cleaner().showResidualList.get() && monitors->pointerActivity().rawEvents > before &&
                   (!panelShown() || panelWindow()->geometry().height() == 245);
        })) << "round "
            << round << ": list " << manager().cleaner().showResidualList.get() << ", raw events "
            << monitors->pointerActivity().rawEvents - before << ", shown " << panelShown() << ", height "
            << (panelWindow() ? panelWindow()->geometry().height() : -1);
        QCoreApplication::processEvents();
        if (!panelShown())
            ++hidden;
    }
    EXPECT_EQ(hidden, 0) << "the switcher went " << hidden << " times of 10";
}

} // namespace
} // namespace tessavane::desktop
