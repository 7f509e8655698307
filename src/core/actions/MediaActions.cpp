/*
 * Carries out the screenshot, media and volume entries by handing the work to the platform: keys
 * through the functions of KeyPosting, an application through the launcher, and tool runs through
 * `context.processes`. Nothing is kept between calls, so muting has to read the current state
 * first and start its change from the callback of that reading. `setVolume` is the one entry here
 * that looks at its input; the others ignore it.
 */
#include "KeyPosting.h"
#include "Performs.h"

#include "core/feedback/Toasts.h"
#include "platform/api/CNumbers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tessavane::actions {

namespace {

using platform::ProcessRequest;
using platform::ProcessResult;
using platform::ToolRequestName;

// Started without waiting; a launch error is not reported.
void runVolumeScript(const ActionContext& context, ToolRequestName name) {
    context.processes.start(platform::namedToolRun({name}));
}

// The whole text as a C-locale number, as strtod reads it, refusing a leading blank or anything after the number.
std::optional<double> wholeNumber(const QString& text) {
    // Named so that the buffer outlives the two pointers into it; `constData` ends it with a zero
    // byte, which strtod needs.
    const QByteArray bytes = text.toUtf8();
    // The emptiness test must come first, since `front` needs a byte. strtod itself skips leading
    // blanks and stops at a zero byte, so " 50" or a text with an embedded zero would otherwise
    // pass the end check below.
    if (bytes.isEmpty() || std::strchr(" \t\n\v\f\r", bytes.front()) || bytes.contains('\0'))
        return std::nullopt;
    const char* begin = bytes.constData();
    char* end = nullptr;
    const double value = platform::CNumbers::strtod(begin, &end);
    // `end` stays at `begin` when no number was found; for "50%" it stops at the percent sign, so
    // that text is refused too.
    if (end == begin || *end != '\0')
        return std::nullopt;
    return value;
}

} // namespace

void openScreenshot(const ActionContext& context, const ActionInput&) {
    context.launcher.openApplication(QStringLiteral("/System/Applications/Utilities/Screenshot.app"));
}

void captureArea(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::captureArea, Key::digit4, Mask::command | Mask::shift);
}

void captureScreen(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::captureScreen, Key::digit3, Mask::command | Mask::shift);
}

void previousTrack(const ActionContext& context, const ActionInput&) {
    // The key type is 0x12 here: shifted left by 16 it gives 0x120000, and adding 0x0A00 or 0x0B00
    // makes the down and up data.
    postMediaKey(context, 0x120A00, 0x120B00);
}

void nextTrack(const ActionContext& context, const ActionInput&) {
    postMediaKey(context, 0x110A00, 0x110B00);
}

void toggleMedia(const ActionContext& context, const ActionInput&) {
    postMediaKey(context, 0x100A00, 0x100B00);
}

void volumeDown(const ActionContext& context, const ActionInput&) {
    runVolumeScript(context, ToolRequestName::volumeDown);
}

void volumeUp(const ActionContext& context, const ActionInput&) {
    runVolumeScript(context, ToolRequestName::volumeUp);
}

void toggleMute(const ActionContext& context, const ActionInput&) {
    // Two short runs, one after the other: the reading, then the change.
    context.processes.run(
        platform::namedToolRun({ToolRequestName::readMute}, ProcessRequest::Output::outputOnly),
        [context](const ProcessResult& reading) {
            // Without a reading there is no telling which change to make, so the second run is not
            // started.
            if (!reading.launched) {
                showFailureToast(context.toasts, QStringLiteral("Error: Failed to toggle mute"));
                return;
            }
            // Trimming drops the line end the tool may print, so "True\n" counts as muted; any
            // output other than "true" leads to muting.
            const bool muted = QString::fromUtf8(reading.output).trimmed().toLower() == QStringLiteral("true");
            const ToolRequestName next = muted ? ToolRequestName::unmute : ToolRequestName::mute;
            // Each callback holds its own copy of the context, because `toggleMute` may have
            // returned by the time it runs.
            context.processes.run(platform::namedToolRun({next}), [context](const ProcessResult& change) {
                if (!change.launched)
                    showFailureToast(context.toasts, QStringLiteral("Error: Failed to toggle mute"));
            });
        });
}

void setVolume(const ActionContext& context, const ActionInput& input) {
    // Absent input and text that is no number both end as an empty value and share one notice.
    const auto value = input ? wholeNumber(*input) : std::nullopt;
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!value || !(*value >= 0 && *value <= 100)) {
        showFailureToast(context.toasts, QStringLiteral("Invalid volume"));
        return;
    }
    // The fraction is dropped after the range check: 99.9 becomes 99, while -0.5 has already been
    // refused although it would truncate to 0.
    const int level = static_cast<int>(std::trunc(*value));
    if (!context.processes.start(platform::namedToolRun({ToolRequestName::setVolume, level})))
        showFailureToast(context.toasts, QStringLiteral("Failed to set volume"));
}

} // namespace tessavane::actions
