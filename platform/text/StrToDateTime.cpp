// Reading dates and times from texts as the formatting routines write them.
#include "platform/text/Format.h"

#include <cmath>

namespace {

// Reads dates and times by moving one Scanner over the text: each read skips leading blanks, then
// takes a number, a separator or a word and leaves the position behind it. scanDate and scanTime
// share that position, so in a combined text the time is read from where the date stopped. Both
// take separators, the day, month and year order and the AM/PM words from the global
// FormatSettings(). The Try functions also demand that nothing but blanks is left, and write the
// result only on success; the StrTo functions turn their false into an EConvertError. A Scanner
// refers to the text without owning it, so the text must outlive it.
struct Scanner {
    const QString& s;
    qsizetype pos = 0;

    void skipBlanks()
    {
        while (pos < s.size() && s.at(pos).isSpace())
            ++pos;
    }
    bool atEnd()
    {
        skipBlanks();
        return pos >= s.size();
    }
    // Up to 9 ASCII digits; Digits tells how many were read.
    bool number(int& value, int& digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        // Nine digits at most keep the value at 999999999 or below, which fits an int. Further
        // digits stay unread and make the caller's next separator or end check fail.
        while (pos < s.size() && s.at(pos) >= QLatin1Char('0') && s.at(pos) <= QLatin1Char('9') && digits < 9) {
            value = value * 10 + (s.at(pos).unicode() - '0');
            ++pos;
            ++digits;
        }
        return digits > 0;
    }
    bool number(int& value)
    {
        int digits = 0;
        return number(value, digits);
    }
    bool character(QChar c)
    {
        // Blanks stay skipped even when the character doesn't match; this does no harm because the
        // other reads skip them too.
        skipBlanks();
        if (pos < s.size() && s.at(pos) == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool word(const QString& w)
    {
        skipBlanks();
        // An empty word never matches, so an empty AM or PM setting can't count as found in every
        // text.
        if (w.isEmpty() || s.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        pos += w.size();
        return true;
    }
};

// The order of day, month and year in the short date pattern, e.g. "dmy".
QString dateOrder(const QString& pattern)
{
    // Each letter counts once, at its first place: "yyyy-mm-dd" gives "ymd". A pattern lacking one
    // of the three falls back to "dmy", so callers can index three letters.
    QString order;
    for (QChar c : pattern) {
        const QChar lower = c.toLower();
        if ((lower == QLatin1Char('d') || lower == QLatin1Char('m') || lower == QLatin1Char('y')) &&
            !order.contains(lower))
            order += lower;
    }
    return order.size() == 3 ? order : QStringLiteral("dmy");
}

bool scanDate(Scanner& in, double& value)
{
    const TFormatSettings& fs = FormatSettings();
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    if (!in.number(parts[0], digits[0]))
        return false;
    count = 1;
    while (count < 3 && in.character(fs.DateSeparator)) {
        // A separator must be followed by a number, so "12/" with '/' as the separator fails
        // instead of being read as a single part.
        if (!in.number(parts[count], digits[count]))
            return false;
        ++count;
    }
    if (count < 2)
        return false;
    int currentYear = 0, currentMonth = 0, currentDay = 0;
    DecodeDate(Date(), currentYear, currentMonth, currentDay);
    const QString order = dateOrder(fs.ShortDateFormat);
    int y = currentYear, m = 0, d = 0;
    bool twoDigitYear = false;
    if (count == 3) {
        for (int i = 0; i < 3; ++i) {
            if (order.at(i) == QLatin1Char('d'))
                d = parts[i];
            else if (order.at(i) == QLatin1Char('m'))
                m = parts[i];
            else {
                y = parts[i];
                // Judged by the digits typed, not by the value: "05" gets a century, "0005" stays
                // year 5.
                twoDigitYear = digits[i] <= 2;
            }
        }
    } else {
        // Without a year: day and month in the pattern's order of the two.
        const QString dm = QString(order).remove(QLatin1Char('y'));
        m = dm.startsWith(QLatin1Char('m')) ? parts[0] : parts[1];
        d = dm.startsWith(QLatin1Char('m')) ? parts[1] : parts[0];
    }
    if (twoDigitYear) {
        // The year within fifty years of today.
        y += currentYear / 100 * 100;
        // With 2024 as the current year, "74" stays 2074, while "80" becomes 2080, which is past
        // 2074, and so 1980.
        if (y > currentYear + 50)
            y -= 100;
        else if (y < currentYear - 50)
            y += 100;
    }
    return TryEncodeDate(y, m, d, value);
}

bool scanTime(Scanner& in, double& value)
{
    const TFormatSettings& fs = FormatSettings();
    int h = 0, n = 0, sec = 0, ms = 0;
    if (!in.number(h) || !in.character(fs.TimeSeparator) || !in.number(n))
        return false;
    // Seconds are optional, and a fraction is looked for only after them.
    if (in.character(fs.TimeSeparator)) {
        if (!in.number(sec))
            return false;
        if (in.character(fs.DecimalSeparator) && !in.number(ms))
            return false;
    }
    if (in.word(fs.TimeAMString) || in.word(QStringLiteral("AM"))) {
        if (h == 0 || h > 12)
            return false;
        // On the twelve-hour clock 12 comes before 1: 12 AM becomes 0, and below 12 PM stays 12
        // while 1 PM becomes 13. Without a marker the hour is passed on as read.
        h %= 12;
    } else if (in.word(fs.TimePMString) || in.word(QStringLiteral("PM"))) {
        if (h == 0 || h > 12)
            return false;
        h = h % 12 + 12;
    }
    return TryEncodeTime(h, n, sec, ms, value);
}

}  // namespace

bool TryStrToDate(const QString& s, double& value)
{
    Scanner in{s};
    double date = 0;
    if (!scanDate(in, date) || !in.atEnd())
        return false;
    value = date;
    return true;
}

bool TryStrToTime(const QString& s, double& value)
{
    Scanner in{s};
    double time = 0;
    if (!scanTime(in, time) || !in.atEnd())
        return false;
    value = time;
    return true;
}

bool TryStrToDateTime(const QString& s, double& value)
{
    Scanner in{s};
    double date = 0, time = 0;
    if (!scanDate(in, date))
        return false;
    // The time may be missing, which leaves it at 0, but whatever follows the date must be a
    // complete time.
    if (!in.atEnd() && (!scanTime(in, time) || !in.atEnd()))
        return false;
    // Before 1899-12-30 the time counts away from zero, as the day count does.
    value = date < 0 ? date - time : date + time;
    return true;
}

double StrToDate(const QString& s)
{
    double value = 0;
    if (!TryStrToDate(s, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
    return value;
}

double StrToTime(const QString& s)
{
    double value = 0;
    if (!TryStrToTime(s, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(s));
    return value;
}

double StrToDateTime(const QString& s)
{
    double value = 0;
    if (!TryStrToDateTime(s, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(s));
    return value;
}
