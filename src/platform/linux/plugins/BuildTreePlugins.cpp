// Linked into test and benchmark executables only: they load the plug-ins from the build tree, where the program
// sits, rather than from beside themselves.
#include "platform/linux/plugins/PluginLibrary.h"

namespace {

const bool kUsesBuildTreePlugins = [] {
    tessavane::desktop::PluginLibrary::useFolder(QStringLiteral(TESSAVANE_PLUGIN_BUILD_FOLDER));
    return true;
}();

} // namespace
