// Maps, organisation charts and tree maps: the tree map's tiling on its own, and whole
// 800 x 600 charts drawn with many shapes or nodes.
#include "BenchSupport.h"

#include "chart/canvas/DuzPen.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/maps/DuzMapSeries.h"
#include "chart/hierarchy/DuzOrgSeries.h"
#include "chart/hierarchy/DuzTreeMapSeries.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using benchsupport::DrawLoop;
using benchsupport::MakeChart;

namespace {

// A random tree: every node's superior is a random earlier node whose depth is below 6.
template <class Add>
void RandomTree(int N, Add&& AddNode)
{
    std::mt19937 random(44);
    std::vector<int> depth;
    std::vector<int> open;  // nodes that may still take children
    for (int i = 0; i < N; ++i) {
        int superior = -1;
        if (!open.empty() && i % 50 != 0)
            superior = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(random)];
        const int d = superior < 0 ? 0 : depth[std::size_t(superior)] + 1;
        depth.push_back(d);
        if (d < 5)
            open.push_back(i);
        AddNode(i, superior, 1.0 + std::uniform_int_distribution<int>(0, 99)(random));
    }
}

void BM_TreeMap_Layout100k(benchmark::State& state)
{
    const int n = 100000;
    duz::TOrgTree tree;
    tree.Children.resize(n);
    std::vector<double> values;
    RandomTree(n, [&](int i, int superior, double value) {
        (superior < 0 ? tree.Roots : tree.Children[std::size_t(superior)]).push_back(i);
        values.push_back(value);
    });
    const std::vector<int> captions(std::size_t(n), 12);
    for (auto _ : state) {
        auto boxes = duz::TreeMapLayout(tree, values, {0, 0, 1024, 768}, 5, 5, captions, duz::tmSlice);
        benchmark::DoNotOptimize(boxes.data());
    }
}
BENCHMARK(BM_TreeMap_Layout100k)->Unit(benchmark::kMillisecond);

void BM_Draw_TreeMap5k(benchmark::State& state)
{
    auto chart = MakeChart();
    auto* s = new duz::TTreeMapSeries(chart.get());
    s->SetParentChart(chart.get());
    s->BeginUpdate();
    RandomTree(5000, [&](int i, int superior, double value) { s->Add(QString::number(i), superior, duz::clDuzColor, value); });
    s->EndUpdate();
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_TreeMap5k)->Unit(benchmark::kMillisecond);

void BM_Draw_OrgChart2k(benchmark::State& state)
{
    auto chart = MakeChart();
    auto* s = new duz::TOrgSeries(chart.get());
    s->SetParentChart(chart.get());
    s->BeginUpdate();
    RandomTree(2000, [&](int i, int superior, double) { s->Add(QString::number(i), superior); });
    s->EndUpdate();
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_OrgChart2k)->Unit(benchmark::kMillisecond);

// 1000 random star polygons of 200 vertices over a 40 x 25 grid of cells, each cell Step
// units wide (X) and high (Y) from (X0, Y0).
duz::TMapSeries* StarMap(duz::TChart& chart, double X0 = 0, double Y0 = 0, double StepX = 1, double StepY = 1)
{
    auto* map = new duz::TMapSeries(&chart);
    map->SetParentChart(&chart);
    map->Marks()->SetVisible(false);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> radius(0.3, 0.5);
    for (int k = 0; k < 1000; ++k) {
        duz::TDuzPolygon* p = map->Shapes()->Add();
        p->Points()->BeginUpdate();
        const double cx = X0 + (k % 40) * StepX, cy = Y0 + (k / 40) * StepY;
        for (int v = 0; v < 200; ++v) {
            const double a = v * 2 * 3.141592653589793 / 200;
            const double r = v % 2 ? radius(random) : radius(random) * 0.5;
            p->AddXY(cx + r * StepX * std::cos(a), cy + r * StepY * std::sin(a));
        }
        p->Points()->EndUpdate();
        p->SetZ(k % 17);
    }
    return map;
}

void BM_Draw_Map(benchmark::State& state)
{
    auto chart = MakeChart();
    StarMap(*chart);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_Map)->Unit(benchmark::kMillisecond);

// The same shapes spread over the whole globe (9 x 5 degree cells), with meridians and
// parallels.
void BM_Draw_MapGlobe(benchmark::State& state)
{
    auto chart = MakeChart();
    duz::TMapSeries* map = StarMap(*chart, -180, -62, 9, 5);
    map->SetRenderMode(duz::rm3D);
    map->RenderOptions()->Meridians()->SetVisible(true);
    map->RenderOptions()->Parallels()->SetVisible(true);
    DrawLoop(state, *chart);
}
BENCHMARK(BM_Draw_MapGlobe)->Unit(benchmark::kMillisecond);

}  // namespace
