#pragma once

#include "core/common/TextEnum.h"

namespace tessavane {

/// The main window's screens, stored by text.
enum class SelectedTab {
    zones,
    corners,
    actions,
    settings
};

template <> struct EnumTexts<SelectedTab> {
    static constexpr std::array<std::pair<SelectedTab, std::string_view>, 4> table{
        {{SelectedTab::zones, "zones"},
         {SelectedTab::corners, "corners"},
         {SelectedTab::actions, "actions"},
         {SelectedTab::settings, "settings"}}};
};

} // namespace tessavane
