#include "ActionPrograms.h"
#include "Performs.h"
#include "TextDecoding.h"

#include "core/feedback/Toasts.h"

#include <QFileInfo>
#include <QUrl>

namespace tessavane::actions {

namespace {

bool missing(const ActionInput& input) {
    return !input || input->isEmpty();
}

} // namespace

void launchApp(const ActionContext& context, const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(context.toasts, QStringLiteral("Error: No path provided"));
        return;
    }
    const auto front = context.runningApplications.frontmostApplication();
    // The path where the application is installed compares as a text, under canonical equivalence only: a final
    // slash or other letter case differs. A program's path names the application whose process runs that program.
    const bool frontIsInput =
        front && ((front->bundlePath && front->bundlePath->normalized(QString::NormalizationForm_D) ==
                                            input->normalized(QString::NormalizationForm_D)) ||
                  context.runningApplications.runsProgram(*front, *input));
    if (frontIsInput) {
        context.runningApplications.hide(*front);
        return;
    }
    context.launcher.openApplication(*input);
}

void openWebsite(const ActionContext& context, const ActionInput& input) {
    const QUrl url = input ? QUrl(*input, QUrl::StrictMode) : QUrl();
    if (!url.isValid() || url.isEmpty()) {
        showFailureToast(context.toasts, QStringLiteral("Error: Invalid URL"));
        return;
    }
    // A text without a scheme is handed over as it stands; whether anything opened is not reported.
    context.launcher.openUrl(url);
}

void runShortcut(const ActionContext& context, const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(context.toasts, QStringLiteral("Error: No shortcut name provided"));
        return;
    }
    context.processes.run(
        {shortcutsProgram(), {QStringLiteral("run"), *input}, {}, platform::ProcessRequest::Output::errorOnly},
        [context](const platform::ProcessResult& result) {
            if (!result.launched) {
                showFailureToast(context.toasts, QStringLiteral("Error: Failed to Launch Shortcut Process"));
                return;
            }
            const auto text = strictUtf8(result.error);
            if (text && text->toLower().contains(QStringLiteral("error")))
                showFailureToast(context.toasts, QStringLiteral("Error: Failed to Run Shortcut"));
        });
}

void openFolderOrFile(const ActionContext& context, const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(context.toasts, QStringLiteral("Error: No folder path provided"));
        return;
    }
    context.launcher.openFile(*input);
}

void runAppleScript(const ActionContext& context, const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(context.toasts, QStringLiteral("Error: No file path provided"));
        return;
    }
    // Only a script file is run: a "path" beginning with "-" would be taken as an option carrying inline source.
    if (!QFileInfo(*input).isAbsolute()) {
        showFailureToast(context.toasts, QStringLiteral("Failed to run AppleScript"));
        return;
    }
    context.processes.run({platform::scriptToolProgram(), {*input}, {}, platform::ProcessRequest::Output::errorOnly},
                          [context](const platform::ProcessResult& result) {
                              if (!result.launched) {
                                  showFailureToast(context.toasts, QStringLiteral("Failed to run AppleScript"));
                                  return;
                              }
                              const auto text = strictUtf8(result.error);
                              if (text && !text->trimmed().isEmpty())
                                  showFailureToast(context.toasts, QStringLiteral("AppleScript Error"));
                          });
}

void runTerminalCommand(const ActionContext& context, const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(context.toasts, QStringLiteral("No command entered"));
        return;
    }
    context.processes.run(
        {shellProgram(), {QStringLiteral("-c"), *input}, {}, platform::ProcessRequest::Output::merged},
        [context](const platform::ProcessResult& result) {
            if (!result.launched) {
                showFailureToast(context.toasts, result.launchError);
                return;
            }
            // A successful command shows nothing.
            if (result.exitStatus != 0)
                showFailureToast(context.toasts, QString::fromUtf8(result.output).trimmed());
        });
}

} // namespace tessavane::actions
