// TDateTime arithmetic and FormatDateTime patterns.
#include "platform/text/Format.h"

#include <QDateTime>

#include <cmath>

namespace {

constexpr long long kMsPerDay = 86400000LL;
// Serial numbers of 0001-01-01 and 9999-12-31.
constexpr double kMinDateSerial = -693593.0;
// This is the serial of the day after 9999-12-31; the range check rejects it with >=, so times on
// the last day still pass.
constexpr double kMaxDateSerial = 2958466.0;
// Days from 1899-12-30 to 1970-01-01.
constexpr long long kUnixEpochSerial = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(long long y, int m, int d)
{
    // Years run from March here, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years or 146097 days, after which the calendar repeats. The - 399 makes the
    // division round down for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // Months count from March = 0, and (153 * month + 2) / 5 gives the days before that month.
    // January is month 10, so 1532 / 5 = 306 days precede it.
    const long long dayOfYear = (153LL * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The 719468 moves day zero from 0000-03-01 to 1970-01-01: that date gives 4 * 146097 + 135080
    // - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// Inverse of daysFromCivil, using the same March-based years and eras.
void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    // The leap days are taken out before dividing by 365. Without the last term the final day of
    // an era, 146096, would land in year 400 instead of 399.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    d = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yearOfEra + era * 400 + (m <= 2 ? 1 : 0));
}

// The defaults are also the result for a value that is out of range or not finite: all numbers are
// 0, so DecodeDate yields 0, 0, 0 and DayOfWeek yields 0.
struct DateTimeParts {
    bool valid = false;
    long long days = 0;  // whole days since 1899-12-30
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, msec = 0;
    int dayOfWeek = 0;  // 1 = Sunday
};

// Splits a TDateTime; the time is rounded to the millisecond, and a time that rounds
// up to 24:00 moves on to the next day. Before 1899-12-30 the whole part counts days
// backwards while the fraction is still the time of day.
DateTimeParts splitDateTime(double dt)
{
    DateTimeParts p;
    // The lower limit is one day below the first serial because fractions of negative values point
    // away from zero: -693593.75 is still 0001-01-01, at 18:00.
    if (!std::isfinite(dt) || dt <= kMinDateSerial - 1 || dt >= kMaxDateSerial)
        return p;
    p.days = static_cast<long long>(std::trunc(dt));
    // -1.25 gives day -1 and fraction 0.25, so 1899-12-29 06:00. Rounding matters because most
    // times have no exact double, and truncation could show 09:29:59.999 for 09:30.
    long long ms = std::llround(std::fabs(dt - static_cast<double>(p.days)) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++p.days;
    }
    p.valid = true;
    civilFromDays(p.days - kUnixEpochSerial, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.msec = static_cast<int>(ms % 1000);
    // The remainder may be negative (-6 to 6), so 13 is added before the second modulo: serial 0
    // gives 6 + 1 = 7, serial -1 gives 5 + 1 = 6, a Friday.
    p.dayOfWeek = static_cast<int>(((p.days % 7) + 13) % 7) + 1;  // serial 0 was a Saturday
    return p;
}

QString padded(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString nameAt(const QStringList& names, int index)
{
    // The check covers name lists shortened in the settings as well as index -1, which comes from
    // the zero month or weekday of an unusable date.
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

// Length of the run of ch (either case) starting at i.
int runLength(const QString& f, qsizetype i, QChar ch)
{
    // ch has to be lower case, since only the pattern's character is folded.
    int count = 0;
    while (i + count < f.size() && f.at(i + count).toLower() == ch)
        ++count;
    return count;
}

bool startsWithNoCase(const QString& f, qsizetype i, QLatin1String what)
{
    return f.mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// True when an am/pm marker follows before the next hour specifier.
bool twelveHourClock(const QString& f, qsizetype from)
{
    // Quoted text is skipped, so an 'h' or "am/pm" inside a literal has no effect on the clock.
    QChar quote;
    for (qsizetype i = from; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c.toLower() == QLatin1Char('h'))
            return false;
        else if (startsWithNoCase(f, i, QLatin1String("am/pm")) || startsWithNoCase(f, i, QLatin1String("a/p")) ||
                 startsWithNoCase(f, i, QLatin1String("ampm")))
            return true;
    }
    return false;
}

// Walks a pattern and appends to out. Nested patterns from the settings go through write again and
// add to the same text, so one writer serves one result.
class DateTimeWriter {
public:
    DateTimeWriter(const DateTimeParts& parts, const TFormatSettings& fs) : p_(parts), fs_(fs) {}

    void write(const QString& f, int depth)
    {
        // Nested formats (c, t, ddddd) cannot loop for ever through the settings.
        if (depth > 3)
            return;
        // Only date and time specifiers update this; separators, literals and am/pm markers leave
        // it alone. That is how the mm in "hh:mm" still sees the h before the colon.
        QChar lastSpecifier;
        for (qsizetype i = 0; i < f.size();) {
            const QChar c = f.at(i);
            const QChar lower = c.toLower();
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const qsizetype close = f.indexOf(c, i + 1);
                // With no closing quote, the rest of the pattern is literal text, and i then
                // passes the end and stops the loop.
                const qsizetype end = close < 0 ? f.size() : close;
                out += f.mid(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            if (lower == QLatin1Char('a')) {
                i += writeAmPm(f, i);
                continue;
            }
            if (c == QLatin1Char('/')) {
                out += fs_.DateSeparator;
                ++i;
                continue;
            }
            if (c == QLatin1Char(':')) {
                out += fs_.TimeSeparator;
                ++i;
                continue;
            }
            const char specifier = lower.toLatin1();
            // Each c stands alone, while other specifiers are read as a whole run, whose length
            // selects the form.
            const int count = (specifier == 'c') ? 1 : runLength(f, i, lower);
            switch (specifier) {
            case 'c':
                write(fs_.ShortDateFormat, depth + 1);
                // At exactly midnight only the date is written, without a trailing blank.
                if (p_.hour || p_.minute || p_.second || p_.msec) {
                    out += QLatin1Char(' ');
                    write(fs_.LongTimeFormat, depth + 1);
                }
                break;
            case 'd':
                if (count == 1) out += QString::number(p_.day);
                else if (count == 2) out += padded(p_.day, 2);
                else if (count == 3) out += nameAt(fs_.ShortDayNames, p_.dayOfWeek - 1);
                else if (count == 4) out += nameAt(fs_.LongDayNames, p_.dayOfWeek - 1);
                else if (count == 5) write(fs_.ShortDateFormat, depth + 1);
                else write(fs_.LongDateFormat, depth + 1);
                break;
            case 'm':
                // One or two m directly after an hour specifier mean minutes; "mmm" or longer
                // stays a month name even there.
                if (lastSpecifier == QLatin1Char('h') && count <= 2) {
                    out += count == 1 ? QString::number(p_.minute) : padded(p_.minute, 2);
                } else if (count == 1) out += QString::number(p_.month);
                else if (count == 2) out += padded(p_.month, 2);
                else if (count == 3) out += nameAt(fs_.ShortMonthNames, p_.month - 1);
                else out += nameAt(fs_.LongMonthNames, p_.month - 1);
                break;
            case 'y':
                out += count <= 2 ? padded(p_.year % 100, 2) : padded(p_.year, 4);
                break;
            case 'h': {
                int hour = p_.hour;
                // The search looks only at the rest of this pattern. With a marker, 0 becomes 12
                // and 13 becomes 1.
                if (twelveHourClock(f, i + count)) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += count == 1 ? QString::number(hour) : padded(hour, 2);
                break;
            }
            case 'n':
                out += count == 1 ? QString::number(p_.minute) : padded(p_.minute, 2);
                break;
            case 's':
                out += count == 1 ? QString::number(p_.second) : padded(p_.second, 2);
                break;
            case 'z':
                out += count < 3 ? QString::number(p_.msec) : padded(p_.msec, 3);
                break;
            case 't':
                write(count == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, depth + 1);
                break;
            default:
                // Unknown characters are copied one by one and, by skipping the code below the
                // switch, do not count as the last specifier.
                out += c;
                i += 1;
                continue;
            }
            lastSpecifier = lower;
            i += count;
        }
    }

    QString out;

private:
    // Writes an am/pm marker at i (or a plain 'a'); returns the characters used.
    int writeAmPm(const QString& f, qsizetype i)
    {
        const bool pm = p_.hour >= 12;
        if (startsWithNoCase(f, i, QLatin1String("am/pm"))) {
            // The text comes from the pattern itself, so its case is kept: "AM/PM" writes PM and
            // "am/pm" writes pm. Only "ampm" uses the strings from the settings.
            out += pm ? f.mid(i + 3, 2) : f.mid(i, 2);
            return 5;
        }
        if (startsWithNoCase(f, i, QLatin1String("a/p"))) {
            out += pm ? f.at(i + 2) : f.at(i);
            return 3;
        }
        if (startsWithNoCase(f, i, QLatin1String("ampm"))) {
            out += pm ? fs_.TimePMString : fs_.TimeAMString;
            return 4;
        }
        out += f.at(i);
        return 1;
    }

    // Both are references, so the parts and settings must outlive the writer.
    const DateTimeParts& p_;
    const TFormatSettings& fs_;
};

}  // namespace

bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return (m == 2 && IsLeapYear(y)) ? 29 : kDays[m - 1];
}

bool TryEncodeDate(int y, int m, int d, double& result)
{
    // The year is checked before the day arithmetic, and on failure result keeps its old value.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return false;
    result = static_cast<double>(daysFromCivil(y, m, d) + kUnixEpochSerial);
    return true;
}

bool TryEncodeTime(int h, int n, int s, int ms, double& result)
{
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        return false;
    // The largest accepted time is 86399999 ms, so the fraction stays below 1 and never spills
    // into the next day.
    result = static_cast<double>(((h * 60LL + n) * 60 + s) * 1000 + ms) / kMsPerDay;
    return true;
}

double EncodeDate(int y, int m, int d)
{
    double result = 0;
    if (!TryEncodeDate(y, m, d, result))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return result;
}

double EncodeTime(int h, int n, int s, int ms)
{
    double result = 0;
    if (!TryEncodeTime(h, n, s, ms, result))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return result;
}

void DecodeDate(double dt, int& y, int& m, int& d)
{
    const DateTimeParts p = splitDateTime(dt);
    y = p.year;
    m = p.month;
    d = p.day;
}

void DecodeTime(double dt, int& h, int& n, int& s, int& ms)
{
    const DateTimeParts p = splitDateTime(dt);
    h = p.hour;
    n = p.minute;
    s = p.second;
    ms = p.msec;
}

int DayOfWeek(double dt)
{
    return splitDateTime(dt).dayOfWeek;
}

double Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // A plain sum works because current dates have positive serials; for a negative one the time
    // would have to be subtracted.
    return EncodeDate(date.year(), date.month(), date.day()) +
           EncodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

double Date()
{
    return std::trunc(Now());
}

double Time()
{
    // The clock is read once, so the whole part and the fraction belong to the same moment.
    const double now = Now();
    return now - std::trunc(now);
}

QString FormatDateTime(const QString& format, double dateTime, const TFormatSettings& fs)
{
    const DateTimeParts parts = splitDateTime(dateTime);
    DateTimeWriter writer(parts, fs);
    writer.write(format.isEmpty() ? QStringLiteral("c") : format, 0);
    return writer.out;
}

QString FormatDateTime(const QString& format, double dateTime)
{
    return FormatDateTime(format, dateTime, FormatSettings());
}

QString DateToStr(double dateTime)
{
    return FormatDateTime(QStringLiteral("ddddd"), dateTime);
}

QString TimeToStr(double dateTime)
{
    // Two t select LongTimeFormat; a single t would give ShortTimeFormat.
    return FormatDateTime(QStringLiteral("tt"), dateTime);
}

QString DateTimeToStr(double dateTime)
{
    return FormatDateTime(QStringLiteral("c"), dateTime);
}
