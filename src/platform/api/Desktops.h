#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

namespace tessavane::platform {

/// One desktop (space) as the window server describes it.
struct DesktopSpace {
    /// "id64": the desktop's identifier.
    std::optional<quint64> id64;
    /// "ManagedSpaceID": the same identifier under its older name.
    std::optional<quint64> managedSpaceId;
    /// "type": 4 for a full-screen space; absent for an ordinary desktop that does not say.
    std::optional<qint64> type;

    friend bool operator==(const DesktopSpace&, const DesktopSpace&) = default;
};

/// The desktops of one display.
struct DisplayDesktops {
    /// "Current Space": the display's current desktop, when it reports one.
    std::optional<DesktopSpace> currentSpace;
    /// "Spaces": the display's desktops in the window server's order.
    std::vector<DesktopSpace> spaces;

    friend bool operator==(const DisplayDesktops&, const DisplayDesktops&) = default;
};

/// The desktops of every display and which windows lie on them. Any thread.
class Desktops {
public:
    virtual ~Desktops() = default;

    /// One entry per display, in the window server's order; absent when the window server cannot be asked.
    virtual std::optional<std::vector<DisplayDesktops>> displayDesktops() = 0;

    /// Whether `windowsOnDesktops` can be asked here.
    virtual bool canListWindowsOnDesktops() const = 0;
    /// The numbers of the windows that lie on any of the desktops; absent when the window server does not answer.
    virtual std::optional<std::vector<qint64>> windowsOnDesktops(const std::vector<quint64>& desktopIds) = 0;

    /// Whether `desktopsOfWindows` can be asked here.
    virtual bool canListDesktopsOfWindows() const = 0;
    /// The identifiers of the desktops that hold any of the windows; absent when the window server does not answer.
    virtual std::optional<std::vector<quint64>> desktopsOfWindows(const std::vector<qint64>& windowNumbers) = 0;
    /// `desktopsOfWindows` of each set of windows, one answer per set, asked together where the window server
    /// allows it (one round trip in place of one per set).
    virtual std::vector<std::optional<std::vector<quint64>>>
    desktopsOfWindowSets(const std::vector<std::vector<qint64>>& windowSets) {
        std::vector<std::optional<std::vector<quint64>>> answers;
        answers.reserve(windowSets.size());
        for (const std::vector<qint64>& windows : windowSets)
            answers.push_back(desktopsOfWindows(windows));
        return answers;
    }
};

} // namespace tessavane::platform
