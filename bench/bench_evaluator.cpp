// Evaluations per second of the built-in evaluator: the recursive route that reads the
// text at every call, against the compiled form the RUN uses per class combination.
#include "engine/CompiledFormula.h"
#include "engine/Kalkulacka.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <array>

namespace {

// Names and values as the RUN lays them out: variables first, then model slots.
struct EvaluatorTables {
    // The two arrays are parallel: slot i of one belongs to slot i of the other. Slots not set in
    // the constructor keep an empty name and the value 0, and Y in slot 11 has a name but also
    // stays at 0.
    std::array<QString, Kalkulacka::kSlotCount> names;
    std::array<double, Kalkulacka::kSlotCount> values{};

    EvaluatorTables()
    {
        names[0] = QStringLiteral("R");
        names[1] = QStringLiteral("A");
        // The letter is given as a UTF-16 escape, so it does not depend on the source file's
        // encoding. It must match the spelling in the formulas below.
        names[2] = QString::fromUtf16(u"\u00A7E");
        names[3] = QStringLiteral("B");
        names[11] = QStringLiteral("Y");
        values[0] = 250.0;
        values[1] = 0.012;
        values[2] = 210000.0;
        values[3] = 1.1e-5;
    }

    // A new class combination: the first variable steps through its classes.
    void nextCombination(double& step)
    {
        // The step runs 1, 2 … 1024, then 0, so R goes from 250.25 up to 506 and back to 250.
        // Quarters are exact in binary, so no rounding builds up.
        step += 1.0;
        if (step > 1024.0)
            step = 0.0;
        values[0] = 250.0 + step * 0.25;
    }
};

// With the first step, R = 250.25, this gives 3.003 - 2.31 = 0.693.
const QString kLinear = QString::fromUtf16(u"R*A-\u00A7E*B");
const QString kWithFunctions =
    QString::fromUtf16(u"sqrt(sqr(R)+sqr(A))*sin(pi/180*30)-ln(\u00A7E)*power(B)(2)+abs(-R/A)");

void recursive(benchmark::State& bench, const QString& formula)
{
    EvaluatorTables tables;
    Kalkulacka::State state;
    double step = 0.0;
    for (auto _ : bench) {
        tables.nextCombination(step);
        const double value =
            Kalkulacka::zpracuj_vyraz(formula, Kalkulacka::Tables{tables.names, tables.values}, state);
        benchmark::DoNotOptimize(value);
    }
    // Errors are looked at once after the loop, which keeps the check out of the timing.
    if (state.BylaKalkChyba != 0 || state.fault != Kalkulacka::Fault::None)
        bench.SkipWithError("the formula reported an error");
    // One iteration is one evaluation, so the reported items per second are evaluations per
    // second.
    bench.SetItemsProcessed(bench.iterations());
}

void compiled(benchmark::State& bench, const QString& formula)
{
    EvaluatorTables tables;
    Kalkulacka::State state;
    // Built before the loop, so compiling is not timed. The names are given only here and
    // evaluate() gets just the values, so the slot order must stay the same between the two.
    const Kalkulacka::CompiledFormula program(formula, tables.names);
    // An error raised before the loop makes the library skip its iterations.
    if (!program.isCompiled())
        bench.SkipWithError("the formula did not compile");
    double step = 0.0;
    for (auto _ : bench) {
        tables.nextCombination(step);
        const double value = program.evaluate(tables.values, state);
        benchmark::DoNotOptimize(value);
    }
    if (state.BylaKalkChyba != 0 || state.fault != Kalkulacka::Fault::None)
        bench.SkipWithError("the formula reported an error");
    bench.SetItemsProcessed(bench.iterations());
}

void BM_Kalkulacka_Recursive(benchmark::State& bench) { recursive(bench, kLinear); }
void BM_Kalkulacka_Compiled(benchmark::State& bench) { compiled(bench, kLinear); }
void BM_Kalkulacka_Recursive_Functions(benchmark::State& bench) { recursive(bench, kWithFunctions); }
void BM_Kalkulacka_Compiled_Functions(benchmark::State& bench) { compiled(bench, kWithFunctions); }

void BM_CompiledFormula_Compile(benchmark::State& bench)
{
    EvaluatorTables tables;
    for (auto _ : bench) {
        // The program is built and destroyed in each iteration, so both are timed. No values are
        // needed here.
        const Kalkulacka::CompiledFormula program(kWithFunctions, tables.names);
        benchmark::DoNotOptimize(program.isCompiled());
    }
    bench.SetItemsProcessed(bench.iterations());
}

}  // namespace

BENCHMARK(BM_Kalkulacka_Recursive);
BENCHMARK(BM_Kalkulacka_Compiled);
BENCHMARK(BM_Kalkulacka_Recursive_Functions);
BENCHMARK(BM_Kalkulacka_Compiled_Functions);
BENCHMARK(BM_CompiledFormula_Compile);
