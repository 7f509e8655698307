/*
 * Lists the overlay's colours and pairs each with its text, so that a colour can be kept as
 * readable text and turned back into a case.
 */
#pragma once

#include "core/common/TextEnum.h"

namespace tessavane::settings {

/// The colour of the trigger overlay; stored under "visualOverlayColor".
enum class OverlayColor {
    // The first case has the value 0, which is what the settings reader's `E{}` fallback yields;
    // putting another case first would change that fallback.
    red,
    orange,
    yellow,
    green,
    blue,
    purple,
    pink,
    white
};

} // namespace tessavane::settings

template <> struct tessavane::EnumTexts<tessavane::settings::OverlayColor> {
    using E = tessavane::settings::OverlayColor;
    // The size is written out: a ninth colour needs 9 here, or its row does not compile.
    static constexpr std::array<std::pair<E, std::string_view>, 8> table{{{E::red, "Red"},
                                                                          {E::orange, "Orange"},
                                                                          {E::yellow, "Yellow"},
                                                                          {E::green, "Green"},
                                                                          {E::blue, "Blue"},
                                                                          {E::purple, "Purple"},
                                                                          {E::pink, "Pink"},
                                                                          {E::white, "White"}}};
};
