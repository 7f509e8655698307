#pragma once

#include "core/config/ActionSet.h"

#include <QString>

namespace tessavane {

/// The text that stands for one position of a set: the entry's title, or a name derived from its input.
QString assignmentTitle(CornerPosition::Corner position, const ActionSet& set);

/// The text without its first `count` user-perceived characters.
QString dropFirstCharacters(const QString& text, qsizetype count);

} // namespace tessavane
