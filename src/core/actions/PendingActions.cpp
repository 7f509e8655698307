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
void appSwitcher(const ActionInput&) {
    reportNotBuilt(QStringLiteral("appSwitcher"));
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

} // namespace tessavane::actions
