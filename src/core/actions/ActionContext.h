#pragma once

#include "ToolServices.h"
#include "core/feedback/Toasts.h"
#include "platform/api/AccessibilityWindows.h"
#include "platform/api/Alerts.h"
#include "platform/api/BackgroundQueue.h"
#include "platform/api/Clock.h"
#include "platform/api/ColorSampler.h"
#include "platform/api/Console.h"
#include "platform/api/EventMonitors.h"
#include "platform/api/FileSystem.h"
#include "platform/api/KeyEvents.h"
#include "platform/api/Launcher.h"
#include "platform/api/MainQueue.h"
#include "platform/api/NetworkFetch.h"
#include "platform/api/OpenPanels.h"
#include "platform/api/Pasteboard.h"
#include "platform/api/PreferenceDomains.h"
#include "platform/api/Processes.h"
#include "platform/api/RunningApplications.h"
#include "platform/api/Screens.h"
#include "platform/api/UserDefaults.h"
#include "platform/api/Windows.h"

#include <memory>

namespace tessavane::platform {
class Platform;
}

namespace tessavane::actions {

struct KeepAwake;
struct MaximizeFrames;

/// What the perform operations work with: the platform's services, the shared instances they reach, where their
/// notices go and the tools they open. `CornerAction::perform` hands one to the operation; it holds references and
/// accessors only, so completions may keep a copy (the services outlive every queued task, the platform's queues being
/// stopped before it goes). The keep-awake slot is used at once, never from a completion.
struct ActionContext {
    platform::MainQueue& mainQueue;
    platform::BackgroundQueue& backgroundQueue;
    platform::Clock& clock;
    platform::Console& console;
    platform::UserDefaults& userDefaults;
    platform::PreferenceDomains& preferenceDomains;
    platform::FileSystem& files;
    platform::Launcher& launcher;
    platform::RunningApplications& runningApplications;
    platform::KeyEvents& keyEvents;
    platform::Processes& processes;
    platform::Pasteboard& pasteboard;
    platform::OpenPanels& openPanels;
    KeepAwake& keepAwake;
    platform::Screens& screens;
    platform::EventMonitors& eventMonitors;
    platform::Windows& windows;
    platform::AccessibilityWindows& accessibilityWindows;
    platform::Alerts& alerts;
    /// The maximise toggle's memory of the frames; shared, so that a delayed step that comes due after a relaunch
    /// writes to the tables it started with, never to freed ones.
    std::shared_ptr<MaximizeFrames> maximizeFrames;
    platform::ColorSampler& colorSampler;
    platform::NetworkFetch& networkFetch;
    /// The failure and success notices.
    Toasts toasts;
    ToolServices tools;

    /// The context of the installed platform and the shared instances: the one place actions are wired.
    static ActionContext shared();
    /// The context of a platform with the given shared instances, notices shown by the given controller.
    static ActionContext of(platform::Platform& platform, KeepAwake& keepAwake,
                            std::shared_ptr<MaximizeFrames> maximizeFrames, Toasts::Controller toastController,
                            ToolServices tools);
};

} // namespace tessavane::actions
