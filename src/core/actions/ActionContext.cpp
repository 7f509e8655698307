/*
 * Gathers one platform's services and the given shared instances into the single value that
 * actions work with. The services and the keep-awake slot go in as references, so they must
 * outlive the context and its copies. The frames, the toast controller and the tools are moved in,
 * and notices use the platform's own main queue.
 */
#include "ActionContext.h"

#include "platform/api/Platform.h"

namespace tessavane::actions {

ActionContext ActionContext::of(platform::Platform& platform, KeepAwake& keepAwake,
                                std::shared_ptr<MaximizeFrames> maximizeFrames, Toasts::Controller toastController,
                                ToolServices tools) {
    // The values are matched by position, so they must keep the order in which the struct declares
    // its fields; keepAwake, for one, belongs between openPanels and screens.
    return ActionContext{platform.mainQueue(),
                         platform.backgroundQueue(),
                         platform.clock(),
                         platform.console(),
                         platform.userDefaults(),
                         platform.preferenceDomains(),
                         platform.files(),
                         platform.launcher(),
                         platform.runningApplications(),
                         platform.keyEvents(),
                         platform.processes(),
                         platform.pasteboard(),
                         platform.openPanels(),
                         keepAwake,
                         platform.screens(),
                         platform.eventMonitors(),
                         platform.windows(),
                         platform.accessibilityWindows(),
                         platform.alerts(),
                         std::move(maximizeFrames),
                         platform.colorSampler(),
                         platform.networkFetch(),
                         Toasts{platform.mainQueue(), std::move(toastController)},
                         std::move(tools)};
}

} // namespace tessavane::actions
