/*
 * Performs the system entries through several routes: opening an application, posting a shortcut,
 * running a tool, or calling the program's own switcher. Work that goes through the main queue or
 * a process callback carries a copy of the context, because the action has returned by then or may
 * have. The keep-awake process is the only state that lasts from one trigger to the next; it lives
 * in the context's `keepAwake`, not here.
 */
#include "KeepAwake.h"
#include "KeyPosting.h"
#include "Performs.h"
#include "TextDecoding.h"

#include "core/feedback/Toasts.h"

namespace tessavane::actions {

namespace {

using platform::ProcessRequest;
using platform::ProcessResult;
using platform::ToolRequestName;

void openPath(const ActionContext& context, const QString& path) {
    context.launcher.openApplication(path);
}

} // namespace

void screenSaver(const ActionContext& context, const ActionInput&) {
    openPath(context, QStringLiteral("/System/Library/CoreServices/ScreenSaverEngine.app"));
}

void sleepDisplay(const ActionContext& context, const ActionInput&) {
    // Neither awaited nor reported, a failed launch included.
    context.processes.start(platform::namedToolRun({ToolRequestName::sleepDisplays}));
}

void lockScreen(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::lockScreen, Key::q, Mask::command | Mask::control);
}

void spotlightSearch(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::spotlightSearch, Key::space, Mask::command);
}

void spotlightApps(const ActionContext& context, const ActionInput&) {
    openPath(context, QStringLiteral("/System/Applications/Apps.app"));
}

void missionControl(const ActionContext& context, const ActionInput&) {
    openPath(context, QStringLiteral("/System/Applications/Mission Control.app"));
}

void applicationWindows(const ActionContext& context, const ActionInput&) {
    // The wait returns control to the main queue at once, and a failed launch can be reported only
    // after that second has passed.
    context.mainQueue.postAfter(1.0, 0, [context] {
        context.processes.run(
            platform::namedToolRun({ToolRequestName::showApplicationWindows}), [context](const ProcessResult& result) {
                if (!result.launched)
                    showFailureToast(context.toasts, QStringLiteral("Failed to show application windows"));
            });
    });
}

void appSwitcher(const ActionContext& context, const ActionInput&) {
    // On the next turn, so that the trigger that fired has finished with the pointer and the keys.
    context.mainQueue.post([context] { context.tools.toggleAppSwitcher(); });
}

void notificationCenter(const ActionContext& context, const ActionInput&) {
    postKeyPress(context, SystemFunction::notificationCenter, Key::n, Mask::function);
}

void toggleWifi(const ActionContext& context, const ActionInput&) {
    // Two short runs, one after the other: the reading, then the change.
    context.processes.run(
        platform::namedToolRun({ToolRequestName::readWifiPower}, ProcessRequest::Output::outputOnly),
        [context](const ProcessResult& status) {
            // The change depends on the reading, so a tool that did not start ends the sequence
            // with the Wi-Fi left as it was.
            if (!status.launched) {
                showFailureToast(context.toasts, QStringLiteral("Failed to toggle Wi-Fi"));
                return;
            }
            const auto text = strictUtf8(status.output);
            if (!text) {
                showFailureToast(context.toasts, QStringLiteral("Could not read Wi-Fi status."));
                return;
            }
            // The match respects letter case: "Off" does not contain "On". Any text without "On"
            // is taken as off, and the next run then turns the power on.
            const bool on = text->contains(QStringLiteral("On"));
            // Names the state being set, not the one just read: a reading of "On" leads to the
            // notice "Wi-Fi turned OFF successfully".
            const QString state = on ? QStringLiteral("off") : QStringLiteral("on");
            context.processes.run(
                platform::namedToolRun({on ? ToolRequestName::wifiPowerOff : ToolRequestName::wifiPowerOn},
                                       ProcessRequest::Output::errorOnly),
                [state, context](const ProcessResult& set) {
                    // A launch alone is not success: readable text on the error output also counts
                    // as failure, while blanks and line ends are ignored. The exit status is not
                    // consulted.
                    if (!set.launched || !strictUtf8(set.error).value_or(QString()).trimmed().isEmpty()) {
                        showFailureToast(context.toasts, QStringLiteral("Failed to toggle Wi-Fi"));
                        return;
                    }
                    showSuccessToast(context.toasts,
                                     QStringLiteral("Wi-Fi turned %1 successfully").arg(state.toUpper()));
                });
        });
}

void toggleTheme(const ActionContext& context, const ActionInput&) {
    // One run is enough, because the tool does the switching itself; there is no reading to wait
    // for and success shows no notice.
    context.processes.run(platform::namedToolRun({ToolRequestName::toggleDarkMode}),
                          [context](const ProcessResult& result) {
                              if (!result.launched)
                                  showFailureToast(context.toasts, QStringLiteral("Failed to toggle Dark Mode"));
                          });
}

void toggleAwake(const ActionContext& context, const ActionInput&) {
    // A reference, so that `reset` and the assignment below change the slot the next trigger will
    // look at.
    auto& slot = context.keepAwake.caffeinateProcess;
    // A process that has ended by itself leaves the slot filled but not running; that counts as
    // off, so the trigger starts a new one.
    if (slot && slot->isRunning()) {
        // Ending the process has to come before `reset`, which gives up the handle it is ended
        // through.
        slot->terminate();
        slot.reset();
        showSuccessToast(context.toasts, QStringLiteral("Caffeinate Turned Off"), QStringLiteral("powerplug.fill"));
        return;
    }
    auto& processes = context.processes;
    // The request carries this program's own process identifier as its argument.
    auto started = processes.start(
        platform::namedToolRun({ToolRequestName::keepAwakeWhileRunning, processes.currentProcessIdentifier()}));
    // The slot is left untouched on failure, so the next trigger tries to start the process again.
    if (!started) {
        showFailureToast(context.toasts, QStringLiteral("Failed to Toggle Caffeinate"));
        return;
    }
    // Storing the process is what lets the next trigger switch it off.
    slot = std::move(started).value();
    showSuccessToast(context.toasts, QStringLiteral("Caffeinate Turned On"), QStringLiteral("powerplug.fill"));
}

} // namespace tessavane::actions
