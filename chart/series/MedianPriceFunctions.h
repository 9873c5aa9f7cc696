// The indicators of the median price: the awesome oscillator, the accelerator, the
// alligator and the gator oscillator.
#pragma once

#include "chart/series/FinancialFunctions.h"
#include "chart/series/FunctionAuxiliary.h"

namespace duz {

class TDuzPen;
class TFastLineSeries;
class TVolumeSeries;

// Awesome oscillator: the 5-bar minus the 34-bar average of the median price, each bar red
// when it does not rise above the one before, green otherwise.
class TAOFunction : public TFinancialFunction {
    DUZ_CLASS(TAOFunction)
    DUZ_PUBLISH
public:
    explicit TAOFunction(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return QStringLiteral("TRMSFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;
};

// Accelerator: the awesome oscillator minus its own 5-bar average.
class TACFunction : public TFinancialFunction {
    DUZ_CLASS(TACFunction)
    DUZ_PUBLISH
public:
    explicit TACFunction(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return QStringLiteral("TRMSFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;
};

// Alligator: smoothed averages of the median price over 13, 8 and 5 bars shifted forward by
// 8, 5 and 3 X units: the jaw (the function's series), the teeth and the lips (hidden lines).
class TAlligatorFunction : public TFinancialFunction {
    DUZ_CLASS(TAlligatorFunction)
    DUZ_PUBLISH
public:
    explicit TAlligatorFunction(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return QStringLiteral("TAlligatorFuncEditor"); }
    void Clear() override;
    void AddPoints(TChartSeries* Source) override;

    TDuzPen* TeethPen() const;
    void SetTeethPen(const TDuzPen* Value);
    TDuzPen* LipsPen() const;
    void SetLipsPen(const TDuzPen* Value);
    TFastLineSeries* Teeth() const { return ITeeth; }
    TFastLineSeries* Lips() const { return ILips; }

private:
    void AlligatorLine(TChartSeries* Series, TChartSeries* Median, int LinePeriod, double Shift);

    TAuxiliarySeries FAux{this};
    TFastLineSeries* ILips;
    TFastLineSeries* ITeeth;
};

// Gator oscillator: the jaw-teeth distance above zero (the function's series) and the
// teeth-lips distance below it (a hidden volume series).
class TGatorFunction : public TFinancialFunction {
    DUZ_CLASS(TGatorFunction)
    DUZ_PUBLISH
public:
    explicit TGatorFunction(TComponent* AOwner = nullptr);
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void Clear() override;
    void AddPoints(TChartSeries* Source) override;
    TVolumeSeries* Bottom() const { return IBottom; }

private:
    TAuxiliarySeries FAux{this};
    TVolumeSeries* IBottom;
};

}  // namespace duz
