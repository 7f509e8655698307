// The picture of the close confirmation, for the documentation.
#include "render_close_confirmation.h"

#include "render_common.h"

#include "core/actions/CornerAction.h"
#include "platform/sim/SimPlatform.h"

#include <QImage>

bool renderCloseConfirmation(tessavane::sim::SimPlatform& platform, const QDir& folder) {
    using namespace tessavane;
    // The action itself puts the question, about an editor in front.
    platform::RunningApplication editor;
    editor.localizedName = QStringLiteral("Text Editor");
    editor.bundleIdentifier = QStringLiteral("org.example.TextEditor");
    editor.processIdentifier = 4100;
    // Kept so that the made-up editor is in front only while the action runs.
    const auto front = platform.runningApplications().frontmostApplication();
    platform.runningApplications().bringToFront(editor, false);
    // The platform's list may already hold alerts from earlier pictures, so a new question is
    // recognised by the list having grown, not by its being non-empty. Without this count, back()
    // could hand over an older alert and the wrong picture would be saved.
    const auto shownBefore = platform.alerts().shown().size();
    CornerAction::find(QStringLiteral("closeWindowWithConfirmation"))
        ->perform(actions::ActionContext::shared(), std::nullopt);
    // Runs whatever the action left on the main queue before the list is looked at, while the
    // editor is still in front.
    platform.mainQueue().runUntilIdle();
    platform.runningApplications().bringToFront(front, false);
    if (platform.alerts().shown().size() == shownBefore)
        return false;
    const platform::Alert alert = platform.alerts().shown().back();
    // Cancelled, so that nothing is closed.
    platform.alerts().answer(alert.cancelButton);
    const QImage image = alertPicture(alert);
    if (image.isNull())
        return false;
    return image.save(folder.filePath(QStringLiteral("close-window-confirmation.png")));
}
