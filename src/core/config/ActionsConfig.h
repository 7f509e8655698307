#pragma once

#include "ActionSet.h"
#include "platform/api/Result.h"

#include <QByteArray>

#include <vector>

namespace tessavane {

/// The root of the configuration file: every action set, in the user's order.
struct ActionsConfig {
    std::vector<ActionSet> actionSets;

    friend bool operator==(const ActionsConfig&, const ActionsConfig&) = default;

    /// The compact JSON form; absent optional fields are left out.
    QByteArray toJson() const;

    /// Reads the JSON form. Unknown keys are ignored; a missing required key, a value of the wrong type or an unknown
    /// enumeration text fails the whole document with one description.
    static platform::Result<ActionsConfig> fromJson(const QByteArray& json);
};

} // namespace tessavane
