/*
 * Finds the window an action should work on by joining the on-screen window list with what
 * accessibility reports. The list is cut down to ordinary windows of other applications and to the
 * display under the pointer, then matched by window number with accessibility elements, and at
 * most one candidate is marked as focused. Picking takes the marked candidate or else the first
 * one, so each filter has to keep the list's front-to-back order. Window bounds count from the top
 * and screen frames from the bottom, so screen frames are flipped before the two meet.
 */
#include "WindowTargeting.h"

#include "platform/api/Coordinates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace tessavane::actions {

namespace {

using platform::RunningApplication;
using platform::WindowElement;

constexpr double kTargetingMinimumSide = 100;
constexpr double kTargetingMinimumAlpha = 0.01;
const QString kTargetingFileManager = QStringLiteral("com.apple.finder");

struct TargetingRawWindow {
    quint32 windowID;
    qint32 ownerPID;
    QRectF bounds;
};

// Refuses numbers that do not fit, because the cast would wrap: 4294967297 would become 1 and
// could match another window.
std::optional<quint32> targetingWindowID(std::optional<qint64> number) {
    if (!number || *number <= 0 || *number > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return static_cast<quint32>(*number);
}

bool targetingFitsPid(qint64 pid) {
    return pid >= std::numeric_limits<qint32>::min() && pid <= std::numeric_limits<qint32>::max();
}

} // namespace

WindowCandidates collectWindowCandidates(const ActionContext& context) {
    auto& runningApplications = context.runningApplications;
    const auto windowList = context.windows.windowList({.onScreenOnly = true, .excludeDesktopElements = true});
    const qint64 ownPid = runningApplications.thisApplication().processIdentifier;

    // This map is also the filter for the windows: one whose owner is missing here is dropped
    // below, which leaves out this program, hidden applications and those without a regular
    // presence.
    std::map<qint64, RunningApplication> applications;
    for (const RunningApplication& application : runningApplications.allRunningApplications())
        if (!application.terminated && !application.hidden &&
            application.activationPolicy == platform::ActivationPolicy::regular &&
            application.processIdentifier != ownPid)
            applications.insert_or_assign(application.processIdentifier, application);

    // Stays empty while this program is in front. No candidate is marked then, and
    // pickTargetWindow takes the frontmost remaining window as a guess.
    std::optional<qint64> frontPid;
    if (const auto front = runningApplications.frontmostApplication(); front && front->processIdentifier != ownPid)
        frontPid = front->processIdentifier;

    std::vector<TargetingRawWindow> entries;
    std::set<qint32> owners;
    for (const platform::WindowInfo& window : windowList) {
        // Ordinary windows are on layer 0, while menus, the Dock and the like are on others. The
        // range test has to come before the cast to 32 bits below.
        if (window.layer != 0 || !targetingFitsPid(window.ownerPid) || !applications.contains(window.ownerPid))
            continue;
        if (window.number < 0 || window.number > std::numeric_limits<quint32>::max())
            continue;
        // A window without an alpha value counts as visible.
        if ((window.alpha && *window.alpha <= kTargetingMinimumAlpha) || !window.onScreen)
            continue;
        if (window.bounds.width() < kTargetingMinimumSide || window.bounds.height() < kTargetingMinimumSide)
            continue;
        const auto pid = static_cast<qint32>(window.ownerPid);
        entries.push_back({static_cast<quint32>(window.number), pid, window.bounds});
        owners.insert(pid);
    }
    if (entries.empty())
        return {};

    // The display under the pointer, when it holds any of the windows.
    const QPointF pointer = context.eventMonitors.pointerLocation();
    for (const platform::ScreenInfo& screen : context.screens.screens()) {
        if (!platform::mouseInRect(pointer, screen.frame))
            continue;
        // The pointer is tested against the frame as the screen gives it, the windows against the
        // flipped one. A window belongs to the display that holds its centre, so one that spans
        // two displays counts for just one.
        const QRectF area = flippedRect(context.screens, screen.frame);
        std::vector<TargetingRawWindow> onScreen;
        std::copy_if(
            entries.begin(), entries.end(), std::back_inserter(onScreen),
            [&area](const TargetingRawWindow& entry) { return platform::rectContains(area, entry.bounds.center()); });
        if (!onScreen.empty())
            entries = std::move(onScreen);
        break;
    }

    WindowCandidates result;
    std::set<qint32> resolved;
    std::optional<quint32> focusedID;
    auto& accessibility = context.accessibilityWindows;
    // Without both abilities the element map and the resolved set stay empty. The list then passes
    // unfiltered below, and the focus is guessed from the order.
    if (accessibility.isTrusted() && accessibility.canResolveWindowNumbers()) {
        // The owners were gathered before the narrowing to one display, so elements can include
        // windows that are not candidates. A focused window on another display therefore marks
        // none, and the pick falls back to the first candidate.
        for (const qint32 pid : owners) {
            bool resolvedAny = false;
            if (const auto elements = accessibility.windows(pid)) {
                for (const WindowElement& element : *elements) {
                    const auto id = targetingWindowID(accessibility.windowNumber(element));
                    if (!id)
                        continue;
                    // Set before the window is judged. An application whose windows are all
                    // rejected still counts as resolved and loses its entries below, while one
                    // that yields no usable number keeps them.
                    resolvedAny = true;
                    if (isManageableWindow(accessibility, element))
                        result.elements.insert_or_assign(*id, element);
                }
            }
            if (resolvedAny)
                resolved.insert(pid);
            if (frontPid && pid == *frontPid) {
                // The main window stands in only when no focused window is reported. A focused
                // window that was rejected, such as a floating one, is not replaced by it.
                auto focused = accessibility.focusedWindow(pid);
                if (!focused)
                    focused = accessibility.mainWindow(pid);
                if (focused)
                    if (const auto id = targetingWindowID(accessibility.windowNumber(*focused));
                        id && result.elements.contains(*id))
                        focusedID = id;
            }
        }
    }

    // Windows that accessibility reports for their application but rejects (or leaves out) are not offered.
    std::set<quint32> seen;
    for (const TargetingRawWindow& entry : entries) {
        // The first entry of a repeated number wins, which is the one nearest the front.
        if (seen.contains(entry.windowID))
            continue;
        if (resolved.contains(entry.ownerPID) && !result.elements.contains(entry.windowID))
            continue;
        seen.insert(entry.windowID);
        result.candidates.push_back({entry.windowID, entry.ownerPID, entry.bounds, false});
    }

    for (size_t i = 0; i < result.candidates.size(); ++i) {
        DesktopWindowCandidate& candidate = result.candidates[i];
        // The guess from the order serves only a frontmost application that accessibility could
        // not resolve. If it was resolved but gave no usable focused window, no candidate is
        // marked.
        if (focusedID) {
            candidate.isFocused = candidate.windowID == *focusedID;
        } else if (frontPid && !resolved.contains(static_cast<qint32>(*frontPid))) {
            // Nothing to go by but the order: the frontmost application's window in front, never the file
            // manager's (its desktop counts as a window of its own).
            bool fileManager = false;
            if (const auto found = applications.find(*frontPid); found != applications.end())
                fileManager = found->second.bundleIdentifier == kTargetingFileManager;
            candidate.isFocused = i == 0 && candidate.ownerPID == *frontPid && !fileManager;
        }
    }
    return result;
}

// The second field tells the caller that the window was guessed; toggleMaximizeWindow then focuses
// it before posting any shortcut.
std::optional<TargetWindow> pickTargetWindow(const std::vector<DesktopWindowCandidate>& candidates) {
    if (candidates.empty())
        return std::nullopt;
    const auto focused = std::find_if(candidates.begin(), candidates.end(),
                                      [](const DesktopWindowCandidate& candidate) { return candidate.isFocused; });
    if (focused != candidates.end())
        return TargetWindow{*focused, false};
    return TargetWindow{candidates.front(), true};
}

// Missing answers count in the window's favour: an unknown minimised state or role does not reject
// it. A subrole that is absent or in neither list leaves the decision to the buttons, so a dialog
// with a close button is accepted.
bool isManageableWindow(platform::AccessibilityWindows& accessibility, const WindowElement& element) {
    if (accessibility.isMinimized(element).value_or(false))
        return false;
    if (const auto role = accessibility.role(element); role && *role != QStringLiteral("AXWindow"))
        return false;
    if (const auto subrole = accessibility.subrole(element)) {
        if (*subrole == QStringLiteral("AXStandardWindow"))
            return true;
        static const QStringList kTargetingRejectedSubroles{
            QStringLiteral("AXDesktop"), QStringLiteral("AXFloatingWindow"), QStringLiteral("AXSystemDialog"),
            QStringLiteral("AXUnknown")};
        if (kTargetingRejectedSubroles.contains(*subrole))
            return false;
    }
    return accessibility.hasZoomButton(element) || accessibility.hasCloseButton(element);
}

// The flip is measured against the first screen's height for every display, because all of them
// share one global coordinate space. The height of the display that holds the rectangle would give
// a wrong offset.
QRectF flippedRect(const platform::Screens& screens, const QRectF& rect) {
    const double width = std::abs(rect.width());
    const double height = std::abs(rect.height());
    const auto all = screens.screens();
    const double primaryHeight = all.empty() ? height : all.front().frame.height();
    return platform::flipVertically(QRectF(rect.x(), rect.y(), width, height), primaryHeight);
}

// Chooses the display with the largest overlap. A window 600 high with 300 of its width on one
// display and 700 on the next overlaps them by 180000 and 420000, so the second is taken.
std::optional<platform::ScreenInfo> screenForRect(const platform::Screens& screens, const QRectF& rect) {
    const auto all = screens.screens();
    std::optional<platform::ScreenInfo> best;
    double bestArea = 0;
    const QRectF target = rect.normalized();
    for (const platform::ScreenInfo& screen : all) {
        const QRectF frame = flippedRect(screens, screen.frame);
        const double width = std::min(frame.right(), target.right()) - std::max(frame.left(), target.left());
        const double height = std::min(frame.bottom(), target.bottom()) - std::max(frame.top(), target.top());
        // Both sides must be tested before multiplying: for a display that lies diagonally apart,
        // -10 times -20 would pass for an overlap of 200.
        if (width < 0 || height < 0)
            continue;
        // A mere touching edge has area 0 and never wins, and of equal overlaps the earlier screen
        // is kept.
        if (const double area = width * height; area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    if (best)
        return best;
    // Reached when the rectangle overlaps no display. The result is empty only when there is
    // neither a main screen nor any other.
    if (auto main = screens.mainScreen())
        return main;
    if (!all.empty())
        return all.front();
    return std::nullopt;
}

} // namespace tessavane::actions
