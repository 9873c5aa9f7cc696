// The range search of a parametric distribution with a long tail: the Pareto of Xm 10 and
// k 0.3 at Eps 1E-7 walks some 24 million steps of 0.1 to about 2.42E+06, one density (a
// power) a step. It is what the parametric window computes for these entries.
#include "sources/ParamDensity.h"
#include "sources/ParamTypes.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ParamRange_ParetoLongTail(benchmark::State& state)
{
    paramdist::Density f;
    f.type = paramdist::tPareto;
    f.mi = 10;
    f.sigma = 0.3L;
    f.Prepare();
    for (auto _ : state) {
        paramdist::Range r;
        const paramdist::SearchEnd end = paramdist::SearchPareto(f, 0.1L, 1e-7, false, r);
        if (end != paramdist::SearchEnd::Done || r.maxX < 2.42e6 || r.maxX > 2.43e6) {
            state.SkipWithError("the search did not end at about 2.42E+06");
            break;
        }
        benchmark::DoNotOptimize(r.maxX);
    }
    state.SetItemsProcessed(state.iterations() * 24'244'520);
}

}  // namespace

BENCHMARK(BM_ParamRange_ParetoLongTail)->Unit(benchmark::kMillisecond)->Iterations(1);
