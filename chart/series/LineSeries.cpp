/*
 * Sets up the line, point and area kinds of TCustomSeries and two horizontal variants, mostly by
 * switching base features on or off. The constructors choose between line, pointers and filled
 * area; Assign lets the base copy first and then restores that choice, because the source may be
 * another kind of series. Area series add an origin that feeds both the drawing position and the
 * axis range, and a stack group that decides which series share a stack and a depth row. The
 * sub-gallery methods pair a list of names with a switch over the same indexes, so the two must
 * change together.
 */
#include "chart/series/LineSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/SeriesMarks.h"

#include <algorithm>

namespace duz {

const TEnumType TMultiAreaType{"TMultiArea", {"maNone", "maStacked", "maStacked100"}};

namespace {

// Settings every line and area series publishes.
template <class T>
void PublishCommon(TPublisher::Builder<T>& b)
{
    b.Boolean("ClickableLine", &TCustomSeries::ClickableLine, &TCustomSeries::SetClickableLine).Default(1);
    b.Integer("ClickTolerance", &TCustomSeries::ClickTolerance, &TCustomSeries::SetClickTolerance).Default(0);
    b.Boolean("ColorEachLine", &TCustomSeries::ColorEachLine, &TCustomSeries::SetColorEachLine).Default(1);
    b.Boolean("Dark3D", &TCustomSeries::Dark3D, &TCustomSeries::SetDark3D).Default(1);
    b.Enum("DrawStyle", TCustomSeriesDrawStyleType, &TCustomSeries::DrawStyle, &TCustomSeries::SetDrawStyle)
        .Default(dsSegments);
    b.Boolean("InflateMargins", &TCustomSeries::InflateMargins, &TCustomSeries::SetInflateMargins).Default(1);
    b.Boolean("InvertedStairs", &TCustomSeries::InvertedStairs, &TCustomSeries::SetInvertedStairs).Default(0);
    b.template Object<TDuzPen>("LinePen", &TCustomSeries::LinePen, &TCustomSeries::SetLinePen);
    b.Boolean("PointerBehind", &TCustomSeries::PointerBehind, &TCustomSeries::SetPointerBehind).Default(0);
    b.Boolean("Stairs", &TCustomSeries::Stairs, &TCustomSeries::SetStairs).Default(0);
    b.template Object<TSeriesPointer>(
        "Pointer", [](const TCustomSeries& s) -> TSeriesPointer* { return s.Pointer(); }, &TCustomSeries::SetPointer);
    // GetGradient() is virtual: for an area series this yields the gradient of AreaChartBrush().
    b.template Object<TDuzGradient>(
        "Gradient", [](const TCustomSeries& s) { return s.GetGradient(); }, &TCustomSeries::SetGradient);
    b.Enum("TreatNulls", TTreatNullsStyleType, &TChartSeries::TreatNulls, &TChartSeries::SetTreatNulls)
        .Default(tnDontPaint);
}

}  // namespace

// --- line -------------------------------------------------------------------------------

void TLineSeries::Publish(TPublisher& p)
{
    auto b = p.For<TLineSeries>();
    PublishCommon(b);
    b.Integer("LineHeight", &TCustomSeries::LineHeight, &TCustomSeries::SetLineHeight).Default(0);
    b.Enum("LineBrush", TBrushStyleType, &TCustomSeries::LineBrush, &TCustomSeries::SetLineBrush).Default(bsSolid);
    b.Object<TDuzShadow>("Shadow", &TCustomSeries::Shadow, &TCustomSeries::SetShadow);
    b.Enum("Stacked", TCustomSeriesStackType, &TCustomSeries::Stacked, &TCustomSeries::SetStacked).Default(cssNone);
    b.Object<TDuzShadow>("Emboss", [](const TLineSeries& s) -> TDuzShadow* { return s.Emboss(); },
                         [](TLineSeries& s, TDuzShadow* v) { s.SetEmboss(dynamic_cast<TDuzEmboss*>(v)); });
    b.Object<TDuzPen>("OutLine", [](const TLineSeries& s) -> TDuzPen* { return const_cast<TLineSeries&>(s).OutLine(); },
                      &TCustomSeries::SetOutLine);
}
DUZ_IMPLEMENT_CLASS(TLineSeries, TCustomSeries)
DUZ_IMPLEMENT_CLASS(THorizLineSeries, TLineSeries)

TLineSeries::TLineSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
    FDrawLine = true;
    AllowSinglePoint = false;
    Pointer()->SetVisible(false);
    Pointer()->DefaultVisible = false;
    DrawBetweenPoints = true;
    IMandatoryPen2D = true;
}

