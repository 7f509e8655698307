/*
 * Turns the cleaner's published values into the groups and texts the panel draws, keeping nothing
 * between calls. A non-empty process list settles the face first; only with an empty one does the
 * cleaned count choose between the other two. The texts of a row are built separately, from one
 * process at a time.
 */
#include "ResidualPanelModel.h"

#include "ResidualProcessTermination.h"
#include "core/common/CodePointOrder.h"
#include "core/tools/switcher/MemoryProvider.h"

#include <algorithm>

namespace tessavane::tools {
namespace {

// Only exactly 1 takes the singular: 0 gives "0 processes".
QString residualPanelProcessCount(qsizetype count) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("process") : QStringLiteral("processes"));
}

} // namespace

ResidualPanelContent residualPanelContent(const std::vector<ResidualProcess>& processes,
                                          std::optional<int> lastCleanedCount, quint64 lastCleanedMemory,
                                          bool isScanning) {
    ResidualPanelContent content;
    // Scanning changes only this flag and the button title, not the face: with an empty list and
    // no count, the face is still noResidue.
    content.busy = isScanning;
    content.cleanAllTitle = isScanning ? QStringLiteral("Cleaning\u2026") : QStringLiteral("Clean All");
    // Remaining processes win over a count: with two listed and one already ended, cleanedLine
    // stays empty.
    if (!processes.empty()) {
        content.face = ResidualPanelFace::list;
        content.summary = residualPanelProcessCount(static_cast<qsizetype>(processes.size())) +
                          QStringLiteral(" \u2248 ") + MemoryProvider::formatBytes(totalMemory(processes));
        for (const ResidualProcess& process : processes) {
            auto group =
                std::find_if(content.groups.begin(), content.groups.end(),
                             [&](const ResidualPanelGroup& each) { return each.parentApp == process.parentApp; });
            // Insertion may invalidate iterators, so the one it returns is used for the append
            // below.
            if (group == content.groups.end())
                group = content.groups.insert(content.groups.end(), ResidualPanelGroup{process.parentApp, {}});
            group->processes.push_back(process);
        }
        // The search above keeps group names distinct, so an unstable sort has no ties to reorder.
        std::sort(content.groups.begin(), content.groups.end(),
                  [](const ResidualPanelGroup& a, const ResidualPanelGroup& b) {
                      return codePointLess(a.parentApp, b.parentApp);
                  });
        return content;
    }
    // An absent count differs from 0, which goes on to "Cleaned 0 processes".
    if (!lastCleanedCount) {
        content.face = ResidualPanelFace::noResidue;
        return content;
    }
    content.face = ResidualPanelFace::cleanedSummary;
    content.cleanedLine = QStringLiteral("Cleaned ") + residualPanelProcessCount(*lastCleanedCount);
    if (lastCleanedMemory != 0)
        content.freedLine = QStringLiteral("Freed \u2248 ") + MemoryProvider::formatBytes(lastCleanedMemory);
    return content;
}

ResidualRowContent residualRowContent(const ResidualProcess& process) {
    ResidualRowContent row;
    row.name = process.name;
    // Tests presence, not value: a figure of 0 still gets a text, unlike the freed total.
    if (process.memoryBytes)
        row.memoryText = MemoryProvider::formatBytes(*process.memoryBytes);
    row.buttonHelp = QStringLiteral("Terminate ") + process.name;
    return row;
}

} // namespace tessavane::tools
