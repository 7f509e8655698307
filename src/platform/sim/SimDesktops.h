#pragma once

#include "platform/api/Desktops.h"

namespace tessavane::sim {

/// The simulated desktop's desktops: none (the window server does not answer) until the test scripts them.
class SimDesktops final : public platform::Desktops {
public:
    std::optional<std::vector<platform::DisplayDesktops>> displayDesktops() override { return m_displays; }
    bool canListWindowsOnDesktops() const override { return false; }
    std::optional<std::vector<qint64>> windowsOnDesktops(const std::vector<quint64>&) override { return std::nullopt; }
    bool canListDesktopsOfWindows() const override { return false; }
    std::optional<std::vector<quint64>> desktopsOfWindows(const std::vector<qint64>&) override { return std::nullopt; }

    /// The displays and their desktops from now on; absent: the window server does not answer.
    void setDisplayDesktops(std::optional<std::vector<platform::DisplayDesktops>> displays) {
        m_displays = std::move(displays);
    }
    /// One display with `count` desktops numbered from 1, the first current.
    void setDesktopCount(int count) {
        platform::DisplayDesktops display;
        for (int index = 1; index <= count; ++index)
            display.spaces.push_back({quint64(index), quint64(index), std::nullopt});
        if (count > 0)
            display.currentSpace = display.spaces.front();
        m_displays = std::vector<platform::DisplayDesktops>{display};
    }

private:
    std::optional<std::vector<platform::DisplayDesktops>> m_displays;
};

} // namespace tessavane::sim
