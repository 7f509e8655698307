// One switcher refresh with 100 running applications and 500 windows on 4 desktops, on the simulated desktop
// (goal: 2 ms): the listing, the recent-use order, the grouping by desktop and the memory request.
#include "core/app/SwitcherWiring.h"
#include "core/tools/switcher/AppSwitcherManager.h"
#include "core/tools/switcher/NoSwitcherPanels.h"
#include "platform/sim/SimPlatform.h"

#include <benchmark/benchmark.h>

namespace {

// Times the switcher manager's refresh against an in-memory desktop whose applications, processes
// and windows are all derived from one index. The desktop is filled first, then the manager is
// built on it and given some activations, so that each refresh has a recent-use order to work
// with. Work that a refresh leaves on the platform's queues is run between iterations with the
// clock stopped.
constexpr int kSwitcherBenchApplications = 100;
constexpr int kSwitcherBenchWindowsEach = 5;

void populateSwitcherBench(tessavane::sim::SimPlatform& sim) {
    sim.desktops().setDesktopCount(4);
    std::vector<tessavane::platform::RunningApplication> running;
    for (int index = 0; index < kSwitcherBenchApplications; ++index) {
        const qint64 pid = 1000 + index;
        tessavane::platform::RunningApplication application;
        application.processIdentifier = pid;
        application.localizedName = QStringLiteral("Application %1").arg(index);
        application.bundleIdentifier = QStringLiteral("org.example.app%1").arg(index);
        // Only seven different dates, so applications 0, 7, 14 and so on tie.
        application.launchDate = QDateTime::fromSecsSinceEpoch(1700000000 + index % 7);
        running.push_back(application);
        // The process shares the application's pid, and its footprint differs from one application
        // to the next.
        auto process = tessavane::sim::SimProcessTable::makeProcess(pid, application.localizedName);
        process.footprint = tessavane::platform::ProcessFootprint{quint64(pid) * 4096, 0, 0};
        sim.processTable().add(process);
        for (int window = 0; window < kSwitcherBenchWindowsEach; ++window) {
            tessavane::platform::WindowInfo info;
            // Unique only while an application has at most ten windows: pid 1000 gets 10000 to
            // 10004, pid 1001 starts at 10010.
            info.number = pid * 10 + window;
            info.ownerPid = pid;
            info.ownerName = application.localizedName;
            info.onScreen = index % 4 == 0;
            info.bounds = QRectF(10 * window, 10 * window, 300 + window, 200);
            sim.windows().addWindow(info);
            // The first four windows share a desktop and the fifth goes to the next, wrapping
            // round: for index 3, four on desktop 4 and one on desktop 1.
            sim.desktops().placeWindow(info.number, {quint64(1 + (index + window / 4) % 4)});
        }
    }
    sim.runningApplications().setRunningApplications(running);
}

void switcherRefresh(benchmark::State& state) {
    tessavane::sim::SimPlatform sim;
    populateSwitcherBench(sim);
    tessavane::tools::NoSwitcherPanels panels;
    // Declared after the platform and the panels, so it is destroyed before them.
    auto manager = tessavane::makeAppSwitcher(
        sim, panels, std::make_shared<tessavane::tools::AppIconCache>(sim.runningApplications()));
    // Records 34 of the 100 applications, pids 1000, 1003 up to 1099; the start must match the
    // first pid given out above.
    for (int pid = 1000; pid < 1000 + kSwitcherBenchApplications; pid += 3)
        manager->recordActivation(pid);
    for (auto _ : state) {
        manager->refresh();
        benchmark::DoNotOptimize(manager->runningApps.get().size());
        state.PauseTiming();
        // The background queue goes first, so that results it posts to the main queue are
        // delivered in the same pause and do not run into the next measurement.
        sim.backgroundQueue().drain();
        sim.mainQueue().runUntilIdle();
        state.ResumeTiming();
    }
    state.counters["listed"] = double(manager->runningApps.get().size());
    state.counters["groups"] = double(manager->spaceGroups.get().size());
    state.SetLabel("goal: <= 2 ms");
}
// Reported in microseconds, so the goal reads as 2000.
BENCHMARK(switcherRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
