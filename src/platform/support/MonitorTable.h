#pragma once

#include "platform/api/EventMonitors.h"

#include <map>
#include <vector>

namespace tessavane::platform {

/// The monitors a backend keeps, and the rule by which an event reaches them: by scope (this program's own or
/// global) and mask, and for key and modifier events only global monitors added while the process was trusted.
class MonitorTable {
public:
    EventMonitors::Handle add(EventMask mask, bool global, bool trusted, EventMonitors::Handler handler) {
        const EventMonitors::Handle handle = m_nextHandle++;
        m_monitors.emplace(handle, Monitor{mask, global, trusted, std::move(handler)});
        return handle;
    }

    /// False when there was no such monitor.
    bool remove(EventMonitors::Handle handle) { return m_monitors.erase(handle) > 0; }

    /// Hands the event to every monitor of the scope that may receive it. A handler may add or remove monitors;
    /// each receiver is looked up again before it is called.
    void deliver(const InputEvent& event, bool toGlobal) {
        const bool keyLike = event.type == EventType::keyDown || event.type == EventType::flagsChanged;
        std::vector<EventMonitors::Handle> receivers;
        for (const auto& [handle, monitor] : m_monitors)
            if (monitor.global == toGlobal && (monitor.mask & eventMask(event.type)) &&
                !(monitor.global && keyLike && !monitor.trustedWhenAdded))
                receivers.push_back(handle);
        for (EventMonitors::Handle handle : receivers)
            if (auto it = m_monitors.find(handle); it != m_monitors.end()) {
                const EventMonitors::Handler handler = it->second.handler;
                handler(event);
            }
    }

    /// Every event type that some monitor of either scope watches.
    EventMask wanted() const {
        EventMask mask = 0;
        for (const auto& [handle, monitor] : m_monitors)
            mask |= monitor.mask;
        return mask;
    }

    /// How many monitors of the scope watch the event type.
    int count(EventType type, bool global) const {
        int n = 0;
        for (const auto& [handle, monitor] : m_monitors)
            if (monitor.global == global && (monitor.mask & eventMask(type)))
                ++n;
        return n;
    }

    /// How many monitors were ever added.
    int added() const { return static_cast<int>(m_nextHandle - 1); }

private:
    struct Monitor {
        EventMask mask;
        bool global;
        bool trustedWhenAdded;
        EventMonitors::Handler handler;
    };
    std::map<EventMonitors::Handle, Monitor> m_monitors;
    EventMonitors::Handle m_nextHandle = 1;
};

} // namespace tessavane::platform
