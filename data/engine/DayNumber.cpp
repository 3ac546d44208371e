#include "data/engine/DayNumber.h"

#include <cmath>

namespace kv::data {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;
} // namespace

double toDayNumber(const QDate& date, const QTime& time)
{
    const double days = double(kEpoch.daysTo(date));
    const double fraction = (time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0) / kSecondsPerDay;
    return days < 0 ? days - fraction : days + fraction;
}

double toDayNumber(const QDateTime& dateTime)
{
    return toDayNumber(dateTime.date(), dateTime.time());
}

namespace {

// The whole days and the seconds into the day, rounded to the second.
bool split(double dayNumber, QDate* date, int* seconds)
{
    if (dayNumber == kEmptyDate || !std::isfinite(dayNumber))
        return false;
    const double whole = std::trunc(dayNumber);
    *date = kEpoch.addDays(qint64(whole));
    *seconds = int(std::lround(std::fabs(dayNumber - whole) * kSecondsPerDay));
    return true;
}

} // namespace

QDateTime fromDayNumber(double dayNumber)
{
    QDate date;
    int seconds = 0;
    if (!split(dayNumber, &date, &seconds))
        return {};
    return QDateTime(date, QTime(0, 0)).addSecs(seconds);
}

QDate dateOfDayNumber(double dayNumber)
{
    QDate date;
    int seconds = 0;
    if (!split(dayNumber, &date, &seconds))
        return {};
    return seconds >= int(kSecondsPerDay) ? date.addDays(1) : date;
}

} // namespace kv::data
