/*
 * Gives the actions one common shape: each takes the context that supplies the platform services
 * and the optional stored input, and returns nothing. Since no result comes back, a caller cannot
 * learn from the call whether the action worked; outcomes that are reported appear as notices.
 * Many actions only queue or start their work, so a return does not mean that the work is done,
 * and later steps run from callbacks.
 */
#pragma once

#include "core/actions/ActionContext.h"

#include <QString>

#include <optional>

namespace tessavane {

/// The stored input of a position; absent for actions without input.
using ActionInput = std::optional<QString>;

} // namespace tessavane

/// The perform operation of every catalogue entry. Each reports its own outcome and never fails outward.
namespace tessavane::actions {

/// The empty action: does nothing at all, whatever its input.
void doNothing(const ActionContext& context, const ActionInput& input);

// System
void screenSaver(const ActionContext& context, const ActionInput& input);
// Starts a tool run and returns at once; a failed launch shows no notice.
void sleepDisplay(const ActionContext& context, const ActionInput& input);
// Asks for the lock function together with its shortcut, Command-Control-Q.
void lockScreen(const ActionContext& context, const ActionInput& input);
void spotlightSearch(const ActionContext& context, const ActionInput& input);
// Opens an application by its path, whereas `spotlightSearch` posts a key press.
void spotlightApps(const ActionContext& context, const ActionInput& input);
void missionControl(const ActionContext& context, const ActionInput& input);
// Waits one second on the main queue before starting its tool run, and reports only a run that
// could not be launched.
void applicationWindows(const ActionContext& context, const ActionInput& input);
// Hands the toggle to the next turn of the main queue, so the switcher has not changed yet when
// this returns.
void appSwitcher(const ActionContext& context, const ActionInput& input);
void notificationCenter(const ActionContext& context, const ActionInput& input);
// Reads the power state and then sets the opposite one; the notice comes after the second run, or
// earlier if the reading fails.
void toggleWifi(const ActionContext& context, const ActionInput& input);
// Leaves the choice between dark and light to the tool, so no state is read beforehand.
void toggleTheme(const ActionContext& context, const ActionInput& input);
// Keeps the process it starts in `context.keepAwake`, where the next call finds it and ends it if
// it still runs.
void toggleAwake(const ActionContext& context, const ActionInput& input);

// Creating in applications
void createNote(const ActionContext& context, const ActionInput& input);
void createEvent(const ActionContext& context, const ActionInput& input);
void createReminder(const ActionContext& context, const ActionInput& input);
void createEmail(const ActionContext& context, const ActionInput& input);
void newMessage(const ActionContext& context, const ActionInput& input);
void createRecording(const ActionContext& context, const ActionInput& input);
void createFolder(const ActionContext& context, const ActionInput& input);
void createFile(const ActionContext& context, const ActionInput& input);

// Downloads, archives and the Trash
void openDownload(const ActionContext& context, const ActionInput& input);
void copyDownload(const ActionContext& context, const ActionInput& input);
void createZip(const ActionContext& context, const ActionInput& input);
void emptyTrash(const ActionContext& context, const ActionInput& input);

// Opening and running
void launchApp(const ActionContext& context, const ActionInput& input);
// Parses the input strictly as a URL; absent, empty or malformed input shows "Error: Invalid URL"
// and opens nothing.
void openWebsite(const ActionContext& context, const ActionInput& input);
// Takes the shortcut's name as input. Besides a failed launch, the word "error" in the error
// output, in any letter case, counts as failure.
void runShortcut(const ActionContext& context, const ActionInput& input);
// Needs a non-empty path; whether the file then opened is not reported.
void openFolderOrFile(const ActionContext& context, const ActionInput& input);
// Needs an absolute path to a script file. Any readable, non-blank text on the error output brings
// the notice "AppleScript Error", whatever the exit status.
void runAppleScript(const ActionContext& context, const ActionInput& input);
// Passes the input to the shell as one `-c` argument, so the shell's own syntax applies. A
// non-zero exit status shows the trimmed output, with both streams merged; success stays silent.
void runTerminalCommand(const ActionContext& context, const ActionInput& input);

// Recorded shortcuts
void simulateHotkey(const ActionContext& context, const ActionInput& input);

// Screenshots, media and volume
void openScreenshot(const ActionContext& context, const ActionInput& input);
// Posts the shortcut Command-Shift-4 with its named function; `captureScreen` does the same with
// 3.
void captureArea(const ActionContext& context, const ActionInput& input);
void captureScreen(const ActionContext& context, const ActionInput& input);
void previousTrack(const ActionContext& context, const ActionInput& input);
void nextTrack(const ActionContext& context, const ActionInput& input);
// Sends one media key without reading whether anything is playing.
void toggleMedia(const ActionContext& context, const ActionInput& input);
void volumeDown(const ActionContext& context, const ActionInput& input);
void volumeUp(const ActionContext& context, const ActionInput& input);
// Needs a reading of the mute state before the change, so it takes two tool runs, the second
// started by the first one's callback.
void toggleMute(const ActionContext& context, const ActionInput& input);
// Accepts a whole text that is a number from 0 to 100 and drops the fraction, so "42.9" sets 42;
// anything else shows "Invalid volume".
void setVolume(const ActionContext& context, const ActionInput& input);

// Windows and desktops
void maximizeWindow(const ActionContext& context, const ActionInput& input);
void toggleMaximizeWindow(const ActionContext& context, const ActionInput& input);
void hideDockAndMaximizeWindow(const ActionContext& context, const ActionInput& input);
void restoreSize(const ActionContext& context, const ActionInput& input);
void centerWindow(const ActionContext& context, const ActionInput& input);
void newWindow(const ActionContext& context, const ActionInput& input);
void closeWindow(const ActionContext& context, const ActionInput& input);
void closeWindowWithConfirmation(const ActionContext& context, const ActionInput& input);
void minimizeWindow(const ActionContext& context, const ActionInput& input);
void minimizeAll(const ActionContext& context, const ActionInput& input);
void hideApp(const ActionContext& context, const ActionInput& input);
void hideOthers(const ActionContext& context, const ActionInput& input);
void revealDesktop(const ActionContext& context, const ActionInput& input);
void previousDesktop(const ActionContext& context, const ActionInput& input);
void nextDesktop(const ActionContext& context, const ActionInput& input);
void focusDock(const ActionContext& context, const ActionInput& input);
void openControlCenter(const ActionContext& context, const ActionInput& input);

// Finder, Safari and Music
void goToFolder(const ActionContext& context, const ActionInput& input);
void openAirDrop(const ActionContext& context, const ActionInput& input);
void copyPage(const ActionContext& context, const ActionInput& input);
void readerMode(const ActionContext& context, const ActionInput& input);
void currentSong(const ActionContext& context, const ActionInput& input);
void stopPlayback(const ActionContext& context, const ActionInput& input);
void openMiniplayer(const ActionContext& context, const ActionInput& input);
void openFullPlayer(const ActionContext& context, const ActionInput& input);
void openNowPlaying(const ActionContext& context, const ActionInput& input);
void openLyrics(const ActionContext& context, const ActionInput& input);

// Text, colour and clipboard tools
void colorPicker(const ActionContext& context, const ActionInput& input);
void clipboardCount(const ActionContext& context, const ActionInput& input);
void emojiViewer(const ActionContext& context, const ActionInput& input);

// Year progress and network speed test
void yearProgress(const ActionContext& context, const ActionInput& input);
void networkSpeed(const ActionContext& context, const ActionInput& input);

// Date countdown
void dateCountdown(const ActionContext& context, const ActionInput& input);

// Text extraction
void extractText(const ActionContext& context, const ActionInput& input);

} // namespace tessavane::actions
