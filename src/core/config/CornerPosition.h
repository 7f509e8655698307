/*
 * Names the eight trigger positions of a display and ties each one to a number and a text. The
 * enumerator order carries meaning: index() is the plain enumerator value, and isCorner() tells
 * corners from edge middles by comparing it with 4. Reordering the enumerators would change both,
 * so a new position has to be added with the two arrays and the text table in mind.
 */
#pragma once

#include "core/common/TextEnum.h"

#include <array>

namespace tessavane {

/// A trigger position of a display. Only the position itself is ever used; the record has no other fields here.
struct CornerPosition {
    /// The eight positions in their fixed order: four corners (0-3), then four edge middles ("zones", 4-7).
    enum class Corner {
        topLeft,
        topRight,
        bottomLeft,
        bottomRight,
        top,
        left,
        right,
        bottom
    };

    // The size is fixed at 8, so a list with fewer entries would still compile and be padded with
    // value 0, which is topLeft.
    static constexpr std::array<Corner, 8> allPositions{Corner::topLeft,     Corner::topRight, Corner::bottomLeft,
                                                        Corner::bottomRight, Corner::top,      Corner::left,
                                                        Corner::right,       Corner::bottom};
    static constexpr std::array<Corner, 4> corners{Corner::topLeft, Corner::topRight, Corner::bottomLeft,
                                                   Corner::bottomRight};

    static constexpr int index(Corner c) { return static_cast<int>(c); }
    // Holds because the four corners come first: bottomRight has index 3 and passes, top has index
    // 4 and does not.
    static constexpr bool isCorner(Corner c) { return index(c) < 4; }
};

template <> struct EnumTexts<CornerPosition::Corner> {
    using C = CornerPosition::Corner;
    static constexpr std::array<std::pair<C, std::string_view>, 8> table{{{C::topLeft, "topLeft"},
                                                                          {C::topRight, "topRight"},
                                                                          {C::bottomLeft, "bottomLeft"},
                                                                          {C::bottomRight, "bottomRight"},
                                                                          {C::top, "top"},
                                                                          {C::left, "left"},
                                                                          {C::right, "right"},
                                                                          {C::bottom, "bottom"}}};
};

} // namespace tessavane
