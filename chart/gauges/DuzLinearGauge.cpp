/*
 * Draws a value as a filled bar along a straight scale, in either direction. DrawAxis works out
 * IAxisRect, the bar in pixels, and the ticks, bands, hand and maximum marker measure from it, so
 * it has to run before them. Positions are linear: bar length divided by IRange, times the
 * distance from the minimum, counted from the left or from the bottom. IRange is checked for zero
 * before it divides, and pixel results pass through WithinFarReach so that adding them to the
 * bar's edges stays within an int. DoSetValue keeps the peak that the marker shows.
 */
#include "chart/gauges/DuzLinearGauge.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/DuzShape.h"
#include "platform/text/Format.h"

#include <cmath>

namespace duz {

void TLinearGauge::Publish(TPublisher& p)
{
    using G = TLinearGauge;
    PublishGaugeXLabelsSource(p);
    auto b = p.For<G>();
    b.Object<TGaugeSeriesPointer>("Hand", &G::Hand, &G::SetHand).NeverStored();
    b.Boolean("Horizontal", &G::Horizontal, &G::SetHorizontal).Default(1);
    b.Object<TGaugeSeriesPointer>("MaxValueIndicator", &G::MaxValueIndicator, &G::SetMaxValueIndicator);
    b.Boolean("UseValueColorPalette", &G::UseValueColorPalette, &G::SetUseValueColorPalette).Default(0);
    b.Object<TDuzShape>("ValueArea", &G::ValueArea, &G::SetValueArea);
}
DUZ_IMPLEMENT_CLASS(TLinearGauge, TCustomGaugeMinMax)

TLinearGauge::TLinearGauge(TComponent* AOwner)
    : TCustomGaugeMinMax(AOwner),
      FMaxIndicator(std::make_unique<TGaugeSeriesPointer>(this)),
      FValueArea(std::make_unique<TDuzShape>(nullptr))
{
    FValueArea->SetTransparent(true);
    SetValue(DuzRound(double(RandomValue(100))));
    // Set after SetValue, so the marker starts at 100 whatever sample value was picked.
    IMaxValue = 100;
    GreenLine()->SetStartValue(0);
    GreenLine()->SetEndValue(40);
    RedLine()->SetStartValue(80);
    RedLine()->SetEndValue(100);
    FMaxIndicator->SetStyle(psTriangle);
    FMaxIndicator->SetColor(0x0000FF);
    FMaxIndicator->SetVertSize(5);
    FMaxIndicator->SetDraw3D(false);
}

TLinearGauge::~TLinearGauge() = default;

TChartAxis* TLinearGauge::Axis() const
{
    // Title, ticks, labels and the bands' pen offset follow this choice, so turning the gauge also
    // changes which axis supplies them.
    return Horizontal() ? GetHorizAxis() : GetVertAxis();
}

void TLinearGauge::DoSetValue(double AValue)
{
    // Raised before the base stores the value, so whatever the base sets off already finds the new
    // peak. A lower value leaves it: after 120 and then 50 it is still 120.
    if (AValue > IMaxValue)
        IMaxValue = AValue;
    TCustomGaugeMinMax::DoSetValue(AValue);
}

void TLinearGauge::SetMaxValueIndicator(const TGaugeSeriesPointer* Value)
{
    // Null is ignored; otherwise the settings are copied and the gauge keeps its own pointer
    // object.
    if (Value)
        FMaxIndicator->Assign(Value);
}

void TLinearGauge::SetValueArea(const TDuzShape* Value)
{
    if (Value)
        FValueArea->Assign(Value);
}

void TLinearGauge::SetParentChart(TCustomDuzPanel* Value)
{
    TCustomGaugeMinMax::SetParentChart(Value);
    // A gauge being destroyed leaves its two owned parts alone.
    if (Destroying())
        return;
    FMaxIndicator->SetParent(Value);
    FValueArea->SetParent(Value);
}

void TLinearGauge::Assign(const TPersistent* Source)
{
    if (auto* g = dynamic_cast<const TLinearGauge*>(Source)) {
        // Goes through the setter, while the palette flag below is written straight to its field.
        // The indicator and the area are copied by content, so the two gauges share neither.
        SetHorizontal(g->Horizontal());
        FMaxIndicator->Assign(g->FMaxIndicator.get());
        FUseValuePalette = g->FUseValuePalette;
        FValueArea->Assign(g->FValueArea.get());
    }
    TCustomGaugeMinMax::Assign(Source);
}

void TLinearGauge::SetValues()
{
    CalcOrigRect();
    // Starts from a fresh copy on each call, so changes to INewRect from an earlier pass do not
    // add up.
    INewRect = IOrigRect;
    TCustomGaugeMinMax::SetValues();
}

void TLinearGauge::PrepareForGallery()
{
    TCustomGaugeMinMax::PrepareForGallery();
    if (TChartAxis* axis = Axis())
        axis->Title()->SetVisible(false);
}

QStringList TLinearGauge::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_Vertical};
}

