#include "SoundFunctions.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>

namespace tessavane::desktop::soundFunctions {
namespace {

// A local sound server answers within moments; one that does not is treated as absent.
constexpr std::chrono::milliseconds kSoundServerTimeout{3000};
constexpr int kVolumeStep = 10;
constexpr int kFullLevel = 100;
// The server's name for its default output, resolved by the server itself.
constexpr const char* kDefaultOutput = "@DEFAULT_SINK@";

struct OutputReading {
    pa_cvolume volume{};
    bool muted = false;
};

// One connection to the sound server, driven on the calling thread until each answer arrives.
class SoundServer {
public:
    SoundServer() : m_deadline(std::chrono::steady_clock::now() + kSoundServerTimeout), m_loop(pa_mainloop_new()) {
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "Tessavane");
        // Never start a server: an absent one is reported, not conjured up.
        if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        waitFor([this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
    }
    ~SoundServer() {
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_mainloop_free(m_loop);
    }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    bool ready() const { return m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY; }
    // Why the last step failed, in the server library's words.
    QString lastError() const {
        return QString::fromUtf8(pa_strerror(m_context ? pa_context_errno(m_context) : PA_ERR_INTERNAL));
    }

    std::optional<OutputReading> readOutput() {
        struct Answer {
            std::optional<OutputReading> reading;
            bool done = false;
        } answer;
        auto received = [](pa_context*, const pa_sink_info* info, int end, void* data) {
            auto* pending = static_cast<Answer*>(data);
            if (end != 0) {
                pending->done = true;
                return;
            }
            if (info)
                pending->reading = OutputReading{info->volume, info->mute != 0};
        };
        if (!finish(pa_context_get_sink_info_by_name(m_context, kDefaultOutput, received, &answer),
                    [&] { return answer.done; }))
            return std::nullopt;
        return answer.reading;
    }

    bool setVolume(const pa_cvolume& volume) {
        return confirm([&](pa_context_success_cb_t done, void* data) {
            return pa_context_set_sink_volume_by_name(m_context, kDefaultOutput, &volume, done, data);
        });
    }

    bool setMuted(bool muted) {
        return confirm([&](pa_context_success_cb_t done, void* data) {
            return pa_context_set_sink_mute_by_name(m_context, kDefaultOutput, muted ? 1 : 0, done, data);
        });
    }

private:
    // Drives the loop until `done` or the deadline.
    bool waitFor(const std::function<bool()>& done) {
        while (!done()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(m_deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || pa_mainloop_prepare(m_loop, static_cast<int>(left.count())) < 0 ||
                pa_mainloop_poll(m_loop) < 0 || pa_mainloop_dispatch(m_loop) < 0)
                return false;
        }
        return true;
    }

    bool finish(pa_operation* operation, const std::function<bool()>& done) {
        if (!operation)
            return false;
        const bool finished = waitFor(done);
        if (!finished)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
        return finished;
    }

    // Starts an operation that answers with success or failure, and waits for the answer.
    bool confirm(const std::function<pa_operation*(pa_context_success_cb_t, void*)>& start) {
        struct Answer {
            bool success = false;
            bool done = false;
        } answer;
        auto answered = [](pa_context*, int success, void* data) {
            auto* pending = static_cast<Answer*>(data);
            pending->success = success != 0;
            pending->done = true;
        };
        return finish(start(answered, &answer), [&] { return answer.done; }) && answer.success;
    }

    std::chrono::steady_clock::time_point m_deadline;
    pa_mainloop* m_loop;
    pa_context* m_context = nullptr;
};

int levelOf(const pa_cvolume& volume) {
    return static_cast<int>(std::lround(static_cast<double>(pa_cvolume_max(&volume)) * kFullLevel / PA_VOLUME_NORM));
}

pa_cvolume withLevel(pa_cvolume volume, int level) {
    const auto target = static_cast<pa_volume_t>(std::lround(static_cast<double>(level) * PA_VOLUME_NORM / kFullLevel));
    pa_cvolume_scale(&volume, target);
    return volume;
}

// The default output's reading and a change of it; `change` answers whether the server made it.
platform::ProcessResult
onDefaultOutput(ToolStandInCall& call, const QString& function,
                const std::function<platform::ProcessResult(SoundServer&, const OutputReading&)>& change) {
    SoundServer server;
    if (!server.ready())
        return toolAnswers::unavailable(call.console,
                                        QStringLiteral("There is no sound server (PulseAudio or PipeWire) for %1: %2")
                                            .arg(function, server.lastError()));
    const std::optional<OutputReading> reading = server.readOutput();
    if (!reading)
        return toolAnswers::unavailable(call.console,
                                        QStringLiteral("The sound server has no default output for %1.").arg(function));
    return change(server, *reading);
}

platform::ProcessResult madeOrRefused(SoundServer& server, bool made, const QString& function) {
    if (made)
        return toolAnswers::success();
    return toolAnswers::failure(QStringLiteral("The sound server refused %1: %2").arg(function, server.lastError()));
}

platform::ProcessResult stepVolume(ToolStandInCall& call, int step) {
    return onDefaultOutput(call, QStringLiteral("volume"), [step](SoundServer& server, const OutputReading& reading) {
        const int level = std::clamp(levelOf(reading.volume) + step, 0, kFullLevel);
        return madeOrRefused(server, server.setVolume(withLevel(reading.volume, level)), QStringLiteral("volume"));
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
    const int level = static_cast<int>(std::clamp<qint64>(call.request.number, 0, kFullLevel));
    return onDefaultOutput(call, QStringLiteral("volume"), [level](SoundServer& server, const OutputReading& reading) {
        return madeOrRefused(server, server.setVolume(withLevel(reading.volume, level)), QStringLiteral("volume"));
    });
}

} // namespace tessavane::desktop::soundFunctions
