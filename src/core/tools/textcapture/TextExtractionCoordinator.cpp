/*
 * Runs one text extraction from trigger to clipboard as a chain of callbacks, with `m_isRunning`
 * set for the whole chain. A captured region goes straight to background recognition; a failed or
 * cancelled one first looks for an image that reached the pasteboard during the selection. Both
 * routes meet in `handleResult`, which writes the pasteboard, then the history, then asks for the
 * panel. Every path has to end by clearing `m_isRunning`, either directly or in the answer to an
 * alert, or later triggers would be dropped for good.
 */
#include "TextExtractionCoordinator.h"

#include "TextExtractorManager.h"
#include "core/settings/SettingsReader.h"
#include "platform/api/Platform.h"

#include <QUrl>

namespace tessavane::tools {

namespace {

/// Step 4 of an extraction, for a selected region and a pasteboard image alike: recognition, then the test for
/// empty text, which asks for the permission again (a capture without it shows no text).
TextExtractionResult extractionRecognitionResult(platform::TextRecognition& recognition,
                                                 platform::ScreenCapture& capture, const platform::ImageHandle& image) {
    const platform::Result<QString> text = TextExtractionCoordinator::recognizeText(recognition, image);
    if (!text)
        return TextExtractionError::visionFailed(text.error());
    // Only the test trims: indentation and line breaks around the recognised text are returned as
    // they were read.
    if (TextExtractionCoordinator::trimmedNonEmpty(text.value()))
        return text.value();
    return TextExtractionError::of(capture.isCaptureAllowed()
                                       ? TextExtractionError::Kind::noTextFound
                                       : TextExtractionError::Kind::screenRecordingPermissionDenied);
}

const QString kTextExtractionFailedTitle = QStringLiteral("Text Extraction Failed");

} // namespace

// The services are mostly references, so they have to outlive this object and any recognition
// still in the background. The object itself must be owned by a `shared_ptr`: otherwise
// `weak_from_this()` is empty, the callbacks return early and the run never ends.
TextExtractionCoordinator::TextExtractionCoordinator(Services services) : m_services(std::move(services)) {}

void TextExtractionCoordinator::startTextCapture() {
    if (m_isRunning)
        return;
    const bool allowed = m_services.screenCapture.isCaptureAllowed();
    // Marked before any alert, so that triggers while the alert is open are dropped too.
    m_isRunning = true;
    if (!allowed) {
        showScreenRecordingPermissionAlert();
        return;
    }
    // The count is noted before the selection starts, so a later difference means that the
    // pasteboard changed while the user was selecting.
    captureAndRecognize(m_services.pasteboard.changeCount());
}

void TextExtractionCoordinator::captureAndRecognize(qint64 changeCount) {
    // The callback holds the coordinator weakly: an open selection does not keep it alive, and an
    // answer that comes after its end is ignored.
    m_services.screenCapture.captureRegion([weak = weak_from_this(), changeCount](platform::RegionCapture capture) {
        const auto self = weak.lock();
        if (!self)
            return;
        // Only `failed` and `cancelled` look at the pasteboard. `unavailable` goes straight to its
        // alert, and a cancelled selection passes an empty error text, which later lets the run
        // end silently.
        switch (capture.outcome) {
        case platform::RegionCapture::Outcome::image:
            self->recognizeInBackground(std::move(capture.image));
            return;
        case platform::RegionCapture::Outcome::unavailable:
            self->showCaptureFailure(capture.message);
            return;
        case platform::RegionCapture::Outcome::failed:
            self->handleMissingCaptureFile(changeCount, capture.message);
            return;
        case platform::RegionCapture::Outcome::cancelled:
            self->handleMissingCaptureFile(changeCount, QString());
            return;
        }
    });
}

void TextExtractionCoordinator::recognizeInBackground(platform::ImageHandle image) {
    // Shared by the two callbacks below: the work fills it on the background queue and the
    // completion reads it afterwards. The work captures the services and the image but not the
    // coordinator, so only the completion needs the weak pointer.
    auto result = std::make_shared<TextExtractionResult>();
    m_services.backgroundQueue.run(
        [result, image = std::move(image), &recognition = m_services.textRecognition,
         &capture = m_services.screenCapture] { *result = extractionRecognitionResult(recognition, capture, image); },
        [weak = weak_from_this(), result] {
            if (const auto self = weak.lock())
                self->handleResult(*result);
        });
}

void TextExtractionCoordinator::recognizeClipboardImage(platform::ImageHandle image) {
    recognizeInBackground(std::move(image));
}

std::optional<QString> TextExtractionCoordinator::trimmedNonEmpty(const QString& text) {
    // Text such as " \n " counts as empty, while "  a\n" comes back whole, spaces and line feed
    // included.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return text;
}

platform::Result<QString> TextExtractionCoordinator::recognizeText(platform::TextRecognition& recognition,
                                                                   const platform::ImageHandle& image) {
    platform::Result<QStringList> lines = recognition.recognizeLines(image);
    if (!lines)
        return platform::Result<QString>::failure(lines.error());
    // The lines "a" and "b" give "a\nb". No lines give an empty string, which is still a success
    // here; the caller turns it into `noTextFound` or the permission error.
    return lines.value().join(QLatin1Char('\n'));
}

void TextExtractionCoordinator::clipboardImage(qint64 changeCount, platform::Pasteboard::ImageCompletion completion) {
    // An unchanged count means that nothing was put there during the selection, so an image copied
    // earlier is not taken by mistake. The completion then runs at once, before this method
    // returns.
    if (m_services.pasteboard.changeCount() == changeCount) {
        completion(nullptr);
        return;
    }
    // Another program may own the clipboard and answer slowly or never: the read is bounded and off the main thread,
    // and the run goes on when it answers.
    m_services.pasteboard.readImage(std::move(completion));
}

void TextExtractionCoordinator::handleMissingCaptureFile(qint64 changeCount, const QString& errorText) {
    clipboardImage(changeCount, [weak = weak_from_this(), errorText](const platform::ImageHandle& image) {
        if (const auto self = weak.lock())
            self->finishMissingCaptureFile(image, errorText);
    });
}

void TextExtractionCoordinator::finishMissingCaptureFile(const platform::ImageHandle& image, const QString& errorText) {
    const bool allowed = m_services.screenCapture.isCaptureAllowed();
    // An image takes precedence over the error text: even after a failed capture it is recognised
    // and the failure is not shown.
    if (image) {
        // Still running until the recognised text has been handled.
        recognizeClipboardImage(image);
        return;
    }
    const QString trimmedError = errorText.trimmed();
    // Reached by a cancelled selection, and by a failure whose message is blank. No alert follows
    // that could end the run, so the flag is cleared here.
    if (trimmedError.isEmpty()) {
        m_isRunning = false;
        return;
    }
    // Without the permission, the capture's own message gives way to the permission alert, which
    // offers the way to the settings.
    showFailure(allowed ? TextExtractionError::captureFailed(trimmedError)
                        : TextExtractionError::of(TextExtractionError::Kind::screenRecordingPermissionDenied));
}

void TextExtractionCoordinator::handleResult(const TextExtractionResult& result) {
    if (const auto* error = std::get_if<TextExtractionError>(&result)) {
        showFailure(*error);
        return;
    }
    // The variant has just two alternatives and the error has returned above, so this `get` cannot
    // throw.
    const QString& text = std::get<QString>(result);
    // A clipboard that takes nothing must not leave the history saying it was copied.
    if (!m_services.pasteboard.writeString(text)) {
        showFailure(TextExtractionError::of(TextExtractionError::Kind::pasteboardWriteFailed));
        return;
    }
    // Stored before the panel is asked for, so that a panel reading the history finds the new text
    // in it.
    m_services.history->add(text);
    // The setting is read anew for each extraction, so a change applies from the next one on. The
    // panel callback may be empty.
    if (settings::SettingsReader(m_services.userDefaults).showRecentText() && m_services.showRecentTextPanel)
        m_services.showRecentTextPanel();
    m_isRunning = false;
}

// Each kind ends in an alert whose answer clears `m_isRunning`, so callers return without clearing
// it themselves.
void TextExtractionCoordinator::showFailure(const TextExtractionError& error) {
    switch (error.kind) {
    case TextExtractionError::Kind::screenRecordingPermissionDenied:
        showScreenRecordingPermissionAlert();
        return;
    case TextExtractionError::Kind::noTextFound:
        showFailureAlert(QStringLiteral("No Text Found"), error.errorDescription());
        return;
    case TextExtractionError::Kind::captureFailed:
    case TextExtractionError::Kind::visionFailed:
    case TextExtractionError::Kind::pasteboardWriteFailed:
        showFailureAlert(kTextExtractionFailedTitle, error.errorDescription());
        return;
    }
}

void TextExtractionCoordinator::showCaptureFailure(const QString& message) {
    showFailureAlert(kTextExtractionFailedTitle, TextExtractionError::captureFailed(message).errorDescription());
}

void TextExtractionCoordinator::showFailureAlert(const QString& title, const QString& description) {
    // Activated before the alert is shown, since the user may be working in another program by
    // now.
    m_services.runningApplications.activateThisApplication();
    platform::Alert alert;
    alert.message = title;
    alert.informativeText = description;
    alert.style = platform::Alert::Style::warning;
    alert.buttons = {QStringLiteral("OK")};
    // The run ends when the alert has been answered, so triggers while it is open are dropped.
    m_services.alerts.show(alert, [weak = weak_from_this()](std::optional<int>) {
        if (const auto self = weak.lock())
            self->m_isRunning = false;
    });
}

void TextExtractionCoordinator::showScreenRecordingPermissionAlert() {
    m_services.runningApplications.activateThisApplication();
    platform::Alert alert;
    alert.message = QStringLiteral("Screen Recording Permission Required");
    alert.informativeText =
        TextExtractionError::of(TextExtractionError::Kind::screenRecordingPermissionDenied).errorDescription();
    alert.style = platform::Alert::Style::warning;
    alert.buttons = {QStringLiteral("Open Settings"), QStringLiteral("Cancel")};
    // An index into `buttons`: 0 is "Open Settings", 1 is "Cancel".
    alert.cancelButton = 1;
    m_services.alerts.show(alert, [weak = weak_from_this()](std::optional<int> button) {
        const auto self = weak.lock();
        if (!self)
            return;
        // An alert that closes without a button gives an empty optional, which does not equal 0
        // and so counts as a cancel.
        if (button == 0) {
            self->m_services.screenCapture.requestCaptureAccess();
            self->m_services.launcher.openUrl(QUrl(settingsAddress));
        }
        // Either answer ends the run. The extraction is not resumed after the settings open; the
        // user has to start it again.
        self->m_isRunning = false;
    });
}

} // namespace tessavane::tools
