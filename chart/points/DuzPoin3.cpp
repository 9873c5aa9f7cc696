/*
 * Draws points in three dimensions as symbols, optionally joined by a line and dropped to the axis
 * end by a base line, and builds a bubble variant on top. For each point CalcZPositions sets
 * StartZ, MiddleZ and EndZ, which drawing and marks then read, so it must run first for the point
 * at hand. DrawValue also carries the previous point's position from call to call to join the
 * line, so points have to be drawn in sequence. The bubble class replaces size and depth with a
 * radius per point and widens the axis limits accordingly.
 */
#include "chart/points/DuzPoin3.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"

#include <algorithm>
#include <cmath>

namespace duz {

// --- point 3D -----------------------------------------------------------------------------------

void TPoint3DSeries::Publish(TPublisher& p)
{
    using S = TPoint3DSeries;
    auto b = p.For<S>();
    b.Object<TDuzPen>("BaseLine", [](S& s) { return s.BaseLine(); }, &S::SetBaseLine);
    b.Float("DepthSize", &S::DepthSize, &S::SetDepthSize);
    b.Object<TDuzPen>("LinePen", [](S& s) { return s.LinePen(); }, &S::SetLinePen);
    b.Integer("LineTransparency", &S::LineTransparency, &S::SetLineTransparency).Default(0);
    b.Object<TSeriesPointer>("Pointer", [](S& s) { return s.Pointer(); }, &S::SetPointer);
    b.Integer("TimesZOrder", &TCustom3DSeries::TimesZOrder, &TCustom3DSeries::SetTimesZOrder).Default(3);
    b.Object<TChartValueList>("ZValues", &TCustom3DSeries::ZValues, &TCustom3DSeries::SetZValues);
    PublishPaletteProperties(b);
}
DUZ_IMPLEMENT_CLASS(TPoint3DSeries, TCustom3DPaletteSeries)

TPoint3DSeries::TPoint3DSeries(TComponent* AOwner)
    : TCustom3DPaletteSeries(AOwner),
      FPointer(std::make_unique<TSeriesPointer>(this)),
      FBaseLine(std::make_unique<TDuzHiddenPen>([this](TObject* s) { CanvasChanged(s); }))
{
}

TPoint3DSeries::~TPoint3DSeries() = default;

void TPoint3DSeries::SetParentChart(TCustomDuzPanel* Value)
{
    // The pointer is a separate object with its own parent link, so it has to follow each change
    // of chart, including removal with null.
    TCustom3DPaletteSeries::SetParentChart(Value);
    FPointer->SetParent(Value);
}

void TPoint3DSeries::AssignFormatting(const TChartSeries* Source)
{
    // Pointer and base line are copied by content: each series keeps its own objects, and pointers
    // handed out earlier stay valid.
    if (auto* s = dynamic_cast<const TPoint3DSeries*>(Source)) {
        FPointer->Assign(s->FPointer.get());
        FDepthSize = s->FDepthSize;
        FBaseLine->Assign(s->FBaseLine.get());
    }
    TCustom3DPaletteSeries::AssignFormatting(Source);
}

void TPoint3DSeries::SetBaseLine(const TDuzPen* Value)
{
    if (Value)
        FBaseLine->Assign(Value);
}

void TPoint3DSeries::SetDepthSize(double Value)
{
    SetDoubleProperty(FDepthSize, Value);
}

void TPoint3DSeries::SetLinePen(const TDuzPen* Value)
{
    // The published LinePen is the inherited series pen under another name; there is no second pen
    // to keep in step.
    SetPen(Value);
}

void TPoint3DSeries::SetLineTransparency(int Value)
{
    // Out-of-range values are pulled in rather than refused: 150 becomes 100 and -5 becomes 0.
    SetIntegerProperty(FLineTransparency, std::clamp(Value, 0, 100));
}

void TPoint3DSeries::SetPointer(const TSeriesPointer* Value)
{
    if (Value)
        FPointer->Assign(Value);
}

void TPoint3DSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    // The base works on the margins first and the pointer then gets the same variables, so it
    // starts from the base's result.
    TCustom3DPaletteSeries::CalcHorizMargins(LeftMargin, RightMargin);
    FPointer->CalcHorizMargins(LeftMargin, RightMargin);
}

