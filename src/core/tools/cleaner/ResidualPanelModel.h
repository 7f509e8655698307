#pragma once

#include "ResidualProcess.h"

#include <QString>

#include <optional>
#include <vector>

namespace tessavane::tools {

/// Which of its three faces the residual-process panel shows.
enum class ResidualPanelFace {
    /// The processes found, grouped by application, with Dismiss and Clean All.
    list,
    /// "No residual processes found" with OK.
    noResidue,
    /// What was ended and freed, with Done.
    cleanedSummary,
};

/// One application's processes in the list, in the scan's order.
struct ResidualPanelGroup {
    QString parentApp;
    std::vector<ResidualProcess> processes;

    bool operator==(const ResidualPanelGroup&) const = default;
};

/// What one row of the list shows.
struct ResidualRowContent {
    QString name;
    /// Absent when the process has no memory figure: the name then reaches up to the button.
    std::optional<QString> memoryText;
    /// The terminate button's help text.
    QString buttonHelp;

    bool operator==(const ResidualRowContent&) const = default;
};

/// Everything the residual-process panel shows, from the switcher's published fields.
struct ResidualPanelContent {
    ResidualPanelFace face = ResidualPanelFace::noResidue;
    /// The list's header summary: "3 processes ≈ 450 MB".
    QString summary;
    /// By application name in code-point order.
    std::vector<ResidualPanelGroup> groups;
    /// Clean All is disabled, with its progress indicator and "Cleaning…", while a scan or a clean-up runs.
    bool busy = false;
    QString cleanAllTitle;
    /// The cleaned summary's lines; the second only when memory was freed.
    QString cleanedLine;
    std::optional<QString> freedLine;
};

/// The panel for the switcher's residual fields.
ResidualPanelContent residualPanelContent(const std::vector<ResidualProcess>& processes,
                                          std::optional<int> lastCleanedCount, quint64 lastCleanedMemory,
                                          bool isScanning);

/// One row of the list.
ResidualRowContent residualRowContent(const ResidualProcess& process);

} // namespace tessavane::tools
