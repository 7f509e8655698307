#include "Performs.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"

namespace tessavane::actions {

void doNothing(const ActionInput&) {}

void reportNotBuilt(const QString& actionID) {
    thePlatform().console().line(QStringLiteral("The action %1 is not available in this build").arg(actionID));
    showFailureToast(std::nullopt);
}

// Entries whose work is not built yet answer with the failure notice.
void screenSaver(const ActionInput&) {
    reportNotBuilt(QStringLiteral("screenSaver"));
}
void sleepDisplay(const ActionInput&) {
    reportNotBuilt(QStringLiteral("sleepDisplay"));
}
void lockScreen(const ActionInput&) {
    reportNotBuilt(QStringLiteral("lockScreen"));
}
void spotlightSearch(const ActionInput&) {
    reportNotBuilt(QStringLiteral("spotlightSearch"));
}
void spotlightApps(const ActionInput&) {
    reportNotBuilt(QStringLiteral("spotlightApps"));
}
void missionControl(const ActionInput&) {
    reportNotBuilt(QStringLiteral("missionControl"));
}
void applicationWindows(const ActionInput&) {
    reportNotBuilt(QStringLiteral("applicationWindows"));
}
void appSwitcher(const ActionInput&) {
    reportNotBuilt(QStringLiteral("appSwitcher"));
}
void notificationCenter(const ActionInput&) {
    reportNotBuilt(QStringLiteral("notificationCenter"));
}
void toggleWifi(const ActionInput&) {
    reportNotBuilt(QStringLiteral("toggleWifi"));
}
void toggleTheme(const ActionInput&) {
    reportNotBuilt(QStringLiteral("toggleTheme"));
}
void toggleAwake(const ActionInput&) {
    reportNotBuilt(QStringLiteral("toggleAwake"));
}
void createNote(const ActionInput&) {
    reportNotBuilt(QStringLiteral("createNote"));
}
void createEvent(const ActionInput&) {
    reportNotBuilt(QStringLiteral("createEvent"));
}
void createReminder(const ActionInput&) {
    reportNotBuilt(QStringLiteral("createReminder"));
}
void createEmail(const ActionInput&) {
    reportNotBuilt(QStringLiteral("createEmail"));
}
void newMessage(const ActionInput&) {
    reportNotBuilt(QStringLiteral("newMessage"));
}
void createRecording(const ActionInput&) {
    reportNotBuilt(QStringLiteral("createRecording"));
}
void createFolder(const ActionInput&) {
    reportNotBuilt(QStringLiteral("createFolder"));
}
void createFile(const ActionInput&) {
    reportNotBuilt(QStringLiteral("createFile"));
}
void simulateHotkey(const ActionInput&) {
    reportNotBuilt(QStringLiteral("simulateHotkey"));
}
void extractText(const ActionInput&) {
    reportNotBuilt(QStringLiteral("extractText"));
}
void colorPicker(const ActionInput&) {
    reportNotBuilt(QStringLiteral("colorPicker"));
}
void clipboardCount(const ActionInput&) {
    reportNotBuilt(QStringLiteral("clipboardCount"));
}
void emojiViewer(const ActionInput&) {
    reportNotBuilt(QStringLiteral("emojiViewer"));
}
void yearProgress(const ActionInput&) {
    reportNotBuilt(QStringLiteral("yearProgress"));
}
void networkSpeed(const ActionInput&) {
    reportNotBuilt(QStringLiteral("networkSpeed"));
}
void openScreenshot(const ActionInput&) {
    reportNotBuilt(QStringLiteral("openScreenshot"));
}
void captureArea(const ActionInput&) {
    reportNotBuilt(QStringLiteral("captureArea"));
}
void captureScreen(const ActionInput&) {
    reportNotBuilt(QStringLiteral("captureScreen"));
}
void previousTrack(const ActionInput&) {
    reportNotBuilt(QStringLiteral("previousTrack"));
}
void nextTrack(const ActionInput&) {
    reportNotBuilt(QStringLiteral("nextTrack"));
}
void toggleMedia(const ActionInput&) {
    reportNotBuilt(QStringLiteral("toggleMedia"));
}
void volumeDown(const ActionInput&) {
    reportNotBuilt(QStringLiteral("volumeDown"));
}
void volumeUp(const ActionInput&) {
    reportNotBuilt(QStringLiteral("volumeUp"));
}
void toggleMute(const ActionInput&) {
    reportNotBuilt(QStringLiteral("toggleMute"));
}
void setVolume(const ActionInput&) {
    reportNotBuilt(QStringLiteral("setVolume"));
}
void maximizeWindow(const ActionInput&) {
    reportNotBuilt(QStringLiteral("maximizeWindow"));
}
void toggleMaximizeWindow(const ActionInput&) {
    reportNotBuilt(QStringLiteral("toggleMaximizeWindow"));
}
void hideDockAndMaximizeWindow(const ActionInput&) {
    reportNotBuilt(QStringLiteral("hideDockAndMaximizeWindow"));
}
void restoreSize(const ActionInput&) {
    reportNotBuilt(QStringLiteral("restoreSize"));
}
void centerWindow(const ActionInput&) {
    reportNotBuilt(QStringLiteral("centerWindow"));
}
void newWindow(const ActionInput&) {
    reportNotBuilt(QStringLiteral("newWindow"));
}
void closeWindow(const ActionInput&) {
    reportNotBuilt(QStringLiteral("closeWindow"));
}
void closeWindowWithConfirmation(const ActionInput&) {
    reportNotBuilt(QStringLiteral("closeWindowWithConfirmation"));
}
void minimizeWindow(const ActionInput&) {
    reportNotBuilt(QStringLiteral("minimizeWindow"));
}
void minimizeAll(const ActionInput&) {
    reportNotBuilt(QStringLiteral("minimizeAll"));
}
void hideApp(const ActionInput&) {
    reportNotBuilt(QStringLiteral("hideApp"));
}
void hideOthers(const ActionInput&) {
    reportNotBuilt(QStringLiteral("hideOthers"));
}
void revealDesktop(const ActionInput&) {
    reportNotBuilt(QStringLiteral("revealDesktop"));
}
void previousDesktop(const ActionInput&) {
    reportNotBuilt(QStringLiteral("previousDesktop"));
}
void nextDesktop(const ActionInput&) {
    reportNotBuilt(QStringLiteral("nextDesktop"));
}
void focusDock(const ActionInput&) {
    reportNotBuilt(QStringLiteral("focusDock"));
}
void openControlCenter(const ActionInput&) {
    reportNotBuilt(QStringLiteral("openControlCenter"));
}
void goToFolder(const ActionInput&) {
    reportNotBuilt(QStringLiteral("goToFolder"));
}
void openAirDrop(const ActionInput&) {
    reportNotBuilt(QStringLiteral("openAirDrop"));
}
void copyPage(const ActionInput&) {
    reportNotBuilt(QStringLiteral("copyPage"));
}
void readerMode(const ActionInput&) {
    reportNotBuilt(QStringLiteral("readerMode"));
}
void currentSong(const ActionInput&) {
    reportNotBuilt(QStringLiteral("currentSong"));
}
void stopPlayback(const ActionInput&) {
    reportNotBuilt(QStringLiteral("stopPlayback"));
}
void openMiniplayer(const ActionInput&) {
    reportNotBuilt(QStringLiteral("openMiniplayer"));
}
void openFullPlayer(const ActionInput&) {
    reportNotBuilt(QStringLiteral("openFullPlayer"));
}
void openNowPlaying(const ActionInput&) {
    reportNotBuilt(QStringLiteral("openNowPlaying"));
}
void openLyrics(const ActionInput&) {
    reportNotBuilt(QStringLiteral("openLyrics"));
}

} // namespace tessavane::actions
