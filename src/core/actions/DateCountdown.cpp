#include "Performs.h"

#include "core/common/Registry.h"
#include "core/feedback/Toasts.h"

#include <QDate>
#include <QStringList>

namespace tessavane::actions {

namespace {

// Whole calendar months, then whole days, from one moment to a later one.
std::pair<int, int> monthsAndDays(const QDateTime& from, const QDateTime& to) {
    int months = 0;
    while (from.addMonths(months + 1) <= to)
        ++months;
    const QDateTime afterMonths = from.addMonths(months);
    int days = 0;
    while (afterMonths.addDays(days + 1) <= to)
        ++days;
    return {months, days};
}

QString counted(int number, const char* unit) {
    return QStringLiteral("%1 %2%3").arg(number).arg(QLatin1String(unit)).arg(number == 1 ? "" : "s");
}

} // namespace

void dateCountdown(const ActionInput& input) {
    if (!input || input->isEmpty()) {
        showFailureToast(QStringLiteral("Error: Date is not valid"));
        return;
    }
    const QDate date = QDate::fromString(*input, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        showFailureToast(QStringLiteral("Error: Use the yyyy-MM-dd format"));
        return;
    }
    auto& clock = thePlatform().clock();
    const QDateTime now = clock.now().toTimeZone(clock.timeZone());
    const QDateTime target(date, QTime(0, 0), clock.timeZone());
    if (target <= now) {
        showFailureToast(QStringLiteral("Error: Date is in the past"));
        return;
    }
    const auto [months, days] = monthsAndDays(now, target);
    QStringList parts;
    if (months > 0)
        parts << counted(months, "month");
    if (days > 0)
        parts << counted(days, "day");
    if (parts.isEmpty())
        showSuccessToast(QStringLiteral("The date is now!"), QStringLiteral("party.popper"));
    else
        showSuccessToast(QStringLiteral("Time left: ") + parts.join(QStringLiteral(", ")), QStringLiteral("stopwatch"));
}

} // namespace tessavane::actions
