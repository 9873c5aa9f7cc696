// Statistical series of the error family (whiskers of each point's error, alone or on
// bars) and the high-low series (a band between a high and a low line).
#pragma once

#include "chart/canvas/DuzPen.h"
#include "chart/series/BarSeries.h"

#include <memory>

namespace duz {

class TDuzBrush;

// The order is tied to the name list of TErrorSeriesStyleType, which holds one name per value.
enum TErrorSeriesStyle { essLeft, essRight, essLeftRight, essTop, essBottom, essTopBottom };
extern const TEnumType TErrorSeriesStyleType;
enum TErrorWidthUnits { ewuPercent, ewuPixels };
extern const TEnumType TErrorWidthUnitsType;

// Shared code of the error series. It publishes no properties itself; each derived class chooses
// which of the accessors below to publish.
class TCustomErrorSeries : public TBarSeries {
    DUZ_CLASS(TCustomErrorSeries)
public:
    explicit TCustomErrorSeries(TComponent* AOwner = nullptr);
    ~TCustomErrorSeries() override;
    QString GetEditorClass() const override { return QStringLiteral("TErrorSeriesEditor"); }
    void AssignFormatting(const TChartSeries* Source) override;

    // The pen belongs to the series. SetErrorPen copies settings into it through Assign and
    // ignores null, so the object returned here stays the same one.
    TDuzPen* ErrorPen() const { return FErrorPen.get(); }
    void SetErrorPen(const TDuzPen* Value);
    TErrorSeriesStyle ErrorStyle() const { return FErrorStyle; }
    void SetErrorStyle(TErrorSeriesStyle Value);
    TChartValueList* ErrorValues() const { return FErrorValues; }
    void SetErrorValues(const TChartValueList* Value);
    int ErrorWidth() const { return FErrorWidth; }
    void SetErrorWidth(int Value);
    TErrorWidthUnits ErrorWidthUnits() const { return FErrorWidthUnits; }
    void SetErrorWidthUnits(TErrorWidthUnits Value);
    // The stored error of one point, which AddErrorBar keeps apart from the x and y values.
    double ErrorValue(int Index) const;
    // Writes without notification.
    void SetErrorValue(int Index, double Value);
    bool DrawsBars() const { return IDrawBar; }

    // The error is stored as its absolute value.
    int AddErrorBar(double X, double Y, double Error, const QString& Label = {}, TColor Color = clDuzColor);

    void SetSeriesColor(TColor AColor) override;
    // The margins grow by the pen's width at most, not by the length of the whisker; that is
    // covered by MaxYValue and MinYValue.
    void CalcHorizMargins(int& LeftMargin, int& RightMargin) override;
    void CalcVerticalMargins(int& TopMargin, int& BottomMargin) override;
    double MaxYValue() override;
    double MinYValue() override;
    // Returns the index of the point whose bar or whisker lies under X, Y, or -1 when there is
    // none.
    int Clicked(int X, int Y) override;
    void DrawBar(int BarIndex, int StartPos, int EndPos) override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    void PrepareLegendCanvas(int ValueIndex, TColor& BackColor, int& BrushStyle) override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    // The bar variants without the stacked ones: 5 and 6 are the sides variants.
    void CreateSubGallery(const TSubGalleryAdd& AddSubChart) const override;
    void SetSubGallery(int Index) override;

    // The cap width for a bar BarWidth pixels wide.
    int CapWidth(int BarWidth) const;

protected:
    // False draws whiskers alone, true draws them on bars. It also decides whether the series
    // colour and the pen colour are tied together and how the value range is worked out, so it is
    // set in a constructor.
    bool IDrawBar = false;

private:
    // D1 and D2 are pixel lengths, not values: D1 goes left or up, D2 right or down.
    void DrawWhisker(int X, int Y, int D1, int D2, int Width, bool Is3D);
    void Line(int X0, int Y0, int X1, int Y1, bool Is3D);
    std::unique_ptr<TDuzPen> FErrorPen;
    TErrorSeriesStyle FErrorStyle = essTopBottom;
    TChartValueList* FErrorValues = nullptr;  // owned by the value lists
    // Read as a percentage of the bar width or as pixels, depending on FErrorWidthUnits; 0 means
    // the full bar width in both.
    int FErrorWidth = 100;
    TErrorWidthUnits FErrorWidthUnits = ewuPercent;
};

// Whiskers without bars, with the style open to the user as a published property.
class TErrorSeries : public TCustomErrorSeries {
    DUZ_CLASS(TErrorSeries)
    DUZ_PUBLISH
public:
    using TCustomErrorSeries::TCustomErrorSeries;
};

// Whiskers on top of bars. ErrorStyle is not published, though SetErrorStyle can still be called
// from code.
class TErrorBarSeries : public TCustomErrorSeries {
    DUZ_CLASS(TErrorBarSeries)
    DUZ_PUBLISH
public:
    explicit TErrorBarSeries(TComponent* AOwner = nullptr);
    void PrepareForGallery() override;
};

// Holds a second value per point and knows its range, but draws nothing itself.
class TBaseHighLowSeries : public TChartSeries {
    DUZ_CLASS(TBaseHighLowSeries)
    DUZ_PUBLISH
public:
    explicit TBaseHighLowSeries(TComponent* AOwner = nullptr);
    // Another name for the y values, so a change through either accessor shows in both.
    TChartValueList* HighValues() const { return YValues(); }
    TChartValueList* LowValues() const { return FLow; }
    void SetLowValues(const TChartValueList* Value);
    int AddHighLow(double X, double High, double Low, const QString& Label = {}, TColor Color = clDuzColor);
    double MaxYValue() override;
    double MinYValue() override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    // Accepts any series derived from this class, not just one of exactly the same type.
    bool IsValidSourceOf(const TChartSeries* Value) const override;

private:
    TChartValueList* FLow = nullptr;
};

// Draws the band with separate pens for its two edges. The series' own Pen() draws the vertical
// line at each point, and its Brush() fills where high is above low.
class THighLowSeries : public TBaseHighLowSeries {
    DUZ_CLASS(THighLowSeries)
    DUZ_PUBLISH
public:
    explicit THighLowSeries(TComponent* AOwner = nullptr);
    ~THighLowSeries() override;
    QString GetEditorClass() const override { return QStringLiteral("THighLowEditor"); }
    void AssignFormatting(const TChartSeries* Source) override;

    TDuzPen* HighPen() const { return FHighPen.get(); }
    void SetHighPen(const TDuzPen* Value);
    TDuzPen* LowPen() const { return FLowPen.get(); }
    void SetLowPen(const TDuzPen* Value);
    // Fills the segments whose high value is not above the low one.
    TDuzBrush* LowBrush() const { return FLowBrush.get(); }
    void SetLowBrush(const TDuzBrush* Value);

    void DrawValue(int ValueIndex) override;
    int Clicked(int X, int Y) override;
    static QStringList SubGalleryNames();
    // Changes the given series directly, so it works on a new series with the default look.
    static void SetSubGallery(THighLowSeries* Series, int Index);
    DUZ_SUB_GALLERY

private:
    void Line(int X0, int Y0, int X1, int Y1);
    std::unique_ptr<TDuzPen> FHighPen, FLowPen;
    std::unique_ptr<TDuzBrush> FLowBrush;
    // Pixels of the point drawn last: its x, its high y and its low y. They mean something only
    // during one run of DrawValue calls.
    int OldX = 0, OldY0 = 0, OldY1 = 0;
};

void RegisterErrorBarUnit();
void UnRegisterErrorBarUnit();

}  // namespace duz
