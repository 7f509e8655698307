#pragma once

#include "core/common/ApplicationNames.h"
#include "core/config/ActionSet.h"

#include <QString>

namespace tessavane {

/// The text that stands for one position of a set: the entry's title, or a name derived from its input. An
/// application to launch is named as the desktop names it (`names`), else by its file's name.
QString assignmentTitle(CornerPosition::Corner position, const ActionSet& set, const ApplicationNames& names = {});

/// The text without its first `count` user-perceived characters.
QString dropFirstCharacters(const QString& text, qsizetype count);

} // namespace tessavane
