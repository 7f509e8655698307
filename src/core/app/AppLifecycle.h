#pragma once

#include "core/tour/TourWindowController.h"
#include "platform/api/Platform.h"

#include <functional>
#include <memory>

namespace tessavane::tools {
class SwitcherPanelFactory;
} // namespace tessavane::tools

namespace tessavane {

class FeedbackSurfaceFactory;
class TessavaneApp;
class TriggerEngine;

/// The program's one start sequence and one stop sequence on a platform, for the program itself, the tests and the
/// benchmarks alike.
///
/// Destruction order matters: declare the lifecycle after the platform and the window factories it is handed, so that
/// it goes first. Its destructor stops the program, and everything the registry holds refers to them.
class AppLifecycle {
public:
    /// Installs the platform and provides the feedback and switcher window factories in the registry; `tourWindows`
    /// makes the onboarding tour's window for the delegate. All three are required, and none is replaced by a stand-in:
    /// a run that shows nothing passes a `NoFeedbackSurfaces`, `NoTourWindow::factory()` and a `NoSwitcherPanels`.
    /// An empty `tourWindows` is a fatal stop on the platform's console.
    AppLifecycle(platform::Platform& platform, FeedbackSurfaceFactory& surfaces,
                 TourWindowControllerFactory tourWindows, tools::SwitcherPanelFactory& switcherPanels);
    /// Stops, unless already stopped.
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    /// The start, in order: the keep-awake slot, the update checker (which schedules its automatic checks), the store
    /// (which loads the configuration now) with the hot-corner reader, the window manager, the delegate and the
    /// application object (`TessavaneApp`) over them; then the application object's own start registers the default
    /// settings, sets a new user up and shows the tray icon at once. The trigger engine is made and started on the
    /// next turn of the main queue, with the modifier flags held then, and the delegate hears that launching has
    /// finished. `terminate` ends the event loop once the application object has let the program end
    /// (`TessavaneApp::terminate`); a run that never quits may pass nothing.
    void start(std::function<void()> terminate = {});

    /// In order: stops the trigger engine, takes no more background work and drops the completions of background
    /// work and child processes that arrive from now on (the children keep running), then destroys every shared
    /// instance. The platform itself goes with its owner, afterwards. A second call does nothing.
    void stop();

    /// Stops and drops the trigger engine, destroys every shared instance and installs the platform afresh, as a new
    /// launch on the same desktop would, without stopping the platform's queues.
    void relaunch();

    platform::Platform& platform() const { return m_platform; }
    /// The trigger engine once started; null before and after.
    TriggerEngine* triggerEngine() const { return m_engine.get(); }
    /// The application object from `start` until the program stops or relaunches; null otherwise.
    TessavaneApp* app() const { return m_app.get(); }

private:
    void install();
    /// Makes the engine over the platform's services and the registry's shared instances.
    void makeTriggerEngine();

    platform::Platform& m_platform;
    FeedbackSurfaceFactory& m_surfaces;
    TourWindowControllerFactory m_tourWindows;
    tools::SwitcherPanelFactory& m_switcherPanels;
    // Shared with the engine's start, which is posted and may come due after this object is gone.
    std::shared_ptr<bool> m_stopped = std::make_shared<bool>(false);
    // Both refer to shared instances of the registry, so they go before those do.
    std::unique_ptr<TessavaneApp> m_app;
    std::unique_ptr<TriggerEngine> m_engine;
};

} // namespace tessavane
