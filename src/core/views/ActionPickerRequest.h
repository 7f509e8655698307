#pragma once

#include "core/config/CornerPosition.h"

#include <QString>

#include <functional>

namespace tessavane {

/// What a position screen asks the action picker sheet to show: the position to assign, the set to assign it in and
/// what to run after the picker changed the store. The picker assigns, saves and closes by itself.
struct ActionPickerRequest {
    CornerPosition::Corner position;
    QString actionSetID;
    std::function<void()> onUpdate;
};

} // namespace tessavane
