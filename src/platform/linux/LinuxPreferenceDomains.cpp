#include "LinuxPreferenceDomains.h"

namespace tessavane::desktop {

void LinuxPreferenceDomains::synchronize(const QString& domain) {
    (void)domain;
}

std::optional<platform::PropertyValue> LinuxPreferenceDomains::copyValue(const QString& domain,
                                                                         const QString& key) const {
    (void)domain;
    (void)key;
    return std::nullopt;
}

} // namespace tessavane::desktop
