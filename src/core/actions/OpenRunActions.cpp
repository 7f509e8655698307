#include "Performs.h"
#include "TextDecoding.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"

#include <QFileInfo>
#include <QUrl>

namespace tessavane::actions {

namespace {

bool missing(const ActionInput& input) {
    return !input || input->isEmpty();
}

} // namespace

void launchApp(const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(QStringLiteral("Error: No path provided"));
        return;
    }
    auto& workspace = thePlatform().workspace();
    const auto front = workspace.frontmostApplication();
    // Paths compare as texts, under canonical equivalence only: a final slash or other letter case differs.
    if (front && front->bundlePath &&
        front->bundlePath->normalized(QString::NormalizationForm_D) ==
            input->normalized(QString::NormalizationForm_D)) {
        workspace.hide(*front);
        return;
    }
    workspace.openApplication(*input);
}

void openWebsite(const ActionInput& input) {
    const QUrl url = input ? QUrl(*input, QUrl::StrictMode) : QUrl();
    if (!url.isValid() || url.isEmpty()) {
        showFailureToast(QStringLiteral("Error: Invalid URL"));
        return;
    }
    // A text without a scheme is handed over as it stands; whether anything opened is not reported.
    thePlatform().workspace().openUrl(url);
}

void runShortcut(const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(QStringLiteral("Error: No shortcut name provided"));
        return;
    }
    thePlatform().processes().run({QStringLiteral("/usr/bin/shortcuts"),
                                   {QStringLiteral("run"), *input},
                                   {},
                                   platform::ProcessRequest::Output::errorOnly},
                                  [](const platform::ProcessResult& result) {
                                      if (!result.launched) {
                                          showFailureToast(QStringLiteral("Error: Failed to Launch Shortcut Process"));
                                          return;
                                      }
                                      const auto text = strictUtf8(result.error);
                                      if (text && text->toLower().contains(QStringLiteral("error")))
                                          showFailureToast(QStringLiteral("Error: Failed to Run Shortcut"));
                                  });
}

void openFolderOrFile(const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(QStringLiteral("Error: No folder path provided"));
        return;
    }
    thePlatform().workspace().openFile(*input);
}

void runAppleScript(const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(QStringLiteral("Error: No file path provided"));
        return;
    }
    // Only a script file is run: a "path" beginning with "-" would be taken as an option carrying inline source.
    if (!QFileInfo(*input).isAbsolute()) {
        showFailureToast(QStringLiteral("Failed to run AppleScript"));
        return;
    }
    thePlatform().processes().run(
        {QStringLiteral("/usr/bin/osascript"), {*input}, {}, platform::ProcessRequest::Output::errorOnly},
        [](const platform::ProcessResult& result) {
            if (!result.launched) {
                showFailureToast(QStringLiteral("Failed to run AppleScript"));
                return;
            }
            const auto text = strictUtf8(result.error);
            if (text && !text->trimmed().isEmpty())
                showFailureToast(QStringLiteral("AppleScript Error"));
        });
}

void runTerminalCommand(const ActionInput& input) {
    if (missing(input)) {
        showFailureToast(QStringLiteral("No command entered"));
        return;
    }
    thePlatform().processes().run(
        {QStringLiteral("/bin/zsh"), {QStringLiteral("-c"), *input}, {}, platform::ProcessRequest::Output::merged},
        [](const platform::ProcessResult& result) {
            if (!result.launched) {
                showFailureToast(result.launchError);
                return;
            }
            // A successful command shows nothing.
            if (result.exitStatus != 0)
                showFailureToast(QString::fromUtf8(result.output).trimmed());
        });
}

} // namespace tessavane::actions
