/*
 * Checks the conversions from text to floating point and integer numbers in their three forms: one
 * that returns success or failure, one that throws, and one that falls back to a default. Tables
 * of texts run through the first form, which must accept surrounding blanks, refuse anything left
 * over after the number and leave a double alone on failure. The throwing form is checked for an
 * error message that quotes the text, the default form for both outcomes.
 */
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TryStrToFloat, AcceptsPlainNumbers)
{
    struct Case {
        const char* text;
        double expected;
    } const cases[] = {
        {"1.5", 1.5},     {"-2e3", -2000.0}, {" 3 ", 3.0},     {"+4.25", 4.25},  {".5", 0.5},
        {"5.", 5.0},      {"1E-3", 0.001},   {"\t-0\t", 0.0},   {"007", 7.0},     {"1e+2", 100.0},
        {"1e-400", 0.0},  // below the smallest double
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects -999, so a call that reports success without storing a number is caught.
        double value = -999;
        ASSERT_TRUE(TryStrToFloat(QString::fromUtf8(c.text), value));
        EXPECT_EQ(value, c.expected);
    }
}

TEST(TryStrToFloat, RefusesEverythingElse)
{
    // Too large and too small are treated differently: "1e400" is refused, while "1e-400" above is
    // accepted as 0. The last text is a full-width digit one, which does not count as a digit.
    const char* const refused[] = {"1,5", "", " ", "1.2.3", "abc", "1e", "1e+", "-", ".", "+.", "1e400",
                                   "inf", "nan", "0x10", "$10", "1 5", "1-", "--1", "1.5x", "１"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        double value = 42;
        EXPECT_FALSE(TryStrToFloat(QString::fromUtf8(text), value));
        EXPECT_EQ(value, 42);  // untouched on failure
    }
}

TEST(StrToFloat, ErrorNamesTheText)
{
    EXPECT_EQ(StrToFloat(" 2.5 "), 2.5);
    try {
        StrToFloat("1,5");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1,5' is not a valid floating point value");
    }
    EXPECT_EQ(StrToFloatDef("x", -1.0), -1.0);
    EXPECT_EQ(StrToFloatDef("0.25", -1.0), 0.25);
}

TEST(TryStrToInt, Values)
{
    // Hexadecimal may use the sign bit: $FF00000F is 4278190095, and less 2^32 that is -16777201.
    // Decimal texts must stay within the signed range, and nine hexadecimal digits such as
    // $1FFFFFFFF no longer fit.
    struct Case {
        const char* text;
        bool ok;
        int expected;
    } const cases[] = {
        {"42", true, 42},
        {" -7 ", true, -7},
        {"+3", true, 3},
        {"$FF", true, 255},
        {"0x1f", true, 31},
        {"-$10", true, -16},
        {"$FF00000F", true, -16777201},  // colours stored as hexadecimal fill all 32 bits
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$1FFFFFFFF", false, 0},
        {"1.0", false, 0},
        {"", false, 0},
        {"12a", false, 0},
        {"$", false, 0},
        {"0x", false, 0},
        {"- 1", false, 0},
        {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int value = 0;
        EXPECT_EQ(TryStrToInt(QString::fromUtf8(c.text), value), c.ok);
        // The 0 in the refused rows is filler and is not compared.
        if (c.ok) {
            EXPECT_EQ(value, c.expected);
        }
    }
}

TEST(TryStrToInt, SixtyFourBits)
{
    long long value = 0;
    EXPECT_TRUE(TryStrToInt64("9223372036854775807", value));
    EXPECT_EQ(value, 9223372036854775807LL);
    EXPECT_TRUE(TryStrToInt64("-9223372036854775808", value));
    // The smallest value is written as a subtraction because 9223372036854775808 does not fit a
    // long long literal.
    EXPECT_EQ(value, -9223372036854775807LL - 1);
    EXPECT_FALSE(TryStrToInt64("9223372036854775808", value));
    EXPECT_TRUE(TryStrToInt64("$FFFFFFFFFFFFFFFF", value));
    // Sixteen F digits set all 64 bits, which reads as -1 in a signed number.
    EXPECT_EQ(value, -1);
    EXPECT_EQ(StrToInt64Def("12345678901", 0), 12345678901LL);
    EXPECT_EQ(StrToInt64Def("x", -5), -5);
}

TEST(StrToInt, ErrorNamesTheText)
{
    EXPECT_EQ(StrToIntDef("abc", 9), 9);
    EXPECT_EQ(StrToIntDef(" 12 ", 9), 12);
    try {
        StrToInt("abc");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
}

}  // namespace
