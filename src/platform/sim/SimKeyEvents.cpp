/*
 * Makes and records synthetic key events, and answers queries about held keys and native keys from
 * tables the test fills. Each public method takes the same non-recursive mutex, so none may call
 * another while holding it; performSystemFunction(), which builds on makeKeyEvent(), depends on
 * that order.
 */
#include "SimKeyEvents.h"

namespace tessavane::sim {

using platform::EventSourceState;
using platform::KeyEvent;

std::optional<KeyEvent> SimKeyEvents::makeKeyEvent(EventSourceState source, int keyCode, bool keyDown) {
    std::lock_guard lock(m_mutex);
    // Recorded before the failure check, so sourcesMade() also lists attempts that produced no
    // event.
    m_sources.push_back(source);
    // Failures are kept per key and direction: after failToCreate(12, true), key 12 can still be
    // released, unless its source fails too.
    if (m_failing.count({keyCode, keyDown}) || m_failingSources.count(source))
        return std::nullopt;
    return KeyEvent{keyCode, keyDown, 0};
}

void SimKeyEvents::post(const KeyEvent& event) {
    std::lock_guard lock(m_mutex);
    m_posted.push_back(event);
}

bool SimKeyEvents::performSystemFunction(platform::SystemFunction function, const std::vector<KeyEvent>& keys,
                                         EventSourceState source) {
    std::vector<KeyEvent> made;
    // This loop must finish before the lock below, since makeKeyEvent() locks the mutex itself.
    // The caller's key is kept rather than the event made, whose last field would be 0.
    for (const KeyEvent& key : keys)
        if (makeKeyEvent(source, key.keyCode, key.keyDown))
            made.push_back(key);
    std::lock_guard lock(m_mutex);
    m_performed.push_back({function, keys});
    // If one of four keys fails, made holds three, so nothing is posted; the function and four
    // source entries stay recorded. An empty key list counts as success.
    if (made.size() != keys.size())
        return false;
    // Appended under a single lock, so a post() from another thread cannot land between these
    // keys.
    m_posted.insert(m_posted.end(), made.begin(), made.end());
    return true;
}

bool SimKeyEvents::canCreateEventSource(EventSourceState source) const {
    std::lock_guard lock(m_mutex);
    return !m_failingSources.count(source);
}

void SimKeyEvents::failToCreateSource(EventSourceState source) {
    std::lock_guard lock(m_mutex);
    m_failingSources.insert(source);
}

void SimKeyEvents::postSystemDefined(int subtype, qint64 data1, qint64 data2, std::uint64_t flags) {
    std::lock_guard lock(m_mutex);
    m_systemDefined.push_back({subtype, data1, data2, flags});
}

std::uint64_t SimKeyEvents::flagsState(EventSourceState source) const {
    std::lock_guard lock(m_mutex);
    auto it = m_held.find(source);
    // A source that setHeld() never described reads as no flags, and in keyState() as no keys
    // held.
    return it == m_held.end() ? 0 : it->second.first;
}

bool SimKeyEvents::keyState(EventSourceState source, int keyCode) const {
    std::lock_guard lock(m_mutex);
    auto it = m_held.find(source);
    return it != m_held.end() && it->second.second.count(keyCode);
}

std::optional<int> SimKeyEvents::virtualKeyCode(quint32, quint32 nativeVirtualKey) const {
    std::lock_guard lock(m_mutex);
    auto it = m_nativeKeys.find(nativeVirtualKey);
    return it == m_nativeKeys.end() ? std::nullopt : std::optional(it->second);
}

void SimKeyEvents::mapNativeKey(quint32 nativeVirtualKey, int keyCode) {
    std::lock_guard lock(m_mutex);
    m_nativeKeys[nativeVirtualKey] = keyCode;
}

std::vector<KeyEvent> SimKeyEvents::posted() const {
    std::lock_guard lock(m_mutex);
    return m_posted;
}

std::vector<SimKeyEvents::SystemDefined> SimKeyEvents::systemDefined() const {
    std::lock_guard lock(m_mutex);
    return m_systemDefined;
}

std::vector<SimKeyEvents::PerformedFunction> SimKeyEvents::performedFunctions() const {
    std::lock_guard lock(m_mutex);
    return m_performed;
}

std::vector<EventSourceState> SimKeyEvents::sourcesMade() const {
    std::lock_guard lock(m_mutex);
    return m_sources;
}

void SimKeyEvents::failToCreate(int keyCode, bool keyDown) {
    std::lock_guard lock(m_mutex);
    m_failing.insert({keyCode, keyDown});
}

void SimKeyEvents::setHeld(EventSourceState source, std::uint64_t flags, std::set<int> keys) {
    std::lock_guard lock(m_mutex);
    // Replaces the whole state of the source, so keys left out of the new set are no longer held.
    m_held[source] = {flags, std::move(keys)};
}

// Empties the records only; scripted failures, native key mappings and held keys stay in force.
void SimKeyEvents::clear() {
    std::lock_guard lock(m_mutex);
    m_posted.clear();
    m_systemDefined.clear();
    m_performed.clear();
    m_sources.clear();
}

} // namespace tessavane::sim
