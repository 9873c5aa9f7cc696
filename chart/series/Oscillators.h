// The oscillator functions: stochastic, MACD with its signal and histogram, and the
// percentage volume oscillator.
#pragma once

#include "chart/engine/DuzFunction.h"
#include "chart/series/FunctionAuxiliary.h"

#include <memory>

namespace duz {

class TDuzPen;
class TExpMovAveFunction;
class TFastLineSeries;
class TVolumeSeries;

// Where the close lies within the window's low-high range, in percent.
class TStochasticFunction : public TDuzMovingFunction {
    DUZ_CLASS(TStochasticFunction)
    DUZ_PUBLISH
public:
    explicit TStochasticFunction(TComponent* AOwner = nullptr);
    const TClassInfo* GallerySource() const override;
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    double Calculate(TChartSeries* Source, int First, int Last) override;
};

// Moving average convergence/divergence: the fast minus the slow exponential average, with
// a signal line (an exponential average of the result) and their difference as a
// histogram, both hidden series of the function.
class TMACDFunction : public TDuzMovingFunction {
    DUZ_CLASS(TMACDFunction)
    DUZ_PUBLISH
public:
    explicit TMACDFunction(TComponent* AOwner = nullptr);
    ~TMACDFunction() override;
    QString GetEditorClass() const override { return QStringLiteral("TMACDFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void Clear() override;
    void AddPoints(TChartSeries* Source) override;

    // The fast period (the slow one is Period); below 1 becomes 1.
    double Period2() const;
    void SetPeriod2(double Value);
    // The signal line's period.
    int Period3() const;
    void SetPeriod3(int Value);
    TDuzPen* HistogramPen() const;
    void SetHistogramPen(const TDuzPen* Value);
    TDuzPen* MACDPen() const;
    void SetMACDPen(const TDuzPen* Value);
    TDuzPen* MACDExpPen() const;
    void SetMACDExpPen(const TDuzPen* Value);
    TFastLineSeries* Signal() const { return IOther; }
    TVolumeSeries* Histogram() const { return IHisto; }

private:
    TAuxiliarySeries FAux{this};
    TVolumeSeries* IHisto;
    TFastLineSeries* IOther;
    std::unique_ptr<TChartSeries> ISeries1, ISeries2;
    TExpMovAveFunction* IMoving1;  // owned by ISeries1
    TExpMovAveFunction* IMoving2;  // owned by ISeries2
};

// Percentage volume oscillator: the difference of a fast and a slow exponential average,
// as a percentage of the fast one.
class TPVOFunction : public TDuzFunction {
    DUZ_CLASS(TPVOFunction)
    DUZ_PUBLISH
public:
    explicit TPVOFunction(TComponent* AOwner = nullptr);
    ~TPVOFunction() override;
    QString GetEditorClass() const override { return QStringLiteral("TPVOFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;

    bool Percentage() const { return FPercent; }
    void SetPercentage(bool Value);
    // The slow period (the fast one is Period).
    int Period2() const;
    void SetPeriod2(int Value);

private:
    std::unique_ptr<TChartSeries> FExpSeries1, FExpSeries2;
    TExpMovAveFunction* FExpMovAve1;  // owned by FExpSeries1
    TExpMovAveFunction* FExpMovAve2;  // owned by FExpSeries2
    bool FPercent = true;
};

}  // namespace duz
