// The price series: one point per trading period with its date and its open, high, low and
// close prices, the base of the candle and point and figure series.
#pragma once

#include "chart/series/CustomSeries.h"

namespace duz {

// A price series: one point per trading period with a date (X) and four prices. The
// close is the point's Y value; the high, low and open lists follow it in that fixed
// order in the stored "Data" values.
class TOHLCSeries : public TCustomSeries {
    DUZ_CLASS(TOHLCSeries)
    DUZ_PUBLISH
public:
    explicit TOHLCSeries(TComponent* AOwner = nullptr);

    TChartValueList* DateValues() const { return XValues(); }
    void SetDateValues(const TChartValueList* Value) { SetXValues(Value); }
    TChartValueList* CloseValues() const { return YValues(); }
    void SetCloseValues(const TChartValueList* Value) { SetYValues(Value); }
    TChartValueList* HighValues() const { return FHighValues; }
    void SetHighValues(const TChartValueList* Value);
    TChartValueList* LowValues() const { return FLowValues; }
    void SetLowValues(const TChartValueList* Value);
    TChartValueList* OpenValues() const { return FOpenValues; }
    void SetOpenValues(const TChartValueList* Value);

    // Adds one period at its sorted date place; returns the index used.
    int AddOHLC(double ADate, double AOpen, double AHigh, double ALow, double AClose, const QString& ALabel = {},
                TColor AColor = 0x20000000);
    // Adds one period at the next index; the dates become plain indexes for the whole series.
    int AddOHLC(double AOpen, double AHigh, double ALow, double AClose);

    // The extent over the four prices of every painted point (0 without one).
    double CalcMinMaxValue(bool IsMin) const override;
    double MaxYValue() override { return CalcMinMaxValue(false); }
    double MinYValue() override { return CalcMinMaxValue(true); }

    // One random period opening at AOpen.
    static void GetRandomOHLC(double AOpen, double& AClose, double& AHigh, double& ALow, double YRange);
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    int NumSampleValues() const override { return 40; }
    bool IsValidSourceOf(const TChartSeries* Value) const override;

protected:
    // A null point counts only when nulls are treated as values.
    bool IsPainted(int ValueIndex) const;

private:
    TChartValueList* FHighValues = nullptr;  // owned by the series' value lists
    TChartValueList* FLowValues = nullptr;
    TChartValueList* FOpenValues = nullptr;
};

// Set by the candle unit's start-up: the gallery source of the financial functions and the
// volume series the OBV preview makes.
extern const TClassInfo* DuzCandleSeriesClass;
extern const TClassInfo* DuzVolumeSeriesClass;
extern QString DuzMsg_SARFunction;

}  // namespace duz
