#include "KeyPosting.h"
#include "Performs.h"
#include "Staging.h"
#include "TextDecoding.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"

namespace tessavane::actions {

namespace {

constexpr double kApplicationDelay = 2.5;

void openThenNewItem(const StagedApplication& application, SystemFunction function) {
    openApplicationThenPress(application, kApplicationDelay,
                             [function] { postKeyPress(function, Key::n, Mask::command); });
}

void createFileInChosenFolder(const std::optional<QString>& folder) {
    if (!folder || folder->isEmpty()) {
        showFailureToast(QStringLiteral("Error: No folder selected."));
        return;
    }
    thePlatform().processes().run({QStringLiteral("/usr/bin/touch"),
                                   {QStringLiteral("file.txt")},
                                   *folder,
                                   platform::ProcessRequest::Output::errorOnly},
                                  [](const platform::ProcessResult& result) {
                                      if (!result.launched) {
                                          showFailureToast(QStringLiteral("Failed to create new file"));
                                          return;
                                      }
                                      const auto text = strictUtf8(result.error);
                                      if (text && !text->trimmed().isEmpty())
                                          showFailureToast(QStringLiteral("Error creating file"));
                                  });
}

} // namespace

void createNote(const ActionInput&) {
    openThenNewItem(
        {QStringLiteral("Notes"), QStringLiteral("/System/Applications/Notes.app"), QStringLiteral("com.apple.Notes")},
        SystemFunction::newNote);
}

void createEvent(const ActionInput&) {
    openThenNewItem({QStringLiteral("Calendar"), QStringLiteral("/System/Applications/Calendar.app"),
                     QStringLiteral("com.apple.iCal")},
                    SystemFunction::newCalendarEvent);
}

void createReminder(const ActionInput&) {
    openThenNewItem({QStringLiteral("Reminders"), QStringLiteral("/System/Applications/Reminders.app"),
                     QStringLiteral("com.apple.reminders")},
                    SystemFunction::newReminder);
}

void createEmail(const ActionInput&) {
    openThenNewItem(
        {QStringLiteral("Mail"), QStringLiteral("/System/Applications/Mail.app"), QStringLiteral("com.apple.mail")},
        SystemFunction::newEmail);
}

void newMessage(const ActionInput&) {
    openThenNewItem({QStringLiteral("Messages"), QStringLiteral("/System/Applications/Messages.app"),
                     QStringLiteral("com.apple.MobileSMS")},
                    SystemFunction::newMessage);
}

void createRecording(const ActionInput&) {
    openThenNewItem({QStringLiteral("Voice Memos"), QStringLiteral("/System/Applications/VoiceMemos.app"),
                     QStringLiteral("com.apple.VoiceMemos")},
                    SystemFunction::newRecording);
}

void createFolder(const ActionInput&) {
    openApplicationThenPress(
        finder(), 2.0, [] { postKeyPress(SystemFunction::newFinderFolder, Key::n, Mask::command | Mask::shift); });
}

void createFile(const ActionInput&) {
    thePlatform().openPanels().chooseFolder(QStringLiteral("Select Folder"), createFileInChosenFolder);
}

} // namespace tessavane::actions
