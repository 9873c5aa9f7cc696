// The averaging and change functions over a moving window (plain, weighted, exponential and
// smoothed averages, momentum, performance, percent change, slope), and the private
// working series the indicator functions compute through.
#pragma once

#include "chart/engine/DuzFunction.h"

#include <memory>

namespace duz {

// The mean of each window; weighted by the X values or by the position in the window.
class TMovingAverageFunction : public TDuzMovingFunction {
    DUZ_CLASS(TMovingAverageFunction)
    DUZ_PUBLISH
public:
    using TDuzMovingFunction::TDuzMovingFunction;
    bool Weighted() const { return FWeighted; }
    void SetWeighted(bool Value);
    bool WeightedIndex() const { return FWeightedIndex; }
    void SetWeightedIndex(bool Value);
    QString GetEditorClass() const override { return QStringLiteral("TMovAveFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    double Calculate(TChartSeries* Source, int First, int Last) override;

private:
    bool FWeighted = false;
    bool FWeightedIndex = false;
};

// A one-step blend of each source value with the one before it.
class TExpAverageFunction : public TDuzMovingFunction {
    DUZ_CLASS(TExpAverageFunction)
    DUZ_PUBLISH
public:
    using TDuzMovingFunction::TDuzMovingFunction;
    double Weight() const { return FWeight; }
    // Outside 0..1 raises EDuzError and keeps the old weight.
    void SetWeight(double Value);
    QString GetEditorClass() const override { return QStringLiteral("TExpAveFuncEditor"); }
    double Calculate(TChartSeries* Source, int First, int Last) override;

private:
    double FWeight = 0.2;
};

// The exponential moving average of length Period over the whole source.
class TExpMovAveFunction : public TDuzFunction {
    DUZ_CLASS(TExpMovAveFunction)
    DUZ_PUBLISH
public:
    explicit TExpMovAveFunction(TComponent* AOwner = nullptr);
    bool IgnoreNulls() const { return FIgnoreNulls; }
    void SetIgnoreNulls(bool Value);
    void AddPoints(TChartSeries* Source) override;

private:
    bool FIgnoreNulls = true;
};

// Starts at the plain average of the first window, then (previous·(P − 1) + newest) / P.
class TSmoothedMovAvgFunction : public TDuzMovingFunction {
    DUZ_CLASS(TSmoothedMovAvgFunction)
    DUZ_PUBLISH
public:
    using TDuzMovingFunction::TDuzMovingFunction;
    void DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource) override;
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    double Calculate(TChartSeries* Source, int First, int Last) override;

private:
    double IFirstMovAvg = 0;
};

// Newest minus oldest value of each window.
class TMomentumFunction : public TDuzMovingFunction {
    DUZ_CLASS(TMomentumFunction)
    DUZ_PUBLISH
public:
    explicit TMomentumFunction(TComponent* AOwner = nullptr);
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

// Newest as a percentage of oldest value of each window.
class TMomentumDivFunction : public TDuzMovingFunction {
    DUZ_CLASS(TMomentumDivFunction)
    DUZ_PUBLISH
public:
    explicit TMomentumDivFunction(TComponent* AOwner = nullptr);
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

// Percentage gain over the first point of the source.
class TPerformanceFunction : public TDuzMovingFunction {
    DUZ_CLASS(TPerformanceFunction)
    DUZ_PUBLISH
public:
    using TDuzMovingFunction::TDuzMovingFunction;
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

// Percentage change against the point before the window.
class TPercentChangeFunction : public TDuzMovingFunction {
    DUZ_CLASS(TPercentChangeFunction)
    DUZ_PUBLISH
public:
    using TDuzMovingFunction::TDuzMovingFunction;
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

// Change per X unit against the point before the window.
class TSlopeFunction : public TDuzMovingFunction {
    DUZ_CLASS(TSlopeFunction)
    DUZ_PUBLISH
public:
    using TDuzMovingFunction::TDuzMovingFunction;
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

// Refills the private working series Series from Source through its own function; the
// series' update ends also when the calculation fails.
void ReCalculateSource(TChartSeries* Series, TChartSeries* Source);

// A private series without owner that takes AFunction (freed with it) and is filled from
// Source: the intermediate results of the indicator functions.
std::unique_ptr<TChartSeries> CalculatedSeries(TDuzFunction* AFunction, TChartSeries* Source);

// The same with a new function of class F and the given period.
template <class F>
std::unique_ptr<TChartSeries> CalculatedSeries(double Period, TChartSeries* Source)
{
    auto* f = new F(nullptr);
    f->InternalSetPeriod(Period);
    return CalculatedSeries(f, Source);
}

}  // namespace duz
