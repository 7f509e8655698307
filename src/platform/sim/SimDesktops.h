#pragma once

#include "platform/api/Desktops.h"

namespace tessavane::sim {

/// The simulated desktop's desktops: none until the test scripts them.
class SimDesktops final : public platform::Desktops {
public:
    std::optional<std::vector<platform::DisplayDesktops>> displayDesktops() override { return std::nullopt; }
    bool canListWindowsOnDesktops() const override { return false; }
    std::optional<std::vector<qint64>> windowsOnDesktops(const std::vector<quint64>&) override { return std::nullopt; }
    bool canListDesktopsOfWindows() const override { return false; }
    std::optional<std::vector<quint64>> desktopsOfWindows(const std::vector<qint64>&) override { return std::nullopt; }
};

} // namespace tessavane::sim
