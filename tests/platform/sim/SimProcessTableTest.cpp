/*
 * Checks a scripted process table in which processes are listed, read and signalled without real
 * ones. A test adds processes to the table and then signals them by identity, not by bare id, so a
 * reused id can be told apart. Time passes only on the platform's virtual clock, which the
 * blocking sleep moves forward, so endings due after a fraction of a second can be checked
 * exactly. Steps that sleep have to go through the background queue, because the sleep throws on
 * the main thread.
 */
#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace tessavane::sim {
namespace {

using platform::ProcessSignal;
using platform::SignalOutcome;
using Reading = SimProcessTable::Reading;

class SimProcessTableTest : public ::testing::Test {
protected:
    SimProcessTable& table() { return m_sim.processTable(); }

    /// Runs the steps as background work (where sleeping is allowed) and waits for them.
    void inBackground(const std::function<void()>& steps) {
        // run() only queues the steps and drain() carries them out before returning, so the steps
        // may capture the caller's locals by reference.
        m_sim.backgroundQueue().run(steps);
        m_sim.backgroundQueue().drain();
    }

    // Returns the identity the table was given, start time included, because signal() compares
    // more than the id.
    platform::ProcessIdentity add(qint64 pid, SimProcessTable::SignalBehaviour behaviour = {}) {
        auto process = SimProcessTable::makeProcess(pid, QStringLiteral("p%1").arg(pid));
        process.behaviour = behaviour;
        table().add(process);
        return process.entry.identity;
    }

    // GoogleTest builds a new fixture for each test, so the clock, the read counts and the signal
    // records are not carried from one test to the next.
    SimPlatform m_sim;
};

TEST_F(SimProcessTableTest, AnswersAsScriptedAndCountsEveryReading) {
    auto process = SimProcessTable::makeProcess(30, QStringLiteral("helper"), 20, 501);
    process.executablePath = QStringLiteral("/opt/app/helper");
    process.argumentText = QStringLiteral("/opt/app/helper --type=gpu ");
    table().add(process);
    table().add(SimProcessTable::makeProcess(20, QStringLiteral("app")));

    // The ids come back in ascending order, although 30 was added before 20.
    EXPECT_EQ(table().processIds(), (std::vector<qint64>{20, 30}));
    const auto entry = table().entry(30);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->identity, (platform::ProcessIdentity{30, 1030, 501}));
    EXPECT_EQ(entry->parent, 20);
    EXPECT_EQ(table().argumentText(30), QStringLiteral("/opt/app/helper --type=gpu "));
    EXPECT_EQ(table().executablePath(20), std::nullopt);
    EXPECT_EQ(table().entry(99), std::nullopt);
    // A second reading made only for its count: entry(30) twice and entry(99) once give the 2, 1
    // and 3 below. A reading that finds no process counts too.
    table().entry(30);

    EXPECT_EQ(table().readCount(Reading::entry, 30), 2);
    EXPECT_EQ(table().readCount(Reading::entry, 99), 1);
    EXPECT_EQ(table().totalReads(Reading::entry), 3);
    EXPECT_EQ(table().readCount(Reading::processIds), 1);
    table().resetReadCounts();
    EXPECT_EQ(table().totalReads(Reading::entry), 0);
}

TEST_F(SimProcessTableTest, ProcessesEndOnTheVirtualClockAsTheirScriptsSay) {
    // From the start, quick ends at 0.2 and zombie at 0.0, while stubborn ignores terminate and
    // ends 0.05 after a kill. The probes at 0.3 therefore find quick and zombie ended and stubborn
    // still there.
    const auto quick = add(10, {.endsAfterTerminate = 0.2});
    const auto stubborn = add(11, {.endsAfterTerminate = std::nullopt, .endsAfterKill = 0.05});
    const auto zombie = add(12, {.endsAfterTerminate = 0.0, .staysZombie = true});
    const auto refusing = add(13, {.refuses = true});
    const double start = m_sim.clock().continuousSeconds();

    std::vector<SignalOutcome> outcomes;
    inBackground([&] {
        for (const auto& process : {quick, stubborn, zombie, refusing})
            outcomes.push_back(table().signal(process, ProcessSignal::terminate));
        m_sim.blockingSleep().sleep(0.3);
        for (const auto& process : {quick, stubborn, zombie})
            outcomes.push_back(table().signal(process, ProcessSignal::probe));
        // The kill is answered with sent, as the process ends only 0.05 later; the probe after
        // exactly that sleep already sees it ended.
        outcomes.push_back(table().signal(stubborn, ProcessSignal::kill));
        m_sim.blockingSleep().sleep(0.05);
        outcomes.push_back(table().signal(stubborn, ProcessSignal::probe));
    });

    EXPECT_EQ(outcomes, (std::vector<SignalOutcome>{SignalOutcome::sent, SignalOutcome::sent, SignalOutcome::sent,
                                                    SignalOutcome::refused, SignalOutcome::ended, SignalOutcome::sent,
                                                    SignalOutcome::ended, SignalOutcome::sent, SignalOutcome::ended}));
    // Just the two sleeps move the clock: 0.3 + 0.05. Signalling and probing take no virtual time.
    EXPECT_DOUBLE_EQ(m_sim.clock().continuousSeconds(), start + 0.35);
    EXPECT_EQ(m_sim.blockingSleep().sleeps(), (std::vector<double>{0.3, 0.05}));
    // The zombie stays listed, as ended; the others are gone.
    EXPECT_EQ(table().processIds(), (std::vector<qint64>{12, 13}));
    EXPECT_TRUE(table().entry(12)->zombie);
    EXPECT_EQ(table().argumentText(12), std::nullopt);
}

TEST_F(SimProcessTableTest, AnIdentityOfAnotherProcessIsNeverSignalled) {
    const auto old = add(40);
    // The id is given to a later process.
    auto reused = SimProcessTable::makeProcess(40, QStringLiteral("newcomer"));
    // The old identity has start time 1040 and the newcomer 1540, so the same id 40 now stands for
    // two different processes.
    reused.entry.identity.startTime = old.startTime + 500;
    table().add(reused);
    auto otherUser = old;
    otherUser.startTime = reused.entry.identity.startTime;
    otherUser.uid = 0;

    // A wrong start time means the process meant is gone, hence ended. With the right start time
    // but another uid the process exists and the signal is refused.
    EXPECT_EQ(table().signal(old, ProcessSignal::kill), SignalOutcome::ended);
    EXPECT_EQ(table().signal(otherUser, ProcessSignal::kill), SignalOutcome::refused);
    EXPECT_EQ(table().signal({41, 1041, 1000}, ProcessSignal::terminate), SignalOutcome::ended);
    EXPECT_EQ(table().entry(40)->name, QStringLiteral("newcomer"));
    // Signals that reached no process are recorded as well, so three calls leave three records.
    const auto records = table().signalRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].process, old);
    EXPECT_EQ(records[0].outcome, SignalOutcome::ended);
}

TEST_F(SimProcessTableTest, TheBlockingSleepRefusesTheMainThread) {
    EXPECT_THROW(m_sim.blockingSleep().sleep(0.1), std::logic_error);
    // The refused sleep throws before it is recorded.
    EXPECT_TRUE(m_sim.blockingSleep().sleeps().empty());
}

} // namespace
} // namespace tessavane::sim
