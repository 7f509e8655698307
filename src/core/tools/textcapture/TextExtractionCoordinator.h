#pragma once

#include "TextCaptureSource.h"
#include "TextExtractionError.h"
#include "platform/api/Pasteboard.h"
#include "platform/api/Result.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tessavane::platform {
class Alerts;
class BackgroundQueue;
class Launcher;
class MainQueue;
class RunningApplications;
class ScreenCapture;
class TextRecognition;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane::tools {

class TextExtractorManager;

/// Extracts the text of a screen region onto the pasteboard, one extraction at a time: the user selects a region, its
/// text is recognised in the background and copied, kept in the history and, when the user wants it, shown in the
/// recent-extractions panel. Failures end in an alert; a cancelled selection ends silently. Main thread only.
class TextExtractionCoordinator : public std::enable_shared_from_this<TextExtractionCoordinator> {
public:
    struct Services {
        platform::MainQueue& mainQueue;
        platform::BackgroundQueue& backgroundQueue;
        platform::Pasteboard& pasteboard;
        platform::Alerts& alerts;
        platform::Launcher& launcher;
        platform::RunningApplications& runningApplications;
        platform::UserDefaults& userDefaults;
        platform::ScreenCapture& screenCapture;
        platform::TextRecognition& textRecognition;
        std::shared_ptr<TextExtractorManager> history;
        /// Shows the recent-extractions panel (made only when first shown).
        std::function<void()> showRecentTextPanel;
    };

    static inline const QString settingsAddress =
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture");

    explicit TextExtractionCoordinator(Services services);
    static std::shared_ptr<TextExtractionCoordinator> shared();

    /// Whether an extraction is under way, from its start until its last alert has been answered.
    bool isRunning() const { return m_isRunning; }

    /// Starts an extraction, unless one is running (the request is then dropped). Returns at once.
    void startTextCapture();

    /// The text when trimming white space from both ends leaves anything; otherwise nothing.
    static std::optional<QString> trimmedNonEmpty(const QString& text);
    /// The recognised lines joined by line feeds (possibly empty), or the recognition's error. Blocks: background work.
    static platform::Result<QString> recognizeText(platform::TextRecognition& recognition,
                                                   const platform::ImageHandle& image);

private:
    void captureAndRecognize(qint64 changeCount);
    /// Recognises the image in the background and hands the result to `handleResult`.
    void recognizeInBackground(platform::ImageHandle image);
    void recognizeClipboardImage(platform::ImageHandle image);
    /// The image another program put on the pasteboard since the change count was noted, or none.
    void clipboardImage(qint64 changeCount, platform::Pasteboard::ImageCompletion completion);
    /// Reads the pasteboard's image (the run stays under way meanwhile), then goes on with `finishMissingCaptureFile`.
    void handleMissingCaptureFile(qint64 changeCount, const QString& errorText);
    void finishMissingCaptureFile(const platform::ImageHandle& image, const QString& errorText);
    void handleResult(const TextExtractionResult& result);
    void showCaptureFailure(const QString& message);
    void showFailure(const TextExtractionError& error);
    void showFailureAlert(const QString& title, const QString& description);
    void showScreenRecordingPermissionAlert();

    Services m_services;
    bool m_isRunning = false;
};

} // namespace tessavane::tools
