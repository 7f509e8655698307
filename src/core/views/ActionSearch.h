#pragma once

#include "core/actions/CornerAction.h"

#include <QString>

#include <span>
#include <vector>

namespace tessavane {

/// The catalogue entries a search text finds, in catalogue order: every entry when the text is empty, otherwise
/// those whose title contains it or, failing that, whose description does, ignoring letter case. The text is taken
/// as typed (one space searches for a space); ids and categories are not searched. The Actions screen and the
/// action picker both search through it.
std::vector<const CornerAction*> filteredActions(std::span<const CornerAction> catalogue, const QString& searchText);

} // namespace tessavane
