/*
 * Toggles a window between filling its display and its earlier frame by posting the desktop's
 * shortcuts, then looks 0.3 s later whether they took effect and sets the frame through
 * accessibility if not. The target and the direction are decided once, and the queued steps carry
 * them as copies, so a check compares against the frame at the toggle and not a later one. What
 * outlives a toggle is the pair of maps in the context's MaximizeFrames, keyed by window number:
 * the frame before a fill and the frame seen after it. The next toggle reads both to choose
 * between filling and restoring.
 */
#include "ToggleMaximize.h"

#include "KeyPosting.h"
#include "MaximizeFrames.h"
#include "Performs.h"

#include <algorithm>
#include <cmath>

namespace tessavane::actions {

namespace {

using platform::WindowElement;

constexpr std::uint64_t kMaximizeTiling = Mask::function | Mask::control;
constexpr double kMaximizeVerifyDelay = 0.3;
constexpr double kMaximizeFocusDelay = 0.1;
// A window within these of the visible frame already fills it.
constexpr double kMaximizeFillSizeSlack = 44;
constexpr double kMaximizeFillOriginSlack = 28;
// A window within this of the frame recorded after a maximise is still maximised...
constexpr double kMaximizeRecordedSlack = 8;
// ...when the maximise changed its size by more than this.
constexpr double kMaximizeChangeThreshold = 12;
// A shortcut that changed the size by less than this had no effect.
constexpr double kMaximizeNoEffect = 4;

// The count test keeps the script from addressing window 1 when Finder has none open.
const QString kMaximizeFinderScript = QStringLiteral("tell application \"Finder\"\n"
                                                     "    activate\n"
                                                     "    if (count of Finder windows) > 0 then\n"
                                                     "        set index of Finder window 1 to 1\n"
                                                     "    end if\n"
                                                     "end tell");

bool maximizeWithin(double a, double b, double slack) {
    return std::abs(a - b) <= slack;
}

// The origin is not looked at: a window that only moved counts as unchanged. Both sides must stay
// under the limit, so a change of height alone already shows that the shortcut worked.
bool maximizeSizeUnchanged(const QRectF& now, const QRectF& before) {
    return std::abs(now.width() - before.width()) < kMaximizeNoEffect &&
           std::abs(now.height() - before.height()) < kMaximizeNoEffect;
}

// Decides the direction by two tests. The first needs no history, so a window that was enlarged by
// hand is restored too: with a visible frame of 1440 by 875 at (0, 25), a window of 1400 by 840 at
// (10, 40) is off by 40, 35, 10 and 15, all within the slack.
bool maximizeShouldRestore(const MaximizeFrames& frames, quint32 windowID, const QRectF& window,
                           const QRectF& visible) {
    if (maximizeWithin(window.width(), visible.width(), kMaximizeFillSizeSlack) &&
        maximizeWithin(window.height(), visible.height(), kMaximizeFillSizeSlack) &&
        maximizeWithin(window.left(), visible.left(), kMaximizeFillOriginSlack) &&
        maximizeWithin(window.top(), visible.top(), kMaximizeFillOriginSlack))
        return true;
    // The second test is for windows that stop well short of the visible frame when filled, such
    // as those with a maximum size. It needs both records, so a window with no verified fill
    // behind it goes on to be filled.
    const auto maximized = frames.maximizedFrames.find(windowID);
    const auto before = frames.preMaximizeFrames.find(windowID);
    if (maximized == frames.maximizedFrames.end() || before == frames.preMaximizeFrames.end())
        return false;
    const QRectF& m = maximized->second;
    const QRectF& p = before->second;
    const bool stillMaximized = maximizeWithin(window.left(), m.left(), kMaximizeRecordedSlack) &&
                                maximizeWithin(window.top(), m.top(), kMaximizeRecordedSlack) &&
                                maximizeWithin(window.width(), m.width(), kMaximizeRecordedSlack) &&
                                maximizeWithin(window.height(), m.height(), kMaximizeRecordedSlack);
    // A window that the fill hardly changed also matches its recorded frame. If it went from 800
    // to 808 wide at the same height, the change of 8 is not above 12, and the toggle fills again
    // instead of restoring.
    const bool changedByMaximize = std::abs(window.width() - p.width()) > kMaximizeChangeThreshold ||
                                   std::abs(window.height() - p.height()) > kMaximizeChangeThreshold;
    return stillMaximized && changedByMaximize;
}

} // namespace

void toggleMaximizeWindow(const ActionContext& context) {
    const WindowCandidates collected = collectWindowCandidates(context);
    const auto target = pickTargetWindow(collected.candidates);
    if (!target)
        return;
    const DesktopWindowCandidate& window = target->candidate;
    // Stays empty when accessibility could not match the window. The shortcuts are still posted
    // then, but no frame can be set if they have no effect.
    std::optional<WindowElement> element;
    if (const auto found = collected.elements.find(window.windowID); found != collected.elements.end())
        element = found->second;
    const auto screen = screenForRect(context.screens, window.bounds);
    // Screen frames are flipped into the top-left coordinates of the window list, so that the two
    // can be compared.
    const QRectF visible = screen ? flippedRect(context.screens, screen->visibleFrame) : window.bounds;

    MaximizeFrames& frames = *context.maximizeFrames;
    // Decided before the maps are emptied below, which would take this window's records away from
    // the decision.
    const bool restore = maximizeShouldRestore(frames, window.windowID, window.bounds, visible);
    // The maps are emptied together, because the history test needs an entry in each. A restore
    // that follows can no longer look up the earlier frame and relies on the shortcut or the
    // centred frame.
    if (frames.preMaximizeFrames.size() > MaximizeFrames::kMaximumRemembered) {
        frames.preMaximizeFrames.clear();
        frames.maximizedFrames.clear();
    }

    if (target->usedFallback) {
        // The window was guessed: bring it forward first and give its application a moment to take the focus.
        focusWindow(context, window.ownerPID, element);
        // The captures are copies. This matters for window, which refers into the local target and
        // would dangle by the time the step runs.
        context.mainQueue.postAfter(kMaximizeFocusDelay, 0, [context, restore, window, element, visible] {
            applyMaximizeToggle(context, restore, window, element, visible);
        });
        return;
    }
    // The shortcut names no window, so the target has to be in front and main before it is posted.
    if (element) {
        context.accessibilityWindows.raise(*element);
        context.accessibilityWindows.setMain(*element, true);
    }
    applyMaximizeToggle(context, restore, window, element, visible);
}

void toggleMaximizeWindow(const ActionContext& context, const ActionInput&) {
    toggleMaximizeWindow(context);
}

void applyMaximizeToggle(const ActionContext& context, bool restore, const DesktopWindowCandidate& target,
                         const std::optional<WindowElement>& element, const QRectF& visibleFrame) {
    MaximizeFrames& frames = *context.maximizeFrames;
    const quint32 windowID = target.windowID;
    if (restore) {
        // Only the frame after the fill is forgotten. The frame before it stays for the lookup
        // below, and until another fill is verified only the first test can choose a restore
        // again.
        frames.maximizedFrames.erase(windowID);
        postKeyPress(context, SystemFunction::restoreWindow, Key::r, kMaximizeTiling);
        // Without an element the check could correct nothing, so none is queued. The fill below
        // queues its check regardless, because that one also records the resulting frame.
        if (!element)
            return;
        // Looked up now and not in the check, so that a toggle in between cannot change the frame
        // to return to.
        std::optional<QRectF> before;
        if (const auto found = frames.preMaximizeFrames.find(windowID); found != frames.preMaximizeFrames.end())
            before = found->second;
        const QRectF atToggle = target.bounds;
        context.mainQueue.postAfter(kMaximizeVerifyDelay, 0,
                                    [context, windowID, before, element, atToggle, visibleFrame] {
                                        verifyRestoredFrame(context, windowID, before, element, atToggle, visibleFrame);
                                    });
        return;
    }
    frames.preMaximizeFrames.insert_or_assign(windowID, target.bounds);
    postKeyPress(context, SystemFunction::fillWindow, Key::f, kMaximizeTiling);
    context.mainQueue.postAfter(kMaximizeVerifyDelay, 0, [context, target, element, visibleFrame] {
        verifyMaximizedFrame(context, target, element, visibleFrame);
    });
}

void verifyMaximizedFrame(const ActionContext& context, const DesktopWindowCandidate& target,
                          const std::optional<WindowElement>& element, const QRectF& visibleFrame) {
    const auto now = windowBounds(context.windows, target.windowID);
    if (!now)
        return;
    auto& recorded = context.maximizeFrames->maximizedFrames;
    // Without an element an ineffective fill is recorded as it is. Its size equals the one before,
    // so the history test fails and the next toggle tries to fill again.
    if (maximizeSizeUnchanged(*now, target.bounds) && element) {
        setWindowFrame(context.accessibilityWindows, *element, visibleFrame);
        // The frame is read back because an application may not accept the exact size asked for.
        // The history test has to compare with what the window really got.
        recorded.insert_or_assign(target.windowID,
                                  windowBounds(context.windows, target.windowID).value_or(visibleFrame));
        return;
    }
    recorded.insert_or_assign(target.windowID, *now);
}

void verifyRestoredFrame(const ActionContext& context, quint32 windowID, const std::optional<QRectF>& preMaximizeFrame,
                         const std::optional<WindowElement>& element, const QRectF& frameAtToggle,
                         const QRectF& visibleFrame) {
    const auto now = windowBounds(context.windows, windowID);
    // A changed size means that the shortcut worked or that the window was resized meanwhile.
    // Either way its frame is left alone.
    if (!now || !element || !maximizeSizeUnchanged(*now, frameAtToggle))
        return;
    if (preMaximizeFrame) {
        setWindowFrame(context.accessibilityWindows, *element, *preMaximizeFrame);
        return;
    }
    // Nothing known to return to: a centred window of a comfortable size, on whole points.
    const double width = std::round(visibleFrame.width() * 0.72);
    const double height = std::round(visibleFrame.height() * 0.75);
    // For a visible frame of 1440 by 875 at (0, 25) the size is 1037 by 656, and the halves 201.5
    // and 134.5 round up to an origin of (202, 135).
    const double x = std::round(visibleFrame.left() + (visibleFrame.width() - width) * 0.5);
    const double y = std::round(visibleFrame.top() + (visibleFrame.height() - height) * 0.5);
    setWindowFrame(context.accessibilityWindows, *element, QRectF(x, y, width, height));
}

std::optional<QRectF> windowBounds(platform::Windows& windows, quint32 windowID) {
    if (const auto window = windows.window(windowID))
        return window->bounds;
    return std::nullopt;
}

void setWindowFrame(platform::AccessibilityWindows& accessibility, const WindowElement& element, const QRectF& frame) {
    accessibility.setPosition(element, frame.topLeft());
    accessibility.setSize(element, frame.size());
    accessibility.setPosition(element, frame.topLeft());
}

void focusWindow(const ActionContext& context, qint32 pid, const std::optional<WindowElement>& element) {
    auto& accessibility = context.accessibilityWindows;
    if (element) {
        accessibility.raise(*element);
        accessibility.setMain(*element, true);
        accessibility.setFocused(*element, true);
    }
    if (accessibility.isTrusted())
        accessibility.setFrontmost(pid, true);
    auto& runningApplications = context.runningApplications;
    const auto applications = runningApplications.allRunningApplications();
    const auto application =
        std::find_if(applications.begin(), applications.end(),
                     [pid](const platform::RunningApplication& running) { return running.processIdentifier == pid; });
    // The application may have quit since the windows were collected, in which case there is
    // nothing to activate.
    if (application == applications.end())
        return;
    if (application->hidden)
        runningApplications.unhide(*application);
    runningApplications.activate(*application, false);
    if (application->bundleIdentifier == QStringLiteral("com.apple.finder") && !element)
        runningApplications.runAppleScriptInProcess(kMaximizeFinderScript);
}

} // namespace tessavane::actions
