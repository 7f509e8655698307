#pragma once

#include "platform/api/KeyEvents.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace tessavane::sim {

/// Synthetic keyboard input, recorded in the order it was posted.
class SimKeyEvents final : public platform::KeyEvents {
public:
    /// One posted system-defined event.
    struct SystemDefined {
        int subtype;
        qint64 data1;
        qint64 data2;
        std::uint64_t flags;
        friend bool operator==(const SystemDefined&, const SystemDefined&) = default;
    };
    /// One function of the Apple platform asked for, with the keys it came with.
    struct PerformedFunction {
        platform::SystemFunction function;
        std::vector<platform::KeyEvent> keys;
        friend bool operator==(const PerformedFunction&, const PerformedFunction&) = default;
    };

    std::optional<platform::KeyEvent> makeKeyEvent(platform::EventSourceState source, int keyCode,
                                                   bool keyDown) override;
    void post(const platform::KeyEvent& event) override;
    /// Posts the keys as the Apple desktop does (recorded with `posted`), all or none, and records the function
    /// whether or not they could be made.
    bool performSystemFunction(platform::SystemFunction function, const std::vector<platform::KeyEvent>& keys,
                               platform::EventSourceState source = platform::EventSourceState::hidSystem) override;
    bool canCreateEventSource(platform::EventSourceState source) const override;
    void postSystemDefined(int subtype, qint64 data1, qint64 data2, std::uint64_t flags) override;
    std::uint64_t flagsState(platform::EventSourceState source) const override;
    bool keyState(platform::EventSourceState source, int keyCode) const override;
    /// By the test's table of native virtual keys (`mapNativeKey`); the scan code is not used.
    std::optional<int> virtualKeyCode(quint32 nativeScanCode, quint32 nativeVirtualKey) const override;

    /// Key events whose native virtual key is `nativeVirtualKey` come from the key with this code.
    void mapNativeKey(quint32 nativeVirtualKey, int keyCode);

    /// Every key event posted so far.
    std::vector<platform::KeyEvent> posted() const;
    std::vector<SystemDefined> systemDefined() const;
    /// Every function of the Apple platform asked for so far, in order.
    std::vector<PerformedFunction> performedFunctions() const;
    /// Every event source asked for, by state.
    std::vector<platform::EventSourceState> sourcesMade() const;
    /// Events for this key and direction cannot be created from now on.
    void failToCreate(int keyCode, bool keyDown);
    /// Event sources of this state cannot be created from now on.
    void failToCreateSource(platform::EventSourceState source);
    /// What event sources see held.
    void setHeld(platform::EventSourceState source, std::uint64_t flags, std::set<int> keys = {});
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<platform::KeyEvent> m_posted;
    std::vector<SystemDefined> m_systemDefined;
    std::vector<PerformedFunction> m_performed;
    std::vector<platform::EventSourceState> m_sources;
    std::set<std::pair<int, bool>> m_failing;
    std::set<platform::EventSourceState> m_failingSources;
    std::map<quint32, int> m_nativeKeys;
    std::map<platform::EventSourceState, std::pair<std::uint64_t, std::set<int>>> m_held;
};

} // namespace tessavane::sim
