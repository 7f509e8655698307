#pragma once

#include "platform/api/BundleInfo.h"

namespace tessavane::platform {

/// The bundle information of this build: the project's version, the build setting TESSAVANE_BUILD (or the source's
/// commit) and the web-site and feed addresses set when the build was configured.
BundleInfo builtBundleInfo();

} // namespace tessavane::platform