void TPoint3DSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TCustom3DPaletteSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    FPointer->CalcVerticalMargins(TopMargin, BottomMargin);
}

int TPoint3DSeries::GetDepthSize(int ValueIndex) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return 0;
    // Half the size, because CalcZPositions goes this far to both sides of the centre. A size of
    // 21 pixels gives 10 by whole-number division.
    return chart->DepthAxis()->CalcSizeValue(FDepthSize) / 2;
}

void TPoint3DSeries::CalcZPositions(int ValueIndex)
{
    MiddleZ = CalcZPos(ValueIndex);
    // At least one pixel to each side, so the symbol keeps some depth with a zero size or no
    // chart. A centre of 100 with d = 10 spans 90 to 110.
    const int d = std::max(1, GetDepthSize(ValueIndex));
    StartZ = MiddleZ - d;
    EndZ = MiddleZ + d;
}

double TPoint3DSeries::MaxZValue()
{
    // The full depth size is added, not the half used in drawing: a largest Z of 50 with a size of
    // 4 gives 54.
    return ZValues()->MaxValue() + FDepthSize;
}

void TPoint3DSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    // Stays null when the series is opaque or has no canvas, and EndBlending is then skipped.
    TDuzBlend* blend = nullptr;
    if (chart && chart->Canvas() && Transparency() > 0)
        blend = chart->Canvas()->BeginBlending(DuzZeroRect, Transparency());
    // TChartSeries is named directly, so an override of this method in the classes between is
    // passed over.
    TChartSeries::DrawAllValues();
    if (blend)
        chart->Canvas()->EndBlending(blend);
    SaveChartRect();
}

void TPoint3DSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    // The first displayed point starts a new line.
    if (ValueIndex == (DrawValuesForward() ? FirstVisibleIndex : LastVisibleIndex)) {
        // Without this reset the first point would be joined to the last one of the previous
        // drawing.
        IHasOld = false;
    }
    const TColor color = GetValueColor(ValueIndex);
    // A point without colour is left out before the old position is updated. If point 1 of 0, 1, 2
    // is such a point, the line runs from 0 straight to 2.
    if (color == clNone)
        return;
    TCanvas3D* canvas = chart->Canvas();
    // Must precede the symbol and the line, since the Z members still hold the values of the point
    // handled before.
    CalcZPositions(ValueIndex);
    const int x = CalcXPos(ValueIndex), y = CalcYPos(ValueIndex);
    if (FPointer->Visible()) {
        FPointer->PrepareCanvas(canvas, color);
        // A handler, if set, picks the style for this point; the pointer's own style is left
        // unchanged.
        const TSeriesPointerStyle style = OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : FPointer->Style();
        FPointer->Draw(x, y, color, style);
    }
    const int z = CalcZPos(ValueIndex);
    const int axisEnd = GetVertAxis()->IEndPos;
    // Pixels grow downwards, so the line goes from the symbol's lower edge to the axis end: y 100,
    // size 8 and end 300 give 108 to 300. A symbol that already reaches the end gets no line.
    if (FBaseLine->Visible() && y + FPointer->VertSize() < axisEnd) {
        canvas->AssignVisiblePen(FBaseLine.get());
        canvas->LineWithZ(x, y + FPointer->VertSize(), x, axisEnd, z);
    }
    // Needs a previous point, so n drawn points are joined by n - 1 lines.
    if (IHasOld && Pen()->Visible()) {
        canvas->AssignVisiblePen(Pen());
        canvas->SetBackMode(cbmTransparent);
        TDuzBlend* blend = nullptr;
        if (FLineTransparency > 0) {
            TRect r = DuzZeroRect;
            // A canvas without alpha support is given the screen area the line covers. Both ends
            // are projected first, as rotation can swap their order, hence min and max. Ends (10,
            // 50) and (40, 20) with width 2 give 8, 18, 42, 52.
            if (!canvas->SupportsAlpha()) {
                const TPoint a = canvas->Calculate3DPosition(IOldX, IOldY, IOldZ);
                const TPoint b = canvas->Calculate3DPosition(x, y, MiddleZ);
                const int w = Pen()->Width();
                r = {std::min(a.X, b.X) - w, std::min(a.Y, b.Y) - w, std::max(a.X, b.X) + w, std::max(a.Y, b.Y) + w};
            }
            blend = canvas->BeginBlending(r, FLineTransparency);
        }
        canvas->MoveTo3D(IOldX, IOldY, IOldZ);
        canvas->LineTo3D(x, y, MiddleZ);
        if (blend)
            canvas->EndBlending(blend);
    }
    // Recorded even when the pen is hidden. MiddleZ is stored because the next line has to start
    // at the depth where this one ended.
    IHasOld = true;
    IOldX = x;
    IOldY = y;
    IOldZ = MiddleZ;
}

