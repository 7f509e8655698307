#include "SimEventMonitors.h"

namespace tessavane::sim {

using platform::EventType;
using platform::InputEvent;

platform::EventMonitors::Handle SimEventMonitors::add(platform::EventMask mask, bool global, Handler handler) {
    const Handle handle = m_nextHandle++;
    m_monitors.emplace(handle, Monitor{mask, global, m_trusted, std::move(handler)});
    return handle;
}

platform::EventMonitors::Handle SimEventMonitors::addLocalMonitor(platform::EventMask mask, Handler handler) {
    return add(mask, false, std::move(handler));
}

platform::EventMonitors::Handle SimEventMonitors::addGlobalMonitor(platform::EventMask mask, Handler handler) {
    return add(mask, true, std::move(handler));
}

void SimEventMonitors::removeMonitor(Handle handle) {
    m_monitors.erase(handle);
}

void SimEventMonitors::deliver(const InputEvent& event) {
    const bool keyLike = event.type == EventType::keyDown || event.type == EventType::flagsChanged;
    std::vector<Handle> receivers;
    for (const auto& [handle, monitor] : m_monitors) {
        if ((monitor.mask & platform::eventMask(event.type)) == 0 || monitor.global == m_programActive)
            continue;
        if (monitor.global && keyLike && !monitor.trustedWhenAdded)
            continue;
        receivers.push_back(handle);
    }
    // A handler may add or remove monitors; each receiver is looked up again before it is called.
    for (Handle handle : receivers)
        if (auto it = m_monitors.find(handle); it != m_monitors.end()) {
            Handler handler = it->second.handler;
            handler(event);
        }
}

void SimEventMonitors::movePointer(const QPointF& location) {
    m_pointer = location;
    deliver({EventType::mouseMoved, m_flags, m_pointer, 0});
}

void SimEventMonitors::setModifierFlags(std::uint64_t flags) {
    m_flags = flags;
    deliver({EventType::flagsChanged, m_flags, m_pointer, 0});
}

void SimEventMonitors::click(bool right) {
    deliver({right ? EventType::rightMouseDown : EventType::leftMouseDown, m_flags, m_pointer, 0});
}

void SimEventMonitors::pressKey(int keyCode) {
    deliver({EventType::keyDown, m_flags, m_pointer, keyCode});
}

int SimEventMonitors::monitorCount(EventType type, bool global) const {
    int count = 0;
    for (const auto& [handle, monitor] : m_monitors)
        if (monitor.global == global && (monitor.mask & platform::eventMask(type)))
            ++count;
    return count;
}

} // namespace tessavane::sim
