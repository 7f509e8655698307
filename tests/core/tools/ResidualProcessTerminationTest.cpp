/*
 * Runs the background termination of leftover processes against a simulated platform and checks
 * three things: who was signalled, how long the code slept, and how many processes it reports as
 * gone. The helper struct puts scripted processes into the simulated table, hands matching scan
 * results to the code under test, then runs the background queue and the main queue in that order.
 * Signals, sleeps and quit requests are read back from the same simulator, so an assertion about
 * them only means something after that run. Together the tests pin the escalation order, the check
 * of a process's identity and the count.
 */
#include "core/tools/cleaner/ResidualProcessTermination.h"
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

namespace tessavane::tools {
namespace {

using platform::ProcessSignal;
using sim::SimProcessTable;

// A simulated desktop whose processes the cleaner ends.
struct Cleaner {
    // A process as the scan listed it; its script says how it answers signals.
    ResidualProcess listed(qint64 pid, SimProcessTable::SignalBehaviour behaviour = {},
                           std::optional<quint64> memory = std::nullopt) {
        // The table entry and the returned scan result share one identity, which is what ties them
        // together later. A test that wants a stale scan result has to change the table
        // afterwards.
        auto scripted = SimProcessTable::makeProcess(pid, QStringLiteral("helper%1").arg(pid));
        scripted.behaviour = behaviour;
        m_sim.processTable().add(scripted);
        ResidualProcess process;
        process.id = pid;
        process.name = scripted.entry.name;
        process.memoryBytes = memory;
        process.identity = scripted.entry.identity;
        return process;
    }

    // Ends the processes the way Clean All does: in the background, the count handed to the main queue.
    int terminate(const std::vector<ResidualProcess>& processes) {
        // Stays empty until the callback runs. The callback holds it by reference, so both queues
        // have to be run before this method returns.
        std::optional<int> delivered;
        terminateResidualProcessesInBackground(m_sim.backgroundQueue(), services(), processes,
                                               [&](int gone) { delivered = gone; });
        m_sim.backgroundQueue().drain();
        // Still empty after the background work is done, which proves that the count goes through
        // the main queue and isn't delivered from the background.
        EXPECT_FALSE(delivered);
        m_sim.mainQueue().runUntilIdle();
        EXPECT_TRUE(delivered);
        // A missing delivery becomes -1, a value that can't equal a real count, so the caller's
        // comparison fails as well.
        return delivered.value_or(-1);
    }

    // The signals other than probes, as (pid, signal), in order.
    std::vector<std::pair<qint64, ProcessSignal>> sent() {
        // Probes only ask whether a process is still there. Leaving them out lets the tests state
        // the escalation without fixing how often the code looks.
        std::vector<std::pair<qint64, ProcessSignal>> found;
        for (const auto& record : m_sim.processTable().signalRecords())
            if (record.signal != ProcessSignal::probe)
                found.emplace_back(record.process.pid, record.signal);
        return found;
    }

    ResidualTerminationServices services() {
        return {m_sim.runningApplications(), m_sim.processSignals(), m_sim.blockingSleep()};
    }

