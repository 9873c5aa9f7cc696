/*
 * Draws one figure, such as an ellipse, line, cube or star, with optional lines of text, between
 * two corners kept as the series' points 0 and 1. GetShapeRectangle turns the corners into pixels
 * according to the XY style, and GetAdjustedRectangle orders them and gives them an extent.
 * DrawValue draws the whole figure on point 0 through DrawShape and DrawText, and the legend
 * reuses DrawShape. Clicked tests the same rectangle with the geometry of the current style and
 * reports point 0.
 */
#include "chart/diagrams/DuzShapeSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/SeriesHover.h"

#include <algorithm>
#include <cmath>

namespace duz {

const TEnumType TChartShapeStyleType{
    "TChartShapeStyle",
    {"chasRectangle", "chasCircle", "chasVertLine", "chasHorizLine", "chasTriangle", "chasInvertTriangle", "chasLine",
     "chasDiamond", "chasCube", "chasCross", "chasDiagCross", "chasStar", "chasPyramid", "chasInvertPyramid"}};
const TEnumType TChartShapeXYStyleType{"TChartShapeXYStyle", {"xysPixels", "xysAxis", "xysAxisOrigin"}};
const TEnumType TDuzVertAlignType{"TDuzVertAlign", {"vaTop", "vaCenter", "vaBottom"}};

void TChartShape::Publish(TPublisher& p)
{
    using S = TChartShape;
    auto b = p.For<S>();
    b.Enum("Alignment", TAlignmentType, &S::Alignment, &S::SetAlignment).Default(taCenter);
    // A shape starts white: the automatic colour, not white, is what must be written.
    b.Color("SeriesColor", &TChartSeries::ExplicitColor, &TChartSeries::SetSeriesColor).Default(0xFFFFFF);
    b.Object<TDuzFont>("Font", [](S& s) { return s.Font(); }, &S::SetFont);
    // The gradient is copied into the one the shape already has; null leaves it unchanged.
    b.Object<TDuzGradient>("Gradient", [](S& s) { return s.Gradient(); }, [](S& s, const TDuzGradient* v) {
        if (v)
            s.Gradient()->Assign(v);
    });
    b.Strings("Text", &S::Text, &S::SetText);
    b.Boolean("RoundRectangle", &S::RoundRectangle, &S::SetRoundRectangle).Default(0);
    b.Enum("Style", TChartShapeStyleType, &S::Style, &S::SetStyle).Default(chasCircle);
    b.Boolean("Transparent", &S::Transparent, &S::SetTransparent).Default(0);
    b.Enum("VertAlign", TDuzVertAlignType, &S::VertAlign, &S::SetVertAlign).Default(vaCenter);
    b.Enum("XYStyle", TChartShapeXYStyleType, &S::XYStyle, &S::SetXYStyle).Default(xysAxis);
    // The casts are needed because the corner getters are not const: Corner, for one, may add
    // missing points while reading.
    b.Float("X0", [](const S& s) { return const_cast<S&>(s).X0(); }, &S::SetX0);
    b.Float("Y0", [](const S& s) { return const_cast<S&>(s).Y0(); }, &S::SetY0);
    b.Float("X1", [](const S& s) { return const_cast<S&>(s).X1(); }, &S::SetX1);
    b.Float("Y1", [](const S& s) { return const_cast<S&>(s).Y1(); }, &S::SetY1);
}
DUZ_IMPLEMENT_CLASS(TChartShape, TChartSeries)

TChartShape::TChartShape(TComponent* AOwner) : TChartSeries(AOwner)
{
    CalcVisiblePoints = false;
    // The corners keep their order: corner 0 may lie right of corner 1.
    XValues()->SetOrder(loNone);
    Brush()->SetColor(0xFFFFFF);
    // Changes to the font are reported through CanvasChanged, so the callback is bound to this
    // object and the font must not outlive it.
    FFont = std::make_unique<TDuzFont>([this](TObject* Sender) { CanvasChanged(Sender); });
    // The base setter colours only the series; the brush was set to the same white just above.
    TChartSeries::SetSeriesColor(0xFFFFFF);
    // DrawValue draws nothing unless there are exactly two points, so a new shape gets both
    // corners at once.
    AddDefaultPoints();
}

TChartShape::~TChartShape() = default;

void TChartShape::Assign(const TPersistent* Source)
{
    // Text and XY style are copied here and not in AssignFormatting, so taking over only the
    // format of another shape keeps this one's text and the meaning of its corners. A source of
    // another class goes straight to the base.
    if (const auto* s = dynamic_cast<const TChartShape*>(Source)) {
        FText = s->FText;
        FXYStyle = s->FXYStyle;
    }
    TChartSeries::Assign(Source);
}

void TChartShape::AssignFormatting(const TChartSeries* Source)
{
    if (const auto* s = dynamic_cast<const TChartShape*>(Source)) {
        FAlignment = s->FAlignment;
        FFont->Assign(s->FFont.get());
        FRoundRectangle = s->FRoundRectangle;
        FStyle = s->FStyle;
        FTransparent = s->FTransparent;
        FVertAlign = s->FVertAlign;
    }
    TChartSeries::AssignFormatting(Source);
}

void TChartShape::SetAlignment(TAlignment Value)
{
    if (DuzSetValue(FAlignment, Value))
        Repaint();
}

void TChartShape::SetFont(const TDuzFont* Value)
{
    // Copies into the owned font, so pointers obtained from Font() stay valid and the change
    // callback stays attached; null is ignored.
    if (Value)
        FFont->Assign(Value);
}

void TChartShape::SetText(const QStringList& Value)
{
    FText = Value;
    // Unlike the setters around it, this one repaints without comparing the old and new values.
    Repaint();
}

void TChartShape::SetRoundRectangle(bool Value)
{
    if (DuzSetValue(FRoundRectangle, Value))
        Repaint();
}

void TChartShape::SetStyle(TChartShapeStyle Value)
{
    if (DuzSetValue(FStyle, Value))
        Repaint();
}

void TChartShape::SetTransparent(bool Value)
{
    if (DuzSetValue(FTransparent, Value))
        Repaint();
}

void TChartShape::SetVertAlign(TDuzVertAlign Value)
{
    if (DuzSetValue(FVertAlign, Value))
        Repaint();
}

void TChartShape::SetXYStyle(TChartShapeXYStyle Value)
{
    if (DuzSetValue(FXYStyle, Value))
        Repaint();
}

void TChartShape::EnsureCorner(int Index)
{
    // Fills up with corners at 0, 0 until the index exists: an empty series asked for corner 1
    // receives two points.
    while (Count() <= Index)
        AddXY(0, 0);
}

double TChartShape::Corner(int Index, bool IsX)
{
    EnsureCorner(Index);
    return IsX ? GetxValue(Index) : GetyValue(Index);
}

// Writes straight into the value list's storage, so the corner must exist first and the list must
// be marked as modified afterwards. Only the one coordinate changes; the points are not sorted
// again.
void TChartShape::SetCorner(int Index, bool IsX, double Value)
{
    EnsureCorner(Index);
    if (IsX)
        XValues()->Value[std::size_t(Index)] = Value;
    else
        YValues()->Value[std::size_t(Index)] = Value;
    (IsX ? XValues() : YValues())->SetModified(true);
    ManualData = true;
    Repaint();
}

void TChartShape::AddDefaultPoints()
{
    AddXY(0, 0);
    AddXY(100, 100);
}

void TChartShape::SetShapeRectangle(const TRect& R)
{
    // The style is switched first, so that the four numbers are read as pixels and not as axis
    // values from the first repaint on.
    SetXYStyle(xysPixels);
    SetX0(R.Left);
    SetY0(R.Top);
    SetX1(R.Right);
    SetY1(R.Bottom);
}

namespace {

// A pixel corner or size read from a file may lie beyond what an int holds, or be no
// number: it is truncated to a pixel held within the far reach (none is 0), so that the
// figure keeps its side and the sums drawn from it stay in range.
int PixelOf(double Value)
{
    // Only NaN differs from itself. It has to be caught here, because clamp would let it through
    // and converting it to int is undefined.
    if (!(Value == Value))
        return 0;
    const double t = std::trunc(std::clamp(Value, -double(DuzFarReach), double(DuzFarReach)));
    return int(t);
}

}  // namespace

// The corners come back in their own order, so Left may exceed Right and Top may exceed Bottom.
// Callers that need an ordered rectangle orient it themselves; a slanted line needs the raw order
// to keep its direction.
TRect TChartShape::GetShapeRectangle()
{
    // An empty series also goes this way, since the axis conversions below need a point to work
    // on.
    if (FXYStyle == xysPixels || Count() == 0)
        return {PixelOf(X0()), PixelOf(Y0()), PixelOf(X1()), PixelOf(Y1())};
    if (FXYStyle == xysAxis && Count() >= 2)
        return {CalcXPos(0), CalcYPos(0), CalcXPos(1), CalcYPos(1)};
    // Corner 0 is placed by the axes and corner 1 is a size in pixels: an origin at 120, 80 with
    // X1 = 50 and Y1 = 30 ends at 170, 110. A series on xysAxis with a single point lands here
    // too. The sums saturate so that a far origin cannot overflow.
    const int left = CalcXPos(0), top = CalcYPos(0);
    return {left, top, WithinFarReach(SaturatedAdd(left, PixelOf(X1()))), WithinFarReach(SaturatedAdd(top, PixelOf(Y1())))};
}

TRect TChartShape::GetAdjustedRectangle()
{
    TRect r = OrientRectangle(GetShapeRectangle());
    // Equal edges are spread by one pixel, so a figure with both corners at 10, 20 becomes 10, 20,
    // 11, 21 and not an empty rectangle.
    if (r.Bottom == r.Top)
        r.Bottom = r.Top + 1;
    if (r.Right == r.Left)
        r.Right = r.Left + 1;
    return r;
}

void TChartShape::SetSeriesColor(TColor AColor)
{
    TChartSeries::SetSeriesColor(AColor);
    // The brush follows the series colour. Setting the brush alone to clDuzColor afterwards, as
    // PrepareForGallery does, makes DrawShape choose the chart's default colour instead.
    Brush()->SetColor(AColor);
}

void TChartShape::CalcZOrder()
{
    // Without axes the depth order is left as it is.
    if (UseAxis())
        TChartSeries::CalcZOrder();
}

// Sets up pen and brush, then draws the current style into R. It never looks at the points, so the
// legend can pass its own rectangle. Flat figures lie at MiddleZ in 3D, while cube and pyramids
// fill the depth from StartZ to EndZ.
void TChartShape::DrawShape(int ValueIndex, bool Is3D, const TRect& R)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    // The series' own pen is used only if no hover pen was set for this point.
    if (!PrepareHoverPen(this, canvas, ValueIndex))
        canvas->AssignVisiblePenColor(Pen(), Pen()->Color());
    if (FTransparent)
        canvas->Brush()->SetStyle(bsClear);
    else if (Brush()->Color() == clDuzColor)
        canvas->AssignBrush(Brush(), ParentChart()->GetDefaultColor(SeriesIndex()), SeriesColor());
    else
        canvas->AssignBrush(Brush(), SeriesColor(), Brush()->Color());
    canvas->SetBackMode(Brush()->Color() == clNone ? cbmTransparent : cbmOpaque);
    const int midX = (R.Left + R.Right) / 2, midY = (R.Top + R.Bottom) / 2;
    const int z = MiddleZ;
    auto line = [&](int x0, int y0, int x1, int y1) {
        if (Is3D) {
            canvas->MoveTo3D(x0, y0, z);
            canvas->LineTo3D(x1, y1, z);
        } else {
            canvas->MoveTo(x0, y0);
            canvas->LineTo(x1, y1);
        }
    };
    // In 3D the straight lines are the 2D ones at the series' depth; only the diagonals differ.
    auto cross = [&] {
        line(midX, R.Top, midX, R.Bottom + 1);
        line(R.Left, midY, R.Right + 1, midY);
    };
    auto diagonals = [&] {
        if (Is3D) {
            line(R.Left, R.Top, R.Right, R.Bottom);
            line(R.Left, R.Bottom, R.Right, R.Top);
        } else {
            // In 2D both diagonals go one pixel past their far corner, each in its own direction:
            // for 0, 0, 10, 10 they end at 11, 11 and 11, -1.
            line(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
            line(R.Left, R.Bottom, R.Right + 1, R.Top - 1);
        }
    };
    const std::vector<TPoint> up{{R.Left, R.Bottom}, {midX, R.Top}, {R.Right, R.Bottom}};
    const std::vector<TPoint> down{{R.Left, R.Top}, {midX, R.Bottom}, {R.Right, R.Top}};
    const std::vector<TPoint> diamond{{R.Left, midY}, {midX, R.Top}, {R.Right, midY}, {midX, R.Bottom}};
    switch (FStyle) {
    case chasRectangle:
        // Rounded corners exist only in 2D; in 3D the setting has no effect.
        if (Is3D)
            canvas->RectangleWithZ(R, z);
        else if (FRoundRectangle)
            canvas->RoundRect(R, 12, 12);
        else
            canvas->Rectangle(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
        break;
    case chasCircle:
        if (Is3D)
            canvas->EllipseWithZ(R, z);
        else
            canvas->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
        break;
    case chasVertLine: line(midX, R.Top, midX, R.Bottom); break;
    case chasHorizLine: line(R.Left, midY, R.Right + 1, midY); break;
    case chasTriangle:
    case chasPyramid:
        // The pyramid styles are solids only in 3D; in 2D they look the same as the triangles.
        if (FStyle == chasPyramid && Is3D)
            canvas->Pyramid(true, R.Left, R.Top, R.Right, R.Bottom, StartZ, EndZ, !FTransparent);
        else if (Is3D)
            canvas->TriangleWithZ(up[0], up[1], up[2], z);
        else
            canvas->Polygon(up);
        break;
    case chasInvertTriangle:
    case chasInvertPyramid:
        // The inverted solid comes from the same call with top and bottom exchanged.
        if (FStyle == chasInvertPyramid && Is3D)
            canvas->Pyramid(true, R.Left, R.Bottom, R.Right, R.Top, StartZ, EndZ, !FTransparent);
        else if (Is3D)
            canvas->TriangleWithZ(down[0], down[1], down[2], z);
        else
            canvas->Polygon(down);
        break;
    case chasLine: line(R.Left, R.Top, R.Right, R.Bottom); break;
    case chasDiamond:
        if (Is3D)
            canvas->PlaneWithZ(diamond[0], diamond[1], diamond[2], diamond[3], z);
        else
            canvas->Polygon(diamond);
        break;
    case chasCube:
        if (Is3D)
            canvas->Cube(R.Left, R.Right, R.Top, R.Bottom, StartZ, EndZ, !FTransparent);
        else
            canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        break;
    case chasCross: cross(); break;
    case chasDiagCross: diagonals(); break;
    case chasStar:
        cross();
        diagonals();
        break;
    }
}

void TChartShape::DrawText(const TRect& R)
{
    if (FText.isEmpty())
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    // Must match the 3D condition in DrawValue, or text and figure would be drawn in different
    // spaces. Pixel shapes stay flat even in a 3D chart.
    const bool text3D = chart->View3D() && FXYStyle != xysPixels;
    if (text3D)
        canvas->AssignFont3D(FFont.get());
    else
        canvas->AssignFont(FFont.get());
    // Text in the colour of the figure would be invisible, so it turns black, or white on a black
    // figure. Only the canvas font changes; the Font property keeps its colour.
    if (SeriesColor() == FFont->Color())
        canvas->Font()->SetColor(SeriesColor() == 0x000000 ? 0xFFFFFF : 0x000000);
    // The height of one letter serves as the line height for all lines, which keeps the spacing
    // even.
    const int h = canvas->TextHeight(QStringLiteral("W"));
    const int lines = int(FText.size());
    int y = R.Top;
    // The whole block is aligned, not each line. With h = 16, three lines and a rectangle from 0
    // to 100, the first line starts at 26 when centred and at 52 at the bottom. A block taller
    // than the figure starts above it.
    if (FVertAlign == vaCenter)
        y = (R.Top + R.Bottom) / 2 - int(std::nearbyint(h * lines * 0.5));
    else if (FVertAlign == vaBottom)
        y = R.Bottom - int(std::nearbyint(double(h) * lines));
    // DrawShape may have left the back mode opaque, which would paint boxes behind the letters.
    canvas->SetBackMode(cbmTransparent);
    canvas->SetTextAlign(0);
    for (const QString& s : FText) {
        const int w = canvas->TextWidth(s);
        // Left and right text keep clear of the outline by the pen width plus 4: with edges 0 and
        // 100, pen width 1 and a text 30 wide, x is 5 or 65. Centred text starts at 35 and ignores
        // the pen.
        int x = R.Left + Pen()->Width() + 4;
        if (FAlignment == taCenter)
            x = (R.Left + R.Right) / 2 - w / 2;
        else if (FAlignment == taRightJustify)
            x = R.Right - Pen()->Width() - w - 4;
        if (text3D)
            canvas->TextOut3D(x, y, StartZ, s, false);
        else
            canvas->TextOut(x, y, s);
        y += h;
    }
}

void TChartShape::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    // Both points together make one figure, so it is drawn once, on point 0; any other count draws
    // nothing.
    if (!chart || Count() != 2 || ValueIndex != 0)
        return;
    const TRect r = GetAdjustedRectangle();
    if (!DuzRectIntersects(r, chart->ChartRect))
        return;
    const bool is3D = FXYStyle != xysPixels && chart->View3D();
    TCanvas3D* canvas = chart->Canvas();
    TDuzBlend* blend = nullptr;
    if (Transparency() > 0) {
        // A canvas with alpha gets the zero rectangle; one without is given the area the figure
        // covers, which in 3D is the bounds of its projected corners.
        TRect b = DuzZeroRect;
        if (!canvas->SupportsAlpha())
            b = is3D ? PolygonBounds(canvas->Calc3DPoints({{r.Left, r.Top}, {r.Right, r.Bottom}}, MiddleZ)) : r;
        blend = canvas->BeginBlending(b, Transparency());
    }
    // The destructor ends the blend after both figure and text are drawn, also when one of them
    // throws.
    struct EndBlend {
        TCanvas3D* Canvas;
        TDuzBlend* Blend;
        ~EndBlend()
        {
            if (Blend)
                Canvas->EndBlending(Blend);
        }
    } endBlend{canvas, blend};
    // A line gets the raw corners: ordering 0, 100 to 100, 0 would turn it into the other
    // diagonal. The text is always placed in the ordered rectangle.
    DrawShape(ValueIndex, is3D, FStyle == chasLine ? GetShapeRectangle() : r);
    DrawText(r);
}

void TChartShape::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    if (ParentChart())
        DrawShape(ValueIndex, false, Rect);
}