// After the base copy the filled area is off and the line on, whatever the source was. Pointers
// keep the state the copy left when the source is a line series, and are hidden otherwise, so a
// point series assigned to a line does not leave its pointers showing.
void TLineSeries::Assign(const TPersistent* Source)
{
    TCustomSeries::Assign(Source);
    auto* s = dynamic_cast<const TChartSeries*>(Source);
    if (!s || !(s->ClassInfo().InheritsFrom(ClassInfo()) || dynamic_cast<const TLineSeries*>(s)))
        Pointer()->Hide();
    SetDrawArea(false);
    FDrawLine = true;
}

// Without a parent chart there is no canvas to take the pen, yet BrushStyle is still set.
// BackColor stays as the caller passed it.
void TLineSeries::PrepareLegendCanvas(int, TColor&, int& BrushStyle)
{
    if (TCustomAxisPanel* chart = ParentChart())
        chart->Canvas()->AssignVisiblePen(LinePen());
    BrushStyle = LineBrush();
}

QStringList TLineSeries::SubGalleryNames()
{
    return {DuzMsg_Normal,   DuzMsg_Stairs, DuzMsg_Points,   DuzMsg_Height, DuzMsg_Hollow,
            DuzMsg_Colors,   DuzMsg_Marks,  DuzMsg_NoBorder, DuzMsg_Outline};
}

// Index 0 and unknown indexes change nothing. A case undoes nothing set by another, so an earlier
// choice stays in force when a second one follows.
void TLineSeries::SetSubGallery(TCustomSeries* Series, int Index)
{
    switch (Index) {
    case 1: Series->SetStairs(true); break;
    case 2: Series->Pointer()->SetVisible(true); break;
    case 3: Series->SetLineHeight(5); break;
    case 4: Series->SetLineBrush(bsClear); break;
    case 5: Series->SetColorEachPoint(true); break;
    case 6: Series->Marks()->SetVisible(true); break;
    case 7: Series->Pen()->Hide(); break;
    case 8: Series->OutLine()->Show(); break;
    default: break;
    }
}

THorizLineSeries::THorizLineSeries(TComponent* AOwner) : TLineSeries(AOwner)
{
    SetHorizontal();
    CalcVisiblePoints = false;
    // The points run along the vertical axis, so Y is the sorted list, and the X values stay in
    // the order they were given.
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
}

// Marks lie beside their points along the horizontal value axis, so the room they need is their
// width.
int THorizLineSeries::CalcMarkLength() const
{
    TCustomAxisPanel* chart = ParentChart();
    return chart ? chart->MaxMarkWidth() : 0;
}

// Shifts the mark sideways, away from the origin, before the base draws it: to the left for a
// point left of the origin's screen position, else to the right. A null APosition is passed on as
// it is.
void THorizLineSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (APosition) {
        TMarksCallout* callout = Marks()->Callout();
        int L = callout->Length() + callout->Distance();
        const bool left = GetOriginPos(ValueIndex) > APosition->ArrowFrom.X;
        // LeftTop moves by L plus half the width, so on the left the full width has to come off
        // first. With length 8, distance 2 and width 40, L is 10 and the shift +30 on the right;
        // on the left L becomes -50 and the shift -30.
        if (left)
            L = -L - APosition->Width;
        APosition->LeftTop.X += L + APosition->Width / 2;
        APosition->LeftTop.Y += APosition->Height / 2;
        APosition->ArrowTo.X += L;
        APosition->ArrowFrom.X += left ? -callout->Distance() : callout->Distance();
    }
    TCustomSeries::DrawMark(ValueIndex, St, APosition);
}

// --- point ------------------------------------------------------------------------------

void TPointSeries::Publish(TPublisher& p)
{
    auto b = p.For<TPointSeries>();
    b.Boolean("ClickableLine", &TCustomSeries::ClickableLine, &TCustomSeries::SetClickableLine).Default(0);
    b.Integer("ClickTolerance", &TCustomSeries::ClickTolerance, &TCustomSeries::SetClickTolerance).Default(0);
    b.Enum("Stacked", TCustomSeriesStackType, &TCustomSeries::Stacked, &TCustomSeries::SetStacked).Default(cssNone);
    b.Object<TSeriesPointer>(
        "Pointer", [](const TPointSeries& s) -> TSeriesPointer* { return s.Pointer(); }, &TCustomSeries::SetPointer);
}
DUZ_IMPLEMENT_CLASS(TPointSeries, TCustomSeries)

