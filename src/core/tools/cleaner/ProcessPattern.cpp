#include "ProcessPattern.h"

namespace tessavane::tools {

bool ProcessPattern::matchesName(const QString& name) const {
    for (const QString& pattern : processNamePatterns)
        if (pattern.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace tessavane::tools
