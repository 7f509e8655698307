#include "KeepAwake.h"
#include "KeyPosting.h"
#include "Performs.h"
#include "TextDecoding.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"

namespace tessavane::actions {

namespace {

using platform::ProcessRequest;
using platform::ProcessResult;

const QString kOsascript = QStringLiteral("/usr/bin/osascript");
const QString kNetworksetup = QStringLiteral("/usr/sbin/networksetup");

const QString kApplicationWindowsScript = QStringLiteral("tell application \"System Events\"\n"
                                                         "    key code 125 using control down -- Down Arrow\n"
                                                         "end tell");
const QString kDarkModeScript = QStringLiteral("tell application \"System Events\"\n"
                                               "    tell appearance preferences\n"
                                               "        set dark mode to not dark mode\n"
                                               "    end tell\n"
                                               "end tell");

void openPath(const QString& path) {
    thePlatform().workspace().openApplication(path);
}

} // namespace

KeepAwake& KeepAwake::shared() {
    return *Registry::instance().shared<KeepAwake>();
}

void screenSaver(const ActionInput&) {
    openPath(QStringLiteral("/System/Library/CoreServices/ScreenSaverEngine.app"));
}

void sleepDisplay(const ActionInput&) {
    // Neither awaited nor reported, a failed launch included.
    thePlatform().processes().start({QStringLiteral("/usr/bin/pmset"), {QStringLiteral("displaysleepnow")}, {}, {}});
}

void lockScreen(const ActionInput&) {
    postKeyPress(SystemFunction::lockScreen, Key::q, Mask::command | Mask::control);
}

void spotlightSearch(const ActionInput&) {
    postKeyPress(SystemFunction::spotlightSearch, Key::space, Mask::command);
}

void spotlightApps(const ActionInput&) {
    openPath(QStringLiteral("/System/Applications/Apps.app"));
}

void missionControl(const ActionInput&) {
    openPath(QStringLiteral("/System/Applications/Mission Control.app"));
}

void applicationWindows(const ActionInput&) {
    thePlatform().mainQueue().postAfter(1.0, 0, [] {
        thePlatform().processes().run({kOsascript, {QStringLiteral("-e"), kApplicationWindowsScript}, {}, {}},
                                      [](const ProcessResult& result) {
                                          if (!result.launched)
                                              showFailureToast(QStringLiteral("Failed to show application windows"));
                                      });
    });
}

void notificationCenter(const ActionInput&) {
    postKeyPress(SystemFunction::notificationCenter, Key::n, Mask::function);
}

void toggleWifi(const ActionInput&) {
    // Two short runs, one after the other: the reading, then the change.
    thePlatform().processes().run(
        {kNetworksetup,
         {QStringLiteral("-getairportpower"), QStringLiteral("en0")},
         {},
         ProcessRequest::Output::outputOnly},
        [](const ProcessResult& status) {
            if (!status.launched) {
                showFailureToast(QStringLiteral("Failed to toggle Wi-Fi"));
                return;
            }
            const auto text = strictUtf8(status.output);
            if (!text) {
                showFailureToast(QStringLiteral("Could not read Wi-Fi status."));
                return;
            }
            const QString state = text->contains(QStringLiteral("On")) ? QStringLiteral("off") : QStringLiteral("on");
            thePlatform().processes().run(
                {kNetworksetup,
                 {QStringLiteral("-setairportpower"), QStringLiteral("en0"), state},
                 {},
                 ProcessRequest::Output::errorOnly},
                [state](const ProcessResult& set) {
                    if (!set.launched || !strictUtf8(set.error).value_or(QString()).trimmed().isEmpty()) {
                        showFailureToast(QStringLiteral("Failed to toggle Wi-Fi"));
                        return;
                    }
                    showSuccessToast(QStringLiteral("Wi-Fi turned %1 successfully").arg(state.toUpper()));
                });
        });
}

void toggleTheme(const ActionInput&) {
    thePlatform().processes().run({kOsascript, {QStringLiteral("-e"), kDarkModeScript}, {}, {}},
                                  [](const ProcessResult& result) {
                                      if (!result.launched)
                                          showFailureToast(QStringLiteral("Failed to toggle Dark Mode"));
                                  });
}

void toggleAwake(const ActionInput&) {
    auto& slot = KeepAwake::shared().caffeinateProcess;
    if (slot && slot->isRunning()) {
        slot->terminate();
        slot.reset();
        showSuccessToast(QStringLiteral("Caffeinate Turned Off"), QStringLiteral("powerplug.fill"));
        return;
    }
    auto& processes = thePlatform().processes();
    auto started = processes.start({QStringLiteral("/usr/bin/caffeinate"),
                                    {QStringLiteral("-w"), QString::number(processes.currentProcessIdentifier())},
                                    {},
                                    {}});
    if (!started) {
        showFailureToast(QStringLiteral("Failed to Toggle Caffeinate"));
        return;
    }
    slot = std::move(started).value();
    showSuccessToast(QStringLiteral("Caffeinate Turned On"), QStringLiteral("powerplug.fill"));
}

} // namespace tessavane::actions