TPointSeries::TPointSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
    SetFixed();
    Marks()->Callout()->SetLength(0);
    Marks()->Callout()->DefaultLength = 0;
}

// Holds the state that makes this a point series. Assign must call it after the base copy, which
// could bring in a line or a filled area from another kind of series.
void TPointSeries::SetFixed()
{
    Pointer()->SetVisible(true);
    SetDrawArea(false);
    FDrawLine = false;
    SetClickableLine(false);
}

void TPointSeries::Assign(const TPersistent* Source)
{
    TCustomSeries::Assign(Source);
    SetFixed();
}

// Turning the colouring on resets the pointer to clDuzColor, so no fixed pointer colour stands in
// for the points' own. Turning it off leaves the pointer colour alone.
void TPointSeries::SetColorEachPoint(bool Value)
{
    TCustomSeries::SetColorEachPoint(Value);
    if (Value)
        Pointer()->SetColor(clDuzColor);
}

void TPointSeries::SetTransparency(int Value)
{
    TCustomSeries::SetTransparency(Value);
    Pointer()->SetTransparency(Value);
}

void TPointSeries::PrepareForGallery()
{
    TCustomSeries::PrepareForGallery();
    TCustomAxisPanel* chart = ParentChart();
    // A missing chart counts as a wide one and gives size 6.
    const int size = chart && chart->Width() < 50 ? 4 : 6;
    Pointer()->SetHorizSize(size);
    Pointer()->SetVertSize(size);
    if (chart && chart->SeriesIndexOf(this) == 1)
        Pointer()->SetStyle(psTriangle);
}

QStringList TPointSeries::SubGalleryNames(bool Extra)
{
    QStringList names{DuzMsg_Normal, DuzMsg_Colors, DuzMsg_Marks, DuzMsg_Hollow, DuzMsg_NoBorder, DuzMsg_Gradient};
    if (Extra)
        names << DuzMsg_Point2D << DuzMsg_Triangle << DuzMsg_Star << DuzMsg_Circle << DuzMsg_DownTri << DuzMsg_Cross
              << DuzMsg_Diamond << DuzMsg_Hexagon << DuzMsg_GalleryDonut << DuzMsg_GalleryArrow;
    return names;
}

void TPointSeries::SetSubGallery(TPointSeries* Series, int Index)
{
    TSeriesPointer* p = Series->Pointer();
    // Indexed by Index - 7 in the order of the extra names, from triangle at 7 to arrow at 15. A
    // new style has to extend this table, the names and the upper bound below together.
    static const TSeriesPointerStyle styles[] = {psTriangle, psStar,    psCircle,  psDownTriangle, psCross,
                                                 psDiamond,  psHexagon, psDonut,   psArrow};
    switch (Index) {
    case 1: Series->SetColorEachPoint(true); return;
    case 2: Series->Marks()->SetVisible(true); return;
    case 3: p->Brush()->SetStyle(bsClear); return;
    case 4: p->Pen()->Hide(); return;
    case 5: p->Gradient()->SetVisible(true); return;
    default: break;
    }
    // Index 0 ends here, as do the extra indexes when CanDoExtra() is false. Once 6 is handled,
    // the range test also keeps Index - 7 within the table.
    if (!Series->CanDoExtra() || Index < 6 || Index > 15)
        return;
    if (Index == 6) {
        p->SetDraw3D(false);
        return;
    }
    p->SetStyle(styles[Index - 7]);
    if (Index == 9) {
        p->SetHorizSize(8);
        p->SetVertSize(8);
    }
}

// --- area -------------------------------------------------------------------------------

void TAreaSeries::Publish(TPublisher& p)
{
    auto b = p.For<TAreaSeries>();
    PublishCommon(b);
    b.Enum("AreaBrush", TBrushStyleType, &TCustomSeries::AreaBrush, &TCustomSeries::SetAreaBrush).Default(bsSolid);
    b.Object<TDuzBrush>("AreaChartBrush", &TCustomSeries::AreaChartBrush, &TCustomSeries::SetAreaChartBrush);
    b.Color("AreaColor", &TCustomSeries::AreaColor, &TCustomSeries::SetAreaColor).Default(clDuzColor);
    b.Object<TDuzPen>("AreaLinesPen", &TCustomSeries::AreaLinesPen, &TCustomSeries::SetAreaLinesPen);
    b.Boolean("DrawArea", &TCustomSeries::DrawArea, &TCustomSeries::SetDrawArea).Default(1);
    b.Enum("MultiArea", TMultiAreaType, &TAreaSeries::MultiArea, &TAreaSeries::SetMultiArea).Default(maNone);
    b.Integer("StackGroup", &TAreaSeries::StackGroup, &TAreaSeries::SetStackGroup).Default(0);
    b.Boolean("UseYOrigin", &TAreaSeries::UseYOrigin, &TAreaSeries::SetUseYOrigin).Default(0);
    b.Float("YOrigin", &TAreaSeries::YOrigin, &TAreaSeries::SetYOrigin);
}
DUZ_IMPLEMENT_CLASS(TAreaSeries, TCustomSeries)
DUZ_IMPLEMENT_CLASS(THorizAreaSeries, TAreaSeries)

