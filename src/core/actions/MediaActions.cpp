#include "KeyPosting.h"
#include "Performs.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"
#include "platform/api/CNumbers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tessavane::actions {

namespace {

using platform::ProcessRequest;
using platform::ProcessResult;

const QString kOsascript = QStringLiteral("/usr/bin/osascript");

// Started without waiting; a launch error is not reported.
void runVolumeScript(const QString& script) {
    thePlatform().processes().start({kOsascript, {QStringLiteral("-e"), script}, {}, {}});
}

// The whole text as a C-locale number, as strtod reads it, refusing a leading blank or anything after the number.
std::optional<double> wholeNumber(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty() || std::strchr(" \t\n\v\f\r", bytes.front()) || bytes.contains('\0'))
        return std::nullopt;
    const char* begin = bytes.constData();
    char* end = nullptr;
    const double value = platform::CNumbers::strtod(begin, &end);
    if (end == begin || *end != '\0')
        return std::nullopt;
    return value;
}

} // namespace

void openScreenshot(const ActionInput&) {
    thePlatform().workspace().openApplication(QStringLiteral("/System/Applications/Utilities/Screenshot.app"));
}

void captureArea(const ActionInput&) {
    postKeyPress(SystemFunction::captureArea, Key::digit4, Mask::command | Mask::shift);
}

void captureScreen(const ActionInput&) {
    postKeyPress(SystemFunction::captureScreen, Key::digit3, Mask::command | Mask::shift);
}

void previousTrack(const ActionInput&) {
    postMediaKey(0x120A00, 0x120B00);
}

void nextTrack(const ActionInput&) {
    postMediaKey(0x110A00, 0x110B00);
}

void toggleMedia(const ActionInput&) {
    postMediaKey(0x100A00, 0x100B00);
}

void volumeDown(const ActionInput&) {
    runVolumeScript(
        QStringLiteral("set volume output volume ((output volume of (get volume settings)) - 10) --0% min"));
}

void volumeUp(const ActionInput&) {
    runVolumeScript(
        QStringLiteral("set volume output volume ((output volume of (get volume settings)) + 10) --100% max"));
}

void toggleMute(const ActionInput&) {
    // Two short runs, one after the other: the reading, then the change.
    thePlatform().processes().run(
        {kOsascript,
         {QStringLiteral("-e"), QStringLiteral("output muted of (get volume settings)")},
         {},
         ProcessRequest::Output::outputOnly},
        [](const ProcessResult& reading) {
            if (!reading.launched) {
                showFailureToast(QStringLiteral("Error: Failed to toggle mute"));
                return;
            }
            const bool muted = QString::fromUtf8(reading.output).trimmed().toLower() == QStringLiteral("true");
            const QString script = muted ? QStringLiteral("set volume without output muted")
                                         : QStringLiteral("set volume with output muted");
            thePlatform().processes().run({kOsascript, {QStringLiteral("-e"), script}, {}, {}},
                                          [](const ProcessResult& change) {
                                              if (!change.launched)
                                                  showFailureToast(QStringLiteral("Error: Failed to toggle mute"));
                                          });
        });
}

void setVolume(const ActionInput& input) {
    const auto value = input ? wholeNumber(*input) : std::nullopt;
    if (!value || !(*value >= 0 && *value <= 100)) {
        showFailureToast(QStringLiteral("Invalid volume"));
        return;
    }
    const int level = static_cast<int>(std::trunc(*value));
    if (!thePlatform().processes().start(
            {kOsascript, {QStringLiteral("-e"), QStringLiteral("set volume output volume %1").arg(level)}, {}, {}}))
        showFailureToast(QStringLiteral("Failed to set volume"));
}

} // namespace tessavane::actions
