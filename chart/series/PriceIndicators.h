// The price indicators of the candle unit: the average directional index, the average
// true range and the relative strength index.
#pragma once

#include "chart/series/FinancialFunctions.h"
#include "chart/series/FunctionAuxiliary.h"

namespace duz {

class TDuzPen;
class TFastLineSeries;

// Average directional index, with the positive and negative directional indicators as two
// hidden lines of its own.
class TADXFunction : public TFinancialFunction {
    DUZ_CLASS(TADXFunction)
    DUZ_PUBLISH
public:
    explicit TADXFunction(TComponent* AOwner = nullptr);
    QString GetEditorClass() const override { return QStringLiteral("TADXFuncEditor"); }
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;

    TFastLineSeries* DMUp() const { return IDMUp; }
    TFastLineSeries* DMDown() const { return IDMDown; }
    TDuzPen* UpLinePen() const;
    void SetUpLinePen(const TDuzPen* Value);
    TDuzPen* DownLinePen() const;
    void SetDownLinePen(const TDuzPen* Value);

private:
    TAuxiliarySeries FLines{this};
    TFastLineSeries* IDMDown;
    TFastLineSeries* IDMUp;
};

// Average true range, smoothed over Period points.
class TATRFunction : public TFinancialFunction {
    DUZ_CLASS(TATRFunction)
    DUZ_PUBLISH
public:
    explicit TATRFunction(TComponent* AOwner = nullptr);
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    void AddPoints(TChartSeries* Source) override;
};

enum TRSIStyle { rsiOpenClose, rsiClose };
extern const TEnumType TRSIStyleType;

// Relative strength index over a moving window of a price series.
class TRSIFunction : public TDuzMovingFunction {
    DUZ_CLASS(TRSIFunction)
    DUZ_PUBLISH
public:
    explicit TRSIFunction(TComponent* AOwner = nullptr);
    TRSIStyle Style() const { return FStyle; }
    void SetStyle(TRSIStyle Value);
    const TClassInfo* GallerySource() const override;
    bool IsValidSource(TChartSeries* Series) const override;
    void PrepareForGallery(TCustomAxisPanel* Chart) override;
    double Calculate(TChartSeries* Source, int First, int Last) override;

private:
    TRSIStyle FStyle = rsiOpenClose;
};

}  // namespace duz
