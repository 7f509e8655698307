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

/// Whether the name is one of the ambiguous names, ignoring case.
bool isAmbiguousName(const QString& name);

} // namespace tessavane::tools
