#pragma once

#include "platform/api/MainQueue.h"
#include "platform/api/Subscription.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace tessavane {

/// How a subscriber wants a published value delivered.
struct Delivery {
    /// Leave out the value current at subscription; deliver only later assignments.
    bool skipCurrent = false;
    /// Deliver on a later turn of the main queue instead of at once.
    bool onMainQueue = false;
};

/// A published property: every assignment notifies the subscribers with the new value, also when it equals the old
/// one. Used on the main thread only; deliveries asked for on the main queue are posted to the queue it was given.
template <typename T> class Published {
public:
    using Observer = std::function<void(const T&)>;

    explicit Published(platform::MainQueue& mainQueue, T initial = T{})
        : m_mainQueue(mainQueue)
        , m_value(std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return m_value; }
    operator const T&() const { return m_value; }

    /// Assigns and notifies.
    void set(T value) {
        m_value = std::move(value);
        notify();
    }

    /// Changes the value in place as one assignment: subscribers are notified once.
    template <typename F> void modify(F&& change) {
        change(m_value);
        notify();
    }

    /// Subscribes; the subscription ends when the returned handle is cancelled or destroyed.
    [[nodiscard]] platform::Subscription subscribe(Observer observer, Delivery delivery = {}) {
        const quint64 id = m_observers->nextId++;
        auto entry = std::make_shared<Entry>(Entry{std::move(observer), delivery.onMainQueue, true});
        m_observers->byId.emplace(id, entry);
        if (!delivery.skipCurrent)
            deliver(m_mainQueue, entry, m_value);
        return platform::Subscription([weak = std::weak_ptr<Observers>(m_observers), id, entry] {
            entry->active = false;
            if (auto observers = weak.lock())
                observers->byId.erase(id);
        });
    }

private:
    struct Entry {
        Observer observer;
        bool onMainQueue;
        bool active;
    };
    struct Observers {
        quint64 nextId = 1;
        std::map<quint64, std::shared_ptr<Entry>> byId;
    };

    static void deliver(platform::MainQueue& mainQueue, const std::shared_ptr<Entry>& entry, const T& value) {
        if (!entry->onMainQueue) {
            entry->observer(value);
            return;
        }
        mainQueue.post([entry, value] {
            if (entry->active)
                entry->observer(value);
        });
    }

    void notify() {
        // A copy, because observers may subscribe or cancel while they are called.
        const auto snapshot = m_observers->byId;
        for (const auto& [id, entry] : snapshot)
            if (entry->active)
                deliver(m_mainQueue, entry, m_value);
    }

    platform::MainQueue& m_mainQueue;
    T m_value{};
    std::shared_ptr<Observers> m_observers = std::make_shared<Observers>();
};

} // namespace tessavane
