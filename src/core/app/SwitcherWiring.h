#pragma once

#include "core/tools/switcher/AppSwitcherManager.h"

#include "platform/api/Platform.h"

#include <memory>

namespace tessavane {

/// A switcher on the platform's services, with its quitter and residual cleaner, showing its panels through
/// `panels`. The shared instance is made this way; so are the desktop's tests and benchmarks, which own theirs.
std::shared_ptr<tools::AppSwitcherManager> makeAppSwitcher(platform::Platform& platform,
                                                           tools::SwitcherPanelFactory& panels,
                                                           std::shared_ptr<tools::AppIconCache> icons);

} // namespace tessavane
