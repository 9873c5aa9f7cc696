// The band and channel functions: Bollinger bands, the commodity channel index and the
// relative vigor index.
#pragma once

#include "chart/engine/DuzFunction.h"
#include "chart/series/FinancialFunctions.h"
#include "chart/series/FunctionAuxiliary.h"

#include <memory>

namespace duz {

class TDuzPen;
class TFastLineSeries;
class TMovingAverageFunction;

// Bands a multiple of the standard deviation above (the function's own series) and below
// (a hidden line) a moving average.
class TBollingerFunction : public TDuzFunction {
    DUZ_CLASS(TBollingerFunction)
    DUZ_PUBLISH
public:
    explicit TBollingerFunction(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return QStringLiteral("TBollingerFuncEditor"); }
    void Clear() override;
    void AddPoints(TChartSeries* Source) override;

    bool Exponential() const { return FExponential; }
    void SetExponential(bool Value);
    double Deviation() const { return FDeviation; }
    void SetDeviation(double Value);
    TDuzPen* LowBandPen() const;
    void SetLowBandPen(const TDuzPen* Value);
    TDuzPen* UpperBandPen() const;
    void SetUpperBandPen(const TDuzPen* Value);
    TFastLineSeries* LowBand() const { return IOther; }

private:
    // One band into Band: the average of the period plus Multiplier standard deviations.
    void InternalAddPoints(TChartSeries* Source, TChartSeries* Band, double Multiplier);

    bool FExponential = true;
    double FDeviation = 2;
    TAuxiliarySeries FAux{this};
    TFastLineSeries* IOther;
};

// Commodity channel index: the typical price's distance from its moving average in units
// of mean deviation.
class TCCIFunction : public TFinancialFunction {
    DUZ_CLASS(TCCIFunction)
    DUZ_PUBLISH
public:
    explicit TCCIFunction(TComponent* AOwner = nullptr);
    ~TCCIFunction() override;
    QString GetEditorClass() const override { return QStringLiteral("TCCIFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;

    double Constant() const { return FConstant; }
    void SetConstant(double Value);

private:
    std::unique_ptr<TChartSeries> FAveSeries;
    double FConstant = 0.015;
    TMovingAverageFunction* FMovAve;  // owned by FAveSeries
    std::unique_ptr<TChartSeries> FTypical;
};

// Relative vigor index: the average of (close − open) / (high − low), with a signal line
// (the 4-point average of the same raw values) as a hidden series.
class TRVIFunction : public TFinancialFunction {
    DUZ_CLASS(TRVIFunction)
    DUZ_PUBLISH
public:
    explicit TRVIFunction(TComponent* AOwner = nullptr);
    ~TRVIFunction() override;
    QString GetEditorClass() const override { return QStringLiteral("TRVIFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void Clear() override;
    void AddPoints(TChartSeries* Source) override;

    TDuzPen* SignalPen() const;
    void SetSignalPen(const TDuzPen* Value);
    TFastLineSeries* Signal() const { return ISignal; }

private:
    TAuxiliarySeries FAux{this};
    TFastLineSeries* ISignal;
    std::unique_ptr<TChartSeries> FRaw;  // the signal line's source
};

}  // namespace duz
