// The point and figure series: price moves as columns of symbols, one per box of price.
#pragma once

#include "chart/series/OHLCSeries.h"

#include <memory>
#include <vector>

namespace duz {

class TSeriesPointer;

// Point and figure: time is dropped and the highs and lows become columns of symbols, one
// per box of price. A column turns only when the price moves back by the reversal amount.
class TPointFigureSeries : public TOHLCSeries {
    DUZ_CLASS(TPointFigureSeries)
    DUZ_PUBLISH
public:
    explicit TPointFigureSeries(TComponent* AOwner = nullptr);
    ~TPointFigureSeries() override;
    QString GetEditorClass() const override { return QStringLiteral("TPointFigureEditor"); }
    void SetParentChart(TCustomDuzPanel* Value) override;

    double BoxSize() const { return FBoxSize; }
    // A size of 0 or below is ignored.
    void SetBoxSize(double Value);
    double ReversalAmount() const { return FReversal; }
    void SetReversalAmount(double Value) { SetDoubleProperty(FReversal, Value); }
    TSeriesPointer* DownSymbol() const { return FDown.get(); }
    void SetDownSymbol(const TSeriesPointer* Value);
    TSeriesPointer* UpSymbol() const { return FUp.get(); }
    void SetUpSymbol(const TSeriesPointer* Value);

    int CountLegendItems() const override { return 2; }
    QString LegendString(int LegendIndex, TLegendTextStyle Style) const override;
    TColor LegendItemColor(int LegendIndex) const override;
    double MinXValue() override { return 0; }
    double MaxXValue() override;
    void DrawAllValues() override;

    // Columns from the highs and lows (drawn when Draw); returns their number.
    int CalcMaxColumns(bool Draw);
    // The column of point Index in the last calculation; -1 before any.
    int GetInversionColumn(int Index) const;
    // One run of symbols from FromValue up by whole boxes while not above ToValue.
    void DrawColumn(TSeriesPointer* APointer, double FromValue, double ToValue, int X);

private:
    double FBoxSize = 1;
    std::unique_ptr<TSeriesPointer> FDown;
    std::vector<int> FInversions;
    double FReversal = 3;
    std::unique_ptr<TSeriesPointer> FUp;
};

}  // namespace duz
