#pragma once

#include "core/actions/CornerAction.h"

#include <QString>

#include <vector>

namespace tessavane {

/// One row of the Actions screen: the entries of one category under its heading.
struct ActionSection {
    ActionCategory category;
    QString title;
    QString description;
    /// In catalogue order.
    std::vector<const CornerAction*> actions;
};

} // namespace tessavane
