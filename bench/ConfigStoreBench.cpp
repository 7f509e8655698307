// Loading and saving a configuration of 50 sets through the store, on the simulated desktop's real files.
#include "core/app/AppLifecycle.h"
#include "core/config/ActionSetManager.h"
#include "core/config/ActionsConfig.h"
#include "core/feedback/NoFeedbackSurfaces.h"
#include "core/tools/switcher/NoSwitcherPanels.h"
#include "core/tour/NoTourWindow.h"
#include "platform/sim/SimPlatform.h"

#include <benchmark/benchmark.h>

namespace tessavane {
namespace {

// Sets with an odd index get a target bundle ID and the others keep the default, so 25 of the 50
// have one.
ActionsConfig fiftySets() {
    ActionsConfig config;
    for (int i = 0; i < 50; ++i) {
        ActionSet set;
        set.id = QStringLiteral("set-%1").arg(i);
        set.name = QStringLiteral("Set number %1").arg(i);
        if (i % 2)
            set.targetBundleID = QStringLiteral("org.example.app%1").arg(i);
        for (auto position : CornerPosition::allPositions)
            set.assignment(position) = {QStringLiteral("openWebsite"), QStringLiteral("https://example.org/%1").arg(i)};
        // The last field is built from the id assigned above, so set 7 gets "actionSet_set-7" and
        // no two sets share one.
        set.activation = {ActivationMethod::modifier, ActivationTrigger::click, ModifierKey::option,
                          QStringLiteral("actionSet_%1").arg(set.id)};
        config.actionSets.push_back(set);
    }
    return config;
}

// The lifecycle is built from the three members above it, so it is declared last: they exist
// before it and are destroyed after it.
struct World {
    sim::SimPlatform platform;
    NoFeedbackSurfaces surfaces;
    tools::NoSwitcherPanels switcherPanels;
    AppLifecycle lifecycle{platform, surfaces, NoTourWindow::factory(), switcherPanels};
    // This body runs once the lifecycle is constructed, so config.json is written only then. Both
    // results are dropped; loadConfig's count check is what notices a missing file.
    World() {
        const QString folder = platform.files().applicationSupportFolder() + QStringLiteral("/Tessavane");
        (void)platform.files().createFolders(folder);
        (void)platform.files().writeAtomically(folder + QStringLiteral("/config.json"), fiftySets().toJson());
    }
};

void loadConfig(benchmark::State& state) {
    World world;
    auto& store = ActionSetManager::shared();
    for (auto _ : state) {
        store.loadConfig();
        benchmark::DoNotOptimize(store.actionSets.get().data());
    }
    // Checked once after the timed loop, against the count that fiftySets writes.
    if (store.actionSets.get().size() != 50)
        state.SkipWithError("the configuration did not load");
}
BENCHMARK(loadConfig);

void saveConfig(benchmark::State& state) {
    // Built before the loop, so writing the initial file is not part of the measured time.
    World world;
    auto& store = ActionSetManager::shared();
    for (auto _ : state)
        store.saveConfig();
}
BENCHMARK(saveConfig);

// Needs no World: the round trip through JSON stays in memory, which shows the conversion's cost
// without the store and files.
void encodeAndDecode(benchmark::State& state) {
    const ActionsConfig config = fiftySets();
    for (auto _ : state) {
        auto back = ActionsConfig::fromJson(config.toJson());
        benchmark::DoNotOptimize(back.ok());
    }
}
BENCHMARK(encodeAndDecode);

} // namespace
} // namespace tessavane
