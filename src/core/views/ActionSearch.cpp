/*
 * Searches the catalogue in one linear pass and returns pointers into it, not copies, so the
 * catalogue must outlive the result.
 */
#include "ActionSearch.h"

namespace tessavane {

std::vector<const CornerAction*> filteredActions(std::span<const CornerAction> catalogue, const QString& searchText) {
    std::vector<const CornerAction*> result;
    for (const CornerAction& action : catalogue)
        if (searchText.isEmpty() || action.title.contains(searchText, Qt::CaseInsensitive) ||
            action.description.contains(searchText, Qt::CaseInsensitive))
            result.push_back(&action);
    return result;
}

} // namespace tessavane
