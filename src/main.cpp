// The composition root: the one place that picks the platform and wires the shared instances.
#include "core/app/AppLifecycle.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxSessionEnvironment.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimRealTimeDriver.h"
#include "ui/feedback/QtFeedbackSurfaces.h"

#include <QApplication>

#include <memory>

using tessavane::desktop::LinuxSessionEnvironment;

int main(int argc, char* argv[]) {
    // TESSAVANE_PLATFORM=sim runs on the simulated desktop, driven in real time.
    const bool simulated = qEnvironmentVariable("TESSAVANE_PLATFORM") == QStringLiteral("sim");
    if (!simulated)
        LinuxSessionEnvironment::chooseWindowSystem();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessavane"));
    QApplication::setQuitOnLastWindowClosed(false);
    LinuxSessionEnvironment::quitOnTerminationSignals();
    LinuxSessionEnvironment::enterHomeFolder();

    std::unique_ptr<tessavane::platform::Platform> platform;
    std::unique_ptr<tessavane::sim::SimRealTimeDriver> simDriver;
    if (simulated) {
        auto sim = std::make_unique<tessavane::sim::SimPlatform>();
        simDriver = std::make_unique<tessavane::sim::SimRealTimeDriver>(*sim);
        platform = std::move(sim);
    } else {
        platform = std::make_unique<tessavane::desktop::LinuxPlatform>();
        if (auto problem = LinuxSessionEnvironment::pointerWatchingProblem())
            platform->console().line(*problem);
    }

    tessavane::ui::QtFeedbackSurfaces feedbackSurfaces(platform->screens());
    // Declared after the platform and the windows it is handed, so that it stops the program before they go.
    tessavane::AppLifecycle lifecycle(*platform, feedbackSurfaces);
    lifecycle.start();

    const int status = QApplication::exec();
    lifecycle.stop();
    return status;
}
