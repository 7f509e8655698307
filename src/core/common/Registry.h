#pragma once

#include "platform/api/Platform.h"

#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tessavane {

/// Holds the platform and every process-wide shared instance, so that a test can start from a fresh world.
/// `X::shared()` creates its instance here on first use; `reset` destroys them all, newest first.
class Registry {
public:
    static Registry& instance();

    /// Installs the platform every shared instance uses. The registry does not own it.
    void install(platform::Platform* platform);
    platform::Platform& platform() const;
    bool hasPlatform() const { return m_platform != nullptr; }

    /// The shared instance of T, created on first use by `make` (T's `shared()` passes the services T needs). A
    /// construction that asks for T again stops the program: it could only be handed an instance not yet made.
    template <typename T, typename Make> std::shared_ptr<T> shared(Make&& make) {
        std::lock_guard lock(m_mutex);
        const std::type_index key(typeid(T));
        if (auto it = m_instances.find(key); it != m_instances.end())
            return std::static_pointer_cast<T>(it->second);
        // Constructors may use other shared instances, so the lock is recursive and the entry is added afterwards.
        if (!m_constructing.insert(key).second)
            fail("Registry: constructing a shared instance asked for itself: ", key);
        std::shared_ptr<T> created;
        try {
            created = make();
        } catch (...) {
            m_constructing.erase(key);
            throw;
        }
        m_constructing.erase(key);
        m_instances.emplace(key, created);
        m_order.push_back(key);
        return created;
    }

    /// The shared instance of T, created on first use with T's default constructor.
    template <typename T> std::shared_ptr<T> shared() {
        return shared<T>([] { return std::make_shared<T>(); });
    }

    /// The shared instance of T when it exists, without creating it.
    template <typename T> std::shared_ptr<T> existing() const {
        std::lock_guard lock(m_mutex);
        if (auto it = m_instances.find(std::type_index(typeid(T))); it != m_instances.end())
            return std::static_pointer_cast<T>(it->second);
        return nullptr;
    }

    /// Hands in a service that the composition root (or a test) owns, such as the factory of windows the core drives.
    template <typename T> void provide(T* service) {
        std::lock_guard lock(m_mutex);
        m_services[std::type_index(typeid(T))] = service;
    }

    /// The service provided for T. Asking for one that was never provided stops the program.
    template <typename T> T& service() const {
        std::lock_guard lock(m_mutex);
        const std::type_index key(typeid(T));
        auto it = m_services.find(key);
        if (it == m_services.end() || !it->second)
            fail("Registry: no service provided for ", key);
        return *static_cast<T*>(it->second);
    }

    /// Destroys every shared instance (newest first) and forgets the platform and the services.
    void reset();

private:
    Registry() = default;
    /// Writes the message and the type's name to standard error and aborts.
    [[noreturn]] static void fail(const char* message, std::type_index type);

    mutable std::recursive_mutex m_mutex;
    platform::Platform* m_platform = nullptr;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_instances;
    std::vector<std::type_index> m_order;
    std::unordered_set<std::type_index> m_constructing;
    std::unordered_map<std::type_index, void*> m_services;
};

/// The installed platform. Only the wiring (`X::shared()`, `AppLifecycle`) asks for it; everything else is handed the
/// services it uses.
inline platform::Platform& thePlatform() {
    return Registry::instance().platform();
}

} // namespace tessavane
