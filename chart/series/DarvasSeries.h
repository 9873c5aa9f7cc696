// The Darvas series: candles with the Darvas boxes drawn over them.
#pragma once

#include "chart/series/CandleSeries.h"

#include <memory>
#include <vector>

namespace duz {

class TDuzBrush;

// Candles with Darvas boxes over them: a box opens at a high the next days do not pass,
// gains its bottom at a low the next days hold, and closes on the first break of either.
class TDarvasSeries : public TCandleSeries {
    DUZ_CLASS(TDarvasSeries)
    DUZ_PUBLISH
public:
    explicit TDarvasSeries(TComponent* AOwner = nullptr);
    ~TDarvasSeries() override;
    void AssignFormatting(const TChartSeries* Series) override;

    TDuzBrush* BoxBrush() const { return FBoxBrush.get(); }
    void SetBoxBrush(const TDuzBrush* Value);
    TDuzPen* BoxPen() const { return FBoxPen.get(); }
    void SetBoxPen(const TDuzPen* Value);
    int BoxTransparency() const { return FBoxTransp; }
    void SetBoxTransparency(int Value) { SetIntegerProperty(FBoxTransp, Value); }
    int NumBoxes() const { return FNumBoxes; }
    // Per box the point indexes: Left first, Top the top's, Right last, Bottom the bottom's.
    const std::vector<TRect>& Boxes() const { return FBoxes; }
    // Per box its screen rectangle at the last drawing.
    const std::vector<TRect>& BoxesRect() const { return FBoxesRect; }

    void CalculateBoxes();
    void DrawAllValues() override;
    // The first box containing the point (edges included), or -1.
    int ClickedBox(int X, int Y);

private:
    std::unique_ptr<TDuzBrush> FBoxBrush;
    std::unique_ptr<TDuzPen> FBoxPen;
    int FBoxTransp = 70;
    int FNumBoxes = 0;
    std::vector<TRect> FBoxes;
    std::vector<TRect> FBoxesRect;
};

}  // namespace duz
