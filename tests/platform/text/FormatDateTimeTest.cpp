/*
 * Tests date and time texts made from patterns, and the day arithmetic beneath them. A moment is a
 * single double: the whole part counts days from 30 December 1899 and the fraction is the time of
 * day. The format tests therefore build moments by adding EncodeDate and EncodeTime, and pass
 * their own settings to FormatDateTime. The arithmetic tests check the serials directly, in both
 * directions.
 */
#include "platform/text/Format.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Tuesday 5 March 2024, 14:07:09.045
double sampleMoment()
{
    return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
}

// Pattern letters work in either case, so MM is still the month; m means minutes only when it
// follows the hour. An am/pm mark switches the hour to twelve-hour counting, and its own letter
// case is kept in the output. Quoted text is copied without its quotes, and an empty pattern acts
// like "c".
TEST(FormatDateTime, Patterns)
{
    struct Case {
        const char* pattern;
        const char* expected;
    } const cases[] = {
        {"dd.mm.yyyy", "05.03.2024"},
        {"d.m.yy", "5.3.24"},
        {"dd.MM.yyyy", "05.03.2024"},
        {"yyyy/mm/dd", "2024.03.05"},  // '/' is the date separator
        {"hh:nn:ss", "14:07:09"},
        {"h:mm", "14:07"},             // m right after h is the minute
        {"hh:mm:ss.zzz", "14:07:09.045"},
        {"s.z", "9.45"},
        {"h:nn am/pm", "2:07 pm"},
        {"h:nn AM/PM", "2:07 PM"},
        {"h a/p", "2 p"},
        {"hh ampm", "02 PM"},
        {"ddd dddd", "Tue Tuesday"},
        {"mmm mmmm", "Mar March"},
        {"ddddd", "05.03.2024"},
        {"c", "05.03.2024 14:07:09"},
        {"", "05.03.2024 14:07:09"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"'Date:' dd", "Date: 05"},
        {"\"at\" hh", "at 14"},
        {"dd-mm-yyyy, hh.nn", "05-03-2024, 14.07"},
    };
    const TFormatSettings fs;
    const double moment = sampleMoment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), moment, fs).toStdString(), c.expected);
    }
}

TEST(FormatDateTime, SeparatorsComeFromTheSettings)
{
    // Only the '/' and ':' of a pattern are replaced by the settings; a point or a dash is copied
    // as it stands.
    TFormatSettings fs;
    fs.DateSeparator = '/';
    fs.TimeSeparator = '.';
    EXPECT_EQ(FormatDateTime("d/m/yyyy hh:nn", sampleMoment(), fs), "5/3/2024 14.07");
}

TEST(FormatDateTime, SpecialMoments)
{
    const TFormatSettings fs;
    // For -1.25 the whole part -1 is 29 December and the fraction 0.25 is 06:00. Rounding down to
    // -2 would give 28 December 18:00 instead. Noon and midnight are both 12 on the twelve-hour
    // clock, and 86399999.6 ms rounds to a full day, which must carry through the month into the
    // new year.
    struct Case {
        double dateTime;
        const char* pattern;
        const char* expected;
    } const cases[] = {
        {0.0, "dd.mm.yyyy hh:nn", "30.12.1899 00:00"},
        {25569.0, "c", "01.01.1970"},  // midnight: no time
        {EncodeDate(2024, 3, 5) + 0.5, "h am/pm", "12 pm"},
        {EncodeDate(2024, 3, 5), "h am/pm", "12 am"},
        // before the day count's origin the fraction is still the time of day
        {-1.25, "dd.mm.yyyy hh:nn", "29.12.1899 06:00"},
        // a time that rounds to 24:00 is the next day
        {EncodeDate(2024, 12, 31) + 86399999.6 / 86400000.0, "dd.mm.yyyy hh:nn:ss.zzz", "01.01.2025 00:00:00.000"},
        {EncodeDate(1, 1, 1), "dd.mm.yyyy", "01.01.0001"},
        {EncodeDate(9999, 12, 31), "dd.mm.yyyy", "31.12.9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), c.dateTime, fs).toStdString(), c.expected);
    }
}

TEST(DateArithmetic, EncodeDecodeRoundTrip)
{
    // Every 97th day from year 1 to 9999 comes back as the same serial.
    for (double serial = EncodeDate(1, 1, 1); serial <= EncodeDate(9999, 12, 31); serial += 97) {
        int y = 0, m = 0, d = 0;
        DecodeDate(serial, y, m, d);
        // ASSERT ends the loop at the first bad date instead of reporting thousands of them. Exact
        // comparison is fine because whole day numbers are exact in a double.
        ASSERT_EQ(EncodeDate(y, m, d), serial) << y << "-" << m << "-" << d;
    }
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    // The extra parentheses keep the macro from splitting the braced lists at their commas.
    EXPECT_EQ((std::vector<int>{h, n, s, ms}), (std::vector<int>{23, 59, 59, 999}));
}

TEST(DateArithmetic, KnownSerials)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1970, 1, 1), 25569.0);
    EXPECT_EQ(EncodeDate(2000, 3, 1), 36586.0);
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    // Weekdays are numbered from Sunday = 1 to Saturday = 7.
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5)), 3);  // Tuesday
    EXPECT_EQ(DayOfWeek(0.0), 7);                      // Saturday
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // 1900 is divisible by 100 but not by 400, so it is no leap year; 2000 is divisible by 400 and
    // is one.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

TEST(DateArithmetic, InvalidArgumentsAreRefused)
{
    // The Try functions report a bad part by returning false, while the plain ones throw. Years
    // run from 1 to 9999, and a part one past its limit is refused, not carried over.
    double unused = 0;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, unused));
    EXPECT_FALSE(TryEncodeDate(2024, 13, 1, unused));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, unused));
    EXPECT_FALSE(TryEncodeDate(10000, 1, 1, unused));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, unused));
    EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, unused));
    EXPECT_FALSE(TryEncodeTime(0, 0, 0, 1000, unused));
    EXPECT_THROW(EncodeDate(2024, 2, 30), EConvertError);
    EXPECT_THROW(EncodeTime(-1, 0, 0, 0), EConvertError);
}

TEST(DateArithmetic, NowIsToday)
{
    const double now = Now();
    int y = 0, m = 0, d = 0;
    DecodeDate(now, y, m, d);
    const QDate today = QDate::currentDate();
    // Around midnight the clock may move on between the two readings.
    EXPECT_LE(std::abs(EncodeDate(y, m, d) - EncodeDate(today.year(), today.month(), today.day())), 1.0);
}

}  // namespace
