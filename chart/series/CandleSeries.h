// The candle series (price periods as candles, bars, open-close bodies or a close line)
// and the registration of the candle unit.
#pragma once

#include "chart/series/OHLCSeries.h"

#include <QStringList>

#include <memory>

namespace duz {

class TDuzGradient;

enum TCandleStyle { csCandleStick, csCandleBar, csOpenClose, csLine };
extern const TEnumType TCandleStyleType;
enum TCandleBorderColor { cbUseColor, cbSameAsCandle };
extern const TEnumType TCandleBorderColorType;
enum TCandleColorStyle { cssRelativeToOpen, cssRelativeToClose };
extern const TEnumType TCandleColorStyleType;

// The pixel geometry of one candle.
struct TCandleItem {
    int yOpen = 0, yClose = 0, yHigh = 0, yLow = 0;
    int tmpX = 0;
    int Left = 0, Right = 0;
};

// Price periods drawn as candle sticks, candle bars, open-close bodies or a close line,
// up periods in the up colour and down periods in the down colour. The outline pen, the
// 3D flags and the depth are the series pointer's.
class TCandleSeries : public TOHLCSeries {
    DUZ_CLASS(TCandleSeries)
    DUZ_PUBLISH
public:
    explicit TCandleSeries(TComponent* AOwner = nullptr);
    ~TCandleSeries() override;

    QString GetEditorClass() const override { return QStringLiteral("TCandleEditor"); }
    void AssignFormatting(const TChartSeries* Series) override;

    // --- settings
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value) { SetBooleanProperty(FAutoSize, Value); }
    TCandleBorderColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TCandleBorderColor Value);
    TCandleStyle CandleStyle() const { return FCandleStyle; }
    void SetCandleStyle(TCandleStyle Value);
    int CandleWidth() const { return FCandleWidth; }
    void SetCandleWidth(int Value) { SetIntegerProperty(FCandleWidth, Value); }
    TCandleColorStyle ColorStyle() const { return FColorStyle; }
    void SetColorStyle(TCandleColorStyle Value);
    TDuzGradient* DownCloseGradient() const { return FDownClose.get(); }
    void SetDownCloseGradient(const TDuzGradient* Value);
    TColor DownCloseColor() const;
    void SetDownCloseColor(TColor Value);
    TDuzGradient* UpCloseGradient() const { return FUpClose.get(); }
    void SetUpCloseGradient(const TDuzGradient* Value);
    TColor UpCloseColor() const;
    void SetUpCloseColor(TColor Value);
    TCandleBorderColor HighLowColor() const { return FHighLowColor; }
    void SetHighLowColor(TCandleBorderColor Value);
    TDuzPen* HighLowPen() const { return FHighLowPen.get(); }
    void SetHighLowPen(const TDuzPen* Value);
    bool RemoveGaps() const { return FRemoveGaps; }
    void SetRemoveGaps(bool Value);
    bool ShowCloseTick() const { return FShowCloseTick; }
    void SetShowCloseTick(bool Value) { SetBooleanProperty(FShowCloseTick, Value); }
    bool ShowOpenTick() const { return FShowOpenTick; }
    void SetShowOpenTick(bool Value) { SetBooleanProperty(FShowOpenTick, Value); }
    TColor OpenTickColor() const { return FOpenTickColor; }
    void SetOpenTickColor(TColor Value) { SetColorProperty(FOpenTickColor, Value); }
    TColor CloseTickColor() const { return FCloseTickColor; }
    void SetCloseTickColor(TColor Value) { SetColorProperty(FCloseTickColor, Value); }
    // The candle outline pen (the pointer's).
    TDuzPen* CandlePen() const;
    void SetCandlePen(const TDuzPen* Value);
    bool Draw3D() const;
    void SetDraw3D(bool Value);
    bool CandleDark3D() const;
    void SetCandleDark3D(bool Value);
    int CandleDepth() const;
    void SetCandleDepth(int Value);

    // --- points
    int AddCandle(double ADate, double AOpen, double AHigh, double ALow, double AClose, const QString& ALabel = {},
                  TColor AColor = 0x20000000)
    {
        return AddOHLC(ADate, AOpen, AHigh, ALow, AClose, ALabel, AColor);
    }
    // A period at the next index; the date is kept only as the point's label.
    int Add(double ADate, double AOpen, double AHigh, double ALow, double AClose);
    using TChartSeries::Add;

    // --- colours and geometry
    void CalcItem(int ValueIndex, TCandleItem& Item);
    TDuzGradient* CalculateGradient(int ValueIndex) const;
    TColor CalculateColor(int ValueIndex) const;
    TColor LegendItemColor(int LegendIndex) const override { return CalculateColor(LegendIndex); }
    int CalcXPos(int ValueIndex) override;
    double MaxXValue() override;
    double MinXValue() override;
    double MaxYValue() override;
    double MinYValue() override;
    bool HasPointLabels() const override { return FRemoveGaps; }
    bool IsPointInChartRect(int ValueIndex) const override;
    // The margin the horizontal axis leaves beside the candles.
    int MarginSize() const { return ISize; }

    // --- drawing, layout and mouse
    void DoBeforeDrawChart() override;
    void RecalcAxisMargins(TChartAxis* Axis, TRect& R, bool InOut) override;
    void DrawValue(int ValueIndex) override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    int Clicked(int X, int Y) override;
    bool ClickedCandle(int ValueIndex, const TPoint& P);

    // --- gallery
    void PrepareForGallery() override;
    void GalleryChanged3D(bool Is3D) override;
    // Sub-gallery: 0 normal, 1 bar, 2 no open, 3 no close, 4 no border, 5 line.
    static QStringList SubGalleryNames();
    static void SetSubGallery(TCandleSeries* Series, int Index);
    DUZ_SUB_GALLERY

private:
    void TryDrawGradient(TCanvas3D* Canvas, TRect R, int ValueIndex);
    void CheckHighLowPen(TCanvas3D* Canvas, TColor AColor);
    bool Is3D() const;

    bool FAutoSize = true;
    TCandleBorderColor FBorderColor = cbUseColor;
    TCandleStyle FCandleStyle = csCandleStick;
    int FCandleWidth = 4;
    TCandleColorStyle FColorStyle = cssRelativeToOpen;
    std::unique_ptr<TDuzGradient> FDownClose;
    TCandleBorderColor FHighLowColor = cbUseColor;
    std::unique_ptr<TDuzPen> FHighLowPen;
    bool FRemoveGaps = false;
    bool FShowCloseTick = true;
    bool FShowOpenTick = true;
    std::unique_ptr<TDuzGradient> FUpClose;
    TColor FOpenTickColor = 0x1FFFFFFF;
    TColor FCloseTickColor = 0x1FFFFFFF;
    int ISize = 4;
    TPoint OldP{};
};

}  // namespace duz
