/*
 * Supplies the non-template half of the registry: access to the installed platform, orderly
 * teardown, and the abort that the header's templates fall back on.
 */
#include "Registry.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

namespace tessavane {

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::install(platform::Platform* platform) {
    std::lock_guard lock(m_mutex);
    m_platform = platform;
}

void Registry::fail(const char* message, std::type_index type) {
    int status = 0;
    // A non-zero status means the name could not be demangled, so the raw one is printed. The
    // buffer needs no free because the process aborts here.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::fprintf(stderr, "%s%s\n", message, status == 0 && readable ? readable : type.name());
    std::fflush(stderr);
    std::abort();
}

platform::Platform& Registry::platform() const {
    std::lock_guard lock(m_mutex);
    if (!m_platform) {
        std::fputs("No platform installed\n", stderr);
        std::abort();
    }
    return *m_platform;
}

void Registry::reset() {
    // These copies keep every instance alive while the containers are emptied, so no destructor
    // runs under the lock.
    std::vector<std::shared_ptr<void>> doomed;
    {
        std::lock_guard lock(m_mutex);
        for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
            doomed.push_back(m_instances[*it]);
        m_instances.clear();
        m_order.clear();
    }
    // Destroy outside the lock and newest first: a destructor may still look at older instances.
    for (auto& instance : doomed)
        instance.reset();
    std::lock_guard lock(m_mutex);
    // Cleared last, since destructors run above may still ask for the platform or a service.
    m_platform = nullptr;
    m_services.clear();
}

} // namespace tessavane
