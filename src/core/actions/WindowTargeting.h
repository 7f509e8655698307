#pragma once

#include "ActionContext.h"
#include "platform/api/AccessibilityWindows.h"
#include "platform/api/Screens.h"

#include <QRectF>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

namespace tessavane::actions {

/// One on-screen window that the window actions consider.
struct DesktopWindowCandidate {
    quint32 windowID = 0;
    qint32 ownerPID = 0;
    /// The frame in global top-left coordinates, as the window list reports it.
    QRectF bounds;
    /// Whether this is the window that has the keyboard focus (or is taken to have it).
    bool isFocused = false;

    /// Equal when every field is, the frames compared exactly.
    friend bool operator==(const DesktopWindowCandidate& a, const DesktopWindowCandidate& b) {
        return a.windowID == b.windowID && a.ownerPID == b.ownerPID && a.bounds.x() == b.bounds.x() &&
               a.bounds.y() == b.bounds.y() && a.bounds.width() == b.bounds.width() &&
               a.bounds.height() == b.bounds.height() && a.isFocused == b.isFocused;
    }
};

/// The candidates in the window list's order (front first), and the accessibility elements of the manageable ones.
struct WindowCandidates {
    std::vector<DesktopWindowCandidate> candidates;
    std::map<quint32, platform::WindowElement> elements;
};

/// The window an action acts on; `usedFallback` when no candidate had the focus and the front one was taken.
struct TargetWindow {
    DesktopWindowCandidate candidate;
    bool usedFallback = false;

    friend bool operator==(const TargetWindow&, const TargetWindow&) = default;
};

/// The ordinary windows of other regular, shown applications on the display under the pointer (all displays' when
/// that one holds none), joined with what accessibility says of them: windows it reports as unmanageable are left
/// out, and the focused one is marked. Without accessibility, the front window of the frontmost application is taken
/// as focused (never the file manager's).
WindowCandidates collectWindowCandidates(const ActionContext& context);

/// The focused candidate; else the first one, as a fallback; absent when there is none.
std::optional<TargetWindow> pickTargetWindow(const std::vector<DesktopWindowCandidate>& candidates);

/// Whether the element is an ordinary window that can be moved and resized: not minimised, a window, and a standard
/// one or one with a zoom or close button.
bool isManageableWindow(platform::AccessibilityWindows& accessibility, const platform::WindowElement& element);

/// Converts between global bottom-left and global top-left coordinates (the same flip both ways), about the primary
/// display's height (without displays, the rectangle's own).
QRectF flippedRect(const platform::Screens& screens, const QRectF& rect);

/// The display that holds the largest part of the rectangle (global top-left coordinates); the earlier one on a tie.
/// When none overlaps it: the main display, else the first; absent without displays.
std::optional<platform::ScreenInfo> screenForRect(const platform::Screens& screens, const QRectF& rect);

} // namespace tessavane::actions
