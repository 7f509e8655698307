// The countdown action on the main thread, from a near date to the farthest date it accepts.
#include "core/actions/CornerAction.h"
#include "core/common/Registry.h"
#include "core/feedback/NoFeedbackSurfaces.h"
#include "platform/sim/SimPlatform.h"

#include <QTimeZone>

#include <benchmark/benchmark.h>

namespace tessavane {
namespace {

struct CountdownWorld {
    sim::SimPlatform platform;
    NoFeedbackSurfaces surfaces;
    const CornerAction* action = nullptr;
    CountdownWorld() {
        Registry::instance().install(&platform);
        Registry::instance().provide<FeedbackSurfaceFactory>(&surfaces);
        // Toasts are on, so the whole message is built and shown each time.
        platform.userDefaults().set("showToastNotifications", true);
        const QTimeZone zone("Europe/Berlin");
        platform.clock().setTimeZone(zone);
        platform.clock().setNow(QDateTime(QDate(2026, 12, 16), QTime(9, 30), zone));
        action = CornerAction::find(QStringLiteral("dateCountdown"));
    }
    ~CountdownWorld() { Registry::instance().reset(); }
};

void countdownTo(benchmark::State& state, const char* date) {
    CountdownWorld world;
    const ActionInput input = QString::fromLatin1(date);
    // Made once, as the trigger engine holds it.
    const auto context = actions::ActionContext::shared();
    for (auto _ : state) {
        world.action->perform(context, input);
        world.platform.mainQueue().runUntilIdle();
    }
}
BENCHMARK_CAPTURE(countdownTo, nextYear, "2027-12-31")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(countdownTo, year9999, "9999-12-31")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tessavane
