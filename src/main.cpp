// The composition root: the one place that picks the platform and wires the shared instances.
#include "core/app/AppLifecycle.h"
#include "core/app/TessavaneApp.h"
#include "core/app/WindowManager.h"
#include "core/views/PositionScreenServices.h"
#include "platform/linux/LinuxApplicationIcon.h"
#include "platform/linux/LinuxConsole.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxSessionEnvironment.h"
#include "platform/linux/LinuxSingleInstance.h"
#include "platform/linux/x11/WindowCloseRequests.h"
#include "platform/linux/x11/X11Compositor.h"
#include "platform/sim/SimPlatform.h"
#include "platform/sim/SimRealTimeDriver.h"
#include "platform/support/BuildSettings.h"
#include "ui/common/SymbolImages.h"
#include "ui/common/TrayIconPicture.h"
#include "ui/shell/DeferredToolbarIconStyle.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/QtFeedbackSurfaces.h"
#include "ui/shell/ScreenFactory.h"
#include "ui/tools/switcher/QtSwitcherPanel.h"
#include "ui/tour/PathlumeWindowController.h"
#include "ui/views/MainWindowSheets.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

using tessavane::desktop::LinuxSessionEnvironment;
using tessavane::desktop::LinuxSingleInstance;
using Claim = tessavane::platform::SingleInstance::Claim;

namespace {

// --version and --help answer on standard output and end the program before it claims, loads or opens anything.
// Every other argument is left to Qt.
std::optional<int> answerCommandLine(int argc, char* argv[]) {
    for (int index = 1; index < argc; ++index) {
        const char* argument = argv[index];
        if (std::strcmp(argument, "--version") == 0) {
            const auto info = tessavane::platform::builtBundleInfo();
            QByteArray line =
                "Tessavane " + (info.version.isEmpty() ? QByteArray("(version unknown)") : info.version.toUtf8());
            if (!info.build.isEmpty())
                line += " (" + info.build.toUtf8() + ")";
            std::printf("%s\n", line.constData());
            return 0;
        }
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            std::printf("Usage: tessavane [--version | --help]\n"
                        "\n"
                        "Runs actions when the pointer rests on, or clicks at, a corner or an edge of a display.\n"
                        "A second start brings the running copy's window forward and ends.\n"
                        "\n"
                        "  --version   print the version and build, then end\n"
                        "  -h, --help  print this help, then end\n"
                        "\n"
                        "Environment: TESSAVANE_PLATFORM=sim runs on a simulated desktop.\n");
            return 0;
        }
    }
    return std::nullopt;
}

// How long the program may take to come apart once its loop has ended. A sanitized build checks the whole process for
// leaks and faults as it ends, which takes longer.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::chrono::milliseconds kTeardownAllowance{10'000};
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr std::chrono::milliseconds kTeardownAllowance{10'000};
#else
constexpr std::chrono::milliseconds kTeardownAllowance{150};
#endif
#else
constexpr std::chrono::milliseconds kTeardownAllowance{150};
#endif

} // namespace

