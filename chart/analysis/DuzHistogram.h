// The frequency histogram of a source's values in a number of equal bins, optionally
// cumulative.
#pragma once

#include "chart/engine/DuzFunction.h"

namespace duz {

enum TDataStyle { hdsTruncate, hdsRound };
extern const TEnumType TDataStyleType;

// Counts Values into NumBins equal bins over Min .. Max: Centres and Counts receive one
// entry per bin. A value's bin is (v - Min) NumBins / (Max - Min), truncated or rounded;
// values at or above the last bin count in the last one, values below the first are left
// out. With Min = Max the bins are spread around that value, one unit wide.
void Histogram(const TChartValues& Values, TChartValues& Centres, TChartValues& Counts, double Min, double Max,
               int NumBins, TDataStyle DataStyle);

class THistogramFunction : public TDuzFunction {
    DUZ_CLASS(THistogramFunction)
    DUZ_PUBLISH
public:
    explicit THistogramFunction(TComponent* AOwner = nullptr);

    bool Cumulative() const { return FCumulative; }
    void SetCumulative(bool Value);
    int NumBins() const { return FNumBins; }
    // Below 1 counts as 1.
    void SetNumBins(int Value);
    // Whether null points are counted: the histogram's own setting, apart from the
    // function base's.
    bool IncludeNulls() const { return FIncludeNulls; }
    void SetIncludeNulls(bool Value);
    TDataStyle DataStyle() const { return FDataStyle; }
    void SetDataStyle(TDataStyle Value);

    // A source without points leaves the series as it is.
    void AddPoints(TChartSeries* Source) override;
    void PrepareForGallery(TCustomAxisPanel* Chart) override;

private:
    bool FCumulative = false;
    int FNumBins = 20;
    bool FIncludeNulls = true;
    TDataStyle FDataStyle = hdsTruncate;
};

// Start-up and shut-down of the histogram function on the gallery page "Extended".
void RegisterDuzHistogramUnit();
void UnRegisterDuzHistogramUnit();

}  // namespace duz
