#include "engine/CompiledFormula.h"

#include "KalkulackaCases.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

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

// Random formulas in the language, and random character soup, evaluated by both routes.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : rng_(seed) {}

    QString wellFormed() { return sum(3); }

    QString soup()
    {
        static const QString alphabet = QString::fromUtf16(u"0123456789+-*/(),.eE ARBZ\u00A7_^qs");
        static const std::array<const char16_t*, 6> words{u"sqrt(", u"power(", u"ln(", u"pi", u"Big", u"Tiny"};
        QString text;
        const int length = pick(24);
        for (int i = 0; i < length; ++i) {
            if (pick(6) == 0)
                text += QString::fromUtf16(words[std::size_t(pick(int(words.size())))]);
            else
                text += alphabet[pick(int(alphabet.size()))];
        }
        return text;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QString sum(int depth)
    {
        QString text = pick(5) == 0 ? QStringLiteral("-") : QString();
        text += product(depth);
        for (int n = pick(3); n > 0; --n)
            text += (pick(2) ? u'+' : u'-') + product(depth);
        return text;
    }

    QString product(int depth)
    {
        QString text = factor(depth);
        for (int n = pick(3); n > 0; --n)
            text += (pick(2) ? u'*' : u'/') + factor(depth);
        return text;
    }

    QString factor(int depth)
    {
        static const std::array<const char*, 25> functions{
            "sin",     "cos",     "tan",     "cot",     "sinh",  "cosh",  "tanh", "coth", "arcsin",
            "arccos",  "arctan",  "arccot",  "arcsinh", "arccosh", "arctanh", "arccoth", "ln", "log10",
            "exp",     "sqrt",    "sqr",     "abs",     "poz",   "neg",   "nul"};
        const int choice = depth <= 0 ? pick(2) : pick(7);
        switch (choice) {
        case 0: return number();
        case 1: return name();
        case 2: return u'(' + sum(depth - 1) + u')';
        case 3:
        case 4:
            return QString::fromLatin1(functions[std::size_t(pick(int(functions.size())))]) + u'('
                   + sum(depth - 1) + u')';
        case 5: return QStringLiteral("power(") + sum(depth - 1) + QStringLiteral(")(") + sum(depth - 1) + u')';
        default: return QStringLiteral("pi");
        }
    }

    QString number()
    {
        QString text = QString::number(pick(100));
        if (pick(3) == 0)
            text += (pick(2) ? u'.' : u',') + QString::number(pick(1000));
        if (pick(6) == 0)
            text += QStringLiteral("e") + (pick(2) ? QStringLiteral("-") : QString()) + QString::number(pick(20));
        return text;
    }

    QString name()
    {
        static const std::array<const char16_t*, 9> names{u"R", u"A", u"\u00A7E", u"B", u"Z", u"N",
                                                          u"Big", u"Tiny", u"Q"};
        return QString::fromUtf16(names[std::size_t(pick(int(names.size())))]);
    }

    std::mt19937 rng_;
};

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
    FormulaGenerator generator(20240611u);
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
    FormulaGenerator generator(77u);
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

}  // namespace
