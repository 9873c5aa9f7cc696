// Price movement without time: renko bricks of a fixed box size, one per column, and kagi
// strokes that change column only when the price reverses by more than an amount.
#pragma once

#include "chart/engine/ChartSeries.h"

#include <memory>

namespace duz {

// Names are enough here, as the types occur as pointers or in unique_ptr members; the definitions
// are included in the source file.
class TDuzBlend;
class TDuzPen;
class TSeriesPointer;

// The points hold closes, but what is drawn and measured is bricks. One point may give no brick or
// many, so limits, visible indexes and drawing come from CalcBricks.
class TRenkoSeries : public TChartSeries {
    DUZ_CLASS(TRenkoSeries)
    DUZ_PUBLISH
public:
    explicit TRenkoSeries(TComponent* AOwner = nullptr);

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TRenkoSeriesEditor"); }
    void AssignFormatting(const TChartSeries* Source) override;
    void DrawAllValues() override;
    // Empty because a brick depends on the closes before it and cannot be drawn from one point.
    void DrawValue(int ValueIndex) override {}
    int CountLegendItems() const override { return 2; }
    TColor LegendItemColor(int LegendIndex) const override;
    QString LegendString(int LegendIndex, TLegendTextStyle Style) const override;
    double MaxXValue() override;
    double MaxYValue() override;
    // The first brick is centred on column 0 and starts half a column before it.
    double MinXValue() override { return -0.5; }
    double MinYValue() override;
    void CalcFirstLastVisibleIndex() override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    int NumSampleValues() const override { return 8; }

    // Bricks between two prices: Round(|B - A| / BoxSize); none for a box size of 0 or less.
    int CalcNumBricks(double A, double B) const;
    // The number of bricks, drawn when Draw is set; the range of the bricks into IMin, IMax.
    int CalcBricks(bool Draw);

    // The closes are the ordinary Y values, under a name that fits the chart.
    TChartValueList* GetCloseValues() const { return YValues(); }
    double BoxSize() const { return FBoxSize; }
    void SetBoxSize(double Value) { SetDoubleProperty(FBoxSize, Value); }
    TColor UpSwingColor() const { return FUpSwingColor; }
    void SetUpSwingColor(TColor Value) { SetColorProperty(FUpSwingColor, Value); }
    TColor DownSwingColor() const { return FDownSwingColor; }
    void SetDownSwingColor(TColor Value) { SetColorProperty(FDownSwingColor, Value); }
    bool Draw3D() const { return FDraw3D; }
    void SetDraw3D(bool Value) { SetBooleanProperty(FDraw3D, Value); }

private:
    // Draws Count bricks from price Base, the first in column Column, going up or down.
    void DrawRun(double Base, bool Up, int Column, int Count);
    // In price units. At 0 or less the series has no bricks.
    double FBoxSize = 1.0;
    TColor FUpSwingColor = 0xFFFFFF;
    TColor FDownSwingColor = 0;
    bool FDraw3D = true;
    // Price range left by the last CalcBricks call; stale until it runs again.
    double IMin = 0, IMax = 0;
};

// The strokes are not stored: CalcSegments derives them from the Y values on each call, both for
// drawing and for the horizontal maximum.
class TKagiSeries : public TChartSeries {
    DUZ_CLASS(TKagiSeries)
    DUZ_PUBLISH
public:
    explicit TKagiSeries(TComponent* AOwner = nullptr);
    ~TKagiSeries() override;

    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TKagiSeriesEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;
    void AssignFormatting(const TChartSeries* Source) override;
    void DrawAllValues() override;
    // Empty because a stroke depends on the prices before it; CalcSegments draws them in one pass.
    void DrawValue(int ValueIndex) override {}
    int CountLegendItems() const override { return 2; }
    TColor LegendItemColor(int LegendIndex) const override;
    QString LegendString(int LegendIndex, TLegendTextStyle Style) const override;
    double MaxXValue() override;
    void PrepareForGallery() override;
    int NumSampleValues() const override { return 10; }

    // The first price, where the first stroke starts; 0 without points.
    double BasePrice() const { return Count() > 0 ? YValues()->GetValue(0) : 0; }
    // Whether price V turns against the move from Q to P by more than the reversal amount.
    bool Reversal(double Q, double P, double V) const;
    // Returns the number of columns and draws the strokes when Draw is set and the parent chart
    // has a canvas.
    int CalcSegments(bool Draw);

    double ReversalAmount() const { return FReversalAmount; }
    void SetReversalAmount(double Value) { SetDoubleProperty(FReversalAmount, Value); }
    bool AbsoluteReversal() const { return FAbsoluteReversal; }
    void SetAbsoluteReversal(bool Value) { SetBooleanProperty(FAbsoluteReversal, Value); }
    TDuzPen* UpSwing() const { return FUpSwing.get(); }
    void SetUpSwing(const TDuzPen* Value);
    TDuzPen* DownSwing() const { return FDownSwing.get(); }
    void SetDownSwing(const TDuzPen* Value);
    TSeriesPointer* BuySymbol() const { return FBuySymbol.get(); }
    void SetBuySymbol(const TSeriesPointer* Value);
    TSeriesPointer* SellSymbol() const { return FSellSymbol.get(); }
    void SetSellSymbol(const TSeriesPointer* Value);

private:
    // A fraction of the last price, so 0.03 means 3 percent, or a plain price difference when
    // FAbsoluteReversal is set.
    double FReversalAmount = 0.03;
    bool FAbsoluteReversal = false;
    // Created in the constructor and kept for the life of the series; setters copy into them.
    std::unique_ptr<TDuzPen> FUpSwing, FDownSwing;
    std::unique_ptr<TSeriesPointer> FBuySymbol, FSellSymbol;
};

void RegisterDuzRenkoKagiUnit();
void UnRegisterDuzRenkoKagiUnit();

}  // namespace duz
