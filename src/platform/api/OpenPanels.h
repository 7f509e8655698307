#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tessavane::platform {

/// Panels in which the user chooses files or folders.
class OpenPanels {
public:
    virtual ~OpenPanels() = default;

    /// Shows a panel for choosing one folder, with the confirm button titled `prompt`, and returns at once. The
    /// completion runs on the main thread with the chosen folder, or nothing when the user cancelled.
    virtual void chooseFolder(const QString& prompt, std::function<void(const std::optional<QString>&)> completion) = 0;
};

} // namespace tessavane::platform
