#pragma once

#include "ProcessPattern.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tessavane::tools {

/// The forty known applications, in the order in which they claim a process. Made once, never changed; safe to
/// read from any thread.
const std::vector<ProcessPattern>& processPatterns();

/// Process names that several applications share ("java", "electron", the crash handlers): a process with one of
/// them is attributed only on further evidence.
const QStringList& ambiguousNames();

/// Whether the name is one of the ambiguous names, ignoring case; a name that may have been cut short also when it
/// begins one of them ("chrome_crashpad" of "chrome_crashpad_handler").
bool isAmbiguousName(const QString& name, bool nameMayBeCutShort = false);

} // namespace tessavane::tools