int main(int argc, char* argv[]) {
    // Before anything opens a file: one that took a closed standard descriptor's number would get the console lines.
    LinuxSessionEnvironment::openClosedStandardDescriptors();
    if (const auto status = answerCommandLine(argc, argv))
        return *status;

    // Before Qt or GLib asks for the session bus: a session without one must not get a bus of the program's making.
    LinuxSessionEnvironment::settleSessionBus();
    // Room for a descriptor per listed process (the switcher's watch for their ends) beside the libraries' own.
    LinuxSessionEnvironment::raiseOpenFileLimit();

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
    // The style Qt chooses, with the main window's toolbar made without reading image files.
    QApplication::setStyle(new tessavane::ui::DeferredToolbarIconStyle());
    // The desktop matches the windows to the installed desktop entry and its icon; the icon also shows without one.
    QGuiApplication::setDesktopFileName(QStringLiteral("tessavane"));
    QApplication::setWindowIcon(QIcon(tessavane::ui::SymbolImages::picture(QStringLiteral("VivirAruv"), 256)));
    LinuxSessionEnvironment::enterHomeFolder();
    // Termination signals and the session's end take the same way out as Quit. Caught from here on, so that one that
    // comes during the start waits for the event loop instead of killing the program half-started; the loop runs
    // only once the program has started.
    tessavane::AppLifecycle* started = nullptr;
    LinuxSessionEnvironment::forwardTerminationRequests([&started] {
        if (auto* app = started ? started->app() : nullptr)
            app->terminate();
    });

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
        // The panel behind the tray is the desktop's, light or dark whatever the program's own appearance.
        desktop->trayIcon().setTrayPicture([](const QString& symbolName, const std::optional<QColor>& foreground) {
            return tessavane::ui::trayIconPicture(symbolName, foreground, qApp->devicePixelRatio());
        });
        platform = std::move(desktop);
        if (auto problem = LinuxSessionEnvironment::pointerWatchingProblem())
            platform->console().line(*problem);
    }

    tessavane::ui::QtFeedbackSurfaces feedbackSurfaces(platform->screens());
    // The switcher's panels draw the icons the Linux desktop gives; the simulated desktop's have no picture.
    tessavane::ui::QtSwitcherPanels switcherPanels(
        platform->screens(), platform->keyEvents(),
        tessavane::tools::MemoryProvider(platform->memoryStatistics(), platform->processTable()),
        [](const tessavane::platform::ApplicationIconRef& icon) {
            const auto* drawn = dynamic_cast<const tessavane::desktop::LinuxApplicationIcon*>(icon.get());
            return drawn ? QPixmap::fromImage(drawn->image()) : QPixmap();
        });
    // Declared after the platform and the windows it is handed, so that it stops the program before they go.
    tessavane::AppLifecycle lifecycle(
        *platform, feedbackSurfaces,
        tessavane::ui::PathlumeWindowController::factory(
            {platform->screens(), [] { return tessavane::WindowManager::shared().isTerminating; },
             [] { return tessavane::desktop::X11Compositor::isActive(); }}),
        switcherPanels);
    // The application object has let the program end: the loop ends, whatever window is open.
    lifecycle.start([] { QCoreApplication::exit(0); });
    started = &lifecycle;
    // TESSAVANE_REPORT_ENGINE_START set: one line on standard error once the trigger engine has started, for the
    // start-up benchmark. Posted after the engine's start, so it runs right after it.
    if (qEnvironmentVariableIsSet("TESSAVANE_REPORT_ENGINE_START"))
        platform->mainQueue().post([&lifecycle] {
            if (lifecycle.triggerEngine())
                std::fprintf(stderr, "Tessavane: engine started\n");
        });

    // The main window is made once, shown on Zones, and kept until the end: closing it only hides it.
    auto& windowManager = tessavane::WindowManager::shared();
    const auto bundleInfo = platform->bundleInfo();
    auto mainWindow = std::make_unique<tessavane::ui::MainWindow>(
        windowManager,
        tessavane::ui::ScreenFactory(tessavane::ui::ScreenFactory::Services::of(
            *platform, tessavane::PositionScreenServices::shared(), windowManager, tessavane::Toasts::shared())),
        [&](tessavane::WindowManager::ActiveModal modal, QWidget* parent) {
            return tessavane::ui::makeMainWindowSheet(modal, parent, bundleInfo, platform->launcher(), windowManager);
        },
        bundleInfo);
    mainWindow->setMenuModel(lifecycle.app()->menuBar());
    // The window manager's close reaches the window also while one of its sheets is open.
    const tessavane::desktop::WindowCloseRequests closeRequests(*mainWindow);
    mainWindow->show();

    const int status = QApplication::exec();
    LinuxSessionEnvironment::endTeardownWithin(kTeardownAllowance, status);
    // The window refers to shared instances, which the stop destroys.
    mainWindow.reset();
    started = nullptr;
    lifecycle.stop();
    return status;
}
