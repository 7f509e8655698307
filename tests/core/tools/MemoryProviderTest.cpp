/*
 * Checks how raw memory figures become the values shown to the user: formatted sizes, the split of
 * system memory, the pressure level and the usage of one process. Each test sets figures in the
 * simulated memory statistics or process table and compares the provider's answer. The cases
 * concentrate on the edges, such as missing readings, sums that exceed the total and the values at
 * which a result changes.
 */
#include "core/tools/switcher/MemoryProvider.h"
#include "platform/sim/SimPlatform.h"
#include "support/ScopedCommaLocale.h"

#include <gtest/gtest.h>

#include <optional>

namespace tessavane::tools {
namespace {

using platform::MemoryPageCounts;
using SystemMemory = MemoryProvider::SystemMemory;

// The quint64 matters: 16 shifted by 30 is 17179869184, which does not fit in a 32-bit int.
constexpr quint64 kMemoryTestSixteenGiB = quint64{16} << 30;

class MemoryProviderTest : public ::testing::Test {
protected:
    // Makes a new provider for each call, so a result cannot come from figures a provider kept
    // from an earlier case.
    MemoryProvider provider() { return MemoryProvider(m_sim.memoryStatistics(), m_sim.processTable()); }

    sim::SimPlatform m_sim;
};

TEST(MemoryProviderFormatBytes, UsesTheLargestUnitAndPrintfRounding) {
    // The unit is chosen from the bytes before rounding, so 1048575 stays in KB and prints as 1024
    // KB. Whole values have no decimal. Large ones lose it too, from a limit that depends on the
    // unit: 12.3 GB prints as 12 GB, while 99.5 MB keeps its decimal.
    const struct {
        quint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 KB"},
        {1023, "1 KB"},
        {1048575, "1024 KB"},
        {1048576, "1 MB"},
        {1572864, "1.5 MB"},
        {157286400, "150 MB"},
        {1073741823, "1024 MB"},
        {2147483648, "2 GB"},
        {3758096384, "3.5 GB"},
        {13207024435, "12 GB"},
        // Just below the limit with a fraction: one decimal, rounded up to the limit itself.
        {10694468485, "10.0 GB"},
        {99 * 1048576 + 1048576 / 2, "99.5 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoryProvider::formatBytes(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(MemoryProviderFormatBytes, WritesAPointWhateverTheLocale) {
    const test::ScopedCommaLocale comma;
    // The comma locale may not be available on the machine; the test is then skipped, because
    // passing would prove nothing.
    if (!comma.active())
        GTEST_SKIP() << comma.problem();
    EXPECT_EQ(MemoryProvider::formatBytes(1572864), QStringLiteral("1.5 MB"));
}

TEST_F(MemoryProviderTest, SplitsTheSystemMemoryFromThePageCounts) {
    const quint64 total = kMemoryTestSixteenGiB;
    // page size, free, speculative, purgeable, external, internal, wired, compressor
    const MemoryPageCounts figures{16384, 100000, 20000, 10000, 200000, 400000, 150000, 50000};
    MemoryPageCounts freeBelowSpeculative = figures;
    freeBelowSpeculative.free = 10000;
    MemoryPageCounts mostlyFree = figures;
    // Available memory becomes 900000 pages, which leaves 2434269184 bytes as used. That is less
    // than the parts add up to, 9830400000, and so forces used to be raised.
    mostlyFree.free = 900000;
    mostlyFree.speculative = 0;
    mostlyFree.purgeable = 0;
    mostlyFree.external = 0;
    mostlyFree.internal = 400000;
    MemoryPageCounts overcommitted = mostlyFree;
    // The parts now add up to 22937600000 bytes, more than the 17179869184 of the machine.
    overcommitted.internal = 1200000;
    const struct {
        const char* name;
        std::optional<MemoryPageCounts> counts;
        // The values are total, used, app, wired and compressed. In the usual split, available is
        // (100000 − 20000) + 10000 + 200000 = 290000 pages, and used is the total less that. App
        // is internal less purgeable, 390000 pages. Wired is what remains of used after app and
        // compressed, 5219549184, which is more than the 150000 wired pages alone.
        SystemMemory expected;
    } cases[] = {
        {"the usual split", figures, {total, 12428509184, 6389760000, 5219549184, 819200000}},
        // 10000 − 20000 floors at 0 instead of wrapping round.
        {"free below speculative", freeBelowSpeculative, {total, 13739229184, 6389760000, 6530269184, 819200000}},
        {"a failed reading", std::nullopt, {total, 0, 0, 0, 0}},
        // total − available is below wired + app + compressed: used is that sum, wired stays the wired pages.
        {"used raised to the parts", mostlyFree, {total, 9830400000, 6553600000, 2457600000, 819200000}},
        // The parts exceed the machine: used is the total, and wired keeps its pages.
        {"used capped at the total", overcommitted, {total, total, 19660800000, 2457600000, 819200000}},
    };
    for (const auto& c : cases) {
        m_sim.memoryStatistics().setPhysicalMemory(total);
        m_sim.memoryStatistics().setPageCounts(c.counts);
        EXPECT_EQ(provider().systemMemory(), c.expected) << c.name;
    }
}

TEST_F(MemoryProviderTest, PressureComesFromTheKernelLevelElseFromTheUsedShare) {
    // A kernel value of 1, 2 or 4 maps to level 0, 1 or 2 and overrides the share, so 95 of 100
    // used is still level 0 with the value 1. Otherwise the level is 1 from 75 percent and 2 from
    // 90. A total of 0 gives level 0 and must not be divided by.
    const struct {
        std::optional<qint32> kernelValue;
        quint64 used;
        quint64 total;
        quint8 level;
    } cases[] = {
        {4, 10, 100, 2},
        {2, 10, 100, 1},
        {1, 95, 100, 0},
        // Not a level: the share decides.
        {3, 10, 100, 0},
        {0, 80, 100, 1},
        {-1, 95, 100, 2},
        {std::nullopt, 74, 100, 0},
        {std::nullopt, 75, 100, 1},
        {std::nullopt, 90, 100, 2},
        {std::nullopt, 0, 0, 0},
    };
    for (const auto& c : cases) {
        m_sim.memoryStatistics().setPressureValue(c.kernelValue);
        EXPECT_EQ(provider().pressureLevel({c.total, c.used, 0, 0, 0}), c.level)
            << c.kernelValue.value_or(-99) << " " << c.used << "/" << c.total;
    }
}

TEST_F(MemoryProviderTest, ProcessUsageFallsBackToTheTaskReading) {
    auto& table = m_sim.processTable();
    auto full = sim::SimProcessTable::makeProcess(10, QStringLiteral("full"));
    // The two readings differ, 300 against 400 MiB, so the result shows that the footprint is
    // preferred when both exist.
    full.footprint = platform::ProcessFootprint{300 << 20, 1500, 7};
    full.taskReading = platform::ProcessTaskReading{400 << 20, 1500};
    auto taskOnly = sim::SimProcessTable::makeProcess(11, QStringLiteral("task only"));
    taskOnly.taskReading = platform::ProcessTaskReading{200 << 20, 90};
    table.add(full);
    table.add(taskOnly);
    table.add(sim::SimProcessTable::makeProcess(12, QStringLiteral("unreadable")));

    EXPECT_EQ(provider().processUsage(10), (MemoryProvider::ProcessUsage{300 << 20, 1500, 7}));
    // Idle wake-ups are 0, not absent, on the task path.
    EXPECT_EQ(provider().processUsage(11), (MemoryProvider::ProcessUsage{200 << 20, 90, 0}));
    // Pid 12 is in the table without any reading and pid 13 is not in it at all; both give no
    // value, not a usage of zero.
    EXPECT_EQ(provider().processUsage(12), std::nullopt);
    EXPECT_EQ(provider().processUsage(13), std::nullopt);
}

} // namespace
} // namespace tessavane::tools