int TChartShape::Clicked(int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    // X and Y have to be converted before p is built from them, since all tests below work in the
    // plane of the figure.
    if (chart && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, StartZ);
    const TRect r = GetShapeRectangle();
    const int midX = (r.Left + r.Right) / 2, midY = (r.Top + r.Bottom) / 2;
    const TPoint p{X, Y};
    bool hit = false;
    switch (FStyle) {
    case chasCircle: hit = PointInEllipse(p, r); break;
    case chasVertLine: hit = PointInLine(p, midX, r.Top, midX, r.Bottom); break;
    case chasHorizLine: hit = PointInLine(p, r.Left, midY, r.Right, midY); break;
    case chasLine: hit = PointInLine(p, r.Left, r.Top, r.Right, r.Bottom); break;
    case chasTriangle:
    case chasPyramid: hit = PointInTriangle(p, {r.Left, r.Bottom}, {midX, r.Top}, {r.Right, r.Bottom}); break;
    case chasInvertTriangle:
    case chasInvertPyramid: hit = PointInTriangle(p, {r.Left, r.Top}, {midX, r.Bottom}, {r.Right, r.Top}); break;
    case chasDiamond:
        hit = PointInPolygon(p, {{midX, r.Top}, {r.Right, midY}, {midX, r.Bottom}, {r.Left, midY}});
        break;
    // Rectangle, cube, crosses and star count as hit anywhere in their rectangle, also between the
    // strokes. The corners are ordered here because the other tests take them raw.
    default: hit = PointInRect(OrientRectangle(r), p); break;
    }
    return hit ? 0 : -1;
}

