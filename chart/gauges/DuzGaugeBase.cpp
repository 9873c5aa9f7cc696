/*
 * Holds the common ground of the gauges: a chart series reduced to one point, whose Y value is the
 * gauge's value. Drawing starts in DrawAllValues, which works out the outer rectangle, narrows it
 * in SetValues for the frame, and paints frame and face; the min/max gauge then adds axis and
 * hand. Ticks, hand and colour bands are pointer objects that draw themselves on the parent
 * chart's canvas, so SetParentChart must hand each of them the chart. Palettes colour these parts
 * by index, and a few free functions work out tick counts and points on a dial.
 */
#include "chart/gauges/DuzGaugeBase.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/series/Frames.h"

#include <algorithm>
#include <cmath>

namespace duz {

// --- palettes ---------------------------------------------------------------------------

const TGaugePalette LCDPalette{0x282828, 0x323232, 0x646464, 0x82AAAA, 0xC8DBDB, 0x82AAAA, 0x282864, 0x000000,
                               0x646464, 0x646464, 0x000000, 0x1EC81E, 0x3C73C8, 0x3C73C8, 0x3C73C8, 0x0A3296,
                               0x828282, 0x828282, 0x000000, 0x1E1E1E, 0x282828, 0x646464, 0x646464, 0x646464};
// Entries are read by position: 3 to 5 colour the face gradient, 6 to 8 the red line, 9 to 11 the
// green line, 12 the hand's pen, 20 the axis labels, 21 the axis title, 22 the tick pen and 23 the
// minor tick pen. Moving an entry recolours another part.
const TGaugePalette LEDPalette{0x7D3705, 0xC8780A, 0xA05A05, 0x0A0A0A, 0x0A0A0A, 0x0A0A0A, 0x282864, 0x000000,
                               0x646464, 0x646464, 0x000000, 0x1EC81E, 0x3C73C8, 0x3C73C8, 0x3C73C8, 0x0A3296,
                               0x828282, 0x828282, 0x000000, 0x1E1E1E, 0x1E1EFF, 0x646464, 0x646464, 0x646464};
const TGaugePalette BlackPalette{0x282828, 0x323232, 0x646464, 0x0F0F0F, 0x484848, 0x0F0F0F, 0x282864, clNone,
                                 0x646464, 0x646464, clNone,   0x1EC81E, 0x3C73C8, 0x0000FF, 0x3C73C8, 0x0A3296,
                                 0x828282, 0x828282, clNone,   0x1E1E1E, 0x646464, 0x646464, 0x646464, 0x646464};
const TGaugePalette BluesPalette{0xFE0000, 0xFFCEAA, 0x683A1A, 0xD1AC93, 0xE9DCCF, 0xD1AC93, 0x282864, 0xDCDCF0,
                                 0xDCDCF0, 0x1EC81E, 0xCDFACD, 0xCDFACD, 0x488BAB, 0x5BBEFD, 0x000000, 0x8ED5FF,
                                 0x835504, 0x8A5C09, 0x000000, 0x704216, 0x835504, 0x835504, 0x646464, 0x646464};

void RemoveGaugeHiddenProperties(TPublisher& p)
{
    for (const char16_t* name : {u"ColorEachPoint", u"ColorSource", u"Depth", u"HorizAxis", u"Marks", u"SeriesColor",
                                 u"Transparency", u"TreatNulls", u"VertAxis", u"XLabelsSource", u"Brush", u"Pen"})
        p.Remove(QStringView(name));
}

// Publishes again the XLabelsSource that RemoveGaugeHiddenProperties takes out, so a class that
// wants it has to call this after the removal.
void PublishGaugeXLabelsSource(TPublisher& p)
{
    p.For<TChartSeries>().String(
        "XLabelsSource", [](const TChartSeries& s) { return s.XLabelsSource; },
        [](TChartSeries& s, const QString& v) { s.XLabelsSource = v; });
}

// A is in radians. Both terms are subtracted, so 0 points left and, with Y growing downwards, a
// growing angle turns clockwise. For a centre of (100, 100) and radii of 50, A = 0 gives (50, 100)
// and A = π/2 gives (100, 50).
TPoint GaugeCalcPoint(double A, const TPoint& C, double RX, double RY)
{
    return {C.X - DuzRound(RX * std::cos(A)), C.Y - DuzRound(RY * std::sin(A))};
}

// Limits the minor ticks between two major ones to what the pixels between them can show, about
// two per pixel. With 100 ticks asked for and a step of 10.2 pixels, the limit is 2 * 11 + 1 = 23;
// a request for 4 stays 4.
int GaugeMinorTickCount(int Count, double StepPixels)
{
    if (Count <= 0)
        return 0;
    const double room = std::abs(StepPixels);
    // The negated test also catches NaN. The cap is the formula below taken at a room of 1e6, so
    // the limit does not jump there, and huge values never reach the conversion to int.
    if (!(room < 1e6))
        return std::min(Count, 2000001);
    return int(std::min<double>(Count, 2 * std::ceil(room) + 1));
}

// Counts the ticks at 0, Increment, 2 * Increment and so on up to Range, with or without one at
// the end itself. A result of 0 means that no ticks can be drawn: the input is unusable or the
// count exceeds DuzMaxGaugeTicks. Too many ticks are dropped altogether, not cut to the limit.
int GaugeTickCount(double Range, double Increment, bool IncludeEnd)
{
    // Written as negations so that NaN fails as well; a zero increment would otherwise divide by
    // zero.
    if (!(Range >= 0) || !(Increment > 0) || !std::isfinite(Range) || !std::isfinite(Increment))
        return 0;
    const double steps = std::floor(Range / Increment);
    if (steps > DuzMaxGaugeTicks)
        return 0;
    // The last k with k·inc inside the scale, checked in the arithmetic the loop uses.
    // A tick that misses the end only by rounding (3 × 0.1 against 0.3) is the end tick.
    const double slack = Increment * 1e-9;
    auto inside = [&](double k) {
        return IncludeEnd ? k * Increment <= Range + slack : k * Increment < Range - slack;
    };
    // The division may round down past a tick, so the search starts one step higher. For 0.3 / 0.1
    // the floor is 2, but k = 3 passes within the slack: four ticks with the end, three without
    // it. If not even k = 0 fits, k ends at -1 and the count is 0.
    double k = steps + 1;
    while (k >= 0 && !inside(k))
        --k;
    const int count = int(k) + 1;
    // The search can end above the floor tested earlier, so the limit is checked again on the
    // final count.
    return count > DuzMaxGaugeTicks ? 0 : count;
}

// --- custom gauge -------------------------------------------------------------------------

void TCustomGauge::Publish(TPublisher& p)
{
    RemoveGaugeHiddenProperties(p);
    auto b = p.For<TCustomGauge>();
    b.Boolean("ShowInLegend", &TCustomGauge::ShowInLegend, &TCustomGauge::SetShowInLegend).Default(0);
    b.Object<TDuzShape>("Face", &TCustomGauge::Face, &TCustomGauge::SetFace);
    // The stored test asks HasFrame because Frame() would create a frame just by being called.
    b.Object<TFramedBorder>("Frame", &TCustomGauge::Frame, &TCustomGauge::SetFrame)
        .StoredBy<TCustomGauge>([](const TCustomGauge& g) { return g.HasFrame(); });
    b.Float("Value", &TCustomGauge::Value, &TCustomGauge::SetValue);
}
DUZ_IMPLEMENT_CLASS(TCustomGauge, TChartSeries)

TCustomGauge::TCustomGauge(TComponent* AOwner) : TChartSeries(AOwner)
{
    SetShowInLegend(false);
    CalcVisiblePoints = false;
    FFace = std::make_unique<TDuzShape>(nullptr);
    FFace->SetVisible(false);
    FFace->DefaultVisible = false;
    TDuzGradient* g = FFace->Gradient();
    g->IDefVisible = true;
    g->SetVisible(true);
    g->InitDirection(gdBottomTop);
    FFace->Brush()->SetColor(0xFFFFFF);
    FFace->Shadow()->InitValues(false, FFace->Shadow()->Color(), FFace->Shadow()->HorizSize());
    // This is the gauge's single point, which Value reads and DoSetValue overwrites.
    Add(DuzRandomReal() * 100, {}, clDuzColor);
}

TCustomGauge::~TCustomGauge() = default;

double TCustomGauge::Value() const
{
    return Count() > 0 ? YValues()->GetValue(0) : 0;
}

// Writes the value into point 0, or adds that point again if the series was emptied. Setting the
// value it already has changes nothing and does not call OnChange.
void TCustomGauge::DoSetValue(double AValue)
{
    if (Count() == 0) {
        Add(AValue, {}, clDuzColor);
    } else {
        if (YValues()->GetValue(0) == AValue)
            return;
        SetYValue(0, AValue);
    }
    if (OnChange)
        OnChange(this);
}

void TCustomGauge::SetFace(const TDuzShape* Value)
{
    if (Value)
        FFace->Assign(Value);
}

// The caller owns the returned frame; Frame() puts it straight into FFrame.
TFramedBorder* TCustomGauge::CreateFrame()
{
    auto* frame = new TFramedBorder();
    frame->SetVisible(false);
    frame->DefaultVisible = false;
    return frame;
}

// Creates the frame on first use, hidden, and ties it to the current chart. Code that only wants
// to know whether a frame exists must test FFrame instead, as the drawing methods do.
TFramedBorder* TCustomGauge::Frame()
{
    if (!FFrame) {
        FFrame.reset(CreateFrame());
        FFrame->SetParent(ParentPanel());
    }
    return FFrame.get();
}

void TCustomGauge::SetFrame(const TFramedBorder* Value)
{
    // Null removes the frame, unlike SetFace, which ignores null. Assign depends on this: copying
    // from a gauge without a frame drops the one held here.
    if (!Value)
        FFrame.reset();
    else
        Frame()->Assign(Value);
}

void TCustomGauge::DoSetGaugePalette(std::span<const TColor> Palette)
{
    FPalette.assign(Palette.begin(), Palette.end());
    TDuzGradient* g = FFace->Gradient();
    g->SetStartColor(GetPaletteColor(3));
    g->SetMidColor(GetPaletteColor(4));
    g->SetEndColor(GetPaletteColor(5));
    g->SetVisible(true);
    Repaint();
}

// An index outside the palette is clamped to its nearest end, so 30 in a palette of 24 reads entry
// 23. Without a palette the chart's default colours serve, and without a chart the result is 0.
TColor TCustomGauge::GetPaletteColor(int Index) const
{
    if (!FPalette.empty())
        return FPalette[std::size_t(std::clamp(Index, 0, int(FPalette.size()) - 1))];
    const TCustomDuzPanel* chart = ParentPanel();
    return chart ? chart->GetDefaultColor(Index) : 0;
}

void TCustomGauge::Assign(const TPersistent* Source)
{
    if (auto* g = dynamic_cast<const TCustomGauge*>(Source)) {
        FFace->Assign(g->FFace.get());
        SetFrame(g->FFrame.get());
        SetValue(g->Value());
    }
    TChartSeries::Assign(Source);
    if (FFrame)
        FFrame->DefaultCircled = false;
}

void TCustomGauge::SetParentChart(TCustomDuzPanel* Value)
{
    TChartSeries::SetParentChart(Value);
    // During destruction the base class still handles the change, but the face and frame are no
    // longer touched.
    if (Destroying())
        return;
    FFace->SetParent(Value);
    if (FFrame)
        FFrame->SetParent(Value);
}

void TCustomGauge::GalleryChanged3D(bool Is3D)
{
    TChartSeries::GalleryChanged3D(Is3D);
    // Gauges are drawn flat, so the chart's 3D view goes off whatever Is3D says.
    if (TCustomDuzPanel* chart = ParentPanel())
        chart->SetView3D(false);
}

void TCustomGauge::PrepareForGallery()
{
    TChartSeries::PrepareForGallery();
    // Static gauges, such as the clock, are not animated, and a second call must not replace an
    // animation that already exists.
    if (IGalleryStatic || IAnimation)
        return;
    IAnimate = std::make_unique<TDuzAnimate>();
    IAnimate->SetSpeed(20);
    IAnimate->Loop = true;
    IAnimation = std::make_unique<TNumberAnimation>();
    IAnimation->SetInstance(this);
    // The property is found by its name, so this text must match the one given in Publish.
    IAnimation->SetPropertyName(QStringLiteral("Value"));
    IAnimation->StartValue = 0;
    IAnimation->EndValue = 100;
    IAnimation->SetDuration(150000);
    IAnimation->TwoWay = true;
    IAnimation->KeepEndValue = true;
    IAnimation->SetAnimate(IAnimate.get());
    IAnimate->Play();
}

void TCustomGauge::CalcOrigRect()
{
    CalcLayoutRect();
}

// Sets IOrigRect, the gauge's outer rectangle. Custom bounds win if they have a positive width and
// height; otherwise the active gauges of the chart share its rectangle in equal slots, in the
// order of the series list. Without a chart, IOrigRect keeps its earlier value.
void TCustomGauge::CalcLayoutRect()
{
    const bool customEmpty = FCustomBounds.Right <= FCustomBounds.Left || FCustomBounds.Bottom <= FCustomBounds.Top;
    if (!customEmpty) {
        IOrigRect = FCustomBounds;
        return;
    }
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    TRect r = chart->ChartRect;
    if (FFrame && FFrame->Visible()) {
        // Makes room for an effect on the side where it falls. With sizes of 4 by 4, a shadow
        // takes 4 pixels from the right and bottom, while an emboss, passed with k = -1, takes
        // them from the left and top.
        auto shrink = [&r](const TDuzShadow* Effect, int k) {
            if (!Effect->Visible())
                return;
            const int sx = Effect->HorizSize(), sy = Effect->VertSize();
            if (sx * k > 0)
                r.Right -= sx;
            else
                r.Left += sx;
            if (sy * k > 0)
                r.Bottom -= sy;
            else
                r.Top += sy;
        };
        shrink(FFrame->Shadow(), 1);
        shrink(FFrame->Emboss(), -1);
    }
    IOrigRect = r;

    int n = 0, position = 0;
    bool allCircled = true;
    for (TChartSeries* s : chart->SeriesList().Items()) {
        auto* g = dynamic_cast<TCustomGauge*>(s);
        // Inactive and internal gauges get no slot. The ones that remain give n, and this gauge's
        // place among them gives position.
        if (!g || !g->Active() || g->IInternalUse)
            continue;
        if (g == this)
            position = n;
        allCircled = allCircled && g->ICircled;
        ++n;
    }
    // With no gauge counted there is nothing to share, and the divisions below would be by zero.
    if (n == 0)
        return;
    const int H = r.Bottom - r.Top, W = r.Right - r.Left;
    // Gauges stand side by side only if the area is wider than high and all of them are circled;
    // otherwise they are stacked. In an area 300 wide and 200 high, the second of three circled
    // gauges has a slot of 100 and runs from 100 to 197, the last 3 pixels being the gap.
    if (H < W && allCircled) {
        const int slot = W / n;
        IOrigRect.Left = r.Left + position * slot;
        IOrigRect.Right = IOrigRect.Left + slot - 3;
    } else {
        const int slot = H / n;
        IOrigRect.Top = r.Top + position * slot;
        IOrigRect.Bottom = IOrigRect.Top + slot - 3;
    }
}

// Narrows INewRect to the space inside the frame. The inset is one pixel less than the frame's
// width, so a frame 10 wide moves each side in by 9 and face and frame overlap by a pixel.
// Overrides call this first and then add their own values.
void TCustomGauge::SetValues()
{
    if (FFrame && FFrame->Visible()) {
        const int w = DuzRound(FFrame->CalcWidth(INewRect));
        InflateRect(INewRect, 1 - w, 1 - w);
    }
}

void TCustomGauge::DrawFace()
{
    if (FFace->Visible())
        FFace->Draw(INewRect, 0, 0);
}

// The order matters: the layout gives IOrigRect, SetValues turns its copy in INewRect into the
// inner area, the frame is painted over the full rectangle, and the face then goes on top inside
// it.
void TCustomGauge::DrawAllValues()
{
    CalcOrigRect();
    const TRect orig = IOrigRect;
    INewRect = IOrigRect;
    SetValues();
    if (FFrame && FFrame->Visible())
        FFrame->Draw(orig);
    DrawFace();
}

int TCustomGauge::Clicked(int X, int Y)
{
    // The single point has index 0, so a hit anywhere in the outer rectangle, as last laid out,
    // answers 0 and a miss -1.
    return PointInRect(IOrigRect, X, Y) ? 0 : -1;
}

// --- gauge pointers -------------------------------------------------------------------------

const TEnumType TGaugePointerStylesType{"TGaugePointerStyles",
                                        {"gpHand", "gpCenter", "gpTick", "gpMinorTick", "gpColorLine"}};

void TGaugeSeriesPointer::Publish(TPublisher& p)
{
    auto b = p.For<TGaugeSeriesPointer>();
    b.Enum("GaugeStyle", TGaugePointerStylesType, &TGaugeSeriesPointer::GaugeStyle, &TGaugeSeriesPointer::SetGaugeStyle)
        .NoDefault();
}
DUZ_IMPLEMENT_CLASS(TGaugeSeriesPointer, TSeriesPointer)

TGaugeSeriesPointer::TGaugeSeriesPointer(TChartSeries* AOwner) : TSeriesPointer(AOwner) {}

void TGaugeSeriesPointer::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TGaugeSeriesPointer*>(Source))
        FGaugeStyle = s->FGaugeStyle;
    TSeriesPointer::Assign(Source);
}

