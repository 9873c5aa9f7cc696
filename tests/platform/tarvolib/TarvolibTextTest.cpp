// Number texts: widths that report tables rely on, and the read-back rule (every text
// reads back with the plain number reading to within its printed precision).
#include "platform/tarvolib/Tarvolib.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Largest error the printed digits allow: half a unit in the last printed place.
double printedTolerance(const QString& text)
{
    // For " 1.00000E+06" the mantissa has 5 decimals and the exponent is 6, so the tolerance is
    // 0.5 * 10^(6 - 5) = 5. A text without an exponent counts as exponent 0.
    const QString t = text.trimmed();
    const int e = t.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    const QString mantissa = e < 0 ? t : t.left(e);
    const int point = mantissa.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : int(mantissa.size()) - point - 1;
    const double exponent = e < 0 ? 0 : t.mid(e + 1).toDouble();
    // The tiny extra factor absorbs rounding in pow and in the subtraction that is compared with
    // it.
    return 0.5 * std::pow(10.0, exponent - decimals) * (1 + 1e-9);
}

// The ASSERT leaves just this helper, before the empty value would be dereferenced; the caller
// goes on with its next number. Padding around the number is fine, but a blank inside it is not.
void expectReadsBack(const QString& text, double x, const char* routine)
{
    const auto v = ReadPlainNumber(text);
    ASSERT_TRUE(v.has_value()) << routine << " gave [" << text.toStdString() << "] for " << x;
    EXPECT_LE(std::fabs(*v - x), printedTolerance(text))
        << routine << " gave [" << text.toStdString() << "] for " << x;
    EXPECT_FALSE(text.trimmed().contains(QLatin1Char(' '))) << "blank inside " << text.toStdString();
}

// Includes values that gain a digit when rounded, such as 99999.999999, and both ends of the
// double range. For 4.9e-324 the tolerance itself underflows to zero, so that text has to read
// back exactly.
const double kMagnitudes[] = {0,       1e-12,   0.5,      -3.25,     1e6,          -1e15,
                              1e300,   -1e300,  0.1,      0.0999999, 99999.999999, -99999.999999,
                              123.456, 1.5e-7,  -2.5e-5,  0.0123456, 4.9e-324,     -1.7e308,
                              1e-100,  7654321, 0.999999, 12345.678};

TEST(StrNaCarku, IsTwelveWideAndReadsBack)
{
    for (double x : kMagnitudes) {
        const QString s = StrNaCarku(x);
        EXPECT_EQ(s.size(), 12) << "[" << s.toStdString() << "] for " << x;
        expectReadsBack(s, x, "StrNaCarku");
    }
}