void TPoint3DSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    // The Z members may belong to another point by now, so they are computed again for the one
    // being marked.
    CalcZPositions(ValueIndex);
    // With a symbol the mark sits at its centre depth, without one at the front.
    Marks()->ZPosition = FPointer->Visible() ? MiddleZ : StartZ;
    if (APosition)
        Marks()->Callout()->ApplyArrowLength(APosition);
    // Past the 3D base's own mark drawing, which would put the marks back at the Z pixel.
    TChartSeries::DrawMark(ValueIndex, St, APosition);
}

void TPoint3DSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    if (!FPointer->Visible()) {
        TCustom3DPaletteSeries::DrawLegendShape(ValueIndex, Rect);
        return;
    }
    // Index -1 stands for the series as a whole, which has no point colour to look up.
    TColor color = ValueIndex == -1 ? SeriesColor() : GetValueColor(ValueIndex);
    TSeriesPointerStyle style = FPointer->Style();
    // A handler changes the colour too: the pointer's own colour then replaces the one chosen
    // above. The handler can be called with index -1 here.
    if (OnGetPointerStyle) {
        style = OnGetPointerStyle(this, ValueIndex);
        color = FPointer->Color();
    }
    DuzPointerDrawLegend(FPointer.get(), color, Rect, Pen()->Visible(), style);
}

bool TPoint3DSeries::ClickedPointer(int ValueIndex, int tmpX, int tmpY, int X, int Y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return false;
    // The point is projected to the screen before comparing, because rotation moves it away from
    // its flat position. The hit area is a box whatever the symbol's shape: a centre at 200 with
    // size 5 takes X from 195 to 205.
    const TPoint p = chart->Canvas()->Calculate3DPosition(tmpX, tmpY, CalcZPos(ValueIndex));
    return std::abs(p.X - X) <= FPointer->HorizSize() && std::abs(p.Y - Y) <= FPointer->VertSize();
}

int TPoint3DSeries::Clicked(int X, int Y)
{
    // The base's answer wins. Symbols are tried next in index order, so of two overlapping ones
    // the lower index is reported, even if the other is drawn on top.
    const int own = TCustom3DPaletteSeries::Clicked(X, Y);
    if (own != -1 || !FPointer->Visible() || !ParentChart())
        return own;
    for (int i = 0; i < Count(); ++i)
        if (ClickedPointer(i, CalcXPos(i), CalcYPos(i), X, Y))
            return i;
    return -1;
}

void TPoint3DSeries::MouseDown(int ValueIndex, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    // The base goes first and may set CancelMouse, which then suppresses the pointer event. An
    // index below 0 means no point was hit.
    TCustom3DPaletteSeries::MouseDown(ValueIndex, Button, Shift, X, Y);
    TCustomAxisPanel* chart = ParentChart();
    if (ValueIndex >= 0 && chart && !chart->CancelMouse && OnClickPointer)
        OnClickPointer(this, ValueIndex, X, Y);
}

bool TPoint3DSeries::RaiseClicked() const
{
    return TCustom3DPaletteSeries::RaiseClicked() || (FPointer->Visible() && bool(OnClickPointer));
}

void TPoint3DSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    for (int i = 0; i < NumValues; ++i) {
        // X and Y are drawn before the call, as C++ leaves the order in which arguments are
        // evaluated open.
        const double x = RandomValue(100), y = RandomValue(100);
        AddXYZ(x, y, RandomValue(100));
    }
}

void TPoint3DSeries::PrepareForGallery()
{
    TCustom3DPaletteSeries::PrepareForGallery();
    Pen()->SetColor(0x800000);
    if (TCustomAxisPanel* chart = ParentChart())
        chart->View3DOptions()->SetZoom(60);
}

