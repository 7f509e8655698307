#include "ActionContext.h"

#include "KeepAwake.h"
#include "MaximizeFrames.h"
#include "core/common/Registry.h"

namespace tessavane::actions {

ActionContext ActionContext::shared() {
    auto& platform = thePlatform();
    return ActionContext{platform.mainQueue(),
                         platform.clock(),
                         platform.console(),
                         platform.userDefaults(),
                         platform.preferenceDomains(),
                         platform.files(),
                         platform.workspace(),
                         platform.keyEvents(),
                         platform.processes(),
                         platform.pasteboard(),
                         platform.openPanels(),
                         KeepAwake::shared(),
                         platform.screens(),
                         platform.eventMonitors(),
                         platform.windows(),
                         platform.accessibilityWindows(),
                         platform.alerts(),
                         MaximizeFrames::shared()};
}

} // namespace tessavane::actions
