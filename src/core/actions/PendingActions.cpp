/*
 * Answers the entries below with a console line and a failure notice instead of doing any work.
 * Each passes its own identifier to `reportNotBuilt`, and their input is ignored.
 */
#include "Performs.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"

namespace tessavane::actions {

void doNothing(const ActionInput&) {}

// The identifier goes to the console alone; the notice is asked for without a text, so the console
// line is what tells one entry from another.
void reportNotBuilt(const QString& actionID) {
    thePlatform().console().line(QStringLiteral("The action %1 is not available in this build").arg(actionID));
    showFailureToast(std::nullopt);
}

// Entries whose work is not built yet answer with the failure notice.
void appSwitcher(const ActionInput&) {
    // The text is written out by hand, so it has to be changed together with the entry's
    // identifier.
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
void toggleMaximizeWindow(const ActionInput&) {
    reportNotBuilt(QStringLiteral("toggleMaximizeWindow"));
}
void closeWindowWithConfirmation(const ActionInput&) {
    reportNotBuilt(QStringLiteral("closeWindowWithConfirmation"));
}

} // namespace tessavane::actions