TAreaSeries::TAreaSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
    SetDrawArea(true);
    AllowSinglePoint = false;
    Pointer()->SetVisible(false);
    DrawBetweenPoints = true;
}

// Area and line are switched back on after the base copy, since the source may have had neither.
// Origin, stack group and the use flag come from an area series for which SameClass holds; with
// another kind of series the pointers are hidden instead.
void TAreaSeries::Assign(const TPersistent* Source)
{
    TCustomSeries::Assign(Source);
    SetDrawArea(true);
    FDrawLine = true;
    auto* s = dynamic_cast<const TChartSeries*>(Source);
    if (auto* a = dynamic_cast<const TAreaSeries*>(Source); a && SameClass(a)) {
        FOrigin = a->FOrigin;
        FStackGroup = a->FStackGroup;
        FUseOrigin = a->FUseOrigin;
    } else if (s)
        Pointer()->Hide();
}

// Nothing is stored for this property: it is a view of Stacked(). A stacking kind other than
// cssStack and cssStack100 reads as maNone.
TMultiArea TAreaSeries::MultiArea() const
{
    switch (Stacked()) {
    case cssStack: return maStacked;
    case cssStack100: return maStacked100;
    default: return maNone;
    }
}

void TAreaSeries::SetMultiArea(TMultiArea Value)
{
    // This also keeps a Stacked() value that merely reads as maNone from being overwritten with
    // cssNone when maNone is set.
    if (Value == MultiArea())
        return;
    SetStacked(Value == maStacked ? cssStack : Value == maStacked100 ? cssStack100 : cssNone);
}

void TAreaSeries::ResetBrush()
{
    TCustomSeries::ResetBrush();
    AreaChartBrush()->SetStyle(bsSolid);
    AreaChartBrush()->SetColor(clDuzColor);
    AreaChartBrush()->SetBackColor(clDuzColor);
}

TDuzGradient* TAreaSeries::GetGradient() const
{
    return AreaChartBrush()->Gradient();
}

void TAreaSeries::PrepareLegendCanvas(int, TColor& BackColor, int& BrushStyle)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    TCanvas3D* canvas = chart->Canvas();
    BackColor = GetAreaBrushColor(canvas->Brush()->Color());
    canvas->AssignVisiblePenColor(AreaLinesPen(), AreaLinesPen()->Color());
    BrushStyle = AreaBrush();
}

// Prepares the canvas brush in up to two steps before the base draws the shape: first the gradient
// or plain brush, then the area brush's image if it has one. The order matters, as the second step
// reads the canvas brush colour left by the first.
void TAreaSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    if (AreaChartBrush()->HasGradient())
        chart->SetBrushCanvas(SeriesColor(), AreaChartBrush(), Brush()->BackColor());
    else
        chart->SetBrushCanvas(SeriesColor(), Brush(), Brush()->Color());
    if (AreaChartBrush()->HasImage()) {
        TColor c = AreaChartBrush()->Color();
        // clDuzColor stands for no colour of its own: the entry of the whole series (ValueIndex
        // -1) then takes the series colour, that of a single point its legend item colour.
        if (c == clDuzColor)
            c = ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex);
        TColor b = GetAreaBrushColor(canvas->Brush()->Color());
        // Equal colours would leave the image without contrast, so the back colour becomes white.
        if (b == c)
            b = clWhite;
        canvas->AssignBrush(AreaChartBrush(), c, b);
    }
    TCustomSeries::DrawLegendShape(ValueIndex, Rect);
}

// Areas stack together within one group. A series that passes the base test without being an area
// series counts as group 0, so it matches areas left at the default group.
bool TAreaSeries::SameClassOrigin(const TChartSeries* Series) const
{
    if (!TCustomSeries::SameClassOrigin(Series))
        return false;
    const auto* a = dynamic_cast<const TAreaSeries*>(Series);
    return (a ? a->FStackGroup : 0) == FStackGroup;
}

