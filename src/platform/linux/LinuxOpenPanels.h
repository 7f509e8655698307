#pragma once

#include "platform/api/OpenPanels.h"

namespace tessavane::desktop {

/// Folder choosers as Qt dialogs that do not block the event loop.
class LinuxOpenPanels final : public platform::OpenPanels {
public:
    /// Without a widget application nothing can be shown: the completion runs at once with nothing chosen.
    void chooseFolder(const QString& prompt, std::function<void(const std::optional<QString>&)> completion) override;
};

} // namespace tessavane::desktop