void TGaugeSeriesPointer::SetGaugeStyle(TGaugePointerStyles Value)
{
    if (DuzSetValue(FGaugeStyle, Value))
        Repaint();
}

// The caller passes the same six points for each style, and the style picks those it needs: a tick
// is the four-sided shape of P1, P2, P3 and P5, while the others are one symbol centred on P4.
// Nothing is drawn without a chart and its canvas.
void TGaugeSeriesPointer::Draw(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3,
                               const TPoint& P4, const TPoint& P5)
{
    (void)P0;
    TCustomDuzPanel* chart = ParentChart();
    if (!Visible() || !chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    PrepareCanvas(canvas, Color());
    if (FGaugeStyle == gpTick) {
        // This order walks round the outline. With points laid out as in DrawAxisMinorTick, it
        // goes bottom right, bottom left, top left, top right; taking them by number would make
        // the sides cross.
        const std::array<TPoint, 4> quad{P3, P2, P5, P1};
        canvas->Polygon(quad);
        return;
    }
    // Minor ticks are circles whatever Style is set.
    TSeriesPointer::Draw(P4.X, P4.Y, Color(), FGaugeStyle == gpMinorTick ? psCircle : Style());
}

// --- value band -----------------------------------------------------------------------------

void TGaugePointerRange::Publish(TPublisher& p)
{
    auto b = p.For<TGaugePointerRange>();
    b.Float("EndValue", &TGaugePointerRange::EndValue, &TGaugePointerRange::SetEndValue);
    b.Integer("Position", &TGaugePointerRange::Position, &TGaugePointerRange::SetPosition).Default(50);
    b.Boolean("Spiralled", &TGaugePointerRange::Spiralled, &TGaugePointerRange::SetSpiralled).Default(1);
    b.Float("StartValue", &TGaugePointerRange::StartValue, &TGaugePointerRange::SetStartValue);
}
DUZ_IMPLEMENT_CLASS(TGaugePointerRange, TGaugeSeriesPointer)

TGaugePointerRange::TGaugePointerRange(TChartSeries* AOwner) : TGaugeSeriesPointer(AOwner) {}

void TGaugePointerRange::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TGaugePointerRange*>(Source)) {
        FEndValue = s->FEndValue;
        FPosition = s->FPosition;
        FSpiralled = s->FSpiralled;
        FStartValue = s->FStartValue;
    }
    TGaugeSeriesPointer::Assign(Source);
}

