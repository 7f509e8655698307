#pragma once

#include "core/actions/CornerAction.h"
#include "core/feedback/Toasts.h"

#include <span>

namespace tessavane::platform {
class FileSystem;
class OpenPanels;
class Pasteboard;
class UserDefaults;
} // namespace tessavane::platform

namespace tessavane {

class ActionSetManager;
class SystemHotCornersManager;

/// What the action picker and its input sheet work with: where their notices go, the desktop's services, the store they
/// assign into, the reader of the system's hot corners they consult first, and the catalogue they list.
struct SheetServices {
    Toasts toasts;
    platform::UserDefaults& userDefaults;
    platform::FileSystem& files;
    platform::Pasteboard& pasteboard;
    platform::OpenPanels& openPanels;
    ActionSetManager& store;
    SystemHotCornersManager& hotCorners;
    std::span<const CornerAction> catalogue;
};

} // namespace tessavane
