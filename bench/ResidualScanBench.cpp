// The residual-process scan over 5 000 simulated processes, chains up to 12 deep, one in ten with a shared name
// (goal: 40 ms).
#include "core/tools/cleaner/ResidualProcessScan.h"
#include "platform/sim/SimPlatform.h"

#include <benchmark/benchmark.h>

namespace {

using tessavane::sim::SimProcessTable;

// Times the scan for leftover processes on a desktop built in memory from pid arithmetic alone, so
// each run gets the same input. One function fills a simulated platform with installed
// applications, processes, running applications and windows. The benchmark then passes that
// platform's services, with a snapshot of its running applications, to the scan. Filling has to
// come before the snapshot, which would otherwise miss the applications.
constexpr int kResidualBenchProcesses = 5000;
// Sets the chain length and also the width of the pid range that picks applications below; above
// 99 that range would take in every chain head.
constexpr int kResidualBenchDepth = 12;

const char* const kResidualBenchNames[] = {
    "worker", "Slack Helper", "bash", "Code Helper (Renderer)", "node", "vpnkit", "python3", "idea", "fsnotifier"};
// Indexed with a fixed pid % 3, unlike the list above, so a shorter list here would be read past
// its end.
const char* const kResidualBenchAmbiguous[] = {"java", "crashpad_handler", "electron"};

void populateResidualBench(tessavane::sim::SimPlatform& sim) {
    sim.desktops().setDesktopCount(4);
    for (const char* id : {"com.tinyspeck.slackmacgap", "com.microsoft.VSCode", "com.jetbrains.intellij",
                           "com.google.Chrome", "com.docker.docker"})
        sim.launcher().installApplication({QString::fromLatin1(id), QStringLiteral("/apps/%1").arg(id), {}, {}});
    std::vector<tessavane::platform::RunningApplication> running;
    for (int pid = 2; pid < 2 + kResidualBenchProcesses; ++pid) {
        // Chains of up to 12 processes: each one's parent is the one before it unless it starts a chain.
        const int inChain = (pid - 2) % kResidualBenchDepth;
        // Pids 2 to 13 form the first chain: 2 hangs from pid 1, 3 from 2, and so on; 14 starts
        // the next. The last chain has only 8, as 5000 = 416 * 12 + 8.
        const qint64 parent = inChain == 0 ? 1 : pid - 1;
        const bool ambiguous = pid % 10 == 0;
        const QString name = QString::fromLatin1(ambiguous ? kResidualBenchAmbiguous[pid % 3]
                                                           : kResidualBenchNames[pid % std::size(kResidualBenchNames)]);
        // A pid divisible by 50 is also divisible by 10, so every process given 0 here has an
        // ambiguous name too.
        auto process = SimProcessTable::makeProcess(pid, name, parent, pid % 50 == 0 ? 0 : 1000);
        process.executablePath = QStringLiteral("/opt/app%1/bin/%2").arg(pid % 40).arg(name);
        process.argumentText = QStringLiteral("/opt/app%1/bin/%2 --type=renderer -Dsome.flag=%3 org.gradle.x")
                                   .arg(pid % 40)
                                   .arg(name)
                                   .arg(pid);
        process.footprint = tessavane::platform::ProcessFootprint{quint64(pid) * 4096, quint64(pid), 0};
        sim.processTable().add(process);
        // Every 100th chain head is an application; a third of them show a window.
        if (inChain == 0 && pid % 100 < kResidualBenchDepth) {
            // Remainders 0 to 11 span exactly one chain length, so each hundred pids yields one
            // such head: 2, 110, 206, 302 and so on.
            running.push_back(
                {QStringLiteral("org.example.app%1").arg(pid), std::nullopt, QStringLiteral("App %1").arg(pid), pid});
            // The size is read after the push, so the third application, pid 206, is the first
            // with a window.
            if (running.size() % 3 == 0)
                sim.windows().addWindow({pid, pid, {}, {}, 0, 1.0, true, false, QRectF(0, 0, 800, 600)});
        }
    }
    sim.runningApplications().setRunningApplications(running);
}

void BM_ResidualScan(benchmark::State& state) {
    tessavane::sim::SimPlatform sim;
    populateResidualBench(sim);
    const tessavane::tools::ResidualScanServices services{sim.windows(),      sim.desktops(),
                                                          sim.processTable(), sim.memoryStatistics(),
                                                          sim.launcher(),     sim.runningApplications()};
    // Read once before the loop, which keeps this listing out of the measured time.
    const tessavane::tools::ResidualScanApplications applications{sim.runningApplications().allRunningApplications(),
                                                                  sim.runningApplications().thisApplication()};
    std::size_t listed = 0;
    for (auto _ : state) {
        auto found = tessavane::tools::scanResidualProcesses(services, applications);
        listed = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["listed"] = static_cast<double>(listed);
    state.SetLabel("goal: <= 40 ms");
}
BENCHMARK(BM_ResidualScan)->Unit(benchmark::kMillisecond);

} // namespace