void TGaugePointerRange::SetStartValue(double Value)
{
    if (DuzSetValue(FStartValue, Value))
        Repaint();
}

void TGaugePointerRange::SetEndValue(double Value)
{
    if (DuzSetValue(FEndValue, Value))
        Repaint();
}

void TGaugePointerRange::SetPosition(int Value)
{
    if (DuzSetValue(FPosition, Value))
        Repaint();
}

void TGaugePointerRange::SetSpiralled(bool Value)
{
    if (DuzSetValue(FSpiralled, Value))
        Repaint();
}

// Builds the outline of a band: along the outer arc in whole degrees, then back along the inner
// one. The sweep is the absolute difference of the angles, so it runs forward from StartAngle even
// if EndAngle is smaller. From 0 to 30, h runs from 90 to 119, which gives 30 points on each arc.
std::vector<TPointFloat> TGaugePointerRange::BandPoints(double StartAngle, double EndAngle, const TRect& Rect) const
{
    const int len = std::abs(DuzRound(EndAngle - StartAngle));
    const double a0 = StartAngle + 90;
    const double a1 = a0 + len;
    const int h0 = DuzRound(a0), h1 = DuzRound(a1);
    // A single step would give one outer and one inner point, which enclose no area. Draw takes
    // the empty result as nothing to paint.
    if (h1 - h0 <= 1)
        return {};
    // The shorter side sets the diameter, so the band stays circular in an oblong rectangle.
    const double size = std::min(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
    const TPoint centre = RectCenter(Rect);
    const double outer = size * 0.5;
    auto at = [&](int h, double r) {
        const double rad = h * DuzPiStep;
        return TPointFloat{centre.X + r * std::cos(rad), centre.Y + r * std::sin(rad)};
    };
    std::vector<TPointFloat> points;
    points.reserve(std::size_t(2 * (h1 - h0)));
    for (int h = h0; h < h1; ++h)
        points.push_back(at(h, outer));
    // Running backwards joins the two arcs without crossing. With an outer radius of 100 and a
    // VertSize of 5, a plain band has its inner edge at 95 throughout; a spiralled one has it at
    // about 85.5 where the angle is π, from exp(-0.05π) * 100.
    for (int h = h1 - 1; h >= h0; --h) {
        // A spiral narrows with the absolute angle, not with the angle into the band.
        const double inner =
            FSpiralled ? std::exp(h * DuzPiStep * (-VertSize() * 0.01)) * outer : outer - VertSize();
        points.push_back(at(h, inner));
    }
    return points;
}

void TGaugePointerRange::Draw(double StartAngle, double EndAngle, const TRect& Rect)
{
    TCustomDuzPanel* chart = ParentChart();
    if (!Visible() || !chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    PrepareCanvas(canvas, Color());
    const std::vector<TPointFloat> points = BandPoints(StartAngle, EndAngle, Rect);
    if (points.empty())
        return;
    // PrepareCanvas has already run, so the angle is set on the canvas's gradient as well as on
    // the band's own.
    const int angle = DuzRound(StartAngle - 90);
    Gradient()->SetAngle(angle);
    canvas->Gradient()->SetAngle(angle);
    canvas->PolygonFloat(points);
}

// --- ranges ---------------------------------------------------------------------------------

void TGaugeRange::Publish(TPublisher& p)
{
    auto b = p.For<TGaugeRange>();
    b.Object<TGaugePointerRange>("Format", &TGaugeRange::Format, &TGaugeRange::SetFormat);
}
DUZ_IMPLEMENT_CLASS(TGaugeRange, TCollectionItem)

TGaugeRange::TGaugeRange() : FFormat(std::make_unique<TGaugePointerRange>())
{
    FFormat->SetPosition(50);
    FFormat->SetSpiralled(true);
}

TGaugeRange::~TGaugeRange() = default;

// A range builds its format without a gauge. TGaugeRanges::Notify calls this once the range joins
// a collection, giving the format its gauge.
void TGaugeRange::BindTo(TChartSeries* Gauge)
{
    BindGaugeFormat(FFormat, Gauge);
}

void TGaugeRange::Assign(const TPersistent* Source)
{
    if (auto* r = dynamic_cast<const TGaugeRange*>(Source)) {
        FFormat->Assign(r->FFormat.get());
        return;
    }
    TCollectionItem::Assign(Source);
}

void TGaugeRange::SetFormat(const TGaugePointerRange* Value)
{
    if (Value)
        FFormat->Assign(Value);
}

double TGaugeRange::StartValue() const
{
    return FFormat->StartValue();
}

void TGaugeRange::SetStartValue(double Value)
{
    FFormat->SetStartValue(Value);
}

double TGaugeRange::EndValue() const
{
    return FFormat->EndValue();
}

void TGaugeRange::SetEndValue(double Value)
{
    FFormat->SetEndValue(Value);
}

DUZ_IMPLEMENT_CLASS_F(TGaugeRanges, TOwnedCollection, [](TComponent*) -> TObject* { return new TGaugeRanges(); })

TGaugeRanges::TGaugeRanges(TChartSeries* AGauge)
    : TOwnedCollection(AGauge, TGaugeRange::StaticClassInfo()), FGauge(AGauge)
{
}

void TGaugeRanges::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    if (Action == cnAdded)
        if (auto* r = dynamic_cast<TGaugeRange*>(Item))
            r->BindTo(FGauge);
}

// A new range takes the look of the first one and then its own limits and colour. The copy has to
// come first, because Assign also brings the first range's start and end values.
TGaugeRange* TGaugeRanges::Add(double StartValue, double EndValue, TColor Color)
{
    TGaugeRange* item = Add();
    // Count already includes the new item, so a first range is not assigned to itself.
    if (Count() > 1)
        item->Format()->Assign(Items(0)->Format());
    item->SetStartValue(StartValue);
    item->SetEndValue(EndValue);
    item->Format()->SetColor(Color);
    item->Format()->Gradient()->SetStartColor(Color);
    return item;
}

// --- min/max gauge --------------------------------------------------------------------------

void TCustomGaugeMinMax::Publish(TPublisher& p)
{
    using G = TCustomGaugeMinMax;
    auto b = p.For<G>();
    b.Boolean("AllowDrag", &G::AllowDrag, &G::SetAllowDrag).Default(1);
    // Both lines travel only as items of Ranges.
    b.Object<TGaugePointerRange>("GreenLine", &G::GreenLine, &G::SetGreenLine).NeverStored();
    b.Float("Maximum", &G::Maximum, &G::SetMaximum);
    b.Float("Minimum", &G::Minimum, &G::SetMinimum);
    b.Integer("MinorTickDistance", &G::MinorTickDistance, &G::SetMinorTickDistance).Default(0);
    b.Object<TGaugeSeriesPointer>("MinorTicks", &G::MinorTicks, &G::SetMinorTicks);
    b.Object<TGaugeRanges>("Ranges", &G::Ranges, &G::SetRanges);
    b.Object<TGaugePointerRange>("RedLine", &G::RedLine, &G::SetRedLine).NeverStored();
    b.Object<TGaugeSeriesPointer>("Ticks", &G::Ticks, &G::SetTicks);
}
DUZ_IMPLEMENT_CLASS(TCustomGaugeMinMax, TCustomGauge)

TCustomGaugeMinMax::TCustomGaugeMinMax(TComponent* AOwner)
    : TCustomGauge(AOwner),
      FAxisRanges(std::make_unique<TGaugeRanges>(this)),
      FHand(std::make_unique<TGaugeSeriesPointer>(this)),
      FMaximum(100),
      FMinorTicks(std::make_unique<TGaugeSeriesPointer>(this)),
      FRanges(std::make_unique<TGaugeRanges>(this)),
      FTicks(std::make_unique<TGaugeSeriesPointer>(this))
{
    FMinorTicks->SetGaugeStyle(gpMinorTick);
    FMinorTicks->SetColor(clNone);
    FMinorTicks->SetVertSize(1);
    FMinorTicks->SetHorizSize(1);
    FTicks->SetGaugeStyle(gpTick);
    FTicks->Brush()->SetStyle(bsClear);
    FTicks->SetVertSize(10);
    FHand->SetGaugeStyle(gpHand);
    FHand->SetColor(0x0000FF);
    FHand->SetTransparency(70);
    // This also creates the green and red lines as the first two ranges and colours the ticks and
    // hand, so it must come after those objects are built.
    DoSetGaugePalette(BlackPalette);
    CalcVisiblePoints = false;
    SetShowInLegend(false);
}

TCustomGaugeMinMax::~TCustomGaugeMinMax()
{
    TCustomAxisPanel* chart = ParentChart();
    // The axis belongs to the chart and outlives this gauge, so its title is cleared here unless
    // the whole panel is going away.
    if (!chart || chart->DestroyingPanel())
        return;
    // Axis() is not reachable from here: the scale's axis follows Horizontal, unless the
    // gauge always draws it on the horizontal axis.
    TChartAxis* axis = FHorizontal || IScaleOnHorizAxis ? GetHorizAxis() : GetVertAxis();
    if (axis && axis->HasTitle()) {
        axis->Title()->SetVisible(false);
        axis->Title()->SetCaption({});
    }
}

void TCustomGaugeMinMax::Assign(const TPersistent* Source)
{
    if (auto* g = dynamic_cast<const TCustomGaugeMinMax*>(Source)) {
        FAllowDrag = g->FAllowDrag;
        FAxisRanges->Assign(g->FAxisRanges.get());
        FHand->Assign(g->FHand.get());
        FMaximum = g->FMaximum;
        FMinimum = g->FMinimum;
        FMinorDist = g->FMinorDist;
        FRanges->Assign(g->FRanges.get());
        FMinorTicks->Assign(g->FMinorTicks.get());
        FTicks->Assign(g->FTicks.get());
    }
    // The base comes last, so the scale is already copied when its Assign sets the value.
    TCustomGauge::Assign(Source);
}

void TCustomGaugeMinMax::SetAxisRanges(const TGaugeRanges* Value)
{
    if (Value)
        FAxisRanges->Assign(Value);
}

void TCustomGaugeMinMax::SetRanges(const TGaugeRanges* Value)
{
    if (Value)
        FRanges->Assign(Value);
}

// The green line is simply range 0, made on demand with both limits at 0. The pointer belongs to
// that range, so it must not be kept after the ranges are cleared.
TGaugePointerRange* TCustomGaugeMinMax::GreenLine()
{
    if (FRanges->Count() == 0)
        FRanges->Add(0, 0, 0x008000);
    return FRanges->Items(0)->Format();
}

void TCustomGaugeMinMax::SetGreenLine(const TGaugePointerRange* Value)
{
    if (Value)
        GreenLine()->Assign(Value);
}

TGaugePointerRange* TCustomGaugeMinMax::RedLine()
{
    if (FRanges->Count() < 2) {
        // Makes sure that slot 0 is filled, so the range added next lands in slot 1 and is the red
        // line.
        GreenLine();
        FRanges->Add(0, 0, 0x0000FF);
    }
    return FRanges->Items(1)->Format();
}

void TCustomGaugeMinMax::SetRedLine(const TGaugePointerRange* Value)
{
    if (Value)
        RedLine()->Assign(Value);
}

void TCustomGaugeMinMax::SetHand(const TGaugeSeriesPointer* Value)
{
    if (Value)
        FHand->Assign(Value);
}

void TCustomGaugeMinMax::SetMinorTicks(const TGaugeSeriesPointer* Value)
{
    if (Value)
        FMinorTicks->Assign(Value);
}

void TCustomGaugeMinMax::SetTicks(const TGaugeSeriesPointer* Value)
{
    if (Value)
        FTicks->Assign(Value);
}

void TCustomGaugeMinMax::DoSetMaximum(double Value)
{
    SetDoubleProperty(FMaximum, Value);
}

void TCustomGaugeMinMax::DoSetMinimum(double Value)
{
    SetDoubleProperty(FMinimum, Value);
}

void TCustomGaugeMinMax::SetHorizontal(bool Value)
{
    if (FHorizontal == Value)
        return;
    // Axis() depends on FHorizontal, so the caption of the axis being left must be cleared before
    // the switch. SetAxisOnce then formats the newly chosen axis.
    if (TChartAxis* axis = Axis(); axis && axis->HasTitle())
        axis->Title()->SetCaption({});
    SetBooleanProperty(FHorizontal, Value);
    SetAxisOnce();
}

void TCustomGaugeMinMax::DoSetGaugePalette(std::span<const TColor> Palette)
{
    // The base stores the palette that each GetPaletteColor call below reads, so it has to run
    // first.
    TCustomGauge::DoSetGaugePalette(Palette);
    // First is the index of three entries in a row: gradient start, middle and end. The end colour
    // also fills the brush.
    auto format = [this](TGaugePointerRange* Line, int First) {
        Line->SetGaugeStyle(gpColorLine);
        Line->SetVertSize(5);
        Line->Brush()->SetStyle(bsSolid);
        Line->Brush()->SetColor(GetPaletteColor(First + 2));
        TDuzGradient* g = Line->Gradient();
        g->SetVisible(true);
        g->SetDirection(FHorizontal ? gdLeftRight : gdBottomTop);
        g->SetStartColor(GetPaletteColor(First));
        g->SetMidColor(GetPaletteColor(First + 1));
        g->SetEndColor(GetPaletteColor(First + 2));
    };
    // GreenLine and RedLine create what is missing, so applying a palette after the ranges were
    // cleared brings both back, with limits of 0.
    format(GreenLine(), 9);
    format(RedLine(), 6);
    FMinorTicks->Pen()->SetColor(GetPaletteColor(23));
    FTicks->Pen()->SetColor(GetPaletteColor(22));
    FHand->Pen()->SetColor(GetPaletteColor(12));
}

void TCustomGaugeMinMax::SetAxisOnce()
{
    TChartAxis* axis = Axis();
    if (!axis)
        return;
    axis->AxisPen()->SetVisible(true);
    axis->Title()->SetVisible(true);
    axis->Title()->Font()->SetColor(GetPaletteColor(21));
    axis->SetLabels(true);
    TDuzFont* font = axis->LabelsFont();
    font->SetColor(GetPaletteColor(20));
    font->SetName(DuzMsg_DefaultFontName);
    font->SetStyle(FontStyle(fsBold));
    IAxisDone = true;
}

void TCustomGaugeMinMax::SetParentChart(TCustomDuzPanel* Value)
{
    TCustomGauge::SetParentChart(Value);
    if (Destroying())
        return;
    for (TGaugeRanges* list : {FAxisRanges.get(), FRanges.get()})
        for (int i = 0; i < list->Count(); ++i)
            list->Items(i)->Format()->SetParent(Value);
    FHand->SetParent(Value);
    FMinorTicks->SetParent(Value);
    FTicks->SetParent(Value);
    // The axis gets the gauge's look only once, on the first chart, so later changes to it survive
    // a move to another chart. Settings being loaded are not overwritten either.
    if (Value && !IAxisDone && !(ComponentState() & (csLoading | csReading)))
        SetAxisOnce();
}

void TCustomGaugeMinMax::AddSampleValues(int, bool)
{
    // The random part is drawn for the rounded width of the scale and added to its start: for a
    // scale from 20 to 80, RandomValue gets 60.
    SetValue(FMinimum + RandomValue(DuzRound(FMaximum - FMinimum)));
}

void TCustomGaugeMinMax::PrepareForGallery()
{
    TCustomGauge::PrepareForGallery();
    if (TChartAxis* axis = Axis())
        axis->LabelsFont()->SetSize(6);
    SetValue(RandomValue(100));
}

void TCustomGaugeMinMax::SetValues()
{
    TCustomGauge::SetValues();
    // Refreshed on each drawing pass, because the setters for the limits do not touch IRange.
    IRange = FMaximum - FMinimum;
}

// The base pass calls SetValues, which sets IRange, and paints frame and face. Axis and hand
// follow, the hand last so that it lies on top.
void TCustomGaugeMinMax::DrawAllValues()
{
    TCustomGauge::DrawAllValues();
    DrawAxis();
    DrawHand();
}

void TCustomGaugeMinMax::DrawColorLines()
{
    // Ranges are painted in list order, so where two overlap the later one covers the earlier.
    for (int i = 0; i < FRanges->Count(); ++i)
        DrawColorLine(FRanges->Items(i)->Format());
}

void TCustomGaugeMinMax::DrawAxisTick(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3,
                                      const TPoint& P4, const TPoint& P5)
{
    FTicks->Draw(P0, P1, P2, P3, P4, P5);
}

// Builds the box of points that Draw expects: centred on P0.X, with P0.Y as its top edge. P1 goes
// in as the fifth point, which is where a circle is drawn. With sizes of 6 by 4 that
// WithinFarReach leaves unchanged and P0 at (50, 20), the box runs from (47, 20) to (53, 24).
void TCustomGaugeMinMax::DrawAxisMinorTick(const TPoint& P0, const TPoint& P1)
{
    const int h = WithinFarReach(FMinorTicks->HorizSize() / 2);
    const int v = WithinFarReach(FMinorTicks->VertSize());
    FMinorTicks->Draw(P0, {P0.X + h, P0.Y}, {P0.X - h, P0.Y + v}, {P0.X + h, P0.Y + v}, P1, {P0.X - h, P0.Y});
}

}  // namespace duz