void TPoint3DSeries::CreateSubGallery(const TSubGalleryAdd& AddSubChart) const
{
    // The order of captions is the numbering SetSubGallery relies on: its cases start at 2, after
    // the base's names, and the seven fixed captions take 2 to 8. A caption inserted here shifts
    // the cases that follow.
    for (const QString& caption : TCustom3DPaletteSeries::SubGalleryNames())
        AddSubChart(caption);
    for (const QString* caption : {&DuzMsg_NoPoint, &DuzMsg_Lines, &DuzMsg_NoLine, &DuzMsg_Colors, &DuzMsg_Marks,
                                   &DuzMsg_Hollow, &DuzMsg_NoBorder})
        AddSubChart(*caption);
    if (SubGalleryStyles())
        for (const QString* caption : {&DuzMsg_Point2D, &DuzMsg_Triangle, &DuzMsg_Star, &DuzMsg_Circle, &DuzMsg_DownTri,
                                       &DuzMsg_Cross, &DuzMsg_Diamond, &DuzMsg_Hexagon, &DuzMsg_GalleryDonut,
                                       &DuzMsg_GalleryArrow})
            AddSubChart(*caption);
}

void TPoint3DSeries::SetSubGallery(int Index)
{
    // Must match the order of the style captions from DuzMsg_Triangle on. Index 12 picks entry 2,
    // the circle.
    static const TSeriesPointerStyle styles[] = {psTriangle, psStar,    psCircle, psDownTriangle, psCross,
                                                 psDiamond,  psHexagon, psDonut,  psArrow};
    switch (Index) {
    case 2: FPointer->SetVisible(false); return;
    case 3: Pen()->SetVisible(true); return;
    case 4: Pen()->SetVisible(false); return;
    case 5: SetColorEachPoint(true); return;
    case 6: Marks()->SetVisible(true); return;
    case 7: FPointer->Brush()->SetStyle(bsClear); return;
    case 8: FPointer->Pen()->SetVisible(false); return;
    default: break;
    }
    // The style variants exist just when SubGalleryStyles says so; otherwise these indexes go to
    // the base, like 0 and 1.
    if (SubGalleryStyles() && Index == 9)
        FPointer->SetDraw3D(false);
    else if (SubGalleryStyles() && Index >= 10 && Index <= 18)
        FPointer->SetStyle(styles[Index - 10]);
    else
        TCustom3DPaletteSeries::SetSubGallery(this, Index);
}

// --- bubble 3D ----------------------------------------------------------------------------------

void TBubble3DSeries::Publish(TPublisher& p)
{
    using S = TBubble3DSeries;
    auto b = p.For<S>();
    b.Object<TChartValueList>("RadiusValues", &S::RadiusValues, &S::SetRadiusValues);
    b.Boolean("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint).Default(1);
}
DUZ_IMPLEMENT_CLASS(TBubble3DSeries, TPoint3DSeries)

TBubble3DSeries::TBubble3DSeries(TComponent* AOwner)
    : TPoint3DSeries(AOwner), FRadiusValues(new TChartValueList(this, DuzMsg_ValuesBubbleRadius))
{
    // The size follows each point's radius, so it is not offered as a setting.
    Pointer()->AllowChangeSize = false;
    Pointer()->SetStyle(psCircle);
    SetColorEachPoint(true);
    // Bubbles are not joined: a hidden pen makes the base's DrawValue skip the line.
    Pen()->SetVisible(false);
}

void TBubble3DSeries::SetRadiusValues(const TChartValueList* Value)
{
    if (Value)
        FRadiusValues->Assign(Value);
}

int TBubble3DSeries::AddBubble(double AX, double AY, double AZ, double ARadius, const QString& AXLabel, TColor AColor)
{
    // Has to be set before AddXYZ adds the point that takes this radius.
    FRadiusValues->TempValue = ARadius;
    return AddXYZ(AX, AY, AZ, AXLabel, AColor);
}

int TBubble3DSeries::GetDepthSize(int ValueIndex) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return 0;
    // The whole radius, unlike the base's half, since a radius is already the distance from the
    // centre.
    return chart->DepthAxis()->CalcSizeValue(FRadiusValues->GetValue(ValueIndex));
}