void TLinearGauge::SetSubGallery(TLinearGauge* Series, int Index)
{
    // The qualified name runs the TChartSeries version itself, without virtual dispatch. Index 0
    // is horizontal and other indexes are vertical, in the order of SubGalleryNames.
    Series->TChartSeries::SetSubGallery(Index);
    Series->SetHorizontal(Index == 0);
}

// Centres a bar of 80 percent of the length. In a 250 by 100 area at the origin with a tick size
// of 20, a horizontal bar runs from 25 to 225 and from 40 to 60. The tick's VertSize gives the
// thickness in both directions.
void TLinearGauge::CalcAxisRectangle()
{
    const int W = INewRect.Right - INewRect.Left, H = INewRect.Bottom - INewRect.Top;
    const int t = Ticks()->VertSize();
    if (Horizontal()) {
        const int L = DuzRound(W * 0.8);
        IAxisRect.Left = INewRect.Left + W / 2 - L / 2;
        IAxisRect.Right = IAxisRect.Left + L;
        IAxisRect.Top = INewRect.Top + (H - t) / 2;
        IAxisRect.Bottom = IAxisRect.Top + t;
    } else {
        const int L = DuzRound(H * 0.8);
        IAxisRect.Top = INewRect.Top + H / 2 - L / 2;
        IAxisRect.Bottom = IAxisRect.Top + L;
        IAxisRect.Left = INewRect.Left + (W - t) / 2;
        IAxisRect.Right = IAxisRect.Left + t;
    }
}

int TLinearGauge::BarLength() const
{
    return Horizontal() ? IAxisRect.Right - IAxisRect.Left : IAxisRect.Bottom - IAxisRect.Top;
}

int TLinearGauge::GetPixelValue(double X) const
{
    if (IRange == 0)
        return 0;
    // On a bar of 200 pixels and a scale of 0 to 100, the value 25 gives 50. Values off the scale
    // give negative results or ones past the bar's end; nothing is clipped here.
    return DuzRound(BarLength() / IRange * (X - Minimum()));
}

void TLinearGauge::DrawAllValues()
{
    // The marker of a vertical bar sits on its right edge, so it takes the left triangle. This is
    // set again at each drawing.
    if (!Horizontal()) {
        FMaxIndicator->SetStyle(psLeftTriangle);
        Face()->Gradient()->SetDirection(gdRightLeft);
    }
    // The base pass comes first: the marker lies on top of it and needs the bar rectangle found
    // there.
    TCustomGaugeMinMax::DrawAllValues();
    TCustomDuzPanel* chart = ParentPanel();
    if (!FMaxIndicator->Visible() || !chart || !chart->Canvas())
        return;
    FMaxIndicator->PrepareCanvas(chart->Canvas(), FMaxIndicator->Color());
    // The peak may lie beyond the maximum: 120 on a scale of 0 to 100 puts the marker at 240 on a
    // bar of 200, past its end.
    const int px = WithinFarReach(GetPixelValue(IMaxValue));
    if (Horizontal())
        FMaxIndicator->Draw(IAxisRect.Left + px, IAxisRect.Bottom, FMaxIndicator->Color(), FMaxIndicator->Style());
    else
        FMaxIndicator->Draw(IAxisRect.Right, IAxisRect.Bottom - px, FMaxIndicator->Color(), FMaxIndicator->Style());
}

