#pragma once

#include "Subscription.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tessavane::platform {

/// Observers of one kind of event. Adding returns the subscription that removes the observer; an observer may add
/// or remove observers while it is being called, and one removed meanwhile is not called. Thread-safe.
template <typename... Args> class ObserverList {
public:
    using Observer = std::function<void(Args...)>;

    Subscription add(Observer observer) {
        std::lock_guard lock(m_state->mutex);
        const std::uint64_t id = m_state->nextId++;
        m_state->observers.emplace(id, std::make_shared<Observer>(std::move(observer)));
        return Subscription([weak = std::weak_ptr<State>(m_state), id] {
            if (auto state = weak.lock()) {
                std::lock_guard guard(state->mutex);
                state->observers.erase(id);
            }
        });
    }

    void notify(Args... args) const {
        std::vector<std::pair<std::uint64_t, std::shared_ptr<Observer>>> snapshot;
        {
            std::lock_guard lock(m_state->mutex);
            snapshot.assign(m_state->observers.begin(), m_state->observers.end());
        }
        for (const auto& [id, observer] : snapshot) {
            {
                std::lock_guard lock(m_state->mutex);
                if (m_state->observers.count(id) == 0)
                    continue;
            }
            (*observer)(args...);
        }
    }

    bool empty() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->observers.empty();
    }

private:
    struct State {
        std::mutex mutex;
        std::uint64_t nextId = 1;
        std::map<std::uint64_t, std::shared_ptr<Observer>> observers;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace tessavane::platform
