#include "ActionPrograms.h"
#include "Performs.h"
#include "TextDecoding.h"

#include "core/feedback/Toasts.h"

#include <QFileInfo>
#include <QUrl>

#include <functional>
#include <vector>

namespace tessavane::actions {

namespace {

bool missing(const ActionInput& input) {
    return !input || input->isEmpty();
}

// Whether a running application is one the path names: the one installed there (the path compares as a text, under
// canonical equivalence only: a final slash or other letter case differs), a process that runs the program at the
// path, and for an installed application a process that runs its program, unless that program only starts others
// (a shell or a package system's launcher runs anyone's processes).
std::function<bool(const platform::RunningApplication&)> namedByPath(const ActionContext& context,
                                                                     const QString& path) {
    QString program;
    if (const auto identifier = context.launcher.applicationIdentifier(path))
        if (const auto installed = context.launcher.installedApplication(*identifier);
            installed && installed->bundlePath == path && !installed->programIsLauncher)
            program = installed->program;
    const QString normalized = path.normalized(QString::NormalizationForm_D);
    return [&running = context.runningApplications, path, normalized,
            program](const platform::RunningApplication& application) {
        return (application.bundlePath &&
                application.bundlePath->normalized(QString::NormalizationForm_D) == normalized) ||
               running.runsProgram(application, path) ||
               (!program.isEmpty() && running.runsProgram(application, program));
    };
}

// Windows without a process are told apart by their application alone.
bool isSameProcess(const platform::RunningApplication& one, const platform::RunningApplication& other) {
    return one.processIdentifier == other.processIdentifier &&
           (one.processIdentifier != 0 || one.bundleIdentifier == other.bundleIdentifier);
}

} // namespace

void launchApp(const ActionContext& context, const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(context.toasts, QStringLiteral("Error: No path provided"));
        return;
    }
    platform::RunningApplications& running = context.runningApplications;
    // The processes are listed once and each is hidden or shown from the same reading of the windows.
    const platform::RunningApplications::ReadingBatch batch(running);
    const std::function<bool(const platform::RunningApplication&)> named = namedByPath(context, *input);
    const auto front = running.frontmostApplication();
    // The application is every process the path names: hiding or showing one of them alone would leave the others
    // where the next trigger finds them in the wrong state, and a hidden one out of reach of everything.
    std::vector<platform::RunningApplication> others;
    bool frontShown = front && named(*front);
    for (const platform::RunningApplication& application : running.allRunningApplications()) {
        if (front && isSameProcess(application, *front)) {
            // The active application whose windows this program hid is in front of nothing (the window manager may
            // leave none active): the trigger shows it.
            if (!application.hidden)
                continue;
            frontShown = false;
        }
        if (named(application))
            others.push_back(application);
    }
    if (frontShown) {
        running.hide(*front);
        for (const platform::RunningApplication& application : others)
            running.hide(application);
        return;
    }
    // What this program hid comes back before one of them is brought forward (or the application launched).
    for (const platform::RunningApplication& application : others)
        running.unhide(application);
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
