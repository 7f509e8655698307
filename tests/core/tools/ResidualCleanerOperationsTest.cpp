/*
 * Drives the residual process cleaner against simulated processes, queues and memory figures,
 * mostly through the switcher and its panel. Each test seeds the cleaner's observable state,
 * starts an operation and checks it twice where timing matters: straight after the call for what
 * changes synchronously, and after settle() for what the queued work delivers. The list, the count
 * and the memory total are shared by scanning, ending, dismissing and hiding, so the order of
 * calls within a test decides the expected totals.
 */
#include "support/SwitcherTest.h"

namespace tessavane::tools {
namespace {

constexpr quint64 kResidualMiB = 1024ull * 1024;
constexpr quint64 kResidualGiB = 1024 * kResidualMiB;

class ResidualCleanerOperationsTest : public test::SwitcherTest {
protected:
    // Registers a simulated process and returns a list entry carrying that process's identity, so
    // ending the entry has a real target in the table. The memory figure lives in the entry alone;
    // nullopt stands for a process whose memory is unknown.
    ResidualProcess residual(qint64 pid, std::optional<quint64> memory) {
        auto process = sim::SimProcessTable::makeProcess(pid, QStringLiteral("helper%1").arg(pid));
        sim().processTable().add(process);
        ResidualProcess entry;
        entry.id = pid;
        entry.name = process.entry.name;
        entry.memoryBytes = memory;
        entry.identity = process.entry.identity;
        return entry;
    }
    void showWithMemory(quint64 used, quint64 applications) {
        addApp(501, QStringLiteral("Mail"));
        manager().showPanel();
        settle();
        // Set after settle(), so work queued by showing the panel cannot overwrite these figures.
        manager().systemMemory.set(MemoryProvider::SystemMemory{16 * kResidualGiB, used, applications, 0, 0});
    }
};

TEST_F(ResidualCleanerOperationsTest, ScanningKeepsTheOpenListUntilTheResultReplacesIt) {
    showWithMemory(5 * kResidualGiB, 2 * kResidualGiB);
    cleaner().residualProcesses.set({residual(700, 10)});
    cleaner().showResidualList.set(true);
    cleaner().lastCleanedCount.set(3);
    cleaner().scan();
    // Until settle() runs the queues, only the synchronous part of scan() has happened: the old
    // totals are gone, but the seeded entry is still listed.
    EXPECT_TRUE(cleaner().isScanning.get());
    EXPECT_FALSE(cleaner().lastCleanedCount.get().has_value());
    EXPECT_EQ(cleaner().lastCleanedMemory.get(), 0u);
    EXPECT_EQ(cleaner().residualProcesses.get().size(), 1u);
    settle();
    EXPECT_FALSE(cleaner().isScanning.get());
    EXPECT_TRUE(cleaner().showResidualList.get());
    EXPECT_EQ(panel()->frame().height(), 440);

    cleaner().dismiss();
    EXPECT_FALSE(cleaner().showResidualList.get());
    EXPECT_EQ(panel()->frame().height(), 245);
}

TEST_F(ResidualCleanerOperationsTest, EndingOneEntryCountsItAndLowersTheFiguresAtOnce) {
    struct Case {
        quint64 applications;
        std::optional<quint64> memory;
        quint64 used, appMemory;
    };
    // The figures are unsigned, so a subtraction must stop at zero. With 200 MiB of application
    // memory and a 300 MiB process, used falls from 5120 to 4820 MiB while appMemory becomes 0
    // instead of wrapping. Unknown memory lowers neither figure, yet the process still counts.
    for (const Case& c : {Case{2 * kResidualGiB, 300 * kResidualMiB, 5 * kResidualGiB - 300 * kResidualMiB,
                               2 * kResidualGiB - 300 * kResidualMiB},
                          Case{200 * kResidualMiB, 300 * kResidualMiB, 5 * kResidualGiB - 300 * kResidualMiB, 0},
                          Case{2 * kResidualGiB, std::nullopt, 5 * kResidualGiB, 2 * kResidualGiB}}) {
        manager().systemMemory.set(MemoryProvider::SystemMemory{16 * kResidualGiB, 5 * kResidualGiB, c.applications});
        cleaner().lastCleanedCount.set(std::nullopt);
        cleaner().lastCleanedMemory.set(0);
        const auto entry = residual(700, c.memory);
        cleaner().residualProcesses.set({entry, residual(701, 5)});
        cleaner().terminate(entry);
        EXPECT_EQ(cleaner().residualProcesses.get().size(), 1u);
        EXPECT_EQ(cleaner().lastCleanedCount.get(), 1);
        EXPECT_EQ(cleaner().lastCleanedMemory.get(), c.memory.value_or(0));
        EXPECT_EQ(manager().systemMemory.get()->used, c.used);
        EXPECT_EQ(manager().systemMemory.get()->appMemory, c.appMemory);
        settle();
    }
    // Totals accumulate across calls: the last case left a count of 1 and 0 bytes, so this gives 2
    // and 5.
    cleaner().terminate(residual(701, 5));
    EXPECT_EQ(cleaner().lastCleanedCount.get(), 2);
    EXPECT_EQ(cleaner().lastCleanedMemory.get(), 5u);
}

TEST_F(ResidualCleanerOperationsTest, CleanAllCountsTheProcessesGoneAndTakesOneFreshReadingOnly) {
    showWithMemory(5 * kResidualGiB, 2 * kResidualGiB);
    cleaner().showResidualList.set(true);
    cleaner().lastCleanedCount.set(1);
    cleaner().residualProcesses.set({residual(700, 100), residual(701, std::nullopt)});
    cleaner().terminateAll();
    EXPECT_TRUE(cleaner().isScanning.get());
    settle();
    EXPECT_FALSE(cleaner().isScanning.get());
    EXPECT_TRUE(cleaner().residualProcesses.get().empty());
    EXPECT_TRUE(cleaner().showResidualList.get());
    // The earlier count of 1 plus two processes gone; the entry of unknown memory adds nothing to
    // the 100 bytes.
    EXPECT_EQ(cleaner().lastCleanedCount.get(), 3);
    EXPECT_EQ(cleaner().lastCleanedMemory.get(), 100u);
    // The expected value is read from the same simulated sources, so the 5 GiB set above must have
    // been replaced by a reading, not merely reduced.
    EXPECT_EQ(manager().systemMemory.get(),
              MemoryProvider(sim().memoryStatistics(), sim().processTable()).systemMemory());
    for (const auto& timer : sim().mainQueue().timerRecords())
        EXPECT_LT(timer.delay, 0.5) << "no delayed reading is scheduled";

    // An empty list still waits its 300 ms and keeps the count.
    const size_t sleepsBefore = sim().blockingSleep().sleeps().size();
    cleaner().terminateAll();
    settle();
    EXPECT_EQ(sim().blockingSleep().sleeps().size(), sleepsBefore + 1);
    EXPECT_EQ(cleaner().lastCleanedCount.get(), 3);
}

TEST_F(ResidualCleanerOperationsTest, HidingClosesTheList) {
    showWithMemory(5 * kResidualGiB, 2 * kResidualGiB);
    cleaner().scan();
    settle();
    cleaner().terminate(residual(700, 5));
    // No settle() follows, so hiding must clear the list and totals before it returns.
    manager().hidePanel();
    EXPECT_FALSE(cleaner().showResidualList.get());
    EXPECT_TRUE(cleaner().residualProcesses.get().empty());
    EXPECT_FALSE(cleaner().lastCleanedCount.get().has_value());
    EXPECT_EQ(cleaner().lastCleanedMemory.get(), 0u);
}

TEST_F(ResidualCleanerOperationsTest, TheCleanerKeepsItsListWithoutASwitcher) {
    // Built directly from the simulated services, with no manager attached; the local name hides
    // the fixture's cleaner().
    auto cleaner = std::make_shared<ResidualCleaner>(
        ResidualCleaner::Services{sim().mainQueue(), sim().backgroundQueue(), sim().launcher(),
                                  sim().runningApplications(), sim().windows(), sim().desktops(), sim().processTable(),
                                  sim().memoryStatistics(), sim().processSignals(), sim().blockingSleep()});
    cleaner->scan();
    EXPECT_TRUE(cleaner->isScanning.get());
    settle();
    EXPECT_FALSE(cleaner->isScanning.get());
    EXPECT_TRUE(cleaner->showResidualList.get());

    cleaner->residualProcesses.set({residual(700, 10), residual(701, 5)});
    // A newly built entry with the same pid removes the listed one. Were 700 still listed,
    // terminateAll() would bring the count to 3, not 2.
    cleaner->terminate(residual(700, 10));
    EXPECT_EQ(cleaner->lastCleanedCount.get(), 1);
    EXPECT_EQ(cleaner->lastCleanedMemory.get(), 10u);
    cleaner->terminateAll();
    settle();
    EXPECT_EQ(cleaner->lastCleanedCount.get(), 2);
    EXPECT_EQ(cleaner->lastCleanedMemory.get(), 15u);
    cleaner->dismiss();
    EXPECT_FALSE(cleaner->showResidualList.get());
    EXPECT_FALSE(cleaner->lastCleanedCount.get().has_value());
}

} // namespace
} // namespace tessavane::tools