void TLinearGauge::DrawAxis()
{
    TChartAxis* axis = Axis();
    TCustomAxisPanel* chart = ParentChart();
    if (!axis || !axis->Visible() || !chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    double inc = axis->Increment();
    // Has to precede BarLength, which reads the rectangle set here.
    CalcAxisRectangle();
    // An increment of zero means automatic. The axis needs its limits, its length in pixels and
    // the label font before it can work out a step; if it still returns zero, a tenth of the range
    // is used.
    if (inc == 0) {
        axis->SetMinMax(Minimum(), Maximum());
        axis->IAxisSize = BarLength();
        axis->AdjustMaxMin();
        canvas->AssignFont(axis->LabelsFont());
        inc = axis->CalcIncrement();
        if (inc == 0)
            inc = IRange * 0.1;
    }
    canvas->AssignVisiblePen(axis->AxisPen());
    // The value area is drawn on a rectangle enlarged for the axis pen: with a width of 2, sides
    // at 25 and 225 become 24 and 228. The plain bar is then put back, because everything after it
    // measures from IAxisRect.
    const TRect bar = IAxisRect;
    if (axis->AxisPen()->Visible() && axis->AxisPen()->Width() > 0) {
        const int w = axis->AxisPen()->Width();
        InflateRect(IAxisRect, w, w);
        OffsetRect(IAxisRect, w / 2, w / 2);
    }
    FValueArea->Draw(IAxisRect, 0, 0);
    IAxisRect = bar;

    const int S = BarLength();
    if (axis->Title()->Visible() && !axis->Title()->Caption().isEmpty()) {
        const int fh = canvas->FontHeight();
        if (Horizontal())
            axis->DrawTitle(DuzRound(IAxisRect.Left + S * 0.5), IAxisRect.Bottom + fh / 2);
        else
            axis->DrawTitle(IAxisRect.Right + fh + 10, DuzRound(IAxisRect.Top + S * 0.5));
    }
    // Minor ticks also depend on this test: with major ticks and labels both off, none are drawn.
    // The zero checks inside protect the divisions by range and increment.
    if (axis->Ticks()->Visible() || axis->Labels()) {
        if (IRange != 0 && inc != 0)
            DrawMajorTicks(axis, inc);
        if (IRange != 0 && MinorTicks()->Visible() && axis->MinorTickCount > 0 && inc != 0)
            DrawMinorTicks(axis, inc);
    }
    DrawColorLines();
}

// Relies on DrawAxis having checked the chart, the canvas, the range and the increment. On a bar
// of 200 with a range of 100 and an increment of 25, p is 50 and five ticks fall at 0, 50, 100,
// 150 and 200.
void TLinearGauge::DrawMajorTicks(TChartAxis* axis, double Increment)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    axis->TickLength = Ticks()->VertSize();
    axis->Ticks()->Assign(Ticks()->Pen());
    canvas->AssignVisiblePen(Ticks()->Pen());
    const int S = BarLength();
    // The scale reaches from the first to the last tick that fits (both ends included); a
    // scale whose maximum lies below its minimum is past its end after the first tick.
    const int count = IRange < 0 ? 1 : GaugeTickCount(IRange, Increment, true);
    const double p = S / IRange * Increment;
    // Sizes and offsets read from a file are held within reach, so that their sums stay ints.
    const int h = WithinFarReach(DuzRound(Ticks()->HorizSize() * 0.5));
    canvas->AssignFont(axis->LabelsFont());
    const int fh = canvas->FontHeight();
    for (int i = 0; i < count; ++i) {
        // Computed from i instead of adding up rounded steps, so rounding errors do not build up
        // along the bar.
        const int offset = WithinFarReach(DuzRound(i * p));
        if (Horizontal()) {
            const int x = IAxisRect.Left + offset, top = IAxisRect.Top, bottom = IAxisRect.Bottom;
            DrawAxisTick({x, top}, {x + h, top}, {x - h, bottom}, {x + h, bottom}, {x, bottom}, {x - h, top});
            if (axis->Labels()) {
                canvas->AssignFont(axis->LabelsFont());
                axis->DrawAxisLabel(x, IAxisRect.Top - fh, 0, FormatFloat(ValueFormat(), Minimum() + i * Increment), 0);
            }
        } else {
            // Offsets run down from the top here, so labels count down from the maximum: with an
            // increment of 25, the second tick of a 0 to 100 scale reads 75.
            const int y = IAxisRect.Top + offset, left = IAxisRect.Left, right = IAxisRect.Right;
            DrawAxisTick({left, y}, {left, y + h}, {right, y - h}, {right, y + h}, {right, y}, {left, y - h});
            if (axis->Labels()) {
                canvas->AssignFont(axis->LabelsFont());
                axis->DrawAxisLabel(IAxisRect.Left - 2, y, 0, FormatFloat(ValueFormat(), Maximum() - i * Increment), 0);
            }
        }
    }
}

