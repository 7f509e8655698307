#include "core/tools/cleaner/ResidualProcessScan.h"
#include "core/tools/cleaner/ProcessPatternTable.h"
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

namespace tessavane::tools {
namespace {

using platform::ActivationPolicy;
using platform::RunningApplication;
using sim::SimProcessTable;

constexpr quint32 kScanTestUser = 1000;
constexpr qint64 kScanTestSession = 10;

class ResidualProcessScanTest : public ::testing::Test {
protected:
    ResidualProcessScanTest() {
        m_sim.desktops().setDesktopCount(1);
        m_sim.runningApplications().setThisApplication(
            {QStringLiteral("tessavane"), std::nullopt, QStringLiteral("Tessavane"), 4242});
        process(kScanTestSession, "session", 1);
    }

    SimProcessTable::Process& process(qint64 pid, const char* name, qint64 parent = kScanTestSession,
                                      quint32 uid = kScanTestUser, quint64 memory = 0) {
        auto scripted = SimProcessTable::makeProcess(pid, QString::fromUtf8(name), parent, uid);
        scripted.footprint = platform::ProcessFootprint{memory, 0, 0};
        m_scripted[pid] = scripted;
        return m_scripted[pid];
    }
    void runApplication(const char* id, const char* name, qint64 pid,
                        ActivationPolicy policy = ActivationPolicy::regular) {
        m_running.push_back({QString::fromUtf8(id), std::nullopt, QString::fromUtf8(name), pid, policy});
    }
    void install(const char* id, const char* program = "") {
        m_sim.launcher().installApplication(
            {QString::fromUtf8(id), QStringLiteral("/apps/%1").arg(id), {}, {}, QString::fromUtf8(program)});
    }
    // The application ships here under these process names, as a desktop's build of it does.
    void linuxNames(const char* id, QStringList processNames) {
        m_sim.launcher().setApplicationAliases(QString::fromUtf8(id), {{}, std::move(processNames)});
    }
    // A window the user can return to; shown unless said otherwise.
    void openWindow(qint64 owner, bool onScreen = true) {
        m_sim.windows().addWindow({m_nextWindow++, owner, {}, {}, 0, 1.0, onScreen, false, QRectF(0, 0, 800, 600)});
    }

    std::vector<ResidualProcess> scan() {
        for (const auto& [pid, scripted] : m_scripted)
            m_sim.processTable().add(scripted);
        m_sim.runningApplications().setRunningApplications(m_running);
        return scanResidualProcesses(services(), {m_running, m_sim.runningApplications().thisApplication()});
    }
    // pid → parent application, in the result's order.
    static std::vector<std::pair<qint64, QString>> listed(const std::vector<ResidualProcess>& processes) {
        std::vector<std::pair<qint64, QString>> pairs;
        pairs.reserve(processes.size());
        for (const ResidualProcess& each : processes)
            pairs.emplace_back(each.id, each.parentApp);
        return pairs;
    }
    std::vector<std::pair<qint64, QString>> scanned() { return listed(scan()); }

    ResidualScanServices services() {
        return {m_sim.windows(),          m_sim.desktops(), m_sim.processTable(),
                m_sim.memoryStatistics(), m_sim.launcher(), m_sim.runningApplications()};
    }

