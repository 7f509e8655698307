/*
 * Exercises how the switcher decides which applications may be closed and how it quits them, with
 * simulated applications, processes and desktops. closeApp() and closeAllApps() take closable
 * entries off the panel's lists straight away, while the resulting requests and signals are
 * examined after settle(). An application is first asked to terminate; if it refuses, signals go
 * to its process, provided that this is still the process that was listed. quitApp() is also
 * called directly, to show that its own checks hold without the panel.
 */
#include "support/SwitcherTest.h"

#include "core/tools/switcher/AppQuitting.h"

namespace tessavane::tools {
namespace {

using platform::ProcessSignal;
using platform::RunningApplication;
using Request = sim::SimRunningApplications::TerminationRequest;

constexpr quint64 kGiB = 1024ull * 1024 * 1024;

class AppQuittingTest : public test::SwitcherTest {
protected:
    // Keeps just the pid and the signal, in the order recorded, so that an expected sequence can
    // be written as plain pairs.
    std::vector<std::pair<qint64, ProcessSignal>> signalsSent() {
        std::vector<std::pair<qint64, ProcessSignal>> sent;
        for (const auto& record : sim().processTable().signalRecords())
            sent.emplace_back(record.process.pid, record.signal);
        return sent;
    }
    // Throws when the pid is not listed, which fails the test there instead of letting it go on
    // with another entry.
    const RunningApplication& listed(qint64 pid) {
        for (const auto& application : manager().runningApps.get())
            if (application.processIdentifier == pid)
                return application;
        throw std::runtime_error("not listed");
    }
};

TEST_F(AppQuittingTest, ClosabilityProtectsThisProgramAndTheSystemComponentsInAnyCase) {
    RunningApplication self;
    self.processIdentifier = 900;
    self.bundleIdentifier = QStringLiteral("tessavane");
    sim().runningApplications().setThisApplication(self);
    struct Case {
        qint64 pid;
        std::optional<QString> bundle;
        bool closable;
    };
    // This program is recognised by its bundle identifier even under another pid, 901 instead of
    // 900, and by the current process id even without a bundle identifier. System components match
    // in any letter case. Finder may be closed, and so may an application that has no bundle
    // identifier.
    for (const Case& c :
         {Case{901, QStringLiteral("tessavane"), false},
          Case{sim().processes().currentProcessIdentifier(), std::nullopt, false},
          Case{902, QStringLiteral("com.apple.dock"), false}, Case{903, QStringLiteral("com.apple.Dock"), false},
          Case{904, QStringLiteral("COM.APPLE.TALAGENT"), false}, Case{905, QStringLiteral("com.apple.finder"), true},
          Case{906, QStringLiteral("com.apple.Finder"), true}, Case{907, std::nullopt, true},
          Case{908, QStringLiteral("org.example.editor"), true}}) {
        SCOPED_TRACE(c.bundle.value_or("none").toStdString());
        RunningApplication application;
        application.processIdentifier = c.pid;
        application.bundleIdentifier = c.bundle;
        EXPECT_EQ(quitter().isClosable(application), c.closable);
    }
    // Pins the size of the protected list, so adding or removing an entry has to be deliberate.
    EXPECT_EQ(excludedSystemBundleIDs().size(), 15);
}

TEST_F(AppQuittingTest, ClosingMovesTheHighlightDropsEmptyGroupsAndLowersTheMemoryFiguresToNoLessThanZero) {
    sim().desktops().setDesktopCount(2);
    addApp(501, QStringLiteral("Mail"));
    addApp(502, QStringLiteral("Notes"), {}, 3 * kGiB / 2);
    // Each desktop gets the window of one application, so closing Notes later leaves the second
    // desktop's group empty and the group has to go.
    sim().desktops().placeWindow(50100, {1});
    sim().desktops().placeWindow(50200, {2});
    manager().showPanel();
    settle();
    ASSERT_EQ(listedPids(), (std::vector<qint64>{501, 502}));
    // Notes uses 1.5 GiB. Closing it lowers the used figure from 8 to 6.5 GiB, but the application
    // figure of 1 GiB would drop below zero and stops at 0, which matters because the figures are
    // unsigned.
    manager().systemMemory.set(MemoryProvider::SystemMemory{16 * kGiB, 8 * kGiB, 1 * kGiB, 0, 0});
    // Highlights the entry about to be closed, so that the index has to move back to a remaining
    // one.
    manager().selectedIndex.set(1);
    // Clears what showing the panel logged, so that the first entry afterwards comes from closing.
    panels.log.clear();

    manager().closeApp(listed(502));
    EXPECT_EQ(listedPids(), std::vector<qint64>{501});
    ASSERT_EQ(manager().spaceGroups.get().size(), 1u);
    EXPECT_EQ(manager().spaceGroups.get()[0].spaceName, "Desktop 1");
    EXPECT_EQ(manager().selectedIndex.get(), 0);
    EXPECT_EQ(manager().appMemoryMap.get().count(502), 0u);
    EXPECT_EQ(manager().systemMemory.get()->used, 13 * kGiB / 2);
    EXPECT_EQ(manager().systemMemory.get()->appMemory, 0u);
    EXPECT_EQ(panels.log.first(), "animateChanges 0.25 easeInOut");
    EXPECT_TRUE(panels.log.contains("animateFrame 480,315 480x245 0.22 easeInOut"));

    // With the last application gone the lists are empty and the index rests at 0, although no
    // entry is there.
    manager().closeApp(listed(501));
    EXPECT_TRUE(manager().runningApps.get().empty());
    EXPECT_TRUE(manager().spaceGroups.get().empty());
    EXPECT_EQ(manager().selectedIndex.get(), 0);
    settle();
    EXPECT_EQ(sim().runningApplications().terminationRequests(),
              (std::vector<Request>{{502, false, true}, {501, false, true}}));
}

TEST_F(AppQuittingTest, AnApplicationThatAcceptsTheRequestButStaysIsNotForced) {
    addApp(501, QStringLiteral("Editor"));
    manager().showPanel();
    manager().closeApp(listed(501));
    settle();
    EXPECT_EQ(sim().runningApplications().terminationRequests(), (std::vector<Request>{{501, false, true}}));
    // Signals follow a refusal only. An accepted request is left at that, and the entry leaves the
    // panel even though the application is still running.
    EXPECT_TRUE(signalsSent().empty());
    EXPECT_TRUE(manager().runningApps.get().empty());
}

TEST_F(AppQuittingTest, RefusedRequestsFallBackToCheckedSignals) {
    addApp(501, QStringLiteral("Editor"));
    addApp(502, QStringLiteral("Other"));
    auto refusing = sim::SimProcessTable::makeProcess(502, QStringLiteral("Other"));
    // The process of 502 refuses too, so it alone is sent kill after terminate, while 501 needs
    // only the first signal.
    refusing.behaviour.refuses = true;
    sim().processTable().add(refusing);
    sim().runningApplications().refuseTermination(501);
    sim().runningApplications().refuseTermination(502);
    manager().showPanel();
    manager().closeAllApps();
    settle();
    EXPECT_EQ(signalsSent(),
              (std::vector<std::pair<qint64, ProcessSignal>>{
                  {501, ProcessSignal::terminate}, {502, ProcessSignal::terminate}, {502, ProcessSignal::kill}}));
}

TEST_F(AppQuittingTest, AProcessIdGivenToAnotherProcessSinceTheListingGetsNothing) {
    addApp(501, QStringLiteral("Editor"));
    manager().showPanel();
    // A copy of the application as it was listed, taken before another process appears under its
    // pid.
    const RunningApplication editor = listed(501);
    auto successor = sim::SimProcessTable::makeProcess(501, QStringLiteral("unrelated"));
    // The start time is part of a process's identity, so this is a different process although the
    // pid is still 501.
    successor.entry.identity.startTime += 77;
    sim().processTable().add(successor);
    manager().closeApp(editor);
    settle();
    EXPECT_TRUE(sim().runningApplications().terminationRequests().empty());
    EXPECT_TRUE(signalsSent().empty());

    // Without a running application under the id, the listed process itself is signalled, checked.
    const auto quitServices = QuitServices{sim().runningApplications(), sim().processTable(), sim().processSignals()};
    // The first call names the process now running and reaches it. The second gives pid 501 with
    // an identity that does not match, so a single signal is recorded in all.
    quitApp(quitServices, successor.entry.identity, std::nullopt);
    quitApp(quitServices, {501, 1, 1000}, std::nullopt);
    EXPECT_EQ(signalsSent(), (std::vector<std::pair<qint64, ProcessSignal>>{{501, ProcessSignal::terminate}}));
}

TEST_F(AppQuittingTest, ProtectedComponentsAndAFinderByNameAreNeverAskedToQuit) {
    const auto services = QuitServices{sim().runningApplications(), sim().processTable(), sim().processSignals()};
    // Dock is held back by its bundle identifier. The other has an unrelated bundle identifier and
    // is held back by its name alone, whatever the letter case. quitApp() is called directly, so
    // it must refuse by itself without relying on isClosable().
    for (const auto& [pid, bundle, name] :
         {std::tuple{601, QStringLiteral("com.apple.Dock"), QStringLiteral("Dock")},
          std::tuple{602, QStringLiteral("org.example.files"), QStringLiteral("FINDER")}}) {
        auto process = sim::SimProcessTable::makeProcess(pid, name);
        sim().processTable().add(process);
        RunningApplication application;
        application.processIdentifier = pid;
        application.bundleIdentifier = bundle;
        application.localizedName = name;
        quitApp(services, process.entry.identity, application);
    }
    EXPECT_TRUE(sim().runningApplications().terminationRequests().empty());
    EXPECT_TRUE(signalsSent().empty());
}

TEST_F(AppQuittingTest, QuitAllClosesFinderWindowsQuitsTheOthersAndEmptiesThePanel) {
    addApp(500, QStringLiteral("Finder"), QStringLiteral("com.apple.finder"));
    addApp(501, QStringLiteral("Mail"));
    addApp(502, QStringLiteral("Notes"));
    // Finder is not terminated; its windows are closed by a script run through osascript, so that
    // program needs a scripted answer here.
    sim().processes().script(QStringLiteral("/usr/bin/osascript"), 0);
    manager().showPanel();
    manager().selectedIndex.set(2);
    manager().closeAllApps();
    EXPECT_TRUE(manager().runningApps.get().empty());
    EXPECT_EQ(manager().selectedIndex.get(), 0);
    EXPECT_FALSE(quitter().hasClosableApps(manager().runningApps.get()));
    settle();
    auto requests = sim().runningApplications().terminationRequests();
    // Sorting by pid keeps the check independent of the order in which the applications were
    // asked.
    std::sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    EXPECT_EQ(requests, (std::vector<Request>{{501, false, true}, {502, false, true}}));
    // One script was run and it names Finder, whose pid 500 is absent from the requests above.
    ASSERT_EQ(sim().processes().requests().size(), 1u);
    EXPECT_TRUE(sim().processes().requests()[0].arguments[1].contains("\"Finder\""));
}

TEST_F(AppQuittingTest, AnotherUsersApplicationShownHereIsNeitherClosableNorQuitByCloseAll) {
    addApp(501, QStringLiteral("Mail"));
    addApp(502, QStringLiteral("Shared"));
    // Puts the process of 502 under another user, 1001, which is what makes it impossible to
    // close.
    sim().processTable().add(sim::SimProcessTable::makeProcess(502, QStringLiteral("Shared"), 1, 1001));
    manager().showPanel();
    EXPECT_TRUE(quitter().isClosable(listed(501)));
    EXPECT_FALSE(quitter().isClosable(listed(502)));

    manager().closeApp(listed(502));
    manager().closeAllApps();
    // Neither closing it directly nor closing all removes the entry, so the panel still lists it
    // while hasClosableApps() says there is nothing to close.
    EXPECT_EQ(listedPids(), std::vector<qint64>{502});
    EXPECT_FALSE(quitter().hasClosableApps(manager().runningApps.get()));
    settle();
    EXPECT_EQ(sim().runningApplications().terminationRequests(), (std::vector<Request>{{501, false, true}}));
    EXPECT_TRUE(signalsSent().empty());
}

TEST_F(AppQuittingTest, ClosingSchedulesTwoMemoryReadingsThatAHideCancels) {
    addApp(501, QStringLiteral("Mail"));
    addApp(502, QStringLiteral("Notes"));
    manager().showPanel();
    // Lets the work started by showing the panel finish before counting begins.
    settle();
    int published = 0;
    // Skips the value already present and counts only updates that carry a reading.
    auto subscription = manager().systemMemory.subscribe(
        [&](const auto& reading) { published += reading.has_value() ? 1 : 0; }, {.skipCurrent = true});
    manager().closeApp(listed(501));
    sim().mainQueue().advance(0.5);
    settle();
    EXPECT_EQ(published, 1);
    // One reading has arrived by 0.5 s. Hiding the panel now must cancel the other, so another
    // second adds nothing to the count.
    manager().hidePanel();
    sim().mainQueue().advance(1);
    settle();
    EXPECT_EQ(published, 1);
}

} // namespace
} // namespace tessavane::tools
