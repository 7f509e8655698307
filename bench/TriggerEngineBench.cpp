// The pointer-moved path of the trigger engine: 3 displays, 5 hover sets.
#include "core/app/AppLifecycle.h"
#include "core/config/ActionsConfig.h"
#include "core/engine/TriggerEngine.h"
#include "core/feedback/FeedbackSurfaceFactory.h"
#include "core/feedback/NoFeedbackSurfaces.h"
#include "core/tools/switcher/NoSwitcherPanels.h"
#include "core/tour/NoTourWindow.h"
#include "platform/sim/SimPlatform.h"

#include <benchmark/benchmark.h>

namespace tessavane {
namespace {

using C = CornerPosition::Corner;

// Times how the trigger engine handles a repeated mouse-moved event, once with the pointer in open
// space and once in a corner that has already fired. Each benchmark builds its own world on the
// simulated platform, so no engine state passes between them. The constructor sets up displays and
// configuration, then starts the lifecycle, which supplies the engine.
struct EngineWorld {
    sim::SimPlatform platform;
    NoFeedbackSurfaces surfaces;
    tools::NoSwitcherPanels switcherPanels;
    // Declared last because it is built with references to the members above, and so is destroyed
    // before them.
    AppLifecycle lifecycle{platform, surfaces, NoTourWindow::factory(), switcherPanels};
    EngineWorld() {
        platform.screens().setScreens({{"a", QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875)},
                                       {"b", QRectF(1440, 0, 2560, 1440), QRectF(1440, 0, 2560, 1415)},
                                       {"c", QRectF(-1920, 0, 1920, 1080), QRectF(-1920, 0, 1920, 1055)}});
        ActionsConfig config;
        for (int i = 0; i < 5; ++i) {
            ActionSet set;
            set.id = QStringLiteral("set-%1").arg(i);
            set.name = set.id;
            for (C p : {C::topLeft, C::topRight, C::top, C::bottom})
                set.assignment(p) = {QStringLiteral("doNothing"), std::nullopt};
            // Gives each set a different odd position: set-3 has this action at allPositions[3],
            // replacing doNothing if that position is among the four above.
            set.assignment(CornerPosition::allPositions[size_t(i)]) = {QStringLiteral("noSuchAction"), std::nullopt};
            config.actionSets.push_back(set);
        }
        const QString folder = platform.files().applicationSupportFolder() + QStringLiteral("/Tessavane");
        (void)platform.files().createFolders(folder);
        (void)platform.files().writeAtomically(folder + QStringLiteral("/config.json"), config.toJson());
        // Started only once the screens and config.json are in place; the queue is then drained so
        // that start-up work stays out of the timings.
        lifecycle.start();
        platform.mainQueue().runUntilIdle();
    }
};

void pointerFarFromEveryTrigger(benchmark::State& state) {
    EngineWorld world;
    TriggerEngine& engine = *world.lifecycle.triggerEngine();
    // On the 1440 × 900 display, at least 450 from each edge.
    const platform::InputEvent moved{platform::EventType::mouseMoved, 0, QPointF(700, 450)};
    world.platform.eventMonitors().warpPointer(moved.location);
    // One untimed call first, so the loop measures only repeats.
    engine.handleMouseEvent(ActivationTrigger::hover, moved);
    for (auto _ : state)
        engine.handleMouseEvent(ActivationTrigger::hover, moved);
}
BENCHMARK(pointerFarFromEveryTrigger);

void pointerInTheActiveCorner(benchmark::State& state) {
    EngineWorld world;
    TriggerEngine& engine = *world.lifecycle.triggerEngine();
    // 4 from the edges x = 0 and y = 900 of the first display.
    const platform::InputEvent moved{platform::EventType::mouseMoved, 0, QPointF(4, 896)};
    world.platform.eventMonitors().warpPointer(moved.location);
    engine.handleMouseEvent(ActivationTrigger::hover, moved); // the first event fires and makes the corner active
    // Runs what the first event queued before timing begins.
    world.platform.mainQueue().runUntilIdle();
    for (auto _ : state)
        engine.handleMouseEvent(ActivationTrigger::hover, moved);
}
BENCHMARK(pointerInTheActiveCorner);

} // namespace
} // namespace tessavane
