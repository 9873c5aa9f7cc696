/*
 * Checks how numbers become text: by pattern with FormatFloat, by kind with FloatToStrF and in the
 * general form with FloatToStr. Most checks are tables of value and expected text run with default
 * settings, which use a decimal point and a comma between thousands. Others pass Czech separators
 * or briefly change the program-wide settings. The last test compares generated decimals with a
 * text built independently from the same digits.
 */
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Decimal comma and a blank between thousands; the other settings keep their defaults.
TFormatSettings czechSettings()
{
    TFormatSettings fs;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = ' ';
    return fs;
}

// A '0' prints its digit even when it is not needed, a '#' only when it is significant. In the
// exponent forms the places before the point set the scale, so "00e-0" writes 1234 as 12e2. "E+"
// shows the sign of the exponent in both directions, "E-" only when it is negative. Rounding works
// on decimal digits: 2.675 becomes 2.68 although the nearest double lies slightly below it.
TEST(FormatFloat, Patterns)
{
    // Sections separated by semicolons are for positive, negative and zero values, and the choice
    // follows the rounded value: 0.001 under "0.00" counts as zero and prints nula. An empty
    // negative section falls back to the first one with a minus sign. In "#.# x10E-#" the unquoted
    // 0 takes the next digit, so 0.00123 with digits 1, 2, 3 gives 1.2 x13E-3.
    struct Case {
        const char* pattern;
        double value;
        const char* expected;
    } const cases[] = {
        // the marks format of the histogram charts; the blank before E stays
        {"#.### E-", 12345.0, "1.235 E4"},
        {"#.### E-", 0.000123456, "1.235 E-4"},
        {"#.### E-", 1.0, "1 E0"},
        {"#.### E-", -2.5, "-2.5 E0"},
        {"#.### E-", 0.0, "0 E0"},
        {"#.##### E-", 0.5, "5 E-1"},
        {"#.##### E-", 0.123456789, "1.23457 E-1"},
        // scientific
        {"0.0E+00", 12345.0, "1.2E+04"},
        {"0.0E+00", 0.00012, "1.2E-04"},
        {"0.0E+00", 0.0, "0.0E+00"},
        {"0.000E+00", -1234.0, "-1.234E+03"},
        {"0.000E+00", 0.5, "5.000E-01"},
        {"#.###E-0", 1234.0, "1.234E3"},
        {"#.###E-0", 0.5, "5E-1"},
        {"#.###E-0", 0.0, "0E0"},
        {"00e-0", 1234.0, "12e2"},
        {"0.0E+0", 9.96, "1.0E+1"},  // rounding carries into the exponent
        // an unquoted '0' is a placeholder even inside text: quote digits meant literally
        {"#.# x10E-#", 0.00123, "1.2 x13E-3"},
        {"#.0 \"x10\" E+0", 1234.0, "1.2 x10 E+3"},
        // thousands and optional decimals
        {"#,##0.###", 1234567.891, "1,234,567.891"},
        {"#,##0.###", 0.0, "0"},
        {"#,##0.###", -0.5, "-0.5"},
        {"#,##0.###", 1.0005, "1.001"},
        {"#,##0.###", 999.9999, "1,000"},
        {"#,##0", 1e6, "1,000,000"},
        {"#,##0.#####", 12.5, "12.5"},
        {"0,000", 5.0, "0,005"},
        // fixed decimals
        {"0.00000", 3.14159265, "3.14159"},
        {"0.00000", 0.000004, "0.00000"},
        {"0.00000", 0.000005, "0.00001"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1234.5, "1234.50"},
        {"0000", 42.0, "0042"},
        {"#.0", 0.25, ".3"},
        // half away from zero, not to even
        {"0", 0.5, "1"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0.0", 0.25, "0.3"},
        {"0.0", -0.25, "-0.3"},
        // optional digits only
        {"#.##", 1234.0, "1234"},
        {"#.##", 0.5, ".5"},
        {"#.##", 0.0, ""},
        // a value that rounds to zero shows no sign
        {"#,##0.###", -0.0004, "0"},
        {"0.00", -0.001, "0.00"},
        // sections
        {"#,##0.00;(#,##0.00)", 1234.0, "1,234.00"},
        {"#,##0.00;(#,##0.00)", -1234.0, "(1,234.00)"},
        {"#,##0.00;(#,##0.00)", 0.0, "0.00"},
        {"#,##0.00;(#,##0.00)", -0.001, "0.00"},
        {"#,##0.00;;Zero", 0.0, "Zero"},
        {"#,##0.00;;Zero", -1234.0, "-1,234.00"},
        {"0.00;-0.00;'nula'", 0.001, "nula"},
        {"0;'minus' 0", -7.0, "minus 7"},
        {"'a;b' 0", 3.0, "a;b 3"},
        // literals
        {"##0.## %", 12.345, "12.35 %"},
        {"0.0%", 99.95, "100.0%"},
        {"'x='0.0", 1.25, "x=1.3"},
        {"0.### ### ###", 0.123456789, "0.123 456 789"},
        {"0.### ### ###", 0.1234, "0.123 4"},
        {"0.### ### ###", 0.5, "0.5"},
        {"0 \"kg\"", 12.0, "12 kg"},
        // empty pattern or too large for a fixed one: the general text
        {"", 1234.5, "1234.5"},
        {"", -1e20, "-1E20"},
        {";0", 2.0, "2"},
        {"0.0", 1e25, "1E25"},
        // not numbers
        {"0.00", kNaN, "NAN"},
        {"0.00", kInf, "INF"},
        {"0.00", -kInf, "-INF"},
    };
    const TFormatSettings fs;
    for (const Case& c : cases) {
        // Seventeen digits identify the double exactly, so a failing row can be reproduced.
        SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QString::fromUtf8(c.pattern)).arg(c.value, 0, 'g', 17).toStdString());
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value, fs).toStdString(), c.expected);
    }
}

