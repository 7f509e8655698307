/*
 * Looks up the tour's texts through Qt's translator, with the table name as the context, and fills
 * numbers into the translated format. The numbers go in after translation, so a translation may
 * reorder them.
 */
#include "TourTexts.h"

#include <QCoreApplication>

namespace tessavane {

QString TourTexts::defaultTable() {
    return QStringLiteral("Localizable");
}

QString TourTexts::localized(const QString& key, const std::optional<QString>& tableName) {
    // Named variables keep the bytes alive while `translate` reads their pointers.
    const QByteArray context = tableName.value_or(defaultTable()).toUtf8();
    const QByteArray source = key.toUtf8();
    return QCoreApplication::translate(context.constData(), source.constData());
}

QString TourTexts::pageLabel(int currentIndex, int totalPages) {
    // The index counts from 0 and the label from 1; an empty tour reads "Page 1 of 1" at index 0.
    return fillNumbers(localized(QStringLiteral("Page %lld of %lld")), currentIndex + 1LL,
                       totalPages == 0 ? 1LL : totalPages);
}

QString TourTexts::fillNumbers(const QString& format, long long first, long long second) {
    const QString numbers[] = {QString::number(first), QString::number(second)};
    QString result;
    int next = 0;
    for (qsizetype at = 0; at < format.size();) {
        if (format.at(at) == QLatin1Char('%') && at + 1 < format.size()) {
            // Plain placeholders take the numbers in turn, and a third one becomes empty. Numbered
            // ones choose their own: with 2 and 5, "%2$lld/%1$lld" gives "5/2".
            if (format.mid(at, 4) == QStringLiteral("%lld")) {
                result += next < 2 ? numbers[next] : QString();
                ++next;
                at += 4;
                continue;
            }
            if (format.mid(at + 2, 4) == QStringLiteral("$lld") &&
                (format.at(at + 1) == QLatin1Char('1') || format.at(at + 1) == QLatin1Char('2'))) {
                result += numbers[format.at(at + 1) == QLatin1Char('1') ? 0 : 1];
                at += 6;
                continue;
            }
            if (format.at(at + 1) == QLatin1Char('%')) {
                result += QLatin1Char('%');
                at += 2;
                continue;
            }
        }
        // A percent sign that starts no known placeholder is copied as it stands.
        result += format.at(at);
        ++at;
    }
    return result;
}

} // namespace tessavane