void TBubble3DSeries::CalcZPositions(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    // A canvas that can rotate fully gets the base's layout, with the point's Z in the middle.
    if (Pointer()->Draw3D() && chart && chart->Canvas() && chart->Canvas()->SupportsFullRotation()) {
        TPoint3DSeries::CalcZPositions(ValueIndex);
        return;
    }
    // Otherwise the bubble starts at the point's Z and extends backwards: Z at 50 with d = 20
    // gives 50, 70 and 90.
    const int d = std::max(1, GetDepthSize(ValueIndex));
    StartZ = CalcZPos(ValueIndex);
    MiddleZ = StartZ + d;
    EndZ = MiddleZ + d;
}

void TBubble3DSeries::DrawValue(int ValueIndex)
{
    // Sizes are set before the base draws, because it uses the pointer's height to place the base
    // line too. Both come from the vertical axis, which keeps the bubble round.
    const int size = GetVertAxis()->CalcSizeValue(FRadiusValues->GetValue(ValueIndex));
    Pointer()->ChangeHorizSize(size);
    Pointer()->ChangeVertSize(size);
    TPoint3DSeries::DrawValue(ValueIndex);
}

double TBubble3DSeries::MaxYValue()
{
    // Checked for each point, since a lower point with a large radius can reach higher than the
    // top one: 8 + 5 beats 10 + 1.
    double result = TPoint3DSeries::MaxYValue();
    for (int i = 0; i < Count(); ++i)
        result = std::max(result, GetyValue(i) + FRadiusValues->GetValue(i));
    return result;
}

double TBubble3DSeries::MinYValue()
{
    double result = TPoint3DSeries::MinYValue();
    for (int i = 0; i < Count(); ++i)
        result = std::min(result, GetyValue(i) - FRadiusValues->GetValue(i));
    return result;
}

double TBubble3DSeries::MaxZValue()
{
    // The base result already includes the depth size; a bubble raises it just when its own Z plus
    // radius goes further.
    double result = TPoint3DSeries::MaxZValue();
    for (int i = 0; i < Count(); ++i)
        result = std::max(result, GetZValue(i) + FRadiusValues->GetValue(i));
    return result;
}

double TBubble3DSeries::MinZValue()
{
    double result = TPoint3DSeries::MinZValue();
    for (int i = 0; i < Count(); ++i)
        result = std::min(result, GetZValue(i) - FRadiusValues->GetValue(i));
    return result;
}

void TBubble3DSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    TSeriesRandomBounds r = RandomBounds(NumValues);
    const double range = r.DifY;
    for (int i = 0; i < NumValues; ++i) {
        // Y, Z and the radius draw their random numbers in this order.
        const double y = RandomValue(int(std::nearbyint(range)));
        const double z = RandomValue(200);
        // With a range of 150 and a random 5 this is 10 + 10 = 20. Adding 10 to the random number
        // keeps the divisor above zero.
        const double radius = std::nearbyint(range / (RandomValue(15) + 10)) + range / 15;
        AddBubble(r.tmpX + i * r.StepX, y, z, radius);
    }
}

void TBubble3DSeries::PrepareForGallery()
{
    TPoint3DSeries::PrepareForGallery();
    Pointer()->Gradient()->SetVisible(true);
}

bool TBubble3DSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    // A plain 3D point series is refused, having no radii to offer; null fails the cast as well.
    return dynamic_cast<const TBubble3DSeries*>(Value) != nullptr;
}

void RegisterDuzPoin3Unit()
{
    RegisterDuzSeries(TPoint3DSeries::StaticClassInfo(), &DuzMsg_GalleryPoint3D, &DuzMsg_Gallery3D, 1);
    RegisterDuzSeries(TBubble3DSeries::StaticClassInfo(), &DuzMsg_GalleryBubble3D, &DuzMsg_Gallery3D, 1);
}

void UnRegisterDuzPoin3Unit()
{
    // Takes out both classes registered above; a class added there belongs in this list too.
    UnRegisterDuzSeries({&TPoint3DSeries::StaticClassInfo(), &TBubble3DSeries::StaticClassInfo()});
}

}  // namespace duz
