// The evaluator's behaviour as a table of cases, run through the recursive evaluator
// (test_kalkulacka.cpp) and through the compiled form (test_compiled_formula.cpp).
#pragma once

#include "engine/Kalkulacka.h"

#include <QString>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <ostream>
#include <vector>

namespace kalkcases {

using Kalkulacka::Fault;

// One message an evaluation gives while it goes on with a replacement value. The kinds are the
// constants of Kalkulacka::Text, which cases() uses unqualified.
struct ExpectedReport {
    int kind;
    // For an error inside a group or argument this is the inner text alone: sqrt(1+sqrt(-1))
    // reports "1+sqrt(-1) ". A formula nested too deep shows its first 80 characters and "... ".
    QString text;  // the evaluation's text with its terminating blank
    // Counted from 1, the place the reader has reached: in "5/0+2 " the zero divisor is reported
    // at 4, the plus after it. A formula nested too deep has 83, which is 80 characters and the
    // three dots.
    int position;
};

// An aggregate filled by position. A plain row stops after the value and takes the defaults; a row
// that sets the last member must spell out all before it, as in Fault::None, {}, 0.0, true. A new
// member in the middle would shift such rows.
struct Case {
    const char* name;
    QString expression;
    // Worked out from the values in StandardTables, so a change there changes the results here.
    double value;  // ignored when `fault` is set (the value is NaN then)
    // In the order they arise: sqrt(-1)+ln(0)*3 reports the root at 9, then the logarithm at 15,
    // and still gives 1+1*3 = 4.
    std::vector<ExpectedReport> reports = {};
    // A fault ends the evaluation where a report lets it go on. Reports made before it stay, as in
    // sqrt(-1)+exp(1000); those that would come after it do not arise, as in exp(1000)+sqrt(-1).
    Fault fault = Fault::None;
    // A table name added in front of the standard ones (to hide a function).
    QString extraName = {};
    // Counts only together with a name. With sqrt set to 7, sqrt(4)+1 gives 7: the name is read as
    // a value and the parenthesis after it ends the evaluation.
    double extraValue = 0.0;
    // A text the compiled form leaves to the recursive evaluator.
    bool fallsBack = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case. A
// failing case is then shown by its name instead of its bytes.
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The standard tables: the names the cases use and their values.
struct StandardTables {
    // Parallel to `values`: a name and its value share an index, so an entry added to one needs
    // its partner in the other.
    std::vector<QString> names{QStringLiteral("R"), QStringLiteral("A"), QStringLiteral("\u00A7E"),
                               QStringLiteral("B"), QStringLiteral("Z"), QStringLiteral("Big"),
                               QStringLiteral("Tiny"), QString()};
    // The two extremes are chosen for the fault rows. Big*Big would be 1e600 and overflows, and
    // Big*1e8 is 1e308, which still fits, while the sum of two of them does not. Tiny*Tiny would
    // be 1e-400 and becomes 0.
    std::vector<double> values{10.0, 2.0, 3.0, 4.0, 0.0, 1e300, 1e-200, 99.0};

