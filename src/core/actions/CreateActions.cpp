/*
 * Starts new items for the user in two ways. Most actions open an application and, after a delay,
 * post the shortcut that creates the item there, so they depend on the application being ready for
 * keys by then. Creating a file instead asks for a folder and runs a tool in it, with no keys
 * involved. Failures of that second way are reported by toast from the callbacks.
 */
#include "ActionPrograms.h"
#include "KeyPosting.h"
#include "Performs.h"
#include "Staging.h"
#include "TextDecoding.h"

#include "core/feedback/Toasts.h"

namespace tessavane::actions {

namespace {

// Shared by the six actions that go through openThenNewItem; createFolder passes its own, shorter
// delay of 2.0.
constexpr double kApplicationDelay = 2.5;

void openThenNewItem(const ActionContext& context, const StagedApplication& application, SystemFunction function) {
    // Key code 45 with Command is the same for every caller; only the application and the system
    // function differ. The function and context are captured by value because the press comes
    // after this call has returned.
    openApplicationThenPress(context, application, kApplicationDelay,
                             [function, context] { postKeyPress(context, function, 45, Mask::command); });
}

void createFileInChosenFolder(const ActionContext& context, const std::optional<QString>& folder) {
    if (!folder || folder->isEmpty()) {
        showFailureToast(context.toasts, QStringLiteral("Error: No folder selected."));
        return;
    }
    // The chosen folder is the working directory, so the relative name "file.txt" lands inside it.
    // If that file already exists, touch updates its times and leaves its content alone.
    context.processes.run(
        {touchProgram(), {QStringLiteral("file.txt")}, *folder, platform::ProcessRequest::Output::errorOnly},
        [context](const platform::ProcessResult& result) {
            if (!result.launched) {
                showFailureToast(context.toasts, QStringLiteral("Failed to create new file"));
                return;
            }
            // Anything but white space on the error stream counts as a failure, which is why the
            // request captures that stream.
            const auto text = strictUtf8(result.error);
            if (text && !text->trimmed().isEmpty())
                showFailureToast(context.toasts, QStringLiteral("Error creating file"));
        });
}

} // namespace

void createNote(const ActionContext& context, const ActionInput&) {
    openThenNewItem(
        context,
        {QStringLiteral("Notes"), QStringLiteral("/System/Applications/Notes.app"), QStringLiteral("com.apple.Notes")},
        SystemFunction::newNote);
}

void createEvent(const ActionContext& context, const ActionInput&) {
    // Calendar's bundle identifier ends in "iCal", so it can't be derived from the application's
    // name.
    openThenNewItem(context,
                    {QStringLiteral("Calendar"), QStringLiteral("/System/Applications/Calendar.app"),
                     QStringLiteral("com.apple.iCal")},
                    SystemFunction::newCalendarEvent);
}

void createReminder(const ActionContext& context, const ActionInput&) {
    openThenNewItem(context,
                    {QStringLiteral("Reminders"), QStringLiteral("/System/Applications/Reminders.app"),
                     QStringLiteral("com.apple.reminders")},
                    SystemFunction::newReminder);
}

void createEmail(const ActionContext& context, const ActionInput&) {
    openThenNewItem(
        context,
        {QStringLiteral("Mail"), QStringLiteral("/System/Applications/Mail.app"), QStringLiteral("com.apple.mail")},
        SystemFunction::newEmail);
}

void newMessage(const ActionContext& context, const ActionInput&) {
    openThenNewItem(context,
                    {QStringLiteral("Messages"), QStringLiteral("/System/Applications/Messages.app"),
                     QStringLiteral("com.apple.MobileSMS")},
                    SystemFunction::newMessage);
}

void createRecording(const ActionContext& context, const ActionInput&) {
    openThenNewItem(context,
                    {QStringLiteral("Voice Memos"), QStringLiteral("/System/Applications/VoiceMemos.app"),
                     QStringLiteral("com.apple.VoiceMemos")},
                    SystemFunction::newRecording);
}

void createFolder(const ActionContext& context, const ActionInput&) {
    // Finder needs Shift as well as Command for a new folder; Command+N alone opens a new window.
    openApplicationThenPress(context, finder(), 2.0, [context] {
        postKeyPress(context, SystemFunction::newFinderFolder, Key::n, Mask::command | Mask::shift);
    });
}

void createFile(const ActionContext& context, const ActionInput&) {
    context.openPanels.chooseFolder(QStringLiteral("Select Folder"), [context](const std::optional<QString>& folder) {
        createFileInChosenFolder(context, folder);
    });
}

} // namespace tessavane::actions