    sim::SimPlatform m_sim;
    std::map<qint64, SimProcessTable::Process> m_scripted;
    std::vector<RunningApplication> m_running;
    qint64 m_nextWindow = 1;
};

using Listing = std::vector<std::pair<qint64, QString>>;

TEST_F(ResidualProcessScanTest, HelpersOfAQuitApplicationAreListedWhileItIsInstalled) {
    process(20, "Slack Helper", 1);
    process(21, "slack helper (gpu)", 1);
    process(22, "Slack Helper Extra", 1);
    EXPECT_EQ(scanned(), Listing{});
    install("com.tinyspeck.slackmacgap");
    EXPECT_EQ(scanned(), (Listing{{20, "Slack"}, {21, "Slack"}}));
}

TEST_F(ResidualProcessScanTest, AWindowShownOrNotProtectsItsApplicationsHelpers) {
    install("com.tinyspeck.slackmacgap");
    runApplication("com.tinyspeck.slackmacgap", "Slack", 20);
    process(20, "Slack");
    process(21, "Slack Helper", 20);
    EXPECT_EQ(scanned(), (Listing{{20, "Slack"}, {21, "Slack"}}));
    // Minimised, or on another desktop.
    openWindow(20, false);
    EXPECT_EQ(scanned(), Listing{});
}

// A local client that leaves its machine out of its window still names its process: that process keeps its window.
TEST_F(ResidualProcessScanTest, AWindowNamingItsProcessButNoMachineProtectsIt) {
    install("com.tinyspeck.slackmacgap");
    process(20, "Slack Helper", 1);
    process(21, "Slack Helper", 20);
    process(22, "Slack Helper", 1);
    platform::WindowInfo window{m_nextWindow++, 0, {}, {}, 0, 1.0, true, false, QRectF(0, 0, 800, 600)};
    window.ownerPidOfUnnamedMachine = 20;
    m_sim.windows().addWindow(window);
    EXPECT_EQ(scanned(), (Listing{{22, "Slack"}}));
}

TEST_F(ResidualProcessScanTest, NothingIsListedWhenTheWindowListCannotBeRead) {
    install("com.tinyspeck.slackmacgap");
    runApplication("com.tinyspeck.slackmacgap", "Slack", 20);
    process(20, "Slack");
    process(21, "Slack Helper", 20);
    openWindow(20);
    m_sim.desktops().setDisplayDesktops(std::nullopt);
    EXPECT_EQ(scanned(), Listing{});
    EXPECT_EQ(m_sim.processTable().totalReads(SimProcessTable::Reading::processIds), 0);
}

TEST_F(ResidualProcessScanTest, OnlyThisUsersProcessesAreListedAndNoneAsTheSuperUser) {
    install("com.tinyspeck.slackmacgap");
    process(20, "Slack Helper", 1);
    process(21, "Slack Helper", 1, 1001);
    process(22, "Slack Helper", 1, 0);
    // Windowless applications of another user, of the super-user, and one whose process could not be read.
    runApplication("org.example.shared", "Shared", 23);
    process(23, "shared", 1, 1001);
    runApplication("org.example.system", "System", 24);
    process(24, "system", 1, 0);
    runApplication("org.example.gone", "Gone", 25);
    EXPECT_EQ(scanned(), (Listing{{20, "Slack"}}));
    EXPECT_EQ(scan().front().identity, (platform::ProcessIdentity{20, 1020, kScanTestUser}));

    m_sim.processTable().setCurrentProcess({4242, 100, 0});
    EXPECT_EQ(scanned(), Listing{});
}

TEST_F(ResidualProcessScanTest, OnlyProcessesShowingTheirWindowsOnThisDisplayOrNoneAreListed) {
    using platform::ProcessDisplay;
    install("com.tinyspeck.slackmacgap");
    process(20, "Slack Helper", 1);
    process(21, "Slack Helper", 1).display = ProcessDisplay::none;
    process(22, "Slack Helper", 1).display = ProcessDisplay::otherDisplay;
    process(23, "Slack Helper", 1).display = ProcessDisplay::unknown;
    // A windowless application on another display, and what descends from it: its windows are not in this list.
    runApplication("org.example.remote", "Remote", 30);
    process(30, "remote", 1).display = ProcessDisplay::otherDisplay;
    process(31, "remote-worker", 30);
    EXPECT_EQ(scanned(), (Listing{{20, "Slack"}, {21, "Slack"}}));
    // The display is asked only of the processes about to be listed.
    EXPECT_EQ(m_sim.processTable().readCount(SimProcessTable::Reading::display, kScanTestSession), 0);
}

TEST_F(ResidualProcessScanTest, NeverListsThisProgramOrWhatRunsIt) {
    install("com.tinyspeck.slackmacgap");
    install("com.microsoft.VSCode");
    // A terminal-like known application runs a helper that runs this program.
    runApplication("com.microsoft.VSCode", "Code", 30);
    process(30, "Code");
    process(31, "Code Helper", 30);
    process(4242, "Slack Helper", 31);
    process(32, "Code Helper", 30);
    runApplication("tessavane", "Tessavane", 4242);
    // Only the helper that does not run this program is listed.
    EXPECT_EQ(scanned(), (Listing{{32, "Visual Studio Code"}}));
}

TEST_F(ResidualProcessScanTest, NeverListsWhatThisProgramStartedOrWhatThatStarted) {
    install("org.mozilla.firefox");
    install("com.microsoft.VSCode");
    const QString codeElectron = QStringLiteral("/usr/share/Visual Studio Code/electron");
    // Commands a corner ran: one the program started itself, one through the shell, and what they started.
    process(50, "firefox", 4242);
    process(51, "plugin-container", 50);
    process(52, "zsh", 4242);
    process(53, "electron", 52).argumentText = codeElectron;
    // A windowless application the program started is not a leftover either.
    runApplication("org.example.notes", "Notes", 54);
    process(54, "notes", 52);
    // The same names started elsewhere are.
    process(60, "firefox", 1);
    process(61, "electron", 1).argumentText = codeElectron;
    EXPECT_EQ(scanned(), (Listing{{60, "Firefox"}, {61, "Visual Studio Code"}}));
}

TEST_F(ResidualProcessScanTest, ListsWindowlessRegularApplicationsButNotAccessoriesTheFinderOrThisProgram) {
    runApplication("org.example.notes", "Notes", 40);
    runApplication("org.example.tray", "Tray", 41, ActivationPolicy::accessory);
    runApplication("com.apple.finder", "Finder", 42);
    runApplication("tessavane", "Tessavane", 43);
    runApplication("org.example.viewer", "Viewer", 44);
    runApplication("org.example.my-tool", "", 45);
    for (const qint64 pid : {40, 41, 42, 43, 44, 45})
        process(pid, "app");
    process(46, "renderer", 40);
    openWindow(44);
    const auto found = scan();
    EXPECT_EQ(listed(found), (Listing{{40, "Notes"}, {45, "My-Tool"}, {46, "Notes"}}));
    EXPECT_EQ(found[1].name, QStringLiteral("My-Tool"));
}

TEST_F(ResidualProcessScanTest, DescendantsGoToTheNearestListedApplicationUnlessAWindowIsOpenBelowIt) {
    install("com.tinyspeck.slackmacgap");
    runApplication("org.example.notes", "Notes", 40);
    process(40, "notes");
    process(41, "worker", 40);
    process(42, "worker", 41);
    // A launcher without windows of its own whose child shows one: the launcher, the windowed child, the child's
    // helper and the launcher's other children all stay.
    runApplication("org.example.launcher", "Launcher", 50);
    process(50, "launcher");
    process(51, "viewer", 50);
    process(52, "Slack Helper", 51);
    process(53, "worker", 50);
    openWindow(51);
    EXPECT_EQ(scanned(), (Listing{{40, "Notes"}, {41, "Notes"}, {42, "Notes"}}));
}

TEST_F(ResidualProcessScanTest, DockerIsCleanedOnlyOnceItHasQuit) {
    install("com.docker.docker");
    // A menu-bar application, so that it is not listed as a windowless one itself.
    runApplication("com.docker.docker", "Docker", 50, ActivationPolicy::accessory);
    process(50, "com.docker.backend");
    process(51, "vpnkit", 1);
    process(52, "kubectl", 1);
    EXPECT_EQ(scanned(), Listing{});
    m_running.clear();
    m_scripted.erase(50);
    m_sim.processTable().remove(50);
    EXPECT_EQ(scanned(), (Listing{{51, "Docker"}, {52, "Docker"}}));
}

// A desktop's Docker runs without any window: its own processes say that it runs, and nothing of it is listed then.
TEST_F(ResidualProcessScanTest, DockerRunningWithoutAWindowKeepsItsProcesses) {
    install("com.docker.docker", "/opt/docker-desktop/bin/docker-desktop");
    linuxNames("com.docker.docker", {"com.docker.backend"});
    process(51, "vpnkit", 1);
    process(52, "kubectl", 1);
    const Listing quit{{51, "Docker"}, {52, "Docker"}};
    EXPECT_EQ(scanned(), quit);

    const struct {
        const char* name;
        quint32 uid;
        bool cutShort;
    } running[] = {
        {"com.docker.backend", kScanTestUser, false},
        // Another user's, or one whose name the kernel cut short.
        {"com.docker.backend", 1001, false},
        {"com.docker.back", kScanTestUser, true},
        // The program its entry starts.
        {"docker-desktop", kScanTestUser, false},
    };
    for (const auto& each : running) {
        process(50, each.name, 1, each.uid).entry.nameMayBeCutShort = each.cutShort;
        EXPECT_EQ(scanned(), Listing{}) << each.name;
        m_scripted.erase(50);
        m_sim.processTable().remove(50);
    }
    // Not a name it runs under.
    process(50, "com.docker.back", 1);
    EXPECT_EQ(scanned(), quit);
}

// Names of an application's build for this desktop are plain words other programs use too: a process under one counts
// only when it runs the application's own executable. Its reference names keep their rule.
TEST_F(ResidualProcessScanTest, LinuxNamesCountOnlyForTheApplicationsOwnExecutable) {
    install("com.microsoft.VSCode", "/usr/share/code/code");
    linuxNames("com.microsoft.VSCode", {"code"});
    install("us.zoom.xos", "/opt/zoom/ZoomLauncher");
    linuxNames("us.zoom.xos", {"zoom"});
    const struct {
        qint64 pid;
        const char* name;
        std::optional<const char*> executable;
    } processes[] = {
        {20, "code", "/usr/share/code/code"},
        {21, "code", "/usr/share/code/resources/app/bin/code"},
        // The user's own script, an unreadable executable, and a folder that only begins with the application's.
        {22, "code", "/usr/bin/dash"},
        {23, "code", std::nullopt},
        {24, "code", "/usr/share/code-oss/code"},
        {30, "zoom", "/opt/zoom/zoom"},
        {31, "zoom", "/home/user/bin/zoom"},
        // Listed by the reference name, wherever it runs from.
        {32, "Code Helper", "/home/user/bin/Code Helper"},
    };
    for (const auto& each : processes) {
        auto& scripted = process(each.pid, each.name, 1);
        if (each.executable)
            scripted.executablePath = QString::fromUtf8(*each.executable);
    }
    EXPECT_EQ(
        scanned(),
        (Listing{{20, "Visual Studio Code"}, {21, "Visual Studio Code"}, {30, "Zoom"}, {32, "Visual Studio Code"}}));
}

// A package system's entry starts a launcher that lies among everyone's programs (`/usr/bin/flatpak`, or
// `/snap/bin/zoom-client`, a link to `/usr/bin/snap`), where the user's scripts run too (`/usr/bin/dash`): neither the
// launcher's file nor a shared folder tells whose a process is. The sandbox the package system marks its processes
// with does; in a shared folder the program's own file still does.
TEST_F(ResidualProcessScanTest, LaunchersAndSharedFoldersTellNothingAndTheSandboxTellsWhose) {
    using platform::ApplicationSandbox;
    using System = ApplicationSandbox::System;
    const auto installPackaged = [this](const char* reference, const char* id, const char* program, bool launcher,
                                        std::optional<ApplicationSandbox> sandbox, QStringList processNames) {
        m_sim.launcher().installApplication({QString::fromUtf8(id),
                                             QStringLiteral("/apps/%1").arg(id),
                                             {},
                                             {},
                                             QString::fromUtf8(program),
                                             launcher,
                                             true,
                                             std::move(sandbox)});
        m_sim.launcher().setApplicationAliases(QString::fromUtf8(reference),
                                               {{QString::fromUtf8(id)}, std::move(processNames)});
    };
    installPackaged("com.microsoft.VSCode", "com.visualstudio.code", "/usr/bin/flatpak", true,
                    ApplicationSandbox{System::flatpak, QStringLiteral("com.visualstudio.code")}, {"code"});
    installPackaged("us.zoom.xos", "zoom-client_zoom-client", "/usr/bin/snap", true,
                    ApplicationSandbox{System::snap, QStringLiteral("zoom-client")}, {"zoom"});
    installPackaged("ru.keepcoder.Telegram", "telegram-desktop", "/usr/bin/telegram-desktop", false, std::nullopt,
                    {"telegram-desktop"});
    const struct {
        qint64 pid;
        const char* name;
        std::optional<const char*> executable;
        std::optional<ApplicationSandbox> sandbox;
    } processes[] = {
        // The user's script, a launcher, another application's sandbox, a Snap of the same name.
        {20, "code", "/usr/bin/dash", std::nullopt},
        {21, "code", "/usr/bin/flatpak", std::nullopt},
        {22, "code", "/app/extra/vscode/code", ApplicationSandbox{System::flatpak, "com.visualstudio.code"}},
        {23, "code", "/usr/bin/python3.11", ApplicationSandbox{System::flatpak, "org.example.Editor"}},
        {24, "code", std::nullopt, ApplicationSandbox{System::flatpak, "com.visualstudio.code"}},
        {25, "code", "/snap/code/180/usr/share/code/code", ApplicationSandbox{System::snap, "code"}},
        {30, "zoom", "/usr/bin/dash", std::nullopt},
        {31, "zoom", "/usr/bin/snap", std::nullopt},
        {32, "zoom", "/snap/zoom-client/225/zoom/zoom", ApplicationSandbox{System::snap, "zoom-client"}},
        {33, "zoom", "/usr/bin/zoom", ApplicationSandbox{System::flatpak, "zoom-client"}},
        {40, "telegram-desktop", "/usr/bin/telegram-desktop", std::nullopt},
        {41, "telegram-desktop", "/usr/bin/dash", std::nullopt},
    };
    for (const auto& each : processes) {
        auto& scripted = process(each.pid, each.name, 1);
        if (each.executable)
            scripted.executablePath = QString::fromUtf8(*each.executable);
        scripted.sandbox = each.sandbox;
    }
    EXPECT_EQ(scanned(),
              (Listing{{22, "Visual Studio Code"}, {24, "Visual Studio Code"}, {32, "Zoom"}, {40, "Telegram"}}));
    // An application that no package system starts never has its processes' sandboxes read.
    EXPECT_EQ(m_sim.processTable().readCount(SimProcessTable::Reading::sandbox, 41), 0);
}

// The kernel keeps 15 bytes of a name; a process that renamed itself cannot be completed from its executable's name.
TEST_F(ResidualProcessScanTest, NamesTheKernelCutShortMatchTheNamesTheyBegin) {
    install("org.mozilla.firefox", "/usr/lib/firefox-esr/firefox-esr");
    linuxNames("org.mozilla.firefox", {"Isolated Web Content", "Privileged Content"});
    install("com.google.Chrome");
    const auto cutShort = [this](qint64 pid, const char* name, const char* executable) {
        auto& scripted = process(pid, name, 1);
        scripted.entry.nameMayBeCutShort = true;
        scripted.executablePath = QString::fromUtf8(executable);
    };
    cutShort(40, "Isolated Web Co", "/usr/lib/firefox-esr/firefox-esr");
    cutShort(41, "Privileged Cont", "/usr/lib/firefox-esr/firefox-esr");
    cutShort(42, "Google Chrome H", "/opt/google/chrome/chrome");
    // A crash handler's cut name is as ambiguous as its whole name: the path decides.
    cutShort(43, "chrome_crashpad", "/opt/Google Chrome/crashpad");
    cutShort(44, "chrome_crashpad", "/opt/other/crashpad");
    // The same 15 bytes as a whole name are no other name's beginning.
    process(45, "Isolated Web Co", 1).executablePath = QStringLiteral("/usr/lib/firefox-esr/firefox-esr");
    EXPECT_EQ(scanned(), (Listing{{40, "Firefox"}, {41, "Firefox"}, {42, "Google Chrome"}, {43, "Google Chrome"}}));
}

TEST_F(ResidualProcessScanTest, IntelliJIsACandidateWhenOnlyItsCommunityEditionIsInstalled) {
    process(60, "idea", 1);
    EXPECT_EQ(scanned(), Listing{});
    install("com.jetbrains.intellij.ce");
    EXPECT_EQ(scanned(), (Listing{{60, "IntelliJ IDEA"}}));
}

TEST_F(ResidualProcessScanTest, AmbiguousNamesGoToTheRowWithTheLongestFragment) {
    install("com.google.Chrome");
    install("com.brave.Browser");
    auto& chrome = process(70, "chrome_crashpad_handler", 1);
    chrome.executablePath = QStringLiteral("/opt/Google Chrome/crashpad");
    auto& brave = process(71, "chrome_crashpad_handler", 1);
    brave.executablePath = QStringLiteral("/opt/BraveSoftware/crashpad");
    auto& unknown = process(72, "chrome_crashpad_handler", 1);
    unknown.executablePath = QStringLiteral("/opt/other/crashpad");
    // Found through an ancestor's path.
    process(73, "launcher", 1).executablePath = QStringLiteral("/opt/Brave Browser/launcher");
    process(74, "chrome_crashpad_handler", 73);
    EXPECT_EQ(scanned(), (Listing{{70, "Google Chrome"}, {71, "Brave Browser"}, {74, "Brave Browser"}}));
}

TEST_F(ResidualProcessScanTest, JavaBuildDaemonsFollowTheIDEsThatUseThem) {
    const auto daemon = [this](qint64 pid, const char* arguments) {
        process(pid, "java", 1).argumentText = QString::fromUtf8(arguments);
    };
    daemon(80, "/usr/bin/java -cp x org.gradle.launcher.daemon.bootstrap.GradleDaemon");
    daemon(81, "/usr/bin/java -cp android/sdk org.gradle.launcher.daemon.bootstrap.GradleDaemon");
    daemon(82, "/usr/bin/java -Didea.paths=/x com.intellij.Main");
    daemon(83, "/usr/bin/java -jar server.jar");

    // Only IntelliJ IDEA installed: it is the one build-daemon row.
    install("com.jetbrains.intellij");
    auto found = scan();
    EXPECT_EQ(listed(found), (Listing{{80, "IntelliJ IDEA"}, {81, "IntelliJ IDEA"}, {82, "IntelliJ IDEA"}}));
    EXPECT_EQ(found[0].name, QStringLiteral("Gradle Daemon (Java)"));
    EXPECT_EQ(found[2].name, QStringLiteral("java"));

    // Both: a daemon goes to Android Studio only when its arguments speak of android.
    install("com.google.android.studio");
    // The IDE's own java process: a path fragment of IntelliJ IDEA beats Android Studio's build rule.
    EXPECT_EQ(scanned(), (Listing{{81, "Android Studio"}, {82, "IntelliJ IDEA"}}));

    // An IDE with a window keeps every build daemon.
    runApplication("com.jetbrains.intellij", "IntelliJ IDEA", 90);
    process(90, "idea");
    openWindow(90);
    EXPECT_EQ(scanned(), (Listing{{82, "Android Studio"}}));
}

TEST_F(ResidualProcessScanTest, SortsByMemoryThenProcessorTimeKeepingTheOrderFound) {
    install("com.tinyspeck.slackmacgap");
    process(20, "Slack Helper", 1, kScanTestUser, 150'000'000);
    process(21, "Slack Helper", 1, kScanTestUser, 300'000'000);
    process(22, "Slack Helper", 1).footprint.reset();
    process(23, "Slack Helper", 1, kScanTestUser, 1);
    process(24, "Slack Helper", 1, kScanTestUser, 5).footprint->cpuTimeMs = 10;
    process(25, "Slack Helper", 1, kScanTestUser, 5).footprint->cpuTimeMs = 20;
    process(26, "Slack Helper", 1, kScanTestUser, 1);
    const auto found = scan();
    std::vector<qint64> order;
    order.reserve(found.size());
    for (const ResidualProcess& each : found)
        order.push_back(each.id);
    EXPECT_EQ(order, (std::vector<qint64>{21, 20, 25, 24, 23, 26, 22}));
    EXPECT_FALSE(found.back().memoryBytes || found.back().cpuTimeMs || found.back().idleWakeups);
}

TEST_F(ResidualProcessScanTest, ReadsEachProcessStatusAtMostOnce) {
    install("com.tinyspeck.slackmacgap");
    install("com.google.Chrome");
    runApplication("org.example.notes", "Notes", 40);
    runApplication("org.example.viewer", "Viewer", 44);
    process(40, "notes");
    for (qint64 pid = 100; pid < 130; ++pid)
        process(pid, pid % 3 == 0 ? "chrome_crashpad_handler" : "Slack Helper", pid - 1 > 100 ? pid - 1 : 40);
    process(44, "viewer");
    process(45, "worker", 44);
    process(4242, "tessavane", 45);
    openWindow(44);
    const auto found = scan();
    EXPECT_FALSE(found.empty());
    for (const auto& [pid, scripted] : m_scripted)
        EXPECT_LE(m_sim.processTable().readCount(SimProcessTable::Reading::entry, pid), 1) << pid;
    EXPECT_EQ(m_sim.processTable().totalReads(SimProcessTable::Reading::processIds), 1);
}

TEST_F(ResidualProcessScanTest, TheBackgroundScanHandsItsListToTheMainQueue) {
    install("com.tinyspeck.slackmacgap");
    process(20, "Slack Helper", 1);
    for (const auto& [pid, scripted] : m_scripted)
        m_sim.processTable().add(scripted);
    std::optional<std::vector<ResidualProcess>> delivered;
    scanResidualProcessesInBackground(m_sim.backgroundQueue(), services(),
                                      [&](std::vector<ResidualProcess> found) { delivered = std::move(found); });
    EXPECT_EQ(m_sim.processTable().totalReads(SimProcessTable::Reading::processIds), 0);
    EXPECT_EQ(m_sim.backgroundQueue().drain(), 1);
    EXPECT_FALSE(delivered);
    m_sim.mainQueue().runUntilIdle();
    ASSERT_TRUE(delivered);
    EXPECT_EQ(listed(*delivered), (Listing{{20, "Slack"}}));
}

TEST(ResidualProcessScanRules, DisplayNamesAndScores) {
    EXPECT_EQ(displayNameFromArguments(QStringLiteral("JAVA"), QStringLiteral("x org.gradle.Main")),
              QStringLiteral("Gradle Daemon (Java)"));
    EXPECT_EQ(displayNameFromArguments(QStringLiteral("java"), QStringLiteral("x KotlinCompileDaemon")),
              QStringLiteral("Kotlin Daemon (Java)"));
    EXPECT_EQ(displayNameFromArguments(QStringLiteral("java"), std::nullopt), QStringLiteral("java"));
    EXPECT_EQ(displayNameFromArguments(QStringLiteral("gradle"), QStringLiteral("org.gradle")),
              QStringLiteral("gradle"));

    const ProcessPattern& chrome = processPatterns()[14];
    ASSERT_EQ(chrome.parentApp, QStringLiteral("Google Chrome"));
    const AmbiguousEvidence byArguments{
        QStringLiteral("crashpad_handler"), std::nullopt, QStringLiteral("/x --app=GOOGLE/CHROME"), {}};
    EXPECT_EQ(pathPatternScore(chrome, byArguments), 13);
    const AmbiguousEvidence nothing{QStringLiteral("crashpad_handler"), QStringLiteral("/opt/google chrome"), {}, {}};
    EXPECT_EQ(pathPatternScore(chrome, nothing), std::nullopt);
}

} // namespace
} // namespace tessavane::tools
