#include "ToolStandIns.h"

#include "AppearanceFunctions.h"
#include "DisplayFunctions.h"
#include "NetworkFunctions.h"
#include "SessionFunctions.h"
#include "SoundFunctions.h"

namespace tessavane::desktop {
namespace {

// A stand-in that has done its work by the time it is handed out.
class FinishedStandIn final : public platform::ChildProcess {
public:
    qint64 processIdentifier() const override { return 0; }
    bool isRunning() override { return false; }
    void terminate() override {}
};

} // namespace

// Every named request that this desktop performs through its own standard, by family; the others run their tool as
// named, which is missing here.
std::optional<ToolStandIn> toolStandInOf(platform::ToolRequestName name) {
    using Name = platform::ToolRequestName;
    switch (name) {
    // Session (SessionFunctions.cpp, DisplayFunctions.cpp): logind, and DPMS on the X display.
    case Name::sleepDisplays:
        return ToolStandIn{displayFunctions::sleepDisplays, nullptr};
    case Name::sleepSystem:
        return ToolStandIn{sessionFunctions::suspend, nullptr};
    case Name::keepAwakeWhileRunning:
        return ToolStandIn{nullptr, sessionFunctions::holdAwake};
    // Sound (SoundFunctions.cpp): the sound server's default output.
    case Name::volumeDown:
        return ToolStandIn{soundFunctions::volumeDown, nullptr};
    case Name::volumeUp:
        return ToolStandIn{soundFunctions::volumeUp, nullptr};
    case Name::readMute:
        return ToolStandIn{soundFunctions::readMute, nullptr};
    case Name::mute:
        return ToolStandIn{soundFunctions::mute, nullptr};
    case Name::unmute:
        return ToolStandIn{soundFunctions::unmute, nullptr};
    case Name::setVolume:
        return ToolStandIn{soundFunctions::setLevel, nullptr};
    // Network (NetworkFunctions.cpp): NetworkManager.
    case Name::readWifiPower:
        return ToolStandIn{networkFunctions::readWifiPower, nullptr};
    case Name::wifiPowerOn:
        return ToolStandIn{networkFunctions::wifiPowerOn, nullptr};
    case Name::wifiPowerOff:
        return ToolStandIn{networkFunctions::wifiPowerOff, nullptr};
    // Appearance (AppearanceFunctions.cpp): the colour-scheme preference.
    case Name::toggleDarkMode:
        return ToolStandIn{appearanceFunctions::toggleDarkMode, nullptr};
    // The Apple platform's own applications: none here.
    case Name::showApplicationWindows:
    case Name::readSafariFrontURL:
    case Name::closeFrontFinderWindow:
    case Name::closeFinderWindowsTitled:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<ToolStandIn> toolStandIn(const platform::ProcessRequest& request, qint64 ownProcess) {
    if (!request.named)
        return std::nullopt;
    // The hold lasts as long as this program; a watch of any other process is the tool's own.
    if (request.named->name == platform::ToolRequestName::keepAwakeWhileRunning && request.named->number != ownProcess)
        return std::nullopt;
    return toolStandInOf(request.named->name);
}

platform::Result<std::shared_ptr<platform::ChildProcess>> startToolStandIn(const ToolStandIn& standIn,
                                                                           ToolStandInCall& call) {
    using Started = platform::Result<std::shared_ptr<platform::ChildProcess>>;
    if (standIn.start)
        return standIn.start(call);
    const platform::ProcessResult result = standIn.run(call);
    if (!result.launched)
        return Started::failure(result.launchError);
    // Nobody reads a started tool's error output: it goes to the console, as the tool's own would.
    if (const QString error = QString::fromUtf8(result.error).trimmed(); !error.isEmpty())
        call.console.line(error);
    return Started(std::make_shared<FinishedStandIn>());
}

namespace toolAnswers {

platform::ProcessResult unavailable(platform::Console& console, const QString& problem) {
    console.line(problem);
    platform::ProcessResult result;
    result.launched = false;
    result.launchError = problem;
    return result;
}

platform::ProcessResult success(const QByteArray& output) {
    platform::ProcessResult result;
    result.launched = true;
    result.output = output;
    return result;
}

platform::ProcessResult failure(const QString& message) {
    platform::ProcessResult result;
    result.launched = true;
    result.exitStatus = 1;
    result.error = message.toUtf8() + '\n';
    return result;
}

} // namespace toolAnswers

} // namespace tessavane::desktop
