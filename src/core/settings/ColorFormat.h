#pragma once

#include "core/common/TextEnum.h"

namespace tessavane::settings {

/// The text format of a picked colour; stored under "colorFormat".
enum class ColorFormat {
    hex,
    rgb,
    rgba,
    hsl,
    hsla
};

} // namespace tessavane::settings

template <> struct tessavane::EnumTexts<tessavane::settings::ColorFormat> {
    using E = tessavane::settings::ColorFormat;
    static constexpr std::array<std::pair<E, std::string_view>, 5> table{
        {{E::hex, "Hex"}, {E::rgb, "RGB"}, {E::rgba, "RGBA"}, {E::hsl, "HSL"}, {E::hsla, "HSLA"}}};
};
