#pragma once

#include "chart/series/FinancialFunctions.h"

namespace duz {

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