void TLinearGauge::DrawMinorTicks(TChartAxis* axis, double Increment)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    axis->MinorTickLength = Horizontal() ? MinorTicks()->VertSize() : MinorTicks()->HorizSize();
    axis->MinorTicks()->Assign(MinorTicks()->Pen());
    canvas->AssignVisiblePen(MinorTicks()->Pen());
    const int S = BarLength();
    const double p = S / IRange * Increment;
    const int n = GaugeMinorTickCount(axis->MinorTickCount, p);
    // n ticks split a major step into n + 1 parts: a step of 50 pixels with four ticks gives 10,
    // 20, 30 and 40. A cut-off last step gets none: a range of 90 with an increment of 25 has
    // majors up to 75 but three rounds.
    const double q = p / (n + 1);
    const int penWidth = axis->AxisPen()->Width();
    // One round per major step that leaves a whole step to the maximum, and always the first.
    const int rounds = IRange < 0 ? 1 : std::max(1, GaugeTickCount(IRange - Increment, Increment, true));
    // Needed because rounds is at least one even where no major tick fits.
    if (IRange > 0 && GaugeTickCount(IRange, Increment, true) == 0)
        return;
    // A tick on the pixel of the one before is not drawn again (thousands on a short bar).
    int last = 0;
    // Zero is a real position, so last alone cannot tell that nothing has been drawn. With q at
    // 0.6, the offsets round to 1, 1, 2 and 2, and two ticks are drawn.
    bool drawn = false;
    // A distance read from a file may be as large as an int holds: added to the bar's
    // position it must stay an int.
    const int distance = WithinFarReach(MinorTickDistance());
    for (int i = 0; i < rounds; ++i)
        for (int k = 1; k <= n; ++k) {
            // Both parts can be at the edge of an int, so they are added with saturation before
            // being held within reach.
            const int along = WithinFarReach(SaturatedAdd(DuzRound(i * p), DuzRound(k * q)));
            if (drawn && along == last)
                continue;
            last = along;
            drawn = true;
            if (Horizontal()) {
                const TPoint p0{IAxisRect.Left + along, IAxisRect.Top + distance};
                // Half the bar's thickness less the pen: 20 with a pen of 2 gives a tick of 9
                // pixels.
                DrawAxisMinorTick(p0, {p0.X, p0.Y + (IAxisRect.Bottom - IAxisRect.Top - penWidth) / 2});
            } else {
                const TPoint p0{IAxisRect.Left + distance, IAxisRect.Top + along};
                DrawAxisMinorTick(p0, {p0.X + (IAxisRect.Right - IAxisRect.Left - penWidth) / 2, p0.Y});
            }
        }
}

