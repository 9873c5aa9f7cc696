/*
 * Lays out, paints and turns a knob on top of the circular gauge's drawing. DrawAllValues first
 * settles the square IOrigRect and the tick allowance IAxisGap, and the sizing, face, axis and
 * band steps work from them. DrawCenter adds the highlight and records the cap in FInnerEllipse,
 * which DuzEvent tests to decide whether a press starts a drag. Mouse events arrive because
 * SetParentChart registers the knob as a listener on its panel, and the destructor withdraws it
 * again.
 */
#include "chart/gauges/DuzKnobGauge.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzShape.h"
#include "chart/series/Frames.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

#include <algorithm>
#include <cmath>

namespace duz {

void TKnobGauge::Publish(TPublisher& p)
{
    using G = TKnobGauge;
    // The knob keeps its value bands and its hand out of chart files.
    for (const char16_t* name : {u"AllowDrag", u"AutoPositionLinearGauge", u"AutoValueLinearGauge",
                                 u"AutoPositionNumericGauge", u"AutoValueNumericGauge", u"DisplayTotalAngle",
                                 u"DisplayRotationAngle", u"FillToSemiCircle", u"HandOffset", u"Hands", u"Ranges",
                                 u"XLabelsSource", u"Marks"})
        p.Remove(QStringView(name));
    auto b = p.For<G>();
    b.Boolean("ActiveCenter", &G::ActiveCenter, &G::SetActiveCenter).Default(0);
    b.Boolean("AxisInside", &G::AxisInside, &G::SetAxisInside).Default(0);
}
DUZ_IMPLEMENT_CLASS(TKnobGauge, TCircularGauge)

TKnobGauge::TKnobGauge(TComponent* AOwner) : TCircularGauge(AOwner)
{
    TGaugeHand* hand = Hand();
    hand->SetDistance(0);
    hand->SetOffset(100);
    hand->SetStyle(psTriangle);
    hand->Shadow()->SetTransparency(50);
    hand->Shadow()->SetSize(1);
    hand->Gradient()->SetVisible(false);
    // The palette goes first: it can set mid and end colours on the bands, which the loop below
    // clears, and it sets the cap colour that the highlight copies further down.
    DoSetGaugePalette(BluesPalette);
    for (TGaugePointerRange* line : {GreenLine(), RedLine()}) {
        line->Gradient()->SetMidColor(clNone);
        line->Gradient()->SetEndColor(clNone);
        line->Pen()->SetStyle(psClear);
        line->SetSpiralled(false);
    }
    Frame()->SetVisible(false);
    Frame()->DefaultVisible = false;
    EndPoint()->SetVisible(false);
    FHighLight = std::make_unique<TDuzGradient>([this](TObject*) { Repaint(); });
    FHighLight->SetVisible(true);
    FHighLight->SetStartColor(Center()->Color());
    FHighLight->SetEndColor(Center()->Color());
    FHighLight->SetMidColor(0xFDF5E6);
    FHighLight->SetDirection(gdLeftRight);
    // Starting sizes; SetValues replaces them with a quarter of the dial's sides.
    Center()->SetHorizSize(50);
    Center()->SetVertSize(50);
}

TKnobGauge::~TKnobGauge()
{
    // The panel was given a plain pointer to this object, so it has to be taken back before the
    // knob is gone.
    if (FListening)
        FListening->RemoveListener(this);
}

void TKnobGauge::SetHighLight(const TDuzGradient* Value)
{
    if (Value)
        FHighLight->Assign(Value);
}

void TKnobGauge::Assign(const TPersistent* Source)
{
    if (auto* k = dynamic_cast<const TKnobGauge*>(Source)) {
        // Written straight to the fields, past the setters. A source of another class skips this
        // block and gets just the base copy.
        FActiveCenter = k->FActiveCenter;
        FAxisInside = k->FAxisInside;
        FHighLight->Assign(k->FHighLight.get());
    }
    TCircularGauge::Assign(Source);
}

void TKnobGauge::SetParentChart(TCustomDuzPanel* Value)
{
    // Leaves the old panel before the base changes parents. Clearing FListening keeps the
    // destructor from removing the knob a second time when the new parent is null.
    if (FListening)
        FListening->RemoveListener(this);
    FListening = nullptr;
    TCircularGauge::SetParentChart(Value);
    if (Value && !Destroying()) {
        Value->AddListener(this);
        FListening = Value;
    }
}

void TKnobGauge::DoSetGaugePalette(std::span<const TColor> Palette)
{
    TCircularGauge::DoSetGaugePalette(Palette);
    // Fills a band's gradient from three neighbouring palette entries: 9 to 11 for the green line,
    // 6 to 8 for the red. The direction is set even on a hidden gradient, the colours just on a
    // visible one.
    auto colour = [this](TGaugePointerRange* Line, TGradientDirection Direction, int First) {
        TDuzGradient* g = Line->Gradient();
        g->SetDirection(Direction);
        if (g->Visible()) {
            g->SetStartColor(GetPaletteColor(First));
            g->SetMidColor(GetPaletteColor(First + 1));
            g->SetEndColor(GetPaletteColor(First + 2));
        }
    };
    if (Ranges()->Count() > 0)
        colour(GreenLine(), gdRightLeft, 9);
    if (Ranges()->Count() > 1)
        colour(RedLine(), gdLeftRight, 6);
    Center()->SetColor(GetPaletteColor(17));
    Center()->Gradient()->SetVisible(false);
    Hand()->Pen()->SetColor(GetPaletteColor(12));
    Hand()->SetColor(GetPaletteColor(15));
}

void TKnobGauge::SetAxisOnce()
{
    TCircularGauge::SetAxisOnce();
    if (TChartAxis* axis = Axis())
        axis->LabelsFont()->SetSize(12);
}

void TKnobGauge::PrepareForGallery()
{
    // Calls the grandparent directly, so a TCircularGauge version of this step does not run for
    // the knob.
    TCustomGaugeMinMax::PrepareForGallery();
    Hand()->SetDistance(0);
    if (TChartAxis* axis = Axis())
        axis->LabelsFont()->SetColor(0x808080);
}

void TKnobGauge::CalcOrigRect()
{
    TCircularGauge::CalcOrigRect();
    TCustomDuzPanel* chart = ParentPanel();
    if (TChartAxis* axis = Axis(); axis && axis->Labels() && chart && chart->Canvas()) {
        // The font must be on the canvas before its height is read. Lowering the top by half a
        // text line changes the height, so it has to come before the squaring.
        chart->Canvas()->AssignFont(axis->LabelsFont());
        IOrigRect.Top += DuzRound(chart->Canvas()->FontHeight() * 0.5);
    }
    // Square around its centre.
    const int w = IOrigRect.Right - IOrigRect.Left, h = IOrigRect.Bottom - IOrigRect.Top;
    // Takes half the surplus off both ends of the longer side: 300 by 200 loses 50 left and 50
    // right. An odd surplus leaves that side one pixel longer.
    if (h < w) {
        IOrigRect.Left += (w - h) / 2;
        IOrigRect.Right -= (w - h) / 2;
    } else {
        IOrigRect.Top += (h - w) / 2;
        IOrigRect.Bottom -= (h - w) / 2;
    }
}

void TKnobGauge::DrawAllValues()
{
    CalcOrigRect();
    // One pixel plus the lengths of the visible ticks: minor ticks of 2 and major ticks of 4 give
    // 7. It must be ready before the base draws, since the overrides it runs use it.
    IAxisGap = 1;
    if (TChartAxis* axis = Axis()) {
        if (axis->MinorTicks()->Visible())
            IAxisGap += axis->MinorTickLength;
        if (axis->Ticks()->Visible())
            IAxisGap += axis->TickLength;
    }
    TCircularGauge::DrawAllValues();
}

void TKnobGauge::SetValues()
{
    TCircularGauge::SetValues();
    const int w = IOrigRect.Right - IOrigRect.Left, h = IOrigRect.Bottom - IOrigRect.Top;
    // A dial 200 wide gives a cap size of 50 and a hand size of 40. A rectangle without extent
    // leaves the earlier sizes in place.
    if (w > 0) {
        Center()->SetHorizSize(w / 4);
        Hand()->SetHorizSize(w / 5);
    }
    if (h > 0)
        Center()->SetVertSize(h / 4);
    // The band is as thick as the visible ticks are long, 6 for a gap of 7. The count is checked
    // first because the green line needs one range and the red line two.
    if (Ranges()->Count() > 0)
        GreenLine()->SetVertSize(IAxisGap - 1);
    if (Ranges()->Count() > 1)
        RedLine()->SetVertSize(IAxisGap - 1);
}

void TKnobGauge::DrawFace()
{
    if (FAxisInside) {
        TCircularGauge::DrawFace();
        return;
    }
    // Shrinks the face to leave a ring for the ticks, then restores INewRect, because DrawAxis
    // takes the same gap off again.
    InflateRect(INewRect, -IAxisGap, -IAxisGap);
    TCircularGauge::DrawFace();
    InflateRect(INewRect, IAxisGap, IAxisGap);
}

void TKnobGauge::DrawAxis()
{
    // This shrink is left in place, unlike the one in DrawFace; DrawColorLine counts on it.
    if (!FAxisInside)
        InflateRect(INewRect, -IAxisGap, -IAxisGap);
    TCircularGauge::DrawAxis();
}

void TKnobGauge::DrawColorLine(TGaugePointerRange* Range)
{
    if (!Range->Visible())
        return;
    // Works on a copy and grows it back to one pixel short of the full dial: with a gap of 7, a
    // side moved in from 0 to 7 returns to 1.
    TRect r = INewRect;
    InflateRect(r, IAxisGap - 1, IAxisGap - 1);
    Range->Draw(CalcValue(Range->StartValue()), CalcValue(Range->EndValue()), r);
}

void TKnobGauge::DrawCenter()
{
    TCircularGauge::DrawCenter();
    const TRect cap = RectFromCenter(CircleXCenter(), CircleYCenter(), Center()->HorizSize(), Center()->VertSize());
    if (Center()->Visible() && FHighLight->Visible()) {
        TRect r = cap;
        // Insets the highlight by a fifteenth of the cap on each side, 10 pixels for a cap 150
        // wide. The two arcs cover the upper left and lower right quarters.
        const int dx = (r.Right - r.Left) / 15, dy = (r.Bottom - r.Top) / 15;
        InflateRect(r, -dx, -dy);
        DrawHighLight(r, 90, 180, false);
        DrawHighLight(r, 270, 360, true);
    }
    // Recorded even when the cap or its highlight is hidden, so the drag area follows the last
    // drawing.
    FInnerEllipse = cap;
}

void TKnobGauge::DrawHighLight(TRect R, int A, int B, bool Shifted)
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart || !chart->Canvas())
        return;
    // The outline is an outer arc in one-degree points and an inner arc cut 20 degrees short at
    // both ends. For 90 to 180 that is 91 + 51 = 142 points, which is 2 * 90 - 38. A span under 40
    // degrees has no inner arc.
    const bool inner = B - 20 >= A + 20;
    const int n = inner ? 2 * (B - A) - 38 : B - A + 1;
    if (n <= 0)
        return;
    std::vector<TPointFloat> points;
    points.reserve(std::size_t(n));
    auto ellipse = [&R](double& cx, double& cy, double& rx, double& ry) {
        rx = (R.Right - R.Left) * 0.5;
        ry = (R.Bottom - R.Top) * 0.5;
        cx = R.Left + rx;
        cy = R.Top + ry;
    };
    double cx, cy, rx, ry;
    ellipse(cx, cy, rx, ry);
    // Counter-clockwise on screen here.
    for (int h = A; h <= B; ++h)
        points.push_back({cx + rx * std::cos(h * DuzPiStep), cy - ry * std::sin(h * DuzPiStep)});
    // The inner arc comes from an ellipse a quarter larger, then moved back. For a 100 pixel
    // square the centre goes from 50 to 62.5 and ends at 61.5, or 38.5 when Shifted, so the
    // crescent is thickest in mid-arc on either side. The lambda must run again after R changes.
    R.Right += DuzRound(rx * 0.5);
    R.Bottom += DuzRound(ry * 0.5);
    ellipse(cx, cy, rx, ry);
    const double k = Shifted ? 0.38 : 0.02;
    OffsetRect(R, -DuzRound(rx * k), -DuzRound(ry * k));
    ellipse(cx, cy, rx, ry);
    if (inner)
        for (int h = B - 20; h >= A + 20; --h)
            points.push_back({cx + rx * std::cos(h * DuzPiStep), cy - ry * std::sin(h * DuzPiStep)});
    TCanvas3D* canvas = chart->Canvas();
    canvas->Gradient()->Assign(FHighLight.get());
    canvas->PolygonFloat(points);
    // Switched off so that later shapes on this canvas are not filled with the highlight.
    canvas->Gradient()->SetVisible(false);
}