bool TChartShape::IsValidSourceOf(const TChartSeries* Value) const
{
    return dynamic_cast<const TChartShape*>(Value) != nullptr;
}

void TChartShape::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    const TSeriesRandomBounds r = RandomBounds(1);
    // Without a horizontal step both corners would share one X, so the default corners are used
    // instead.
    if (r.StepX == 0) {
        AddDefaultPoints();
        return;
    }
    // Adds two corners whatever NumValues says, set in by an eighth of the step: from 0 with a
    // step of 80 they lie at 10 and 70.
    AddXY(r.tmpX + r.StepX / 8, r.tmpY / 2);
    AddXY(r.tmpX + r.StepX - r.StepX / 8, r.tmpY + RandomValue(int(std::nearbyint(r.DifY))));
}

void TChartShape::PrepareForGallery()
{
    TChartSeries::PrepareForGallery();
    FFont->SetColor(0x00FFFF);
    FFont->SetStyle(FFont->Style() | FontStyle(fsBold));
    FFont->SetSize(12);
    FText.clear();
    // The automatic brush colour lets DrawShape give each gallery shape the default colour of its
    // series index.
    Brush()->SetColor(clDuzColor);
    // The series with index 1 becomes a circle with its own X range; any other becomes a triangle,
    // so a gallery chart with two shapes shows different ones.
    if (SeriesIndex() == 1) {
        SetStyle(chasCircle);
        SetX0(10);
        SetX1(50);
        FText = QStringList{DuzMsg_ShapeGallery1};
    } else {
        SetStyle(chasTriangle);
        FText = QStringList{DuzMsg_ShapeGallery2};
    }
}