TEST(FormatFloat, UsesTheGivenSeparators)
{
    const TFormatSettings fs = czechSettings();
    // The comma and point in the pattern only mark positions; the characters printed come from the
    // settings.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234567.5, fs), "1 234 567,50");
    EXPECT_EQ(FormatFloat("#.### E-", 12345.0, fs), "1,235 E4");
    EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 1, fs), "1 234,5");
    EXPECT_EQ(FloatToStr(0.25, fs), "0,25");
}

TEST(FormatFloat, ProgramWideSettingsApplyToTheShortForms)
{
    TFormatSettings& global = FormatSettings();
    // A copy, not a reference, because the next line changes the object that global refers to.
    const TFormatSettings saved = global;
    global.DecimalSeparator = ',';
    const QString formatted = FormatFloat("0.0", 1.5);
    const QString general = FloatToStr(1.5);
    // Both texts are taken while the comma is in force and compared after this restore, so the
    // changed setting does not reach other tests.
    global = saved;
    EXPECT_EQ(formatted, "1,5");
    EXPECT_EQ(general, "1,5");
    EXPECT_EQ(FloatToStr(1.5), "1.5");
}

TEST(FloatToStrF, Kinds)
{
    // The meaning of the two numbers depends on the kind. Precision is the count of significant
    // digits; digits is the number of decimals for the fixed, number and currency kinds, and the
    // least number of exponent digits for the others. Precision is applied first: 1.23456789 with
    // precision 4 becomes 1.235 and is then filled up to 1.235000. The general form turns to an
    // exponent when the whole part needs more digits than the precision, as with 1e15 at 15, or
    // when the value is as small as 0.000001.
    struct Case {
        double value;
        TFloatFormat format;
        int precision;
        int digits;
        const char* expected;
    } const cases[] = {
        {1234.5678, ffGeneral, 15, 0, "1234.5678"},
        {1234.5678, ffGeneral, 6, 0, "1234.57"},
        {1e15, ffGeneral, 15, 0, "1E15"},
        {999999999999999.9, ffGeneral, 15, 0, "1E15"},
        {123456789012345.0, ffGeneral, 15, 0, "123456789012345"},
        {0.00001, ffGeneral, 15, 0, "0.00001"},
        {0.000001, ffGeneral, 15, 0, "1E-6"},
        {1.5e-7, ffGeneral, 15, 2, "1.5E-07"},
        {-0.0, ffGeneral, 15, 0, "0"},
        {-42.0, ffGeneral, 15, 0, "-42"},
        {1234.5678, ffExponent, 4, 2, "1.235E+03"},
        {0.0, ffExponent, 3, 1, "0.00E+0"},
        {-0.00012, ffExponent, 2, 3, "-1.2E-004"},
        {1.0, ffExponent, 15, 3, "1.00000000000000E+000"},
        {1234.5678, ffFixed, 15, 2, "1234.57"},
        {0.5, ffFixed, 15, 0, "1"},
        {-0.001, ffFixed, 15, 2, "0.00"},
        {1.23456789, ffFixed, 4, 6, "1.235000"},
        {0.0, ffFixed, 15, 3, "0.000"},
        {1e20, ffFixed, 15, 2, "1E20"},
        {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        {-1234567.0, ffNumber, 15, 0, "-1,234,567"},
        {999.999, ffNumber, 15, 2, "1,000.00"},
        {1234.5, ffCurrency, 15, 2, "$1,234.50"},
        {-1234.5, ffCurrency, 15, 2, "($1,234.50)"},
        {kNaN, ffFixed, 15, 2, "NAN"},
        {kInf, ffGeneral, 15, 0, "INF"},
        {-kInf, ffExponent, 15, 0, "-INF"},
    };
    const TFormatSettings fs;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 kind %2 precision %3 digits %4")
                         .arg(c.value, 0, 'g', 17).arg(c.format).arg(c.precision).arg(c.digits).toStdString());
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits, fs).toStdString(), c.expected);
    }
}