void TKnobGauge::DuzEvent(TDuzEvent* Event)
{
    auto* e = dynamic_cast<TDuzMouseEvent*>(Event);
    if (!e || !FActiveCenter || e->Button != dmbLeft)
        return;
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    switch (e->Event) {
    case meDown:
        // A second press while the hand cursor shows must not save that cursor as the one to
        // restore.
        if (!(OldCursor != -1 && ::Screen->Cursor() == ::crHandPoint))
            OldCursor = ::Screen->Cursor();
        // Decided once at the press: the drag goes on outside the cap until the button is
        // released.
        FActiveChange = PointInEllipse(TPoint{e->X, e->Y}, FInnerEllipse);
        ::Screen->SetCursor(FActiveChange ? ::crHandPoint : OldCursor);
        break;
    case meUp:
        FActiveChange = false;
        // A release without a press has nothing saved (-1 would hide the pointer).
        if (OldCursor != -1)
            ::Screen->SetCursor(OldCursor);
        OldCursor = -1;
        break;
    case meMove:
        if (FActiveChange && e->X != OldX && e->Y != OldY) {
            const int cx = CircleXCenter(), cy = CircleYCenter();
            const int x = e->X, y = e->Y;
            const bool right = x > OldX, left = x < OldX, down = y > OldY, up = y < OldY;
            // Judges the turn by quadrant. With the centre at (100, 100), going from (150, 60) to
            // (152, 62) is right and down in the upper right, so clockwise, and adds 1 on a scale
            // of 0 to 100.
            const bool clockwise = (x > cx && y < cy && (right || down)) || (x > cx && y > cy && (left || down)) ||
                                   (x < cx && y > cy && (left || up)) || (x < cx && y < cy && (right || up));
            // One step is a hundredth of the scale; a value already at or past an end
            // is set to that end.
            const double step = (Maximum() - Minimum()) * 0.01;
            if (clockwise)
                SetValue(Value() >= Maximum() ? Maximum() : Value() + step);
            else
                SetValue(Value() > Minimum() ? Value() - step : Minimum());
        }
        // Kept even while no drag is active, so the next move has a point to compare with.
        OldX = e->X;
        OldY = e->Y;
        break;
    }
}

void RegisterDuzKnobGaugeUnit()
{
    RegisterDuzSeries(TKnobGauge::StaticClassInfo(), &DuzMsg_KnobGauge, &DuzMsg_GalleryGauges, 1);
}

void UnRegisterDuzKnobGaugeUnit()
{
    UnRegisterDuzSeries({&TKnobGauge::StaticClassInfo()});
}

}  // namespace duz
