#pragma once

#include "platform/api/OpenPanels.h"

namespace tessavane::desktop {

/// Open panels as Qt file dialogs that do not block the event loop. Applications are desktop entries ("*.desktop"),
/// starting in /usr/share/applications; the reference system's script files are "*.scpt" and "*.applescript".
class LinuxOpenPanels final : public platform::OpenPanels {
public:
    /// The folder that holds the installed applications' desktop entries.
    static QString applicationsFolder();

    /// Without a widget application nothing can be shown: the completion runs at once with nothing chosen.
    void chooseFolder(const QString& prompt, std::function<void(const std::optional<QString>&)> completion) override;

    /// A panel that may choose both files and folders chooses files (a folder entered is opened). A start location
    /// naming a file starts in its folder with the file selected. Without a widget application the completion runs
    /// at once with nothing chosen.
    void choose(const platform::OpenPanelRequest& request,
                std::function<void(const std::optional<QString>&)> completion) override;
};

} // namespace tessavane::desktop
