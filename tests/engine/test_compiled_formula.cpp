#include "engine/CompiledFormula.h"

#include "KalkulackaCases.h"
#include "RandomFormulas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

// A named namespace keeps the using-directive out of the files built beside this one.
namespace test_compiled_formula {
using namespace Kalkulacka;
using kalkcases::Case;
using kalkcases::StandardTables;

namespace {

// What one evaluation did: its value and everything it left in the error state.
struct Trace {
    double value = 0.0;
    Fault fault = Fault::None;
    int counter = 0;
    std::vector<Report> reports;
};

Trace traceRecursive(const QString& text, std::span<const QString> names, std::span<const double> values)
{
    Trace trace;
    State state;
    state.onReport = [&trace](const Report& r) { trace.reports.push_back(r); };
    trace.value = zpracuj_vyraz(text, Tables{names, values}, state);
    trace.fault = state.fault;
    trace.counter = state.BylaKalkChyba;
    return trace;
}

Trace traceCompiled(const CompiledFormula& formula, std::span<const double> values)
{
    Trace trace;
    State state;
    state.onReport = [&trace](const Report& r) { trace.reports.push_back(r); };
    trace.value = formula.evaluate(values, state);
    trace.fault = state.fault;
    trace.counter = state.BylaKalkChyba;
    return trace;
}

::testing::AssertionResult sameTrace(const Trace& expected, const Trace& actual)
{
    if (!kalkcases::sameBits(expected.value, actual.value))
        return ::testing::AssertionFailure() << "value " << actual.value << ", recursive " << expected.value;
    if (expected.fault != actual.fault)
        return ::testing::AssertionFailure() << "fault " << int(actual.fault) << ", recursive "
                                             << int(expected.fault);
    if (expected.counter != actual.counter)
        return ::testing::AssertionFailure() << "counter " << actual.counter << ", recursive " << expected.counter;
    if (expected.reports.size() != actual.reports.size())
        return ::testing::AssertionFailure() << actual.reports.size() << " reports, recursive "
                                             << expected.reports.size();
    for (std::size_t i = 0; i < expected.reports.size(); ++i) {
        const Report& e = expected.reports[i];
        const Report& a = actual.reports[i];
        if (e.kind != a.kind || e.text != a.text || e.position != a.position)
            return ::testing::AssertionFailure()
                   << "report " << i << ": " << a.kind << " '" << a.text.toStdString() << "' " << a.position
                   << ", recursive " << e.kind << " '" << e.text.toStdString() << "' " << e.position;
    }
    return ::testing::AssertionSuccess();
}

class CompiledFormulaTable : public ::testing::TestWithParam<Case> {};

TEST_P(CompiledFormulaTable, MatchesTheEvaluatorBitForBit)
{
    const Case& c = GetParam();
    const StandardTables tables(c);
    const CompiledFormula formula(c.expression, tables.names);
    EXPECT_EQ(formula.isCompiled(), !c.fallsBack);

    const Trace expected = traceRecursive(c.expression, tables.names, tables.values);
    // Twice: the second run must not see anything the first one left behind.
    EXPECT_TRUE(sameTrace(expected, traceCompiled(formula, tables.values)));
    EXPECT_TRUE(sameTrace(expected, traceCompiled(formula, tables.values)));
}

INSTANTIATE_TEST_SUITE_P(Evaluator, CompiledFormulaTable, ::testing::ValuesIn(kalkcases::cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CompiledFormula, ReadsValuesAtEveryEvaluation)
{
    const std::vector<QString> names{QStringLiteral("R"), QStringLiteral("A")};
    std::vector<double> values{10.0, 2.0};
    const CompiledFormula formula(QStringLiteral("R/A-1"), names);
    ASSERT_TRUE(formula.isCompiled());
    State state;
    EXPECT_EQ(formula.evaluate(values, state), 4.0);
    values = {9.0, 3.0};
    EXPECT_EQ(formula.evaluate(values, state), 2.0);
    values = {9.0, 0.0};
    EXPECT_EQ(formula.evaluate(values, state), 0.0);  // 1 - 1 after the zero divisor
    EXPECT_EQ(state.BylaKalkChyba, 1);
}

TEST(CompiledFormula, LaterModelReadsEarlierModelSlot)
{
    // The RUN stores each model's value in its slot; a later formula reads it by name.
    const std::vector<QString> names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Y1")};
    std::vector<double> values{3.0, 4.0, 0.0};
    const CompiledFormula first(QStringLiteral("A*B"), names);
    const CompiledFormula second(QStringLiteral("Y1-A"), names);
    State state;
    values[2] = first.evaluate(values, state);
    EXPECT_EQ(second.evaluate(values, state), 9.0);
}

TEST(CompiledFormula, FallbackKeepsTheNamesItWasGiven)
{
    std::vector<QString> names{QStringLiteral("A")};
    const std::vector<double> values{5.0};
    const CompiledFormula formula(QStringLiteral("A+sin 2"), names);
    ASSERT_FALSE(formula.isCompiled());
    names[0] = QStringLiteral("B");  // the caller's table may change afterwards
    State state;
    EXPECT_EQ(formula.evaluate(values, state), 5.0);
    EXPECT_EQ(state.BylaKalkChyba, 1);
}

const std::vector<QString>& generatorNames()
{
    static const std::vector<QString> names{QStringLiteral("R"), QStringLiteral("A"), QString::fromUtf16(u"\u00A7E"),
                                            QStringLiteral("B"), QStringLiteral("Z"), QStringLiteral("N"),
                                            QStringLiteral("Big"), QStringLiteral("Tiny")};
    return names;
}

const std::vector<std::vector<double>>& generatorValueSets()
{
    static const std::vector<std::vector<double>> sets{
        {10.0, 2.0, 3.0, 4.0, 0.0, -3.0, 1e300, 1e-200},
        {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
        {-1.0, 0.5, 1.0, -2.0, 0.0, 1.0, 1e10, 1e-10},
        {1e-5, -0.25, 7.5, 1e5, 0.0, -1e5, 1e308, 4.9e-324},
    };
    return sets;
}

TEST(CompiledFormulaDifferential, RandomFormulasMatchTheEvaluator)
{
    kalkcases::FormulaGenerator generator(20240611u);
    for (int i = 0; i < 3000; ++i) {
        const QString text = generator.wellFormed();
        const CompiledFormula formula(text, generatorNames());
        ASSERT_TRUE(formula.isCompiled()) << text.toStdString();
        for (const std::vector<double>& values : generatorValueSets()) {
            ASSERT_TRUE(sameTrace(traceRecursive(text, generatorNames(), values), traceCompiled(formula, values)))
                << text.toStdString();
        }
    }
}

TEST(CompiledFormulaDifferential, RandomCharacterSoupMatchesTheEvaluator)
{
    kalkcases::FormulaGenerator generator(77u);
    int compiled = 0;
    for (int i = 0; i < 3000; ++i) {
        const QString text = generator.soup();
        const CompiledFormula formula(text, generatorNames());
        compiled += formula.isCompiled() ? 1 : 0;
        for (const std::vector<double>& values : generatorValueSets()) {
            ASSERT_TRUE(sameTrace(traceRecursive(text, generatorNames(), values), traceCompiled(formula, values)))
                << text.toStdString();
        }
    }
    // Most soup still parses as a program; otherwise this would only test the fallback.
    EXPECT_GT(compiled, 1500);
}

// A loop nest over the names of a table: slot s is set by loop levels[s] (0: by no loop),
// each loop takes its slots through their two values, and at every combination the
// program split by loop level must give what the whole program gives, reports included.
::testing::AssertionResult splitMatchesWhole(const QString& text, std::span<const QString> names,
                                             const std::vector<std::array<double, 2>>& choices,
                                             const std::vector<int>& levels, int innermost)
{
    const CompiledFormula whole(text, names);
    CompiledFormula split(text, names);
    split.hoist(levels, innermost);
    std::vector<double> values(names.size());
    for (std::size_t s = 0; s < names.size(); ++s)
        values[s] = choices[s][0];
    split.evaluateLevel(0, values);
    std::function<::testing::AssertionResult(int)> loop = [&](int level) {
        for (int iteration = 0; iteration < 2; ++iteration) {
            for (std::size_t s = 0; s < names.size(); ++s)
                if (levels[s] == level)
                    values[s] = choices[s][std::size_t(iteration)];
            if (level < innermost) {
                split.evaluateLevel(level, values);
                if (::testing::AssertionResult inner = loop(level + 1); !inner)
                    return inner;
                continue;
            }
            if (::testing::AssertionResult same = sameTrace(traceCompiled(whole, values), traceCompiled(split, values));
                !same) {
                same << " at the values";
                for (double v : values)
                    same << " " << v;
                return same;
            }
        }
        return ::testing::AssertionSuccess();
    };
    return loop(1);
}

// Loop orders over the standard names R, A, §E, B, Z, Big, Tiny and the empty slot.
struct LoopOrder {
    std::vector<int> levels;
    int innermost;
};
const std::vector<LoopOrder>& loopOrders()
{
    static const std::vector<LoopOrder> orders{
        {{1, 2, 3, 4, 4, 0, 0, 0}, 4},
        {{4, 3, 2, 1, 1, 2, 3, 0}, 4},
        {{1, 1, 1, 2, 1, 1, 1, 0}, 2},
        {{0, 0, 0, 0, 1, 0, 0, 0}, 1},
        {{2, 0, 1, 3, 3, 1, 2, 0}, 3},
    };
    return orders;
}

// Each name's standard value and a second one (Z passes through zero and back).
std::vector<std::array<double, 2>> standardChoices(const StandardTables& tables)
{
    const std::array<double, 8> second{0.0, -2.0, 0.5, 0.0, 2.0, 1.0, 0.0, 99.0};
    std::vector<std::array<double, 2>> choices;
    const std::size_t extra = tables.names.size() - second.size();
    for (std::size_t s = 0; s < tables.names.size(); ++s)
        choices.push_back({tables.values[s], s < extra ? -tables.values[s] : second[s - extra]});
    return choices;
}

class SplitFormulaTable : public ::testing::TestWithParam<Case> {};

TEST_P(SplitFormulaTable, MatchesTheWholeProgramAtEveryCombination)
{
    const Case& c = GetParam();
    const StandardTables tables(c);
    for (const LoopOrder& order : loopOrders()) {
        std::vector<int> levels(tables.names.size() - order.levels.size(), 1);  // the extra name
        levels.insert(levels.end(), order.levels.begin(), order.levels.end());
        EXPECT_TRUE(splitMatchesWhole(c.expression, tables.names, standardChoices(tables), levels, order.innermost))
            << "loop order " << (&order - loopOrders().data());
    }
}

INSTANTIATE_TEST_SUITE_P(Evaluator, SplitFormulaTable, ::testing::ValuesIn(kalkcases::cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SplitFormula, EachPartIsComputedByTheLoopOfItsLastName)
{
    // fy*W - (MG+MQ) in the loop order fy, W, MG, MQ: fy*W once per W, the rest innermost.
    const std::vector<QString> names{QStringLiteral("fy"), QStringLiteral("W"), QStringLiteral("MG"), QStringLiteral("MQ")};
    CompiledFormula formula(QStringLiteral("fy*W-(MG+MQ)"), names);
    formula.hoist(std::vector<int>{1, 2, 3, 4}, 4);
    ASSERT_TRUE(formula.isHoisted());
    EXPECT_FALSE(formula.hasPartsAt(1));
    EXPECT_TRUE(formula.hasPartsAt(2));
    EXPECT_FALSE(formula.hasPartsAt(3));
    const CompiledFormula whole(QStringLiteral("fy*W-(MG+MQ)"), names);
    EXPECT_LE(formula.innermostSize() + 2, whole.innermostSize()) << "fy*W is computed in the innermost loop";

    std::vector<double> values{2.0, 3.0, 1.0, 0.5};
    formula.evaluateLevel(2, values);
    State state;
    EXPECT_EQ(formula.evaluate(values, state), 4.5);
    // Until loop 2 computes its part again, the innermost loop keeps its value.
    values[0] = 100.0;
    EXPECT_EQ(formula.evaluate(values, state), 4.5);
    formula.evaluateLevel(2, values);
    EXPECT_EQ(formula.evaluate(values, state), 298.5);
    EXPECT_EQ(state.BylaKalkChyba, 0);
}

TEST(SplitFormula, APartThatWouldReportLeavesTheReportToItsCombination)
{
    // sqrt(A-5) belongs to loop 1; its report must come from the combination that reads
    // it, after the report of the loop-2 name before it, and never from the part itself.
    const std::vector<QString> names{QStringLiteral("A"), QStringLiteral("B")};
    CompiledFormula formula(QStringLiteral("ln(B)+sqrt(A-5)"), names);
    formula.hoist(std::vector<int>{1, 2}, 2);
    std::vector<double> values{1.0, 0.0};
    formula.evaluateLevel(1, values);
    Trace trace = traceCompiled(formula, values);
    ASSERT_EQ(trace.reports.size(), 2u);
    EXPECT_EQ(trace.reports[0].kind, Text::LogOfNonPositive);
    EXPECT_EQ(trace.reports[1].kind, Text::SqrtOfNegative);
    EXPECT_EQ(trace.reports[1].text, QStringLiteral("ln(B)+sqrt(A-5) "));
    // A clean part is used again once loop 1 computes it from a good value.
    values = {9.0, 1.0};
    formula.evaluateLevel(1, values);
    trace = traceCompiled(formula, values);
    EXPECT_TRUE(trace.reports.empty());
    EXPECT_EQ(trace.value, 2.0);
}

TEST(SplitFormulaDifferential, RandomFormulasMatchTheWholeProgramInEveryLoopOrder)
{
    kalkcases::FormulaGenerator generator(4242u, generatorNames());
    const std::vector<std::vector<double>>& sets = generatorValueSets();
    std::vector<std::array<double, 2>> choices;
    for (std::size_t s = 0; s < generatorNames().size(); ++s)
        choices.push_back({sets[0][s], sets[2][s]});
    const std::vector<LoopOrder> orders{
        {{1, 2, 3, 4, 5, 6, 0, 0}, 6},
        {{6, 5, 4, 3, 2, 1, 0, 0}, 6},
        {{1, 1, 2, 2, 3, 3, 1, 1}, 3},
        {{2, 0, 1, 0, 2, 1, 0, 2}, 2},
    };
    for (int i = 0; i < 1000; ++i) {
        const QString text = generator.wellFormed();
        for (const LoopOrder& order : orders)
            ASSERT_TRUE(splitMatchesWhole(text, generatorNames(), choices, order.levels, order.innermost))
                << text.toStdString();
    }
}

// The innermost loop at once against one combination at a time: where evaluateColumns()
// answers, every element is the whole program's value at its combination, bit for bit,
// and no element reports or faults; it must not answer where one would. Whole and split
// programs alike, with the innermost loop's names (and a name no loop sets) as columns.
TEST(ColumnFormulaDifferential, RandomFormulasMatchOneCombinationAtATime)
{
    kalkcases::FormulaGenerator generator(7117u, generatorNames());
    const std::vector<QString>& names = generatorNames();
    const std::vector<int> levels{1, 2, 3, 3, 4, 4, 0, 4};
    const std::size_t columnSlots[] = {4, 5, 7};
    const double pool[] = {0.0, -0.0, 1.0, -1.0, 0.5, 2.5, -3.75, 7.0, 1e10, 1e-10, 1e300, 4.9e-324};
    std::mt19937 rng(99u);
    int answered = 0;
    for (int i = 0; i < 1500; ++i) {
        const QString text = generator.wellFormed();
        const CompiledFormula whole(text, names);
        CompiledFormula split(text, names);
        split.hoist(levels, 4);
        for (const std::vector<double>& base : generatorValueSets()) {
            for (int level = 0; level < 4; ++level)
                split.evaluateLevel(level, base);
            const int n = 1 + int(rng() % 13);
            std::vector<std::vector<double>> columnValues(names.size());
            std::vector<const double*> columns(names.size(), nullptr);
            for (const std::size_t s : columnSlots) {
                for (int j = 0; j < n; ++j)
                    columnValues[s].push_back(rng() % 3 ? pool[rng() % 8] : pool[rng() % std::size(pool)]);
                columns[s] = columnValues[s].data();
            }
            for (const CompiledFormula* formula : {&whole, static_cast<const CompiledFormula*>(&split)}) {
                std::vector<double> out(std::size_t(n), 99.0);
                const bool answers = formula->evaluateColumns(base, columns, n, out.data());
                bool clean = true;
                for (int j = 0; j < n; ++j) {
                    std::vector<double> values = base;
                    for (const std::size_t s : columnSlots)
                        values[s] = columnValues[s][std::size_t(j)];
                    const Trace one = traceCompiled(whole, values);
                    clean &= one.reports.empty() && one.fault == Fault::None;
                    if (answers) {
                        ASSERT_TRUE(kalkcases::sameBits(one.value, out[std::size_t(j)]) && clean && std::isfinite(one.value))
                            << text.toStdString() << " element " << j << ": " << out[std::size_t(j)] << ", one at a time "
                            << one.value;
                    }
                }
                if (!clean) {
                    ASSERT_FALSE(answers) << text.toStdString();
                }
                answered += answers ? 1 : 0;
            }
        }
    }
    // Most of them answer, or this would test only the refusals.
    EXPECT_GT(answered, 1000);
}

}  // namespace

}  // namespace test_compiled_formula