// A stacked area takes the Z order of the first active series before it that SameClassOrigin
// accepts. The search stops at this series, so earlier ones must have their Z order already. With
// A, B and C in one stack, B and C both take A's.
void TAreaSeries::CalcZOrder()
{
    if (MultiArea() == maNone) {
        TCustomSeries::CalcZOrder();
        return;
    }
    if (TCustomAxisPanel* chart = ParentChart()) {
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            TChartSeries* s = chart->Series(i);
            if (s == this)
                break;
            if (s->Active() && SameClassOrigin(s)) {
                IZOrder = s->GetZOrder();
                return;
            }
        }
    }
    // No series below: a depth row of its own.
    TCustomLineSeries::CalcZOrder();
}

bool TAreaSeries::DrawSeriesForward(int ValueIndex) const
{
    // When stacked, the value axis alone sets the direction, the same for every ValueIndex:
    // backward if it is inverted, forward otherwise or when there is no axis.
    if (MultiArea() != maNone) {
        const TChartAxis* axis = ValueAxis();
        return !(axis && axis->Inverted());
    }
    return TCustomSeries::DrawSeriesForward(ValueIndex);
}

int TAreaSeries::GetOriginPos(int ValueIndex)
{
    // With the flag on but no value axis there is nothing to convert FOrigin with, so the base
    // position is used.
    if (FUseOrigin)
        if (TChartAxis* axis = ValueAxis())
            return axis->CalcPosValue(FOrigin);
    return TCustomSeries::GetOriginPos(ValueIndex);
}

// The origin widens the range so that the fill reaching to it stays in view. YMandatory() tells
// whether the values run along Y; if not, MaxXValue and MinXValue do the same for X. With values
// from 20 to 80 and an origin of 0, the range becomes 0 to 80.
double TAreaSeries::MaxYValue()
{
    const double m = TCustomSeries::MaxYValue();
    return YMandatory() && FUseOrigin ? std::max(m, FOrigin) : m;
}

double TAreaSeries::MinYValue()
{
    const double m = TCustomSeries::MinYValue();
    return YMandatory() && FUseOrigin ? std::min(m, FOrigin) : m;
}

double TAreaSeries::MaxXValue()
{
    const double m = TCustomSeries::MaxXValue();
    return !YMandatory() && FUseOrigin ? std::max(m, FOrigin) : m;
}

double TAreaSeries::MinXValue()
{
    const double m = TCustomSeries::MinXValue();
    return !YMandatory() && FUseOrigin ? std::min(m, FOrigin) : m;
}

QStringList TAreaSeries::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_Stairs, DuzMsg_Marks,    DuzMsg_Colors, DuzMsg_Hollow,
            DuzMsg_NoLines, DuzMsg_Stack, DuzMsg_Stack100, DuzMsg_Points, DuzMsg_Gradient};
}

void TAreaSeries::SetSubGallery(TAreaSeries* Series, int Index)
{
    switch (Index) {
    case 1: Series->SetStairs(true); break;
    case 2: Series->Marks()->SetVisible(true); break;
    case 3: Series->SetColorEachPoint(true); break;
    case 4: Series->SetAreaBrush(bsClear); break;
    case 5: Series->AreaLinesPen()->Hide(); break;
    case 6: Series->SetMultiArea(maStacked); break;
    case 7: Series->SetMultiArea(maStacked100); break;
    case 8: Series->Pointer()->SetVisible(true); break;
    case 9: Series->GetGradient()->SetVisible(true); break;
    default: break;
    }
}

THorizAreaSeries::THorizAreaSeries(TComponent* AOwner) : TAreaSeries(AOwner)
{
    SetHorizontal();
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
    // The area fills sideways from its origin, so the gradient runs along the horizontal too.
    GetGradient()->SetDirection(gdRightLeft);
}

// Puts the mark to the right of the point, centred on ArrowTo.Y, and levels the arrow at that
// height. With length 8, distance 2 and width 40, LeftTop.X moves by 30, ArrowTo.X by 10 and
// ArrowFrom.X by 2, so ends that start at the same X finish 8 apart, the callout length.
void THorizAreaSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (APosition) {
        TMarksCallout* callout = Marks()->Callout();
        const int L = callout->Length() + callout->Distance();
        APosition->LeftTop.Y = APosition->ArrowTo.Y - APosition->Height / 2;
        APosition->LeftTop.X += L + APosition->Width / 2;
        APosition->ArrowTo.X += L;
        APosition->ArrowFrom.Y = APosition->ArrowTo.Y;
        APosition->ArrowFrom.X += callout->Distance();
    }
    TCustomSeries::DrawMark(ValueIndex, St, APosition);
}

}  // namespace duz
