#pragma once

#include "platform/api/Desktops.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tessavane::sim {

/// The simulated desktop's desktops: none (the window server does not answer) until the test scripts them.
class SimDesktops final : public platform::Desktops {
public:
    std::optional<std::vector<platform::DisplayDesktops>> displayDesktops() override { return m_displays; }
    bool canListWindowsOnDesktops() const override { return m_canListWindows; }
    /// The scripted windows on any of the desktops, in the order they were placed.
    std::optional<std::vector<qint64>> windowsOnDesktops(const std::vector<quint64>& desktopIds) override {
        if (!m_canListWindows)
            return std::nullopt;
        std::vector<qint64> numbers;
        for (const auto& [number, desktops] : m_placements)
            for (quint64 id : desktops)
                if (std::find(desktopIds.begin(), desktopIds.end(), id) != desktopIds.end()) {
                    numbers.push_back(number);
                    break;
                }
        return numbers;
    }
    bool canListDesktopsOfWindows() const override { return m_canListDesktops; }
    /// The desktops of the windows, each once, in the order the windows are given.
    std::optional<std::vector<quint64>> desktopsOfWindows(const std::vector<qint64>& windowNumbers) override {
        ++m_desktopsOfWindowsCalls;
        if (!m_canListDesktops)
            return std::nullopt;
        std::vector<quint64> ids;
        for (qint64 number : windowNumbers)
            for (const auto& [placed, desktops] : m_placements)
                if (placed == number)
                    for (quint64 id : desktops)
                        if (std::find(ids.begin(), ids.end(), id) == ids.end())
                            ids.push_back(id);
        return ids;
    }

    /// The window lies on these desktops; both desktop queries answer from now on.
    void placeWindow(qint64 number, std::vector<quint64> desktopIds) {
        m_placements.emplace_back(number, std::move(desktopIds));
        m_canListWindows = m_canListDesktops = true;
    }
    /// Whether each of the two desktop queries can be asked.
    void setQueriesAvailable(bool windowsOnDesktopsQuery, bool desktopsOfWindowsQuery) {
        m_canListWindows = windowsOnDesktopsQuery;
        m_canListDesktops = desktopsOfWindowsQuery;
    }
    /// How often the desktops of windows were asked.
    int desktopsOfWindowsCalls() const { return m_desktopsOfWindowsCalls; }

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
    std::vector<std::pair<qint64, std::vector<quint64>>> m_placements;
    bool m_canListWindows = false;
    bool m_canListDesktops = false;
    int m_desktopsOfWindowsCalls = 0;
};

} // namespace tessavane::sim
