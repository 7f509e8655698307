#pragma once

#include "platform/api/AccessibilityWindows.h"

namespace tessavane::sim {

/// The simulated desktop's accessibility interface: not trusted and answering nothing until the test scripts it.
class SimAccessibilityWindows final : public platform::AccessibilityWindows {
public:
    bool isTrusted() const override { return false; }
    bool canResolveWindowNumbers() const override { return false; }
    std::optional<std::vector<platform::WindowElement>> windows(qint64) override { return std::nullopt; }
    std::optional<platform::WindowElement> focusedWindow(qint64) override { return std::nullopt; }
    std::optional<platform::WindowElement> mainWindow(qint64) override { return std::nullopt; }
    std::optional<qint64> windowNumber(const platform::WindowElement&) override { return std::nullopt; }
    std::optional<bool> isMinimized(const platform::WindowElement&) override { return std::nullopt; }
    std::optional<QString> role(const platform::WindowElement&) override { return std::nullopt; }
    std::optional<QString> subrole(const platform::WindowElement&) override { return std::nullopt; }
    bool hasZoomButton(const platform::WindowElement&) override { return false; }
    bool hasCloseButton(const platform::WindowElement&) override { return false; }
    bool setPosition(const platform::WindowElement&, QPointF) override { return false; }
    bool setSize(const platform::WindowElement&, QSizeF) override { return false; }
    bool raise(const platform::WindowElement&) override { return false; }
    bool setMain(const platform::WindowElement&, bool) override { return false; }
    bool setFocused(const platform::WindowElement&, bool) override { return false; }
    bool setMinimized(const platform::WindowElement&, bool) override { return false; }
    bool pressCloseButton(const platform::WindowElement&) override { return false; }
    bool setFrontmost(qint64, bool) override { return false; }
};

} // namespace tessavane::sim
