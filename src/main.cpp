// The composition root: the one place that picks the platform and wires the shared instances.
#include "core/app/AppLifecycle.h"
#include "platform/linux/LinuxConsole.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxSessionEnvironment.h"
#include "platform/linux/LinuxSingleInstance.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimRealTimeDriver.h"
#include "ui/common/SymbolImages.h"
#include "ui/feedback/QtFeedbackSurfaces.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>

#include <memory>

using tessavane::desktop::LinuxSessionEnvironment;
using tessavane::desktop::LinuxSingleInstance;
using Claim = tessavane::platform::SingleInstance::Claim;

int main(int argc, char* argv[]) {
    // TESSAVANE_PLATFORM=sim runs on the simulated desktop, driven in real time.
    const bool simulated = qEnvironmentVariable("TESSAVANE_PLATFORM") == QStringLiteral("sim");

    // One copy per user: a later start hands "reopen" to the running one before it loads or opens anything. The
    // simulated desktop is not the user's, so it claims nothing.
    tessavane::desktop::LinuxConsole earlyConsole;
    std::unique_ptr<LinuxSingleInstance> singleInstance;
    if (!simulated) {
        singleInstance = std::make_unique<LinuxSingleInstance>(earlyConsole);
        switch (singleInstance->claim()) {
        case Claim::handedOver:
            return 0;
        case Claim::noAnswer:
            return 1;
        case Claim::running:
        case Claim::unavailable:
            break;
        }
        LinuxSessionEnvironment::chooseWindowSystem();
    }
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
        auto desktop = std::make_unique<tessavane::desktop::LinuxPlatform>(std::move(singleInstance));
        // The tray draws the program's own symbols, which live with the user interface.
        desktop->trayIcon().setSymbolIcons([](const QString& symbolName) {
            const QColor color = QApplication::palette().color(QPalette::WindowText);
            return QIcon(tessavane::ui::SymbolImages::pixmap(symbolName, 22, color, qApp->devicePixelRatio()));
        });
        platform = std::move(desktop);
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
