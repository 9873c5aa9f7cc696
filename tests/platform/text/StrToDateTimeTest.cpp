// Reading dates and times back from the texts the formatting routines write.
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace strtodatetimetest {

TEST(StrToTime, ReadsHoursMinutesSecondsAndDayHalves)
{
    // The digits after the point are a count of milliseconds, not a decimal fraction: " 23:59:59.5
    // " stands for 5 ms, not 500. Twelve is the hour that the day halves treat specially, as 12:00
    // AM gives hour 0 and 12:00 PM stays 12.
    const struct {
        const char* text;
        int h, n, s, ms;
    } cases[] = {
        {"6:00", 6, 0, 0, 0},        {"06:30:15", 6, 30, 15, 0}, {" 23:59:59.5 ", 23, 59, 59, 5},
        {"12:00 AM", 0, 0, 0, 0},    {"1:15 pm", 13, 15, 0, 0},  {"12:00 PM", 12, 0, 0, 0},
        {"0:00:00", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToTime(QString::fromLatin1(c.text)), EncodeTime(c.h, c.n, c.s, c.ms));
    }
}

TEST(StrToTime, RefusesWhatIsNoTime)
{
    // A time needs at least hours and minutes, so a bare "6" is refused, and so is a trailing
    // colon. An hour of 13 contradicts its PM.
    for (const char* text : {"", "6", "abc", "24:00", "6:60", "6:00:", "6:00 XM", "13:00 PM", "6.5", "1 6:00"}) {
        SCOPED_TRACE(text);
        // The 42 is a marker: if it is still there after the call, a failed read has left the
        // caller's variable alone.
        double value = 42;
        EXPECT_FALSE(TryStrToTime(QString::fromLatin1(text), value));
        EXPECT_EQ(value, 42);
    }
    try {
        StrToTime(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' is not a valid time"));
    }
}

TEST(StrToDate, ReadsThePatternsOrderAndRoundTrips)
{
    EXPECT_DOUBLE_EQ(StrToDate(QStringLiteral("24.12.2026")), EncodeDate(2026, 12, 24));
    EXPECT_DOUBLE_EQ(StrToDate(QStringLiteral("1.2.1899")), EncodeDate(1899, 2, 1));
    int y = 0, m = 0, d = 0;
    // A text without a year takes today's, so the expected year is read from the clock instead of
    // being written down.
    DecodeDate(Date(), y, m, d);
    EXPECT_DOUBLE_EQ(StrToDate(QStringLiteral("3.4")), EncodeDate(y, 4, 3)) << "this year";
    // Two digits are completed with the current century: for y = 2026, 2026 / 100 * 100 + 26 =
    // 2026.
    EXPECT_DOUBLE_EQ(StrToDate(QStringLiteral("3.4.26")), EncodeDate(y / 100 * 100 + 26, 4, 3));
    // A leap day and the two ends of the range, years 1 and 9999, must survive being written and
    // read again.
    for (double day : {EncodeDate(2000, 2, 29), EncodeDate(1, 1, 1), EncodeDate(9999, 12, 31)})
        EXPECT_DOUBLE_EQ(StrToDate(DateToStr(day)), day);

    // FormatSettings() hands out the shared settings themselves, so a copy is kept and put back.
    // The refusals below rely on the restored separator.
    TFormatSettings saved = FormatSettings();
    FormatSettings().ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    FormatSettings().DateSeparator = QLatin1Char('/');
    EXPECT_DOUBLE_EQ(StrToDate(QStringLiteral("2026/12/24")), EncodeDate(2026, 12, 24));
    FormatSettings() = saved;

    for (const char* text : {"", "24", "31.2.2026", "24.12.2026.1", "a.b.c", "24-12-2026"}) {
        SCOPED_TRACE(text);
        double value = 42;
        EXPECT_FALSE(TryStrToDate(QString::fromLatin1(text), value));
        EXPECT_EQ(value, 42);
    }
}

TEST(StrToDateTime, JoinsTheDateAndTheTime)
{
    EXPECT_DOUBLE_EQ(StrToDateTime(QStringLiteral("24.12.2026 18:30")),
                     EncodeDate(2026, 12, 24) + EncodeTime(18, 30, 0, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime(QStringLiteral("24.12.2026")), EncodeDate(2026, 12, 24));
    // Before the day count's zero the time of day counts away from it.
    const double old = StrToDateTime(QStringLiteral("29.12.1899 6:00"));
    // The day is -1 and six hours are 0.25 of a day, subtracted here: -1 - 0.25 = -1.25. Adding
    // them would give -0.75.
    EXPECT_DOUBLE_EQ(old, -1.25);
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), old), QStringLiteral("29.12.1899 06:00"));
    try {
        StrToDateTime(QStringLiteral("24.12.2026 x"));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The error quotes the whole text, though only its time part is unreadable.
        EXPECT_EQ(e.Message(), QStringLiteral("'24.12.2026 x' is not a valid date and time"));
    }
}

}  // namespace strtodatetimetest