    // Holds the process table, the queues and the recorded sleeps, so a new instance starts with
    // no history.
    sim::SimPlatform m_sim;
};

// Inherits the helpers so that test bodies can call them directly. The table-driven test below
// needs one instance per case instead, and uses another suite name because GoogleTest doesn't
// allow TEST and TEST_F in one suite.
class ResidualProcessTerminationTest : public ::testing::Test, protected Cleaner {};

using Signals = std::vector<std::pair<qint64, ProcessSignal>>;
using Sleeps = std::vector<double>;

TEST(ResidualProcessTermination, EscalatesFromTerminateToTwoKills) {
    struct Case {
        const char* what;
        SimProcessTable::SignalBehaviour behaviour;
        int gone;
        Signals expected;
        Sleeps sleeps;
    };
    const auto term = ProcessSignal::terminate;
    const auto kill = ProcessSignal::kill;
    // The waits are 0.3, 0.05 and 0.1 seconds, and the ending times sit around them. An end at 0.2
    // falls inside the first wait, so no kill follows. An end at 0.31 misses it, draws one kill
    // and is over by 0.35. An end 0.08 after the first kill outlasts the 0.05 wait, so a second
    // kill is sent before the last wait.
    const std::vector<Case> cases = {
        {"quits within the grace time", {.endsAfterTerminate = 0.2}, 1, {{7, term}}, {0.3}},
        {"quits only after it",
         {.endsAfterTerminate = 0.31, .endsAfterKill = std::nullopt},
         1,
         {{7, term}, {7, kill}},
         {0.3, 0.05}},
        {"ignores SIGTERM, ends on the first kill",
         {.endsAfterTerminate = std::nullopt},
         1,
         {{7, term}, {7, kill}},
         {0.3, 0.05}},
        {"ends only after the second kill",
         {.endsAfterTerminate = std::nullopt, .endsAfterKill = 0.08},
         1,
         {{7, term}, {7, kill}, {7, kill}},
         {0.3, 0.05, 0.1}},
        {"never ends",
         {.endsAfterTerminate = std::nullopt, .endsAfterKill = std::nullopt},
         0,
         {{7, term}, {7, kill}, {7, kill}},
         {0.3, 0.05, 0.1}},
        {"stays a zombie once ended", {.endsAfterTerminate = 0.0, .staysZombie = true}, 1, {{7, term}}, {0.3}},
        // Another user's process: nothing is sent, nothing counted, nothing retried.
        {"may not be signalled", {.refuses = true}, 0, {}, {0.3}},
    };
    for (const Case& each : cases) {
        // A fresh simulator per case keeps the signals and sleeps of earlier cases out of the
        // comparison, although the pid is always 7.
        Cleaner cleaner;
        EXPECT_EQ(cleaner.terminate({cleaner.listed(7, each.behaviour)}), each.gone) << each.what;
        EXPECT_EQ(cleaner.sent(), each.expected) << each.what;
        EXPECT_EQ(cleaner.m_sim.blockingSleep().sleeps(), each.sleeps) << each.what;
    }
}

// With nothing to signal, the first wait still takes place, but neither of the shorter waits that
// follow a kill.
TEST_F(ResidualProcessTerminationTest, AnEmptyListStillWaitsOnce) {
    EXPECT_EQ(terminate({}), 0);
    EXPECT_EQ(m_sim.blockingSleep().sleeps(), Sleeps{0.3});
}

TEST_F(ResidualProcessTerminationTest, AProcessIdGivenToAnotherProcessIsNeverTouched) {
    const ResidualProcess old = listed(20);
    // Between the scan and Clean All, the helper ended and its id went to a new application.
    auto newcomer = SimProcessTable::makeProcess(20, QStringLiteral("newcomer"));
    // The pid stays 20 and only the start time differs, so the identity is all that tells the two
    // processes apart.
    newcomer.entry.identity.startTime += 500;
    m_sim.processTable().add(newcomer);
    m_sim.runningApplications().setRunningApplications(
        {{QStringLiteral("org.example.New"), {}, QStringLiteral("New"), 20}});

    // The listed process counts as gone because its identity no longer exists, even though its pid
    // is in use.
    EXPECT_EQ(terminate({old}), 1);
    EXPECT_EQ(sent(), Signals{});
    EXPECT_TRUE(m_sim.runningApplications().terminationRequests().empty());
    EXPECT_TRUE(m_sim.processTable().process(20).has_value());
}

TEST_F(ResidualProcessTerminationTest, AnApplicationIsAskedToQuitBeforeItsProcessIsSignalled) {
    using Request = sim::SimRunningApplications::TerminationRequest;
    const ResidualProcess stubborn = listed(30, {.endsAfterTerminate = std::nullopt});
    const ResidualProcess plain = listed(31, {.endsAfterTerminate = 0.1});
    m_sim.runningApplications().setRunningApplications(
        {{QStringLiteral("org.example.Stubborn"), {}, QStringLiteral("S"), 30}});
    std::vector<std::size_t> signalsBefore;
    // Notes how many signals had been sent at the moment of each quit request, which gives the
    // order between two separately kept records.
    m_sim.runningApplications().onTermination([&](const Request&) { signalsBefore.push_back(sent().size()); });

    EXPECT_EQ(terminate({stubborn, plain}), 2);
    // Only pid 30 is a running application, so pid 31 gets no quit request. The second field turns
    // true on the forced request.
    EXPECT_EQ(m_sim.runningApplications().terminationRequests(),
              (std::vector<Request>{{30, false, true}, {30, true, true}}));
    // Quit before its SIGTERM; forced after both SIGTERMs and before its SIGKILL.
    EXPECT_EQ(signalsBefore, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(sent(),
              (Signals{{30, ProcessSignal::terminate}, {31, ProcessSignal::terminate}, {30, ProcessSignal::kill}}));
}

TEST(ResidualProcessTotals, AbsentFiguresCountZero) {
    // The middle entry keeps no figure, so the sum is 300,000,000 + 0 + 5.
    std::vector<ResidualProcess> processes(3);
    processes[0].memoryBytes = 300'000'000;
    processes[2].memoryBytes = 5;
    EXPECT_EQ(totalMemory(processes), 300'000'005u);
    EXPECT_EQ(totalMemory({}), 0u);
}

} // namespace
} // namespace tessavane::tools
