#pragma once

#include "platform/api/PreferenceDomains.h"

namespace tessavane::desktop {

/// Other programs' preference domains do not exist on Linux: every domain reads as missing.
class LinuxPreferenceDomains final : public platform::PreferenceDomains {
public:
    /// Does nothing: there is nothing to re-read.
    void synchronize(const QString& domain) override;

    /// Always absent.
    std::optional<platform::PropertyValue> copyValue(const QString& domain, const QString& key) const override;
};

} // namespace tessavane::desktop
