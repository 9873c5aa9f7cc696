/*
 * Runs the evaluator zpracuj_vyraz over a shared table of cases and then over short sequences that
 * reuse one State. Names and values go in as two parallel lists, and what went wrong comes back
 * through State: a counter of reports, the first report, a fault and an optional hook. A report
 * leaves a usable number as the result, while a fault gives NaN, and both stay in State until
 * reset(). The last tests check the dialog and journal texts built from a Report.
 */
#include "engine/Kalkulacka.h"

#include "KalkulackaCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_kalkulacka {
using namespace Kalkulacka;
using kalkcases::Case;
using kalkcases::StandardTables;

namespace {

class KalkulackaTable : public ::testing::TestWithParam<Case> {};

TEST_P(KalkulackaTable, GivesValueReportsAndFault)
{
    const Case& c = GetParam();
    const StandardTables tables(c);
    State state;
    std::vector<Report> seen;
    state.onReport = [&seen](const Report& r) { seen.push_back(r); };

    const double value = zpracuj_vyraz(c.expression, Tables{tables.names, tables.values}, state);

    EXPECT_EQ(state.fault, c.fault);
    // A faulted case has no value to compare. NaN is unequal even to itself, so it needs isnan
    // instead of a comparison.
    if (c.fault == Fault::None)
        EXPECT_TRUE(kalkcases::sameBits(value, c.value)) << "got " << value << ", expected " << c.value;
    else
        EXPECT_TRUE(std::isnan(value));
    // ASSERT ends the test when the counts differ, which keeps the index into c.reports below
    // within range.
    ASSERT_EQ(seen.size(), c.reports.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].kind, c.reports[i].kind);
        EXPECT_EQ(seen[i].text.toStdString(), c.reports[i].text.toStdString());
        EXPECT_EQ(seen[i].position, c.reports[i].position);
    }
    // The counter and firstReport are kept by State itself, so they are checked apart from the
    // list that the hook filled.
    EXPECT_EQ(state.BylaKalkChyba, int(c.reports.size()));
    EXPECT_EQ(state.firstReport.has_value(), !c.reports.empty());
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Evaluator, KalkulackaTable, ::testing::ValuesIn(kalkcases::cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The counter and the first report survive any number of evaluations until the caller
// resets them, so a calculation can stop once with one message.
TEST(KalkulackaState, CountsReportsAcrossEvaluationsUntilReset)
{
    const std::vector<QString> names{QStringLiteral("A")};
    std::vector<double> values{4.0};
    State state;
    int hookCalls = 0;
    int counterSeenByHook = 0;
    state.onReport = [&](const Report&) {
        ++hookCalls;
        counterSeenByHook = state.BylaKalkChyba;
    };
    const QString formula = QStringLiteral("sqrt(A)");

    // The roots of 4 and 9 report nothing and those of -1 and -4 report once each, so the counter
    // ends at 2. The good evaluations in between do not clear it.
    for (const double a : {4.0, -1.0, 9.0, -4.0}) {
        values[0] = a;
        zpracuj_vyraz(formula, Tables{names, values}, state);
    }
    EXPECT_EQ(state.BylaKalkChyba, 2);
    EXPECT_EQ(hookCalls, 2);
    EXPECT_EQ(counterSeenByHook, 2);  // counted before the hook is told
    ASSERT_TRUE(state.firstReport.has_value());
    EXPECT_EQ(state.firstReport->kind, Text::SqrtOfNegative);
    // The text in a report ends with a blank that the formula passed in does not have. Positions
    // and messages count on this form.
    EXPECT_EQ(state.firstReport->text, QStringLiteral("sqrt(A) "));

    EXPECT_TRUE(state.failed());
    state.reset();
    EXPECT_EQ(state.BylaKalkChyba, 0);
    EXPECT_FALSE(state.firstReport.has_value());
    EXPECT_FALSE(state.failed());

    // The hook stays installed.
    values[0] = -1.0;
    // The root of -1 is reported, yet the evaluation returns 1.0 and not NaN. A caller that looks
    // at the value alone would miss the error.
    EXPECT_EQ(zpracuj_vyraz(formula, Tables{names, values}, state), 1.0);
    EXPECT_EQ(state.BylaKalkChyba, 1);
    EXPECT_EQ(hookCalls, 3);
}

TEST(KalkulackaState, CountsWithoutHook)
{
    State state;
    // Both errors are counted and the sum still comes out as 2.0, so the first report does not end
    // the evaluation. The division stands first in the formula and is therefore the one kept.
    EXPECT_EQ(zpracuj_vyraz(QStringLiteral("5/0+ln(0)"), Tables{}, state), 2.0);
    EXPECT_EQ(state.BylaKalkChyba, 2);
    ASSERT_TRUE(state.firstReport.has_value());
    EXPECT_EQ(state.firstReport->kind, Text::DivisionByZero);
}

TEST(KalkulackaState, FaultIsKeptUntilReset)
{
    State state;
    // exp(1000) lies far beyond the largest double, about 1.8e308, so this is a fault and the
    // result is NaN.
    EXPECT_TRUE(std::isnan(zpracuj_vyraz(QStringLiteral("exp(1000)"), Tables{}, state)));
    // The second result is correct although the fault of the first is still set. State therefore
    // speaks for the whole run since the last reset, not for the latest call.
    EXPECT_EQ(zpracuj_vyraz(QStringLiteral("exp(0)"), Tables{}, state), 1.0);
    EXPECT_EQ(state.fault, Fault::Overflow);
    EXPECT_EQ(state.BylaKalkChyba, 0);  // a fault is the caller's to report, not a report
    EXPECT_TRUE(state.failed());
    state.reset();
    EXPECT_EQ(state.fault, Fault::None);
    EXPECT_FALSE(state.failed());
}

TEST(KalkulackaState, FaultTextNumbers)
{
    // The numbers skip 127, so they cannot be worked out from the order of the faults. Zero goes
    // with no fault.
    const struct {
        Fault fault;
        int text;
    } table[] = {
        {Fault::None, 0},
        {Fault::DivisionByZero, 125},
        {Fault::Overflow, 126},
        {Fault::Invalid, 128},
    };
    for (const auto& row : table)
        EXPECT_EQ(faultTextNumber(row.fault), row.text);
}

TEST(KalkulackaTables, FirstEqualSlotGivesTheValue)
{
    // Slot 0 has an empty name and must not match, which would give 5. Of the two slots named A
    // the lower one wins, giving 1 and not 2.
    const std::vector<QString> names{QString(), QStringLiteral("A"), QStringLiteral("A")};
    const std::vector<double> values{5.0, 1.0, 2.0};
    State state;
    EXPECT_EQ(zpracuj_vyraz(QStringLiteral("A"), Tables{names, values}, state), 1.0);
}

TEST(KalkulackaTables, PreparedNamesWithSectionSign)
{
    // Names beginning with E are prepared as "\u00A7E..." so that they are not read as exponents.
    const std::vector<QString> names{QStringLiteral("R"), QString::fromUtf16(u"\u00A7E1")};
    const std::vector<double> values{2.0, 3.0};
    State state;
    // The sign counts as part of the name, so the lookup finds 3 and the result is 2*3+1 = 7.
    EXPECT_EQ(zpracuj_vyraz(QString::fromUtf16(u"R*\u00A7E1+1"), Tables{names, values}, state), 7.0);
    EXPECT_EQ(state.BylaKalkChyba, 0);
}

TEST(KalkulackaMessages, DialogTextFillsKindFormulaAndProcessedPart)
{
    // Position 4 is the length of the processed part: the first four characters of the formula are
    // "5/0*".
    const Report report{Text::DivisionByZero, QStringLiteral("5/0*3+2 "), 4};
    const QString pattern = QStringLiteral(
        "Mathematical error in arithmetic expression!\r\n\r\n\tT y p e  o f  e r r o r  :  %s\r\n\r\n"
        "Formula    \t :   %s\r\nProceeded string \t :   %s\r\nPosition     \t :   ");
    // The three placeholders are filled in the order kind, formula, processed part. The position
    // has no placeholder and is added at the end of the pattern.
    EXPECT_EQ(reportMessage(pattern, QStringLiteral("D i v i s i o n  by zero !"), report).toStdString(),
              std::string("Mathematical error in arithmetic expression!\r\n\r\n\tT y p e  o f  e r r o r  :  "
                             "D i v i s i o n  by zero !\r\n\r\nFormula    \t :   5/0*3+2 \r\n"
                             "Proceeded string \t :   5/0*\r\nPosition     \t :   4"));
}

TEST(KalkulackaMessages, JournalLine)
{
    // The formula has eight characters and the closing blank makes nine, hence position 9. That
    // blank also explains the two blanks before "na pozici" in the line.
    const Report report{Text::SqrtOfNegative, QStringLiteral("sqrt(-4) "), 9};
    EXPECT_EQ(reportJournalLine(QStringLiteral("Odmocnina záporného čísla"), report),
              QStringLiteral("Kalkulačka      : Chyba !!!!! Odmocnina záporného čísla ve výrazu sqrt(-4)  na pozici 9"));
}

TEST(KalkulackaMessages, PercentWithoutPlaceholderStays)
{
    // "% " is not a placeholder and stays as it is. There are three values to fill in, so the
    // fourth %s stays too, and the position 1 still goes to the end.
    const Report report{Text::SqrtOfNegative, QStringLiteral("x "), 1};
    EXPECT_EQ(reportMessage(QStringLiteral("100% %s|%s|%s|%s "), QStringLiteral("k"), report),
              QStringLiteral("100% k|x |x|%s 1"));
}

}  // namespace

}  // namespace test_kalkulacka
