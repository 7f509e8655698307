#pragma once

#include <QString>

#include <optional>

namespace tessavane {

/// The stored input of a position; absent for actions without input.
using ActionInput = std::optional<QString>;

} // namespace tessavane

/// The perform operation of every catalogue entry. Each reports its own outcome and never fails outward.
namespace tessavane::actions {

/// The empty action: does nothing at all, whatever its input.
void doNothing(const ActionInput& input);

// System
void screenSaver(const ActionInput& input);
void sleepDisplay(const ActionInput& input);
void lockScreen(const ActionInput& input);
void spotlightSearch(const ActionInput& input);
void spotlightApps(const ActionInput& input);
void missionControl(const ActionInput& input);
void applicationWindows(const ActionInput& input);
void notificationCenter(const ActionInput& input);
void toggleWifi(const ActionInput& input);
void toggleTheme(const ActionInput& input);
void toggleAwake(const ActionInput& input);

// Creating in applications
void createNote(const ActionInput& input);
void createEvent(const ActionInput& input);
void createReminder(const ActionInput& input);
void createEmail(const ActionInput& input);
void newMessage(const ActionInput& input);
void createRecording(const ActionInput& input);
void createFolder(const ActionInput& input);
void createFile(const ActionInput& input);

// Downloads, archives and the Trash
void openDownload(const ActionInput& input);
void copyDownload(const ActionInput& input);
void createZip(const ActionInput& input);
void emptyTrash(const ActionInput& input);

// Opening and running
void launchApp(const ActionInput& input);
void openWebsite(const ActionInput& input);
void runShortcut(const ActionInput& input);
void openFolderOrFile(const ActionInput& input);
void runAppleScript(const ActionInput& input);
void runTerminalCommand(const ActionInput& input);

// Recorded shortcuts
void simulateHotkey(const ActionInput& input);

// Screenshots, media and volume
void openScreenshot(const ActionInput& input);
void captureArea(const ActionInput& input);
void captureScreen(const ActionInput& input);
void previousTrack(const ActionInput& input);
void nextTrack(const ActionInput& input);
void toggleMedia(const ActionInput& input);
void volumeDown(const ActionInput& input);
void volumeUp(const ActionInput& input);
void toggleMute(const ActionInput& input);
void setVolume(const ActionInput& input);

// Windows and desktops
void maximizeWindow(const ActionInput& input);
void hideDockAndMaximizeWindow(const ActionInput& input);
void restoreSize(const ActionInput& input);
void centerWindow(const ActionInput& input);
void newWindow(const ActionInput& input);
void closeWindow(const ActionInput& input);
void minimizeWindow(const ActionInput& input);
void minimizeAll(const ActionInput& input);
void hideApp(const ActionInput& input);
void hideOthers(const ActionInput& input);
void revealDesktop(const ActionInput& input);
void previousDesktop(const ActionInput& input);
void nextDesktop(const ActionInput& input);
void focusDock(const ActionInput& input);
void openControlCenter(const ActionInput& input);

// Finder, Safari and Music
void goToFolder(const ActionInput& input);
void openAirDrop(const ActionInput& input);
void copyPage(const ActionInput& input);
void readerMode(const ActionInput& input);
void currentSong(const ActionInput& input);
void stopPlayback(const ActionInput& input);
void openMiniplayer(const ActionInput& input);
void openFullPlayer(const ActionInput& input);
void openNowPlaying(const ActionInput& input);
void openLyrics(const ActionInput& input);

// Date countdown
void dateCountdown(const ActionInput& input);

} // namespace tessavane::actions
