/*
 * Holds the settings of the chart's walls, computes how far a wall reaches and brackets its
 * drawing with transparency. Extents come from the chart rectangle and the start and end
 * percentages. TryDrawWall opens a blend, and the same blend has to go to DoEndBlending once the
 * wall is drawn. TChartWalls owns the four walls and makes the right one when it is first asked
 * for. Setters go through the chart when there is one, and the switch that shows walls lives in
 * the chart, not in the set.
 */
#include "chart/engine/Walls.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"

namespace duz {

DUZ_IMPLEMENT_CLASS(TCustomChartWall, TDuzCustomShape)
DUZ_IMPLEMENT_CLASS(TChartWall, TCustomChartWall)
DUZ_IMPLEMENT_CLASS(TChartBackWall, TChartWall)
DUZ_IMPLEMENT_CLASS(TChartLeftWall, TChartWall)
DUZ_IMPLEMENT_CLASS(TChartBottomWall, TChartWall)
DUZ_IMPLEMENT_CLASS(TChartRightWall, TChartWall)
DUZ_IMPLEMENT_CLASS(TChartWalls, TPersistent)

// What a chart file stores of a wall: the shape's fill and outline, the wall's own
// extent and thickness; each wall class adds the few shape settings it offers.
void TChartWall::Publish(TPublisher& p)
{
    // Takes out the inherited shape settings that walls do not store. The wall classes below put
    // some of them back, so their Publish has to come after this one.
    for (const char16_t* hidden : {u"Angle", u"Bevel", u"BevelWidth", u"Children", u"ChildLayout", u"Corners",
                                   u"Emboss", u"Font", u"Picture", u"Shadow", u"ShapeCallout", u"ShapeStyle"})
        p.Remove(QStringView(hidden));
    auto b = p.For<TChartWall>();
    b.Boolean("AutoHide", &TChartWall::AutoHide, &TChartWall::SetAutoHide).Default(0);
    b.Color("Color", &TChartWall::Color, &TChartWall::SetColor)
        .StoredBy<TChartWall>([](const TChartWall& w) { return w.IsColorStored(); })
        .NoDefault();
    b.Boolean("Dark3D", &TChartWall::Dark3D, &TChartWall::SetDark3D).Default(1);
    b.Integer("EndPosition", &TChartWall::EndPosition, &TChartWall::SetEndPosition).Default(100);
    b.Integer("Size", &TChartWall::Size, &TChartWall::SetSize).Default(0);
    b.Integer("StartPosition", &TChartWall::StartPosition, &TChartWall::SetStartPosition).Default(0);
}

namespace {
template <class W>
void PublishPicture(TPublisher& p)
{
    // Shared by the four wall classes, with W giving the accessors their exact type. HasPicture
    // decides on storing, so a wall without a picture writes none. The template keyword is
    // required because the type of p.For depends on W.
    p.For<W>()
        .template Object<TBackImage>("Picture", &W::Picture, [](W& w, TBackImage* v) { w.SetPicture(v); })
        .template StoredBy<W>([](const W& w) { return w.HasPicture(); });
}
}  // namespace

void TChartBackWall::Publish(TPublisher& p)
{
    auto b = p.For<TChartBackWall>();
    // Emboss and shadow return for the back wall alone; the emboss is written when the wall has
    // one.
    b.Object<TDuzEmboss>("Emboss", &TChartBackWall::Emboss, [](TChartBackWall& w, TDuzEmboss* v) { w.SetEmboss(v); })
        .StoredBy<TChartBackWall>([](const TChartBackWall& w) { return w.HasEmboss(); });
    PublishPicture<TChartBackWall>(p);
    b.Object<TDuzShadow>("Shadow", &TChartBackWall::Shadow,
                         [](TChartBackWall& w, TDuzShadow* v) { w.SetShadow(v); });
}

void TChartLeftWall::Publish(TPublisher& p)
{
    PublishPicture<TChartLeftWall>(p);
}

void TChartBottomWall::Publish(TPublisher& p)
{
    PublishPicture<TChartBottomWall>(p);
}

void TChartRightWall::Publish(TPublisher& p)
{
    PublishPicture<TChartRightWall>(p);
}

TCustomChartWall::TCustomChartWall(TCustomDuzPanel* AOwner) : TDuzCustomShape(AOwner)
{
    InitColor(clDuzColor);
}

void TCustomChartWall::Assign(const TPersistent* Source)
{
    if (const auto* w = dynamic_cast<const TCustomChartWall*>(Source)) {
        // The wall's own fields are copied directly, without the chart's property setters, before
        // the inherited settings.
        FAutoHide = w->FAutoHide;
        FDark3D = w->FDark3D;
        FEndPosition = w->FEndPosition;
        FSize = w->FSize;
        FStartPosition = w->FStartPosition;
    }
    TDuzCustomShape::Assign(Source);
}

void TCustomChartWall::InitColor(TColor Value)
{
    TCustomDuzPanel* panel = ParentChart();
    // Repainting is held back while a starting colour is set. The old state is restored rather
    // than true, because a caller such as TChartWalls::Right may have switched it off as well.
    const bool old = panel ? panel->AutoRepaint : false;
    if (panel)
        panel->AutoRepaint = false;
    SetColor(Value);
    // The starting colour becomes the default too; calling InitColor again, as derived
    // constructors do, replaces both.
    DefaultColor = Value;
    if (panel)
        panel->AutoRepaint = old;
}

void TCustomChartWall::SetIntegerValue(int& Variable, int Value)
{
    // Variable is a reference to the wall's own field, so the chart's setter changes that field in
    // place.
    if (ParentChart())
        ParentChart()->SetIntegerProperty(Variable, Value);
    else
        Variable = Value;
}

void TCustomChartWall::SetAutoHide(bool Value)
{
    if (ParentChart())
        ParentChart()->SetBooleanProperty(FAutoHide, Value);
    else
        FAutoHide = Value;
}

void TCustomChartWall::SetDark3D(bool Value)
{
    if (ParentChart())
        ParentChart()->SetBooleanProperty(FDark3D, Value);
    else
        FDark3D = Value;
}

void TCustomChartWall::SetEndPosition(int Value)
{
    SetIntegerValue(FEndPosition, Value);
}

void TCustomChartWall::SetStartPosition(int Value)
{
    SetIntegerValue(FStartPosition, Value);
}

void TCustomChartWall::SetSize(int Value)
{
    SetIntegerValue(FSize, Value);
}

bool TCustomChartWall::ApplyDark3D() const
{
    // Darkening needs a plain fill: a clear brush or one with a graphic is left as it is.
    return Brush()->Style() != bsClear && !Brush()->HasGraphic() && FDark3D;
}

bool TCustomChartWall::ShouldDraw() const
{
    const auto* chart = dynamic_cast<const TCustomAxisPanel*>(ParentChart());
    // A wall without an axis chart has no 3D walls switch to obey, so its own settings decide.
    return (!chart || chart->View3DWalls) && Visible() && !FAutoHide;
}

void TCustomChartWall::CalcPositions(int& Top, int& Bottom) const
{
    auto* chart = dynamic_cast<TCustomAxisPanel*>(ParentChart());
    if (!chart) {
        // Without an axis chart there is no rectangle to measure, and the extent is empty.
        Top = Bottom = 0;
        return;
    }
    const TRect& r = chart->ChartRect;
    // The percentages run from the top down. With a rectangle from 100 to 290, a wall size of 10,
    // start 10 and end 75, Bottom is first 300, then loses 25 percent of 200 and becomes 250,
    // while Top gains 10 percent of 190 and becomes 119.
    Bottom = chart->CalcWallSize(chart->BottomAxis()) + r.Bottom;
    if (FEndPosition != 100)
        Bottom -= DuzRound((100 - FEndPosition) * (Bottom - r.Top) * 0.01);
    Top = r.Top;
    if (FStartPosition != 0)
        Top += DuzRound(FStartPosition * (r.Bottom - r.Top) * 0.01);
}

bool TCustomChartWall::TryDrawWall(int Pos, int Bottom, TDuzBlend*& Blend)
{
    // Set before any exit, so that DoEndBlending gets null when no blend was begun.
    Blend = nullptr;
    auto* chart = dynamic_cast<TCustomAxisPanel*>(ParentChart());
    // False means no blend was started: there is no axis chart, the wall is transparent as a
    // whole, or its transparency is 0.
    if (!chart || Transparent() || Transparency() == 0)
        return false;
    TCanvas3D* canvas = chart->Canvas();
    if (canvas->SupportsAlpha()) {
        // A canvas with alpha needs no area for the blend, so an empty rectangle is passed.
        Blend = canvas->BeginBlending(DuzZeroRect, Transparency());
        return true;
    }
    // Just top is used from here; the lower edge comes from the caller's Bottom.
    int top, bottom;
    CalcPositions(top, bottom);
    const int w = chart->Width3D;
    // The wall's corners at depth 0 and at the chart's full depth are projected to the screen, and
    // the blend covers the rectangle taken from them.
    const TPoint p[4] = {canvas->Calculate3DPosition(Pos, top, 0), canvas->Calculate3DPosition(Pos, top, w),
                         canvas->Calculate3DPosition(Pos, Bottom, w), canvas->Calculate3DPosition(Pos, Bottom, 0)};
    Blend = canvas->BeginBlending(RectFromPolygon(p, 4), Transparency());
    return true;
}

void TCustomChartWall::DoEndBlending(TDuzBlend* Blend)
{
    // Without a blend nothing was pushed: ending one would pop another's transparency.
    auto* chart = dynamic_cast<TCustomAxisPanel*>(ParentChart());
    if (!Blend || !chart)
        return;
    // Filters stored without a valid picture are applied to what the blend saved, which has to
    // happen before the blend ends. HasPicture is asked first, so Picture is not called for a wall
    // that has none.
    if (HasPicture() && Picture()->FiltersStored() && !Picture()->Valid() && Blend->Saved())
        Picture()->Filters()->ApplyTo(Blend->Saved());
    chart->Canvas()->EndBlending(Blend);
}

TChartBackWall::TChartBackWall(TCustomDuzPanel* AOwner) : TChartWall(AOwner)
{
    // Replaces the colour and default that the base constructor had set.
    InitColor(0xC0C0C0);
    InitTransparent(true);
    // the shape's constructor cannot reach the override: apply it here
    if (Shadow())
        InitShadow(Shadow());
}

void TChartBackWall::InitShadow(TDuzShadow* AShadow)
{
    // Keeps the size the shadow already has and sets the other starting values.
    AShadow->InitValues(false, 0x808080, AShadow->Size());
}

// --- the set of walls ------------------------------------------------------------------

TChartWalls::TChartWalls(TCustomAxisPanel* AChart) : FChart(AChart)
{
    FBack = std::make_unique<TChartBackWall>(AChart);
    FLeft = std::make_unique<TChartLeftWall>(AChart);
    // The left and bottom walls get their own starting colours, which also become their defaults.
    // FRight stays null until Right is called.
    FLeft->InitColor(0x80FFFF);
    FBottom = std::make_unique<TChartBottomWall>(AChart);
    FBottom->InitColor(0xFFFFFF);
}

TChartWalls::~TChartWalls() = default;

TChartRightWall* TChartWalls::Right()
{
    if (!FRight) {
        // Creating the wall may happen in the middle of other work, so its setup must not cause
        // repaints. InitColor below restores the state it finds, so repainting stays off until the
        // end of this block.
        const bool old = FChart ? FChart->AutoRepaint : false;
        if (FChart)
            FChart->AutoRepaint = false;
        FRight = std::make_unique<TChartRightWall>(FChart);
        // Hidden is also the default, so a right wall that was merely created does not count as
        // changed.
        FRight->DefaultVisible = false;
        FRight->SetVisible(false);
        FRight->InitColor(0xC0C0C0);
        if (FChart)
            FChart->AutoRepaint = old;
    }
    return FRight.get();
}

void TChartWalls::Assign(const TPersistent* Source)
{
    // The const is cast away because Right creates a missing wall: assigning from a set can add a
    // hidden right wall to the source as well as to this one.
    auto* w = const_cast<TChartWalls*>(dynamic_cast<const TChartWalls*>(Source));
    if (!w) {
        TPersistent::Assign(Source);
        return;
    }
    FBack->Assign(w->FBack.get());
    FBottom->Assign(w->FBottom.get());
    FLeft->Assign(w->FLeft.get());
    Right()->Assign(w->Right());
}

bool TChartWalls::Visible() const
{
    // Without a chart the walls count as visible.
    return FChart ? FChart->View3DWalls : true;
}

void TChartWalls::SetVisible(bool Value)
{
    // The switch belongs to the chart and is read by ShouldDraw of its walls; without a chart the
    // value is not kept.
    if (FChart)
        FChart->SetBooleanProperty(FChart->View3DWalls, Value);
}

void TChartWalls::SetSize(int Value)
{
    FBack->SetSize(Value);
    FBottom->SetSize(Value);
    FLeft->SetSize(Value);
    // Creates the right wall if needed, so that it has the same size when it is shown later.
    Right()->SetSize(Value);
}

}  // namespace duz
