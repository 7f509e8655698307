/*
 * Names the programs that actions start by absolute path and lists them together, calling the same
 * functions so that a changed path reaches the list too.
 */
#include "ActionPrograms.h"

#include "platform/api/ToolRequest.h"

namespace tessavane::actions {

QString shellProgram() {
    return QStringLiteral("/bin/zsh");
}

QString zipProgram() {
    return QStringLiteral("/usr/bin/zip");
}

QString touchProgram() {
    return QStringLiteral("/usr/bin/touch");
}

QString shortcutsProgram() {
    return QStringLiteral("/usr/bin/shortcuts");
}

const std::vector<ProgramRunByPath>& programsRunByPath() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<ProgramRunByPath> programs{
        {shellProgram()},
        {zipProgram()},
        {touchProgram()},
        {shortcutsProgram(), false},
        {platform::scriptToolProgram(), false},
    };
    return programs;
}

} // namespace tessavane::actions
