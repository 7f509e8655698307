#pragma once

#include <QString>

#include <vector>

/// The programs that actions run by their absolute path, written once: the actions run them from here, and the
/// Debian package's test reads the same list to check that the package depends on what ships each of them.
namespace tessavane::actions {

/// The shell of Run Terminal Command.
QString shellProgram();
/// The archiver of Compress to Zip.
QString zipProgram();
/// What New File runs to make the empty file.
QString touchProgram();
/// The Apple platform's shortcut runner, which Run Shortcut asks for.
QString shortcutsProgram();

/// One program an action runs by path.
struct ProgramRunByPath {
    QString path;
    /// False for the Apple platform's own tools, which no package of this desktop ships: their actions report that
    /// the program could not be started.
    bool shippedHere = true;
};

/// Every program above, and the script tool that Run AppleScript hands the user's script (`scriptToolProgram`).
const std::vector<ProgramRunByPath>& programsRunByPath();

} // namespace tessavane::actions
