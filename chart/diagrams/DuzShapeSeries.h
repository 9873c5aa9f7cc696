// A series that draws one figure (rectangle, circle, lines, triangles, cube, ...) with
// optional text inside, between two corners: its points 0 and 1, in pixels or axis values.
#pragma once

#include "chart/canvas/DuzPen.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzPanel.h"

#include <QStringList>

#include <memory>

namespace duz {

class TDuzFont;
class TDuzGradient;

enum TChartShapeStyle {
    chasRectangle, chasCircle, chasVertLine, chasHorizLine, chasTriangle, chasInvertTriangle, chasLine, chasDiamond,
    chasCube, chasCross, chasDiagCross, chasStar, chasPyramid, chasInvertPyramid
};
extern const TEnumType TChartShapeStyleType;
// Only xysPixels takes the shape off the axes, as UseAxis below shows; xysAxis and xysAxisOrigin
// both keep it on them.
enum TChartShapeXYStyle { xysPixels, xysAxis, xysAxisOrigin };
extern const TEnumType TChartShapeXYStyleType;
enum TDuzVertAlign { vaTop, vaCenter, vaBottom };
extern const TEnumType TDuzVertAlignType;

// The geometry has no fields of its own: it lives in the first two points of the series, while the
// fields below hold style, text and placement. Corner and SetCorner are the shared way to those
// points, so the X0 to Y1 accessors just choose an index and a direction.
class TChartShape : public TChartSeries {
    DUZ_CLASS(TChartShape)
    DUZ_PUBLISH
public:
    explicit TChartShape(TComponent* AOwner = nullptr);
    // Defined out of line because TDuzFont is only forward declared here, and unique_ptr needs the
    // complete type to delete it.
    ~TChartShape() override;
    void Assign(const TPersistent* Source) override;
    void AssignFormatting(const TChartSeries* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TChartShapeEditor"); }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TDuzFont* Font() const { return FFont.get(); }
    void SetFont(const TDuzFont* Value);
    // The gradient belongs to the series brush, so there is no field for it, and changes made
    // through this pointer change the brush.
    TDuzGradient* Gradient() { return Brush()->Gradient(); }
    const QStringList& Text() const { return FText; }
    virtual void SetText(const QStringList& Value);
    bool RoundRectangle() const { return FRoundRectangle; }
    void SetRoundRectangle(bool Value);
    TChartShapeStyle Style() const { return FStyle; }
    void SetStyle(TChartShapeStyle Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TDuzVertAlign VertAlign() const { return FVertAlign; }
    void SetVertAlign(TDuzVertAlign Value);
    TChartShapeXYStyle XYStyle() const { return FXYStyle; }
    void SetXYStyle(TChartShapeXYStyle Value);

    // The corners. Reading or writing a corner first adds (0, 0) points until it exists.
    double X0() { return Corner(0, true); }
    void SetX0(double Value) { SetCorner(0, true, Value); }
    double Y0() { return Corner(0, false); }
    void SetY0(double Value) { SetCorner(0, false, Value); }
    double X1() { return Corner(1, true); }
    // On an empty series SetX1(5) adds points 0 and 1 before it writes, which leaves the corners
    // at (0, 0) and (5, 0).
    void SetX1(double Value) { SetCorner(1, true, Value); }
    double Y1() { return Corner(1, false); }
    void SetY1(double Value) { SetCorner(1, false, Value); }

    void AddDefaultPoints();
    void SetShapeRectangle(const TRect& R);
    virtual TRect GetShapeRectangle();
    TRect GetAdjustedRectangle();

    void SetSeriesColor(TColor AColor) override;
    // The answer follows a property, so it can change during the life of the series: setting
    // XYStyle to xysPixels turns it from true to false.
    bool UseAxis() const override { return FXYStyle != xysPixels; }
    void CalcZOrder() override;
    bool MoreSameZOrder() const override { return false; }
    void DrawValue(int ValueIndex) override;
    void DrawLegendShape(int ValueIndex, const TRect& Rect) override;
    int Clicked(int X, int Y) override;
    bool IsValidSourceOf(const TChartSeries* Value) const override;
    void AddSampleValues(int NumValues, bool OnlyMandatory = false) override;
    void PrepareForGallery() override;
    static QStringList SubGalleryNames();
    static void SetSubGallery(TChartShape* Series, int Index);
    DUZ_SUB_GALLERY

private:
    // Not const, since a read may have to add points first; this is why X0() to Y1() are not const
    // either.
    double Corner(int Index, bool IsX);
    void EnsureCorner(int Index);
    void SetCorner(int Index, bool IsX, double Value);
    void DrawShape(int ValueIndex, bool Is3D, const TRect& R);
    void DrawText(const TRect& R);

    TAlignment FAlignment = taCenter;
    // Owned by the series: the pointer from Font() is valid only while the series lives.
    std::unique_ptr<TDuzFont> FFont;
    QStringList FText;
    bool FRoundRectangle = false;
    TChartShapeStyle FStyle = chasCircle;
    bool FTransparent = false;
    TDuzVertAlign FVertAlign = vaCenter;
    // A new shape takes its corners as axis values, so UseAxis starts out true.
    TChartShapeXYStyle FXYStyle = xysAxis;
};

void RegisterDuzShapeSeriesUnit();
void UnRegisterDuzShapeSeriesUnit();

}  // namespace duz
