#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tessavane::platform {

/// What an open panel lets the user choose among files.
enum class OpenPanelContent {
    /// Every file.
    any,
    /// Installed applications only.
    applications,
    /// Script files of the reference system's scripting language only.
    appleScripts
};

/// How an open panel is set up. One item is chosen at most.
struct OpenPanelRequest {
    bool chooseFiles = true;
    bool chooseFolders = false;
    OpenPanelContent content = OpenPanelContent::any;
    /// Where the panel starts: a folder, or a file (the panel then starts in its folder). Absent: the desktop's
    /// choice.
    std::optional<QString> startLocation;
    /// The panel's title.
    QString title;
    /// The confirm button's title.
    QString prompt;

    friend bool operator==(const OpenPanelRequest&, const OpenPanelRequest&) = default;
};

/// Panels in which the user chooses files or folders.
class OpenPanels {
public:
    virtual ~OpenPanels() = default;

    /// Shows a panel for choosing one folder, with the confirm button titled `prompt`, and returns at once. The
    /// completion runs on the main thread with the chosen folder, or nothing when the user cancelled.
    virtual void chooseFolder(const QString& prompt, std::function<void(const std::optional<QString>&)> completion) = 0;

    /// Shows a panel set up as asked and returns at once. The completion runs on the main thread with the chosen
    /// item's absolute path, or nothing when the user cancelled.
    virtual void choose(const OpenPanelRequest& request,
                        std::function<void(const std::optional<QString>&)> completion) = 0;
};

} // namespace tessavane::platform
