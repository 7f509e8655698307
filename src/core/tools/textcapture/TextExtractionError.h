#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace tessavane::tools {

/// Why an extraction produced no text on the pasteboard.
struct TextExtractionError {
    enum class Kind {
        /// The capture failed; `message` is what it said.
        captureFailed,
        /// Recognition failed; `message` is its description.
        visionFailed,
        screenRecordingPermissionDenied,
        noTextFound,
        pasteboardWriteFailed
    };

    Kind kind = Kind::noTextFound;
    QString message;

    static TextExtractionError captureFailed(QString message) { return {Kind::captureFailed, std::move(message)}; }
    static TextExtractionError visionFailed(QString message) { return {Kind::visionFailed, std::move(message)}; }
    static TextExtractionError of(Kind kind) { return {kind, {}}; }

    /// The text shown to the user.
    QString errorDescription() const;

    friend bool operator==(const TextExtractionError&, const TextExtractionError&) = default;
};

/// The outcome of one extraction: the recognised text, or why there is none.
using TextExtractionResult = std::variant<QString, TextExtractionError>;

} // namespace tessavane::tools
