#pragma once

#include <QString>

#include <optional>

namespace tessavane {

/// The tour's localizable texts. A text is a key looked up in a strings table (the default one when none is named)
/// through the installed translations, with the table's name as the context; without a translation the key shows.
class TourTexts {
public:
    /// The table used when none is named.
    static QString defaultTable();
    static QString localized(const QString& key, const std::optional<QString>& tableName = std::nullopt);
    /// The page indicator's accessible name, "Page 2 of 5": the localizable "Page %lld of %lld" filled with the
    /// page's number and the number of pages (1 when there are none).
    static QString pageLabel(int currentIndex, int totalPages);
    /// Fills each "%lld" in turn, or "%1$lld", "%2$lld" by position, with the numbers.
    static QString fillNumbers(const QString& format, long long first, long long second);
};

} // namespace tessavane