    explicit StandardTables(const Case& c)
    {
        // Without this return each ordinary row would get an entry without a name in front.
        if (c.extraName.isEmpty())
            return;
        // Both insertions go to the front, which moves the standard entries by one place in each
        // vector and keeps the pairs matched.
        names.insert(names.begin(), c.extraName);
        values.insert(values.begin(), c.extraValue);
    }
};

// Stricter than ==: it tells 0.0 from -0.0 and sees a difference in the last bit. It also accepts
// two NaNs with the same bits, which == would not.
inline bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// `open` `count` times, then `inner`, then `close` `count` times.
inline QString nested(const char16_t* open, int count, const char16_t* inner, const char16_t* close)
{
    // With a count of 2, "(" and "A+1" and ")" give ((A+1)). The 40,000 nested sines make a text
    // of 200,001 characters, built by repetition and not by recursion.
    return QString::fromUtf16(open).repeated(count) + QString::fromUtf16(inner) + QString::fromUtf16(close).repeated(count);
}

// Builds the whole table anew on each call. The rows at the nesting bound use kMaxNesting itself,
// so they follow a change of the bound, but the reports' 80 characters and position 83 are written
// out.
inline std::vector<Case> cases()
{
    using Kalkulacka::kMaxNesting;
    // Expected values built from it repeat the formula's own order of operations: pi / 180 * 30 is
    // rounded step by step like the text pi/180*30, where pi / 6 might differ in the last bit.
    constexpr double pi = std::numbers::pi;
    // UTF-16 literals keep the section sign of a table name one character, whatever the encoding
    // of narrow strings.
    const auto s = [](const char16_t* text) { return QString::fromUtf16(text); };
    using namespace Kalkulacka::Text;
    // A missing operand counts as 0, and text that does not continue the expression ends it
    // without a report. So 2*-3 is 2*0-3 = -3, and 1E+5 is 1 with an empty exponent plus 5, which
    // is 6. Exponents fold from the right: 1E2E1 is 1E20. A zero divisor makes the whole product 1
    // and leaves the rest of that product unread. If a factor follows, the sum around it ends too:
    // 5/0+2 is 3 but 5/0*3+2 is 1, while in (5/0*3)+2 only the group ends and the result is 3.
    return {
        // The reading of the language.
        {"EmptyTextIsZero", s(u""), 0.0},
        {"MissingOperandIsZero", s(u"2+"), 2.0},
        {"UnmatchedCloseParenEnds", s(u"3)"), 3.0},
        {"LeadingMinusSubtractsFromZero", s(u"-2*3"), -6.0},
        {"MinusAfterTimesEndsProduct", s(u"2*-3"), -3.0},
        {"MinusInsideGroup", s(u"2*(-3)"), -6.0},
        {"DoubleMinusIsOneSubtraction", s(u"--2"), -2.0},
        {"MinusBeforeGroup", s(u"-(2+3)"), -5.0},
        {"SumIsLeftAssociative", s(u"8-2-1"), 5.0},
        {"MixedSumIsLeftAssociative", s(u"2-3+4"), 3.0},
        {"ProductIsLeftAssociative", s(u"8/2/2"), 2.0},
        {"MixedProductIsLeftAssociative", s(u"2/4*8"), 4.0},
        {"ProductBindsTighterThanSum", s(u"2+3*4"), 14.0},
        {"GroupFirst", s(u"(2+3)*4"), 20.0},
        {"NestedGroups", s(u"((1+1)*(2+1))/3"), 2.0},
        {"BlankEndsEvaluation", s(u"1 +2"), 1.0},
        {"ValueAfterGroupEnds", s(u"(1)2"), 1.0},

        // Numbers.
        {"DecimalPoint", s(u"2.5"), 2.5},
        {"DecimalComma", s(u"2,5*2"), 5.0},
        {"LeadingPointIsZero", s(u".5"), 0.0},
        {"SecondPointEnds", s(u"2.5.5"), 2.5},
        {"NegativeExponent", s(u"1.5e-3"), 0.0015},
        {"CapitalExponent", s(u"2E3"), 2000.0},
        {"PlusAfterExponentIsAddition", s(u"1E+5"), 6.0},
        {"EmptyExponentIsZero", s(u"7e"), 7.0},
        {"ExponentOfExponent", s(u"1E2E1"), 1e20},
        {"ExponentChainFoldsFromItsEnd", s(u"2E1E0E2"), 20.0},
        {"SignedExponentChain", s(u"-1E-1E1"), -1e-10},
        {"HugeNumberOverflows", s(u"1e400"), 0.0, {}, Fault::Overflow, {}, 0.0, true},
        {"TinyNumberUnderflowsToZero", s(u"1e-400"), 0.0},

        // Names.
        {"TableNames", s(u"R*A-\u00A7E*B"), 8.0},
        {"UnknownNameIsZero", s(u"Q"), 0.0},
        {"ParenAfterUnknownNameEnds", s(u"Q(1)+5"), 0.0},
        {"NameRunTakesDigitsAndUnderscore", s(u"A_1+A"), 2.0},
        {"NamesAreCaseSensitive", s(u"r+a"), 0.0},
        {"TableNameHidesFunction", s(u"sqrt(4)+1"), 7.0, {}, Fault::None, s(u"sqrt"), 7.0},
        {"PiTakesNoArgument", s(u"pi(2)"), pi},
        {"PiInProduct", s(u"2*pi"), 2 * pi},

        // Functions.
        {"Sin", s(u"sin(0.5)"), std::sin(0.5)},
        {"Cos", s(u"cos(0.5)"), std::cos(0.5)},
        {"Tan", s(u"tan(0.5)"), std::tan(0.5)},
        {"Cot", s(u"cot(0.5)"), 1.0 / std::tan(0.5)},
        {"Sinh", s(u"sinh(0.5)"), std::sinh(0.5)},
        {"Cosh", s(u"cosh(0.5)"), std::cosh(0.5)},
        {"Tanh", s(u"tanh(0.5)"), std::tanh(0.5)},
        {"Coth", s(u"coth(0.5)"), 1.0 / std::tanh(0.5)},
        {"Arcsin", s(u"arcsin(0.5)"), std::asin(0.5)},
        {"Arccos", s(u"arccos(0.5)"), std::acos(0.5)},
        {"Arctan", s(u"arctan(2)"), std::atan(2.0)},
        {"Arccot", s(u"arccot(2)"), std::atan(0.5)},
        {"ArccotOfNegative", s(u"arccot(-2)"), -std::atan(0.5)},
        {"ArccotOfZeroIsHalfPi", s(u"arccot(0)"), pi / 2},
        {"Arcsinh", s(u"arcsinh(1)"), std::asinh(1.0)},
        // ln(2 + sqrt(3)) and ln(3)/2 correctly rounded, as the evaluator gives them: the C
        // library's acosh and atanh at run time are an ulp off here, so that std::acosh(2.0)
        // gave these values only where the compiler folded it.
        {"Arccosh", s(u"arccosh(2)"), 0x1.5124271980435p+0},
        {"Arctanh", s(u"arctanh(0.5)"), 0x1.193ea7aad030bp-1},
        {"Arccoth", s(u"arccoth(2)"), 0x1.193ea7aad030bp-1},
        {"Ln", s(u"ln(2)"), std::log(2.0)},
        {"Log10", s(u"log10(1000)"), 3.0},
        {"Exp", s(u"exp(1.0)"), std::exp(1.0)},
        {"Sqrt", s(u"sqrt(16)"), 4.0},
        {"Sqr", s(u"sqr(3)"), 9.0},
        {"Abs", s(u"abs(-2,5)"), 2.5},
        {"PozPositive", s(u"poz(2)"), 1.0},
        {"PozZero", s(u"poz(0)"), 0.0},
        {"NegNegative", s(u"neg(-1)"), 1.0},
        {"NegZero", s(u"neg(0)"), 0.0},
        {"NulZero", s(u"nul(Z)"), 1.0},
        {"NulNonZero", s(u"nul(2)"), 0.0},
        {"FunctionOfExpression", s(u"sqrt(R*A+5)*2"), 10.0},
        {"DegreeForm", s(u"sin(pi/180*30)"), std::sin(pi / 180 * 30)},

        // power(a)(b).
        {"PowerIntegral", s(u"power(2)(10)"), 1024.0},
        {"PowerNegativeBase", s(u"power(-2)(3)"), -8.0},
        {"PowerNegativeExponent", s(u"power(2)(-2)"), 0.25},
        {"PowerNegativeBaseNegativeExponent", s(u"power(-2)(-1)"), -0.5},
        {"PowerZeroExponent", s(u"power(5)(0)"), 1.0},
        {"PowerRealExponent", s(u"power(9)(0.5)"), 3.0},
        {"PowerZeroBaseRealExponent", s(u"power(0)(0.5)"), 0.0},
        {"PowerOfNames", s(u"power(A)(R)+1"), 1025.0},
        {"PowerInSecondArgument", s(u"power(2)(power(2)(3))"), 256.0},
        {"PowerOfNegativeBaseRealExponent", s(u"power(-8)(0.5)"), 0.0,
         {{ForbiddenPower, s(u"power(-8)(0.5) "), 15}}},
        {"PowerZeroToNegative", s(u"power(0)(-1)"), 0.0, {{DivisionByZero, s(u"power(0)(-1) "), 13}}},
        {"PowerOverflow", s(u"power(10)(400)+1"), 1.0, {{Overflow, s(u"power(10)(400)+1 "), 15}}},
        {"PowerTooSmallForInverse", s(u"power(Tiny)(-30)"), 0.0,
         {{DivisionByZero, s(u"power(Tiny)(-30) "), 17}}},

        // Errors with replacement values.
        {"SqrtOfNegative", s(u"sqrt(-4)"), 1.0, {{SqrtOfNegative, s(u"sqrt(-4) "), 9}}},
        {"SqrtOfNegativeInSum", s(u"1+sqrt(-4)"), 2.0, {{SqrtOfNegative, s(u"1+sqrt(-4) "), 11}}},
        {"CotOfZero", s(u"cot(0)"), 1.0, {{CotUndefined, s(u"cot(0) "), 7}}},
        {"CothOfZero", s(u"coth(Z)"), 1.0, {{CothUndefined, s(u"coth(Z) "), 8}}},
        {"ArcsinAboveOne", s(u"arcsin(2)"), 1.0, {{ArcsinUndefined, s(u"arcsin(2) "), 10}}},
        {"ArcsinBelowMinusOne", s(u"arcsin(-1.5)"), 1.0, {{ArcsinUndefined, s(u"arcsin(-1.5) "), 13}}},
        {"ArccosAboveOne", s(u"arccos(2)"), 1.0, {{ArccosUndefined, s(u"arccos(2) "), 10}}},
        {"ArccoshBelowOne", s(u"arccosh(0.5)"), 1.0, {{ArccoshUndefined, s(u"arccosh(0.5) "), 13}}},
        {"ArctanhOfOne", s(u"arctanh(1)"), 1.0, {{ArctanhUndefined, s(u"arctanh(1) "), 11}}},
        {"ArctanhOfMinusOne", s(u"arctanh(-1)"), 1.0, {{ArctanhUndefined, s(u"arctanh(-1) "), 12}}},
        {"ArccothOfOne", s(u"arccoth(1)"), 1.0, {{ArccothUndefined, s(u"arccoth(1) "), 11}}},
        {"ArccothInsideUnit", s(u"arccoth(0.5)"), 1.0, {{ArccothUndefined, s(u"arccoth(0.5) "), 13}}},
        {"LnOfZero", s(u"ln(0)"), 1.0, {{LogOfNonPositive, s(u"ln(0) "), 6}}},
        {"LnOfNegative", s(u"ln(-1)"), 1.0, {{LogOfNonPositive, s(u"ln(-1) "), 7}}},
        {"Log10OfZero", s(u"log10(Z)"), 1.0, {{LogOfNonPositive, s(u"log10(Z) "), 9}}},
        {"DomainErrorInsideArgumentNamesInnerText", s(u"sqrt(1+sqrt(-1))"), std::sqrt(2.0),
         {{SqrtOfNegative, s(u"1+sqrt(-1) "), 11}}},
        {"EveryErrorIsReportedInOrder", s(u"sqrt(-1)+ln(0)*3"), 4.0,
         {{SqrtOfNegative, s(u"sqrt(-1)+ln(0)*3 "), 9}, {LogOfNonPositive, s(u"sqrt(-1)+ln(0)*3 "), 15}}},

        // Zero divisor: the product gives 1 and its rest stays unread.
        {"ZeroDivisor", s(u"5/0"), 1.0, {{DivisionByZero, s(u"5/0 "), 4}}},
        {"ZeroDivisorThenSum", s(u"5/0+2"), 3.0, {{DivisionByZero, s(u"5/0+2 "), 4}}},
        {"ZeroDivisorEndsSum", s(u"5/0*3+2"), 1.0, {{DivisionByZero, s(u"5/0*3+2 "), 4}}},
        {"ZeroDivisorEndsLaterSum", s(u"2+5/Z*3+2"), 3.0, {{DivisionByZero, s(u"2+5/Z*3+2 "), 6}}},
        {"ZeroDivisorEndsDifference", s(u"2-5/Z/3"), 1.0, {{DivisionByZero, s(u"2-5/Z/3 "), 6}}},
        {"ZeroDivisorDropsFactorsRead", s(u"2*3/Z+1"), 2.0, {{DivisionByZero, s(u"2*3/Z+1 "), 6}}},
        {"ZeroDivisorEndsOnlyItsGroup", s(u"(5/0*3)+2"), 3.0, {{DivisionByZero, s(u"5/0*3 "), 4}}},
        {"ZeroDivisorInArgument", s(u"sqr(1+6/Z*2)+1"), 5.0, {{DivisionByZero, s(u"1+6/Z*2 "), 6}}},
        {"ZeroDivisorFromGroup", s(u"5/(2-2)"), 1.0, {{DivisionByZero, s(u"5/(2-2) "), 8}}},
        {"UnreadRestIsNotReported", s(u"5/0*sqrt(-1)"), 1.0, {{DivisionByZero, s(u"5/0*sqrt(-1) "), 4}}},
        {"ErrorsBeforeZeroDivisorCount", s(u"sqrt(-1)/Z"), 1.0,
         {{SqrtOfNegative, s(u"sqrt(-1)/Z "), 9}, {DivisionByZero, s(u"sqrt(-1)/Z "), 11}}},

        // Syntax errors.
        {"FunctionWithoutParen", s(u"sin 2"), 0.0, {{MissingOpenParen, s(u"sin 2 "), 4}}, Fault::None, {}, 0.0,
         true},
        {"UnclosedGroup", s(u"(1+2"), 0.0, {{MissingCloseParen, s(u"(1+2 "), 5}}, Fault::None, {}, 0.0, true},
        {"UnclosedArgument", s(u"1+sqrt(4"), 1.0, {{MissingCloseParen, s(u"1+sqrt(4 "), 9}}, Fault::None, {},
         0.0, true},
        // power reads its second group also after a broken first one.
        {"PowerWithoutGroups", s(u"power 5"), 0.0,
         {{MissingOpenParen, s(u"power 5 "), 6}, {MissingOpenParen, s(u"power 5 "), 6}}, Fault::None, {}, 0.0,
         true},
        {"PowerUnclosedFirstGroup", s(u"power(2"), 0.0,
         {{MissingCloseParen, s(u"power(2 "), 8}, {MissingOpenParen, s(u"power(2 "), 8}}, Fault::None, {}, 0.0,
         true},
        {"PowerWithoutSecondGroup", s(u"power(2)+1"), 1.0, {{MissingOpenParen, s(u"power(2)+1 "), 9}}, Fault::None,
         {}, 0.0, true},

        // Nesting: at the bound a formula is read; beyond it it is refused before any
        // descent, its report showing the formula's start (a 40,000-deep one overflowed
        // the stack).
        {"NestedAtTheBound", nested(u"(", kMaxNesting, u"A+1", u")"), 3.0},
        {"NestedBeyondTheBound", nested(u"(", kMaxNesting + 1, u"A", u")"), 0.0,
         {{NestedTooDeep, QString(80, u'(') + s(u"... "), 83}}, Fault::None, {}, 0.0, true},
        {"FunctionsNested40000Deep", nested(u"sin(", 40000, u"1", u")"), 0.0,
         {{NestedTooDeep, s(u"sin(").repeated(20) + s(u"... "), 83}}, Fault::None, {}, 0.0, true},
        {"UnclosedBeyondTheBound", s(u"1+") + QString(kMaxNesting + 1, u'('), 0.0,
         {{NestedTooDeep, s(u"1+") + QString(78, u'(') + s(u"... "), 83}}, Fault::None, {}, 0.0, true},
        {"ClosedGroupsDoNotAddUp", s(u"(1)").repeated(kMaxNesting + 1), 1.0},

        // Floating-point faults stop the evaluation and go to the caller.
        {"ExpOverflow", s(u"exp(1000)"), 0.0, {}, Fault::Overflow},
        {"SinhOverflow", s(u"sinh(1000)"), 0.0, {}, Fault::Overflow},
        {"ProductOverflow", s(u"Big*Big"), 0.0, {}, Fault::Overflow},
        {"QuotientOverflow", s(u"Big/Tiny"), 0.0, {}, Fault::Overflow},
        {"SumOverflow", s(u"Big*1e8+Big*1e8"), 0.0, {}, Fault::Overflow},
        {"FaultStopsLaterReports", s(u"exp(1000)+sqrt(-1)"), 0.0, {}, Fault::Overflow},
        {"ReportsBeforeFaultStay", s(u"sqrt(-1)+exp(1000)"), 0.0, {{SqrtOfNegative, s(u"sqrt(-1)+exp(1000) "), 9}},
         Fault::Overflow},
        {"FaultInsideGroupLeavesEverything", s(u"(1+Big*Big)/Z"), 0.0, {}, Fault::Overflow},
        {"UnderflowIsSilentZero", s(u"Tiny*Tiny"), 0.0},
    };
}

}  // namespace kalkcases
