#include "ActionContext.h"

#include "KeepAwake.h"
#include "MaximizeFrames.h"
#include "core/common/Registry.h"
#include "platform/api/Platform.h"

namespace tessavane::actions {

ActionContext ActionContext::shared() {
    return of(thePlatform(), KeepAwake::shared(), MaximizeFrames::shared());
}

ActionContext ActionContext::of(platform::Platform& platform, KeepAwake& keepAwake,
                                std::shared_ptr<MaximizeFrames> maximizeFrames) {
    return ActionContext{platform.mainQueue(),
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
                         platform.networkFetch()};
}

} // namespace tessavane::actions
