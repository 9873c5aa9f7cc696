// Proportional figures of a sequence of values: a sales funnel of quotas filled up to
// their opportunities, and a narrowing pipe cut into slices of proportional area.
#pragma once

#include "chart/canvas/DuzPen.h"  // clDuzColor
#include "chart/engine/ChartSeries.h"

#include <memory>

namespace duz {

class TDuzPen;

class TFunnelSeries : public TChartSeries {
    DUZ_CLASS(TFunnelSeries)
    DUZ_PUBLISH
public:
    explicit TFunnelSeries(TComponent* AOwner = nullptr);
    ~TFunnelSeries() override;

    QString GetEditorClass() const override { return QStringLiteral("TFunnelSeriesEditor"); }
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DoBeforeDrawChart() override;
    void DrawAllValues() override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void DrawValue(int ValueIndex) override;
    int CountLegendItems() const override { return 3; }
    TColor LegendItemColor(int LegendIndex) const override;
    QString LegendString(int LegendIndex, TLegendTextStyle Style) const override;
    double MaxXValue() override { return Count() - 0.5; }
    double MinXValue() override { return -0.5; }
    double MinYValue() override { return 0; }
    int Clicked(int X, int Y) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;

    int AddSegment(double AQuote, double AOpportunity, const QString& ALabel = {}, TColor AColor = clDuzColor);
    void Recalc();
    // The segment's polygon in pixels and its colour.
    TColor DefineFunnelRegion(int ValueIndex, std::vector<TPoint>& Polygon);

    TChartValueList* QuoteValues() const { return YValues(); }
    void SetQuoteValues(const TChartValueList* Value) { SetYValues(Value); }
    TChartValueList* OpportunityValues() const { return FOpportunityValues; }
    void SetOpportunityValues(const TChartValueList* Value);
    bool AutoUpdate() const { return FAutoUpdate; }
    void SetAutoUpdate(bool Value);
    bool QuotesSorted() const { return FQuotesSorted; }
    void SetQuotesSorted(bool Value);
    double DifferenceLimit() const { return FDifferenceLimit; }
    void SetDifferenceLimit(double Value);
    TColor AboveColor() const { return FAboveColor; }
    void SetAboveColor(TColor Value) { SetColorProperty(FAboveColor, Value); }
    TColor WithinColor() const { return FWithinColor; }
    void SetWithinColor(TColor Value) { SetColorProperty(FWithinColor, Value); }
    TColor BelowColor() const { return FBelowColor; }
    void SetBelowColor(TColor Value) { SetColorProperty(FBelowColor, Value); }
    TDuzPen* LinesPen() const { return FLinesPen.get(); }
    void SetLinesPen(const TDuzPen* Value);

private:
    void SortQuotes();
    void GiveAxisBack();
    TChartValueList* FOpportunityValues;  // owned by the value lists
    bool FAutoUpdate = true;
    bool FQuotesSorted = false;
    double FDifferenceLimit = 30;
    TColor FAboveColor = 0x008000, FWithinColor = 0x00FFFF, FBelowColor = 0x0000FF;
    std::unique_ptr<TDuzPen> FLinesPen;
    double IMax = 0, IMin = 0, ISlope = 0;
    bool ISorted = false;
    // The vertical axis as it was when the series joined its chart.
    TChartAxis* IAxis = nullptr;
    bool IAxisWasVisible = true;
};

class TVolumePipeSeries : public TChartSeries {
    DUZ_CLASS(TVolumePipeSeries)
    DUZ_PUBLISH
public:
    explicit TVolumePipeSeries(TComponent* AOwner = nullptr);
    ~TVolumePipeSeries() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TVolumePipeSeriesEditor"); }
    void SetActive(bool Value) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    void DoBeforeDrawChart() override;
    void DrawAllValues() override;
    void DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition) override;
    void DrawValue(int ValueIndex) override {}
    bool IsPointInChartRect(int ValueIndex) const override { return true; }
    int Clicked(int X, int Y) override;
    bool UseAxis() const override { return false; }
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    int NumSampleValues() const override { return 5; }

    int ConePercent() const { return FConePercent; }
    void SetConePercent(int Value) { SetIntegerProperty(FConePercent, Value); }
    TDuzPen* LinesPen() const { return FLinesPen.get(); }
    void SetLinesPen(const TDuzPen* Value);

    // The distance from the left wall where the pipe's area reaches the values 0 .. i.
    // Walls L and R apart W pixels, total area TotalArea.
    static int CalcSegment(double Fraction, double L, double R, double W, double TotalArea);
    // The slices of the last drawing (four points each), by point.
    std::vector<std::pair<int, std::vector<TPoint>>> Slices;

private:
    void GiveAxisBack();
    int FConePercent = 30;
    std::unique_ptr<TDuzPen> FLinesPen;
    // The vertical axis as it was when the series joined its chart.
    TChartAxis* IAxis = nullptr;
    bool IAxisWasVisible = true;
};

void RegisterDuzFunnelUnit();
void UnRegisterDuzFunnelUnit();

}  // namespace duz
