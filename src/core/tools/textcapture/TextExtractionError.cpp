/*
 * Turns an error into the sentence shown to the user: failures of the capture and of recognition
 * speak through their own `message`, the other kinds have fixed wording and ignore it.
 */
#include "TextExtractionError.h"

namespace tessavane::tools {

QString TextExtractionError::errorDescription() const {
    switch (kind) {
    case Kind::captureFailed:
    case Kind::visionFailed:
        return message;
    case Kind::screenRecordingPermissionDenied:
        return QStringLiteral("Tessavane needs Screen Recording permission to extract text from your screen. Please "
                              "enable it in your desktop's settings, then quit and reopen Tessavane if prompted.");
    case Kind::noTextFound:
        return QStringLiteral("No recognizable text was found in the selected area.");
    case Kind::pasteboardWriteFailed:
        return QStringLiteral("Text was recognized, but Tessavane could not copy it to the clipboard.");
    }
    // Reached only by a value outside the enumeration, as each named kind returns above.
    return message;
}

} // namespace tessavane::tools