TEST(FloatToStr, FifteenSignificantDigitsWithoutNoise)
{
    const TFormatSettings fs;
    // The sum is stored as 0.30000000000000004; fifteen digits round the excess away and the
    // trailing zeros are dropped.
    EXPECT_EQ(FloatToStr(0.1 + 0.2, fs), "0.3");
    EXPECT_EQ(FloatToStr(1.0 / 3.0, fs), "0.333333333333333");
    EXPECT_EQ(FloatToStr(100.0, fs), "100");
    EXPECT_EQ(FloatToStr(-1e-10, fs), "-1E-10");
    EXPECT_EQ(FloatToStr(123456789012345678.0, fs), "1.23456789012346E17");
    // Fifteen digits would give 4.94065645841247E-324, but the single digit 5 already reads back
    // as the same double.
    EXPECT_EQ(FloatToStr(5e-324, fs), "5E-324");  // the shortest digits that read back
    // The smallest 64-bit value is written as a subtraction because its magnitude does not fit a
    // long long literal.
    EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST(FloatToStr, ShortestDigitsNearTheirLimits)
{
    // Precision is an upper limit: when fewer digits already read back as the same double, those
    // are printed. 9.5 at precision 1 rounds to 10, whose two digits exceed the limit, hence 1E1.
    // 99999999999999.99 rounds up to 100000000000000, which has just 15 digits and stays without
    // an exponent.
    struct Case {
        double value;
        int precision;
        const char* expected;
    } const cases[] = {
        {0.3, 15, "0.3"},                                   // not exact in binary, yet three digits
        {0.30000000000000004, 17, "0.30000000000000004"},  // the sum 0.1 + 0.2 needs all 17
        {0.30000000000000004, 15, "0.3"},
        {999999999999999.0, 15, "999999999999999"},  // the largest whole number of 15 digits
        {999999999999999.4, 15, "999999999999999"},
        {999999999999999.5, 18, "999999999999999.5"},
        {99999999999999.99, 15, "100000000000000"},  // rounds up into a 15th digit
        {9007199254740993.0, 18, "9007199254740992"},  // 2^53 + 1 is no double
        {1e22, 18, "1E22"},
        {1e23, 18, "1E23"},  // 10^23 is no double: the digits of the nearest one that read back
        {1.25e-22, 15, "1.25E-22"},
        {2.5e-5, 15, "0.000025"},
        {2.5e-5, 1, "0.00003"},  // half away from zero
        {9.5, 1, "1E1"},
        {0.95, 1, "1"},
        {123.456, 4, "123.5"},
        {2.2250738585072014e-308, 15, "2.2250738585072E-308"},
        {1.7976931348623157e308, 15, "1.79769313486232E308"},
    };
    const TFormatSettings fs;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 precision %2").arg(c.value, 0, 'g', 17).arg(c.precision).toStdString());
        EXPECT_EQ(FloatToStrF(c.value, ffGeneral, c.precision, 0, fs).toStdString(), c.expected);
        // No value in the table is zero, so the negative twin must give the same digits after a
        // minus sign. This also shows that rounding goes away from zero on both sides.
        EXPECT_EQ(FloatToStrF(-c.value, ffGeneral, c.precision, 0, fs).toStdString(), std::string("-") + c.expected);
    }
}

// Every number of up to 15 digits and a few decimals is written as it reads.
TEST(FloatToStr, DecimalsOfDataAsWritten)
{
    const TFormatSettings fs = czechSettings();
    // A fixed start makes every run test the same numbers. It must not be zero, because the shifts
    // and exclusive ors below would then yield zero forever.
    std::uint64_t state = 88172645463325252ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + int(next() % 15);
        std::int64_t whole = std::int64_t(next() % 1000000000000000ull);
        // Dividing by ten 15 - digits times leaves at most that many digits: with digits = 4,
        // eleven divisions turn 123456789012345 into 1234. Short numbers thus come up as often as
        // long ones.
        for (int d = 15; d > digits; --d)
            whole /= 10;
        const int decimals = int(next() % 8);
        // The text: the digits with a decimal comma, trailing zeros and a lone comma dropped.
        QString text = QString::number(whole).rightJustified(decimals + 1, QLatin1Char('0'));
        // The padding to decimals + 1 characters guarantees a digit before the comma: 5 with 3
        // decimals is 0005 and becomes 0,005.
        if (decimals > 0)
            text.insert(text.size() - decimals, QLatin1Char(','));
        // Without decimals the trailing zeros belong to the number, so 1200 must stay whole. With
        // decimals the loop stops at the comma at the latest.
        while (decimals > 0 && text.endsWith(QLatin1Char('0')))
            text.chop(1);
        // Happens when the decimals were all zeros, as in 12,00 cut down to "12,".
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
        // The whole number is below 10^15 and the power at most 10^7, both exact in a double, so
        // this one division gives the double nearest to the decimal text.
        const double value = double(whole) / std::pow(10.0, decimals);
        if (value != 0 && (value < 1e-4 || text.size() > 16))
            continue;  // written with an exponent
        ASSERT_EQ(FloatToStr(value, fs), text) << whole << " / 10^" << decimals;
        // For zero the argument is negative zero, which must still be written without a minus
        // sign.
        ASSERT_EQ(FloatToStr(-value, fs), value == 0 ? text : QLatin1Char('-') + text);
    }
}

}  // namespace
