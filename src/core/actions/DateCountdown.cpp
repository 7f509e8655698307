#include "Performs.h"

#include "core/feedback/Toasts.h"

#include <QDate>
#include <QStringList>

namespace tessavane::actions {

namespace {

// Whole calendar months, then whole days, from one moment to a later one: the most months that, added to the start,
// do not pass the end, then the most days that, added to that, do not. The calendar gives the answer to within one;
// the small corrections keep it exact across month ends and time-zone shifts without counting month by month.
std::pair<int, qint64> monthsAndDays(const QDateTime& from, const QDateTime& to) {
    const QDate start = from.date();
    const QDate end = to.date();
    // Four-digit years keep this well inside an int.
    int months = (end.year() - start.year()) * 12 + (end.month() - start.month());
    while (months > 0 && from.addMonths(months) > to)
        --months;
    while (from.addMonths(months + 1) <= to)
        ++months;
    const QDateTime afterMonths = from.addMonths(months);
    qint64 days = afterMonths.date().daysTo(end);
    while (days > 0 && afterMonths.addDays(days) > to)
        --days;
    while (afterMonths.addDays(days + 1) <= to)
        ++days;
    return {months, days};
}

QString counted(qint64 number, const char* unit) {
    return QStringLiteral("%1 %2%3").arg(number).arg(QLatin1String(unit)).arg(number == 1 ? "" : "s");
}

} // namespace

void dateCountdown(const ActionContext& context, const ActionInput& input) {
    if (!input || input->isEmpty()) {
        showFailureToast(context.toasts, QStringLiteral("Error: Date is not valid"));
        return;
    }
    const QDate date = QDate::fromString(*input, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        showFailureToast(context.toasts, QStringLiteral("Error: Use the yyyy-MM-dd format"));
        return;
    }
    auto& clock = context.clock;
    const QDateTime now = clock.now().toTimeZone(clock.timeZone());
    // The first instant of the day: midnight, or the end of a clock change that skips it.
    const QDateTime target = date.startOfDay(clock.timeZone());
    if (target <= now) {
        showFailureToast(context.toasts, QStringLiteral("Error: Date is in the past"));
        return;
    }
    const auto [months, days] = monthsAndDays(now, target);
    QStringList parts;
    if (months > 0)
        parts << counted(months, "month");
    if (days > 0)
        parts << counted(days, "day");
    if (parts.isEmpty())
        showSuccessToast(context.toasts, QStringLiteral("The date is now!"), QStringLiteral("party.popper"));
    else
        showSuccessToast(context.toasts, QStringLiteral("Time left: ") + parts.join(QStringLiteral(", ")),
                         QStringLiteral("stopwatch"));
}

} // namespace tessavane::actions
