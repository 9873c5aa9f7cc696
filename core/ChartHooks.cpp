/*
 * Owns the main window's histogram series and decides what stands behind them. CreateMainSeries
 * gets each one from NewHistogramSeries, which tries the installed factory first and otherwise
 * makes a recording placeholder. A factory therefore has to be installed before the series are
 * created, since installing one later does not replace those already made.
 */
#include "core/ChartHooks.h"

#include <array>

void RecordedHistogramSeries::Clear()
{
    points_.clear();
    ++clearCount_;
    pointsWhenFilled_ = -1;
}

int RecordedHistogramSeries::AddY(double value, const QString& label, TColor color)
{
    points_.push_back({value, label, color});
    return int(points_.size()) - 1;
}

namespace {

HistogramSeriesFactory& factory()
{
    static HistogramSeriesFactory f;
    return f;
}

std::vector<std::unique_ptr<IHistogramSeries>>& ownedSeries()
{
    static std::vector<std::unique_ptr<IHistogramSeries>> owned;
    return owned;
}

}  // namespace

HistogramSeriesFactory SetHistogramSeriesFactory(HistogramSeriesFactory f)
{
    HistogramSeriesFactory previous = std::move(factory());
    factory() = std::move(f);
    return previous;
}

std::unique_ptr<IHistogramSeries> NewHistogramSeries(TComponent* owner, const QString& name)
{
    if (factory()) {
        // A factory may decline by returning null; the caller then still gets a usable
        // placeholder.
        if (auto series = factory()(owner, name))
            return series;
    }
    return std::make_unique<RecordedHistogramSeries>(name);
}

MainHistogramSeries& MainSeries()
{
    static MainHistogramSeries series;
    return series;
}

void CreateMainSeries(TComponent* owner)
{
    DestroyMainSeries();
    MainHistogramSeries& s = MainSeries();
    const std::array<std::pair<IHistogramSeries**, const char*>, 13> order = {{
        {&s.Serie1, "Serie1"}, {&s.Serie2, "Serie2"}, {&s.Serie3, "Serie3"},
        {&s.Serie4, "Serie4"}, {&s.Serie5, "Serie5"}, {&s.Serie6, "Serie6"},
        {&s.Serie7, "Serie7"}, {&s.Serie8, "Serie8"}, {&s.Serie9, "Serie9"},
        {&s.Serie10, "Serie10"}, {&s.SerieA, "SerieA"}, {&s.SerieD, "SerieD"},
        {&s.SerieG, "SerieG"},
    }};
    for (const auto& [slot, name] : order) {
        // The slot keeps a raw pointer to the series object, which stays put when the vector grows
        // and moves its unique_ptrs.
        ownedSeries().push_back(NewHistogramSeries(owner, QString::fromLatin1(name)));
        *slot = ownedSeries().back().get();
    }
}

void DestroyMainSeries()
{
    // The shared pointers are cleared first, so none is left pointing at a destroyed series.
    MainSeries() = MainHistogramSeries{};
    ownedSeries().clear();
}
