/*
 * Changes and reads the volume and mute state of the sound server's default output. The public
 * functions all go through onDefaultOutput, which loads the plugin, connects, reads the output and
 * hands connection and reading to a callback. The callback either answers from the reading or
 * makes one change, whose outcome madeOrRefused turns into a result. Only the loaded plugin is
 * kept between calls; each call has a connection of its own.
 */
#include "SoundFunctions.h"

#include "platform/linux/plugins/PluginLibrary.h"
#include "platform/linux/plugins/SoundServerPlugin.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tessavane::desktop::soundFunctions {
namespace {

// A local sound server answers within moments; one that does not is treated as absent.
constexpr std::chrono::milliseconds kSoundServerTimeout{3000};
// In points of the 0 to 100 scale, so ten presses go from silence to kFullLevel.
constexpr int kVolumeStep = 10;
constexpr int kFullLevel = 100;

using SoundServer = SoundServerConnection;
using OutputReading = SoundOutputReading;

// The sound server's client library is loaded with the first volume function, not with the program.
PluginLibrary& soundServerPlugin() {
    // Created at the first call and kept for the rest of the program, so later functions use the
    // same library.
    static PluginLibrary plugin(QString::fromLatin1(kSoundServerPlugin));
    return plugin;
}

// The default output's reading and a change of it; `change` answers whether the server made it.
platform::ProcessResult
onDefaultOutput(ToolStandInCall& call, const QString& function,
                const std::function<platform::ProcessResult(SoundServer&, const OutputReading&)>& change) {
    // The entry point is null when the plugin cannot supply it; no connection is then tried, and
    // the plugin's own error explains the failure below.
    const auto connect = soundServerPlugin().function<ConnectSoundServer>(kConnectSoundServer);
    // The connection lives until this function returns, so a callback must finish its work with
    // the server and not keep the reference.
    const std::unique_ptr<SoundServer> server(connect ? connect(static_cast<int>(kSoundServerTimeout.count()))
                                                      : nullptr);
    // Two failures meet here: no server object, where only the plugin has an error text, and a
    // connection that is not ready, which has its own.
    if (!server || !server->ready())
        return toolAnswers::unavailable(call.console,
                                        QStringLiteral("There is no sound server (PulseAudio or PipeWire) for %1: %2")
                                            .arg(function, server ? server->lastError() : soundServerPlugin().error()));
    const std::optional<OutputReading> reading = server->readOutput();
    // A server without an output counts as an absent standard, so the tool fails to launch and the
    // callback does not run.
    if (!reading)
        return toolAnswers::unavailable(call.console,
                                        QStringLiteral("The sound server has no default output for %1.").arg(function));
    return change(*server, *reading);
}

platform::ProcessResult madeOrRefused(SoundServer& server, bool made, const QString& function) {
    if (made)
        return toolAnswers::success();
    // The error is read from the same connection straight after the change it refused.
    return toolAnswers::failure(QStringLiteral("The sound server refused %1: %2").arg(function, server.lastError()));
}

platform::ProcessResult stepVolume(ToolStandInCall& call, int step) {
    return onDefaultOutput(call, QStringLiteral("volume"), [step](SoundServer& server, const OutputReading& reading) {
        // The step starts from the level just read and is held within the range: 95 + 10 gives
        // 100, and 4 - 10 gives 0.
        const int level = std::clamp(reading.level + step, 0, kFullLevel);
        return madeOrRefused(server, server.setLevel(level), QStringLiteral("volume"));
    });
}

platform::ProcessResult setMuted(ToolStandInCall& call, bool muted) {
    return onDefaultOutput(call, QStringLiteral("mute"), [muted](SoundServer& server, const OutputReading&) {
        return madeOrRefused(server, server.setMuted(muted), QStringLiteral("mute"));
    });
}

} // namespace

platform::ProcessResult volumeUp(ToolStandInCall& call) {
    return stepVolume(call, kVolumeStep);
}

platform::ProcessResult volumeDown(ToolStandInCall& call) {
    return stepVolume(call, -kVolumeStep);
}

platform::ProcessResult readMute(ToolStandInCall& call) {
    // Answers from the reading alone and changes nothing on the server.
    return onDefaultOutput(call, QStringLiteral("mute"), [](SoundServer&, const OutputReading& reading) {
        return toolAnswers::success(reading.muted ? QByteArrayLiteral("true\n") : QByteArrayLiteral("false\n"));
    });
}

platform::ProcessResult mute(ToolStandInCall& call) {
    return setMuted(call, true);
}

platform::ProcessResult unmute(ToolStandInCall& call) {
    return setMuted(call, false);
}

platform::ProcessResult setLevel(ToolStandInCall& call) {
    // The clamp runs on 64 bits before the cast to int, so a huge number becomes 100 and is not
    // cut to some other value first; 250 gives 100 and -5 gives 0.
    const int level = static_cast<int>(std::clamp<qint64>(call.request.number, 0, kFullLevel));
    // The level is absolute, so the reading goes unused, but a default output must still exist for
    // the callback to run.
    return onDefaultOutput(call, QStringLiteral("volume"), [level](SoundServer& server, const OutputReading&) {
        return madeOrRefused(server, server.setLevel(level), QStringLiteral("volume"));
    });
}

} // namespace tessavane::desktop::soundFunctions
