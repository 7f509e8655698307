// The whole window list for 300 windows of 30 helper processes under openbox, on a private Xvfb (goal: 10 ms).
// Usage: tessavane_window_list_bench [Google Benchmark flags]
#include "platform/linux/LinuxWindows.h"

#include <benchmark/benchmark.h>

// Xlib's macros clash with other headers, so they come last.
#include "OpenboxBenchDesktop.h"

namespace {

constexpr int helperCount = 30;
constexpr int windowsPerHelper = 10;
constexpr int windowCount = helperCount * windowsPerHelper;

void BM_FullWindowList(benchmark::State& state) {
    tessavane::desktop::LinuxWindows windows;
    std::size_t listed = 0;
    for (auto _ : state) {
        auto list = windows.windowList({});
        listed = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["windows"] = static_cast<double>(listed);
    state.SetLabel("goal: <= 10 ms");
}
BENCHMARK(BM_FullWindowList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    tessavane::bench::OpenboxBenchDesktop desktop;
    const bool ready = desktop.start(
        helperCount,
        [](int i) {
            return QStringList{QStringLiteral("--title"),   QStringLiteral("Helper window %1").arg(i),
                               QStringLiteral("--opacity"), QStringLiteral("0.9"),
                               QStringLiteral("--size"),    QStringLiteral("240x160"),
                               QStringLiteral("--count"),   QString::number(windowsPerHelper)};
        },
        windowCount);
    if (ready)
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return ready ? 0 : 1;
}