QStringList TChartShape::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_Rectangle, DuzMsg_VertLine, DuzMsg_HorizLine, DuzMsg_Ellipse,
            DuzMsg_DownTri, DuzMsg_Line,      DuzMsg_Diamond,  DuzMsg_Cube,      DuzMsg_Cross,
            DuzMsg_DiagCross, DuzMsg_Star,    DuzMsg_Pyramid,  DuzMsg_InvPyramid, DuzMsg_Hollow};
}

void TChartShape::SetSubGallery(TChartShape* Series, int Index)
{
    // The order has to follow SubGalleryNames from entry 1 on: index 4, the ellipse, takes
    // styles[3], chasCircle. Index 0 leaves the shape as it is.
    static const TChartShapeStyle styles[] = {chasRectangle, chasVertLine,  chasHorizLine, chasCircle,
                                              chasInvertTriangle, chasLine, chasDiamond,   chasCube,
                                              chasCross,     chasDiagCross, chasStar,      chasPyramid,
                                              chasInvertPyramid};
    if (Index >= 1 && Index <= 13)
        Series->SetStyle(styles[Index - 1]);
    else if (Index == 14)
        Series->SetTransparent(!Series->Transparent());
}

void RegisterDuzShapeSeriesUnit()
{
    RegisterDuzSeries(TChartShape::StaticClassInfo(), &DuzMsg_GalleryShape, &DuzMsg_GalleryStandard, 2);
}

void UnRegisterDuzShapeSeriesUnit()
{
    UnRegisterDuzSeries({&TChartShape::StaticClassInfo()});
}

}  // namespace duz
