#include "ProcessPattern.h"

#include <QByteArray>

namespace tessavane::tools {

bool processNameMatches(const QString& pattern, const QString& name, bool nameMayBeCutShort) {
    if (pattern.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    if (!nameMayBeCutShort || name.isEmpty())
        return false;
    // The system keeps the first bytes of a long name: "Isolated Web Co" stands for "Isolated Web Content".
    const QByteArray patternBytes = pattern.toUtf8();
    const QByteArray nameBytes = name.toUtf8();
    return patternBytes.size() > nameBytes.size() &&
           patternBytes.first(nameBytes.size()).compare(nameBytes, Qt::CaseInsensitive) == 0;
}

bool ProcessPattern::matchesName(const QString& name, bool nameMayBeCutShort) const {
    for (const QString& pattern : processNamePatterns)
        if (processNameMatches(pattern, name, nameMayBeCutShort))
            return true;
    return false;
}

} // namespace tessavane::tools
