// Bars that start at a value of their own (the offset) instead of the common origin.
#pragma once

#include "chart/series/BarSeries.h"

namespace duz {

class TBar3DSeries : public TBarSeries {
    DUZ_CLASS(TBar3DSeries)
    DUZ_PUBLISH
public:
    explicit TBar3DSeries(TComponent* AOwner = nullptr);

    double MaxYValue() override;
    double MinYValue() override;
    double GetOriginValue(int ValueIndex) const override;
    double PointOrigin(int ValueIndex, bool SumAll) const override;
    // The bar variants without the stacked ones: 5 and 6 are the sides variants.
    void CreateSubGallery(const TSubGalleryAdd& AddSubChart) const override;
    void SetSubGallery(int Index) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;

    int AddBar(double AX, double AY, double AOffset, const QString& AXLabel = {}, TColor AColor = 0x20000000);
    TChartValueList* OffsetValues() const { return FOffsetValues; }
    void SetOffsetValues(const TChartValueList* Value);

private:
    TChartValueList* FOffsetValues;  // owned by the value lists
};

void RegisterBar3DUnit();
void UnRegisterBar3DUnit();

}  // namespace duz