void TLinearGauge::DrawColorLine(TGaugePointerRange* Range)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!Range->Visible() || !chart || !chart->Canvas() || IRange == 0)
        return;
    TCanvas3D* canvas = chart->Canvas();
    const double k = BarLength() / IRange;
    // A range of 80 to 100 on a 0 to 100 scale covers pixels 160 to 200 of a 200 pixel bar. The
    // vertical case subtracts them from the bottom, so the end value becomes the top side.
    const double s = (Range->StartValue() - Minimum()) * k, e = (Range->EndValue() - Minimum()) * k;
    TChartAxis* axis = Axis();
    // Moves the band off the bar by the width of the axis pen.
    const int w = axis ? axis->AxisPen()->Width() : 0;
    // A range far off the scale (or a size read from a file) is held within reach, so that
    // its sides stay ints.
    const int v = WithinFarReach(Range->VertSize());
    const int si = WithinFarReach(DuzRound(s)), ei = WithinFarReach(DuzRound(e));
    TRect r;
    if (Horizontal())
        r = {IAxisRect.Left + si, IAxisRect.Bottom + w, IAxisRect.Left + ei, IAxisRect.Bottom + w + v};
    else
        r = {IAxisRect.Right + w, IAxisRect.Bottom - ei, IAxisRect.Right + w + v, IAxisRect.Bottom - si};
    canvas->AssignVisiblePen(Range->Pen());
    canvas->AssignBrush(Range->Brush());
    if (Range->Gradient()->Visible()) {
        // The band runs along the bar; the range keeps the direction it was given.
        TDuzGradient along;
        along.Assign(Range->Gradient());
        along.SetDirection(Horizontal() ? gdLeftRight : gdBottomTop);
        along.Draw(canvas, r);
        // The outline is drawn apart with a clear brush, so that the rectangle does not paint over
        // the gradient.
        if (Range->Pen()->Visible()) {
            canvas->Brush()->SetStyle(bsClear);
            canvas->Rectangle(r);
        }
        return;
    }
    canvas->Rectangle(r);
}

void TLinearGauge::DrawHand()
{
    TCustomAxisPanel* chart = ParentChart();
    TGaugeSeriesPointer* hand = Hand();
    if (!hand->Visible() || !chart || !chart->Canvas() || IRange == 0)
        return;
    TDuzGradient* g = hand->Gradient();
    // Sets the hand's own gradient at each drawing, so its earlier visibility does not last.
    if (FUseValuePalette) {
        g->SetVisible(true);
        g->SetDirection(Horizontal() ? gdLeftRight : gdBottomTop);
    } else {
        g->SetVisible(false);
    }
    hand->PrepareCanvas(chart->Canvas(), hand->Color());
    hand->SetDraw3D(false);
    const float S = float(BarLength());
    // Half the filled length, since the hand is drawn around its centre. The value 50 of 0 to 100
    // on a 200 pixel bar gives 50: centred 50 from the start, the hand fills the first 100 pixels.
    // A value at the minimum gives 0 and draws nothing.
    const int L = WithinFarReach(DuzRound((Value() - Minimum()) * (S / IRange) * 0.5));
    if (L == 0)
        return;
    const int T = (Horizontal() ? IAxisRect.Bottom - IAxisRect.Top : IAxisRect.Right - IAxisRect.Left) / 2;
    if (T == 0)
        return;
    // A negative half length draws the bar backwards from the scale start.
    if (Horizontal()) {
        hand->ChangeHorizSize(L);
        hand->ChangeVertSize(T);
        hand->Draw(IAxisRect.Left + L, IAxisRect.Top + T, hand->Color(), psRectangle);
    } else {
        hand->ChangeVertSize(L);
        hand->ChangeHorizSize(T);
        hand->Draw(IAxisRect.Left + T, IAxisRect.Bottom - L, hand->Color(), psRectangle);
    }
}

void RegisterDuzLinearGaugeUnit()
{
    // The same class is entered twice, the second time under the vertical caption and without a
    // function.
    RegisterDuzSeries(TLinearGauge::StaticClassInfo(), &DuzMsg_LinearGauge, &DuzMsg_GalleryGauges, 1);
    RegisterDuzSeriesFunction(&TLinearGauge::StaticClassInfo(), nullptr, &DuzMsg_LinearGaugeVertical,
                              &DuzMsg_GalleryGauges, 1, 1);
}

void UnRegisterDuzLinearGaugeUnit()
{
    UnRegisterDuzSeries({&TLinearGauge::StaticClassInfo()});
}

}  // namespace duz
