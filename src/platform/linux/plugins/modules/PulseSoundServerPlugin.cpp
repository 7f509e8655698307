// The sound server plug-in: the PulseAudio client library, and the codecs it brings, load only with it.
#include "platform/linux/plugins/PluginLibrary.h"
#include "platform/linux/plugins/SoundServerPlugin.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <cmath>
#include <functional>

namespace tessavane::desktop {
namespace {

constexpr int kFullLevel = 100;
// The server's name for its default output, resolved by the server itself.
constexpr const char* kDefaultOutput = "@DEFAULT_SINK@";

// Measures the loudest channel against the normal volume, 65536: a loudest channel of 32768 reads
// as 50, and one of 98304 as 150.
int levelOf(const pa_cvolume& volume) {
    return static_cast<int>(std::lround(static_cast<double>(pa_cvolume_max(&volume)) * kFullLevel / PA_VOLUME_NORM));
}

// Works on its own copy and scales the channels together so that the loudest reaches the target.
// Level 30 gives 19660.8, rounded to 19661, which levelOf reads back as 30. Channels at 40000 and
// 20000 become 19661 and about half that. If all channels are at zero there is no balance to keep,
// and each gets the target.
pa_cvolume withLevel(pa_cvolume volume, int level) {
    const auto target = static_cast<pa_volume_t>(std::lround(static_cast<double>(level) * PA_VOLUME_NORM / kFullLevel));
    pa_cvolume_scale(&volume, target);
    return volume;
}

// Runs PulseAudio's asynchronous client as blocking steps on the caller's thread. Requests go
// through finish, which turns the loop in waitFor until the callback has answered. The deadline is
// set once, at construction, so connecting and all later steps draw on the same time.
class PulseSoundServer final : public SoundServerConnection {
public:
    explicit PulseSoundServer(std::chrono::milliseconds timeout)
        : m_deadline(std::chrono::steady_clock::now() + timeout)
        , m_loop(pa_mainloop_new()) {
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "Tessavane");
        // Never start a server: an absent one is reported, not conjured up.
        if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        // Stops at a failed or ended connection as well as at a ready one. The result is not
        // needed, because ready asks the context for its state, and a timeout leaves that short of
        // ready.
        waitFor([this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
    }
    ~PulseSoundServer() override {
        // The context uses the loop's API, so it is disconnected and released before the loop is
        // freed.
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_mainloop_free(m_loop);
    }
    PulseSoundServer(const PulseSoundServer&) = delete;
    PulseSoundServer& operator=(const PulseSoundServer&) = delete;

    bool ready() const override { return m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY; }
    QString lastError() const override {
        return QString::fromUtf8(pa_strerror(m_context ? pa_context_errno(m_context) : PA_ERR_INTERNAL));
    }

    std::optional<SoundOutputReading> readOutput() override {
        struct Answer {
            std::optional<pa_cvolume> volume;
            bool muted = false;
            bool done = false;
        } answer;
        auto received = [](pa_context*, const pa_sink_info* info, int end, void* data) {
            auto* pending = static_cast<Answer*>(data);
            // The callback gets the sink with end at zero and then a closing call with end above
            // zero, or below zero on failure. Both finish the wait; after a failure the volume
            // stays empty and the caller gets nothing.
            if (end != 0) {
                pending->done = true;
                return;
            }
            if (info) {
                pending->volume = info->volume;
                pending->muted = info->mute != 0;
            }
        };
        if (!finish(pa_context_get_sink_info_by_name(m_context, kDefaultOutput, received, &answer),
                    [&] { return answer.done; }) ||
            !answer.volume)
            return std::nullopt;
        m_lastVolume = *answer.volume;
        return SoundOutputReading{levelOf(*answer.volume), answer.muted};
    }

    bool setLevel(int level) override {
        // Needs an earlier readOutput: without one the remembered volume has no channels, which
        // the library refuses, and the result is false. The remembered volume is not changed here,
        // so going to 0 and then to 50 still restores the balance last read.
        const pa_cvolume volume = withLevel(m_lastVolume, level);
        return confirm([&](pa_context_success_cb_t done, void* data) {
            return pa_context_set_sink_volume_by_name(m_context, kDefaultOutput, &volume, done, data);
        });
    }

    bool setMuted(bool muted) override {
        return confirm([&](pa_context_success_cb_t done, void* data) {
            return pa_context_set_sink_mute_by_name(m_context, kDefaultOutput, muted ? 1 : 0, done, data);
        });
    }

private:
    // Drives the loop until `done` or the deadline.
    bool waitFor(const std::function<bool()>& done) {
        // The condition is tested before the time, so a step that is already complete succeeds
        // even after the deadline.
        while (!done()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(m_deadline - std::chrono::steady_clock::now());
            // One turn of the loop: prepare sets the longest wait in microseconds, poll waits for
            // events that long at most, and dispatch runs the callbacks that can make the
            // condition true.
            if (left.count() <= 0 || pa_mainloop_prepare(m_loop, static_cast<int>(left.count())) < 0 ||
                pa_mainloop_poll(m_loop) < 0 || pa_mainloop_dispatch(m_loop) < 0)
                return false;
        }
        return true;
    }

    bool finish(pa_operation* operation, const std::function<bool()>& done) {
        // A null operation means that the request could not be started, so there is no callback to
        // wait for.
        if (!operation)
            return false;
        const bool finished = waitFor(done);
        // Cancelling keeps the callback from running later, when the answer it would write to, a
        // local variable of the calling method, no longer exists.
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
        // Captures nothing, so that it converts to the plain function pointer the C library takes;
        // the answer travels through data instead.
        auto answered = [](pa_context*, int success, void* data) {
            auto* pending = static_cast<Answer*>(data);
            pending->success = success != 0;
            pending->done = true;
        };
        // The order matters: success is read only after finish has reported that the answer
        // arrived.
        return finish(start(answered, &answer), [&] { return answer.done; }) && answer.success;
    }

    std::chrono::steady_clock::time_point m_deadline;
    pa_mainloop* m_loop;
    pa_context* m_context = nullptr;
    pa_cvolume m_lastVolume{};
};

} // namespace
} // namespace tessavane::desktop

// Returns an object even when connecting failed or ran out of time, so the caller checks ready
// before using it and finds the reason in lastError.
TESSAVANE_PLUGIN_ENTRY tessavane::desktop::SoundServerConnection*
tessavane_connect_sound_server(int timeoutMilliseconds) {
    return new tessavane::desktop::PulseSoundServer(std::chrono::milliseconds(timeoutMilliseconds));
}