TEST(StrNaCarku, ChosenLayout)
{
    struct Case {
        double x;
        const char* text;
    };
    // Five decimals are kept while the text fits 12 characters. -99999.999999 would round to
    // -100000.00000, which is 13, so it takes the exponent form. A three-digit exponent uses up
    // the sign column, and with a minus as well the mantissa gives up one decimal.
    const Case cases[] = {
        {0, "     0.00000"},        {0.5, "     0.50000"},        {-3.25, "    -3.25000"},
        {1e6, " 1.00000E+06"},      {-1e15, "-1.00000E+15"},      {1e-12, " 1.00000E-12"},
        {1e300, "1.00000E+300"},    {-1e300, "-1.0000E+300"},     {-0.0, "     0.00000"},
        {-99999.999999, "-1.00000E+05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrNaCarku(c.x).toStdString(), c.text) << c.x;
}

TEST(StrNaCarku1, ShowsSmallProbabilitiesWithSevenDigits)
{
    for (double x : kMagnitudes) {
        const QString s = StrNaCarku1(x);
        EXPECT_EQ(s.size(), 13) << "[" << s.toStdString() << "] for " << x;
        expectReadsBack(s, x, "StrNaCarku1");
    }
    // Seven fixed decimals would leave one significant digit of this value, so the exponent form
    // is used and keeps seven.
    EXPECT_EQ(StrNaCarku1(1.234567e-7).toStdString(), " 1.234567E-07");
    EXPECT_EQ(StrNaCarku1(0.5).toStdString(), "    0.5000000");
    EXPECT_EQ(StrNaCarku1(1).toStdString(), "    1.0000000");
}

TEST(ExactTexts, StrNaCarku3AndTiskPrvGiveTheSameValueBack)
{
    for (double x : kMagnitudes) {
        for (const QString& s : {StrNaCarku3(x), TiskPrv(x)}) {
            const auto v = ReadPlainNumber(s);
            ASSERT_TRUE(v.has_value()) << s.toStdString();
            // Exact equality with no tolerance: these two routines must print as many digits as
            // the double needs.
            EXPECT_EQ(*v, x) << s.toStdString();
        }
    }
    EXPECT_EQ(StrNaCarku3(0.1), QStringLiteral("0.1"));
    // Negative zero equals zero, so the loop above could not notice a stray minus sign; the text
    // comparison does.
    EXPECT_EQ(StrNaCarku3(-0.0), QStringLiteral("0"));
    EXPECT_EQ(TiskPrv(2.5L), QStringLiteral("2.5"));
}

TEST(NumberTexts, NonFiniteValuesKeepTheWidthAndDoNotReadAsNumbers)
{
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    // The width is kept so that table columns stay aligned, and the text is refused by the number
    // reading so that it cannot come back as a value.
    for (double x : values) {
        EXPECT_EQ(StrNaCarku(x).size(), 12);
        EXPECT_EQ(StrNaCarku1(x).size(), 13);
        EXPECT_FALSE(ReadPlainNumber(StrNaCarku(x)).has_value());
        EXPECT_FALSE(ReadPlainNumber(TiskPrv(x)).has_value());
    }
}

TEST(TCetnost, RightAlignedInTheGivenWidth)
{
    struct Case {
        int width;
        double x;
        const char* text;
    };
    // Whole numbers in the narrow columns have no decimals, while width 12 shows three. Decimals
    // are given up when space is short: 2.500 needs 5 characters, so width 4 gets 2.50. 1e20 with
    // three decimals would need 25 characters and switches to an exponent that fills the 12
    // exactly.
    const Case cases[] = {
        {5, 7, "    7"},           {4, 1024, "1024"},           {5, 1, "    1"},
        {12, 12.3456, "      12.346"}, {12, 0, "       0.000"},  {12, 250, "     250.000"},
        {12, 1e20, "1.000000E+20"}, {4, 12345, "12345"},  // too wide: whole, never cut
        {5, 2.5, "2.500"},         {4, 2.5, "2.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TCetnost(c.width, c.x).toStdString(), c.text) << c.width << " " << c.x;
}

TEST(DobaTime, HoursMinutesSecondsMilliseconds)
{
    struct Case {
        long long ms;
        const char* text;
    };
    // 3723004 = 3600000 + 2 * 60000 + 3 * 1000 + 4. A negative time is one minus sign before the
    // text of its magnitude, not a sign in the separate parts.
    const Case cases[] = {
        {0, "00:00:00.000"},        {1250, "00:00:01.250"},   {3723004, "01:02:03.004"},
        {86399999, "23:59:59.999"}, {360000000, "100:00:00.000"},  // not wrapped at a day
        {-1500, "-00:00:01.500"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DobaTime(c.ms).toStdString(), c.text) << c.ms;
}

TEST(PaddedTexts, StrNa5StrNaInt1StrNa10)
{
    // The widths are minimums of 5, 6 and 10 characters: numbers are padded on the left and names
    // on the right, and longer texts stay whole.
    EXPECT_EQ(StrNa5(12), QStringLiteral("   12"));
    EXPECT_EQ(StrNa5(1024), QStringLiteral(" 1024"));
    EXPECT_EQ(StrNa5(2.5), QStringLiteral("  2.5"));
    EXPECT_EQ(StrNa5(123456), QStringLiteral("123456"));
    EXPECT_EQ(StrNaInt1(7), QStringLiteral("     7"));
    EXPECT_EQ(StrNaInt1(-123456789012LL), QStringLiteral("-123456789012"));
    // Eight characters plus two blanks; the accented letters take more than one byte in UTF-8 but
    // count as one character each.
    EXPECT_EQ(StrNa10(QStringLiteral("Zatížení")), QStringLiteral("Zatížení  "));
    EXPECT_EQ(StrNa10(QStringLiteral("DlouhyNazevPromenne")), QStringLiteral("DlouhyNazevPromenne"));
}

}  // namespace
