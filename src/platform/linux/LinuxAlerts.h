#pragma once

#include "platform/api/Alerts.h"

namespace tessavane::desktop {

/// Alerts as application-modal message boxes, shown without a nested event loop.
class LinuxAlerts final : public platform::Alerts {
public:
    void show(const platform::Alert& alert, std::function<void(std::optional<int>)> answered) override;
};

} // namespace tessavane::desktop
