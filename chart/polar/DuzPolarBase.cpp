// The polar base: angle labels' options, value-to-screen mapping, the per-point lines and
// fills, the legend symbol, the hit test and the gallery support. The grid, ticks, labels
// and centre axes are in DuzPolarAxis.cpp.
#include "chart/polar/DuzPolar.h"

#include "chart/canvas/Geometry.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesDraw.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/CustomLineSeries.h"

#include <algorithm>
#include <cmath>

namespace duz {

namespace {

// Maps angle and radius values to the screen and back, and draws the points, circle, legend symbol
// and hit areas of a polar series. CalcRadiusOf turns a value into a distance from the centre,
// CalcXYPosition turns that into a pixel, and drawing, hit test and rings all build on the two. In
// a pass, DoBeforeDrawValues settles the chart rectangle and the circle before anything is
// measured, DrawValue then joins the points through OldX and OldY, and DoAfterDrawValues adds axes
// that belong in front. The label options live in TPolarLabels, which reports changes to its
// series.
constexpr double kDegPerRad = 57.29577951308232;

}  // namespace

// --- TPolarLabels ----------------------------------------------------------------------

void TPolarLabels::Publish(TPublisher& p)
{
    auto b = p.For<TPolarLabels>();
    b.Boolean("AntiOverlap", &TPolarLabels::AntiOverlap, &TPolarLabels::SetAntiOverlap).Default(1);
    b.Boolean("ClockWise", &TPolarLabels::ClockWise, &TPolarLabels::SetClockWise).Default(0);
    b.Boolean("Curved", &TPolarLabels::Curved, &TPolarLabels::SetCurved).Default(0);
    b.Boolean("Inside", &TPolarLabels::Inside, &TPolarLabels::SetInside).Default(0);
    b.Integer("Margin", &TPolarLabels::Margin, &TPolarLabels::SetMargin).Default(3);
    b.Boolean("Rotated", &TPolarLabels::Rotated, &TPolarLabels::SetRotated).Default(0);
}
DUZ_IMPLEMENT_CLASS(TPolarLabels, TDuzShape)

TPolarLabels::TPolarLabels(TCustomPolarSeries* APolar) : TDuzShape(nullptr), IPolar(APolar)
{
    // DrawAngleLabel paints a box behind the text when the shape is not transparent, so by default
    // labels come without one.
    InitTransparent(true);
    SetVisible(true);
}

// The fields are copied directly and not through the setters. Going through SetClockWise would
// mirror the angles of the series that receives the options.
void TPolarLabels::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TPolarLabels*>(Source)) {
        FAntiOverlap = s->FAntiOverlap;
        FCurved = s->FCurved;
        FInside = s->FInside;
        FRotated = s->FRotated;
        FMargin = s->FMargin;
        FClockWise = s->FClockWise;
    }
    TDuzShape::Assign(Source);
}

// Field is a reference to one of the label's own members, so the series can store the value
// itself. Without a series the value is simply kept.
void TPolarLabels::Change(bool& Field, bool Value)
{
    if (IPolar)
        IPolar->SetBooleanProperty(Field, Value);
    else
        Field = Value;
}

void TPolarLabels::SetMargin(int Value)
{
    if (IPolar)
        IPolar->SetIntegerProperty(FMargin, Value);
    else
        FMargin = Value;
}

// Changing the direction rewrites the data: ModifyData mirrors the stored angles. The early return
// is therefore essential, because setting the same value twice would mirror them back.
void TPolarLabels::SetClockWise(bool Value)
{
    if (FClockWise == Value)
        return;
    FClockWise = Value;
    if (IPolar) {
        IPolar->ModifyData();
        IPolar->CanvasChanged(this);
    }
}

// --- TCustomPolarSeries: construction and settings ---------------------------------------

void TCustomPolarSeries::Publish(TPublisher& p)
{
    using S = TCustomPolarSeries;
    auto b = p.For<S>();
    // The 10 shown while the axis has no step of its own is no setting: storing it would
    // give the axis that step on reading.
    b.Float("AngleIncrement", &S::AngleIncrement, &S::SetAngleIncrement).StoredBy<S>([](const S& s) {
        return s.ParentChart() && s.GetHorizAxis() && s.GetHorizAxis()->Increment() != 0;
    });
    b.Object<TChartValueList>("AngleValues", [](const S& s) { return s.AngleValues(); },
                              [](S& s, TChartValueList* v) { s.SetAngleValues(v); });
    b.Object<TPolarLabels>("AngleLabels", &S::AngleLabels, &S::SetAngleLabels);
    b.Color("CircleBackColor", &S::CircleBackColor, &S::SetCircleBackColor).Default(clDuzColor);
    b.Object<TDuzBrush>("CircleBrush", &S::CircleBrush, &S::SetCircleBrush);
    b.Object<TCustomDuzGradient>("CircleGradient", &S::CircleGradient, &S::SetCircleGradient);
    // CircleLabels and CircleLabelsFont read and write the AngleLabels object, which is already
    // stored under its own name.
    b.Boolean("CircleLabels", &S::CircleLabels, &S::SetCircleLabels).NeverStored();
    b.Object<TDuzFont>("CircleLabelsFont", &S::CircleLabelsFont, &S::SetCircleLabelsFont).NeverStored();
    b.Boolean("CircleLabelsInside", &S::CircleLabelsInside, &S::SetCircleLabelsInside).NeverStored();
    b.Boolean("CircleLabelsRotated", &S::CircleLabelsRotated, &S::SetCircleLabelsRotated).NeverStored();
    b.Boolean("ClockWiseLabels", &S::ClockWiseLabels, &S::SetClockWiseLabels).NeverStored();
    b.Integer("LabelsMargin", &S::LabelsMargin, &S::SetLabelsMargin).NeverStored();
    b.Object<TDuzPen>("CirclePen", &S::CirclePen, &S::SetCirclePen);
    b.Boolean("CloseCircle", &S::CloseCircle, &S::SetCloseCircle).Default(1);
    b.Enum("DrawStyle", TCustomSeriesDrawStyleType, &S::DrawStyle, &S::SetDrawStyle).Default(dsSegments);
    b.Object<TSeriesPointer>("Pointer", &S::Pointer, &S::SetPointer);
    b.Boolean("PointerBehind", &S::PointerBehind, &S::SetPointerBehind).Default(0);
    b.Float("RadiusIncrement", &S::RadiusIncrement, &S::SetRadiusIncrement);
    b.Object<TChartValueList>("RadiusValues", &S::RadiusValues, &S::SetRadiusValues)
        .StoredBy<S>([](const S& s) { return s.IsRadiusValuesStored(); });
    b.Integer("RotationAngle", &S::RotationAngle, &S::SetRotationAngle).Default(0);
}
DUZ_IMPLEMENT_CLASS(TCustomPolarSeries, TCustomCircledSeries)

TCustomPolarSeries::TCustomPolarSeries(TComponent* AOwner)
    : TCustomCircledSeries(AOwner), FAngleLabels(std::make_unique<TPolarLabels>(this))
{
    Shadow()->SetVisible(false);
    // IsRadiusValuesStored compares with this very name, so the two must change together;
    // otherwise an untouched list would count as altered.
    YValues()->SetName(QStringLiteral("Radius"));
    FZoomSeries = true;
}

TCustomPolarSeries::~TCustomPolarSeries() = default;

// Takes over the closing option here; the label options travel through AssignFormatting.
void TCustomPolarSeries::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCustomPolarSeries*>(Source))
        FCloseCircle = s->FCloseCircle;
    TCustomCircledSeries::Assign(Source);
}

void TCustomPolarSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TCustomCircledSeries::SetParentChart(Value);
    // The labels are a shape of their own and need the same chart as the series.
    FAngleLabels->SetParent(Value);
    // A polar chart designed in 3D looks like a tilted plate: start it flat.
    if (Value && (ComponentState() & csDesigning) && !(ComponentState() & csLoading))
        Value->SetView3D(false);
}

void TCustomPolarSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TCustomPolarSeries*>(Source))
        FAngleLabels->Assign(s->FAngleLabels.get());
    TCustomCircledSeries::AssignFormatting(Source);
}

void TCustomPolarSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin)
{
    TCustomCircledSeries::CalcHorizMargins(LeftMargin, RightMargin);
    Pointer()->CalcHorizMargins(LeftMargin, RightMargin);
}

void TCustomPolarSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TCustomCircledSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    Pointer()->CalcVerticalMargins(TopMargin, BottomMargin);
}

// The line follows the series colour only while the area is unfilled. With a fill, the pen keeps
// its own colour so that the outline can differ from the area.
void TCustomPolarSeries::SetSeriesColor(TColor AColor)
{
    TCustomCircledSeries::SetSeriesColor(AColor);
    if (Brush()->Style() == bsClear)
        Pen()->SetColor(AColor);
}

void TCustomPolarSeries::SetAngleLabels(const TPolarLabels* Value)
{
    if (Value)
        FAngleLabels->Assign(Value);
}

// The list is worth storing once its name, date setting, order or source differs from what a new
// series has.
bool TCustomPolarSeries::IsRadiusValuesStored() const
{
    const TChartValueList* y = YValues();
    return y->Name() != QLatin1String("Radius") || y->DateTime() || y->Order() != loNone
           || !y->ValueSource().isEmpty();
}

// An increment of 0 means that none is set, and 10 degrees is reported in its place. DrawXGrid
// falls back to the same 10, so the property agrees with the spokes shown.
double TCustomPolarSeries::AngleIncrement() const
{
    const TChartAxis* h = GetHorizAxis();
    if (!ParentChart() || !h || h->Increment() == 0)
        return 10;
    return h->Increment();
}

void TCustomPolarSeries::SetAngleIncrement(double Value)
{
    if (ParentChart() && GetHorizAxis())
        GetHorizAxis()->SetIncrement(Value);
}

double TCustomPolarSeries::RadiusIncrement() const
{
    const TChartAxis* v = GetVertAxis();
    return ParentChart() && v ? v->Increment() : 0;
}

void TCustomPolarSeries::SetRadiusIncrement(double Value)
{
    if (ParentChart() && GetVertAxis())
        GetVertAxis()->SetIncrement(Value);
}

bool TCustomPolarSeries::CircleLabels() const { return FAngleLabels->Visible(); }

void TCustomPolarSeries::SetCircleLabels(bool Value) { FAngleLabels->SetVisible(Value); }

TDuzFont* TCustomPolarSeries::CircleLabelsFont() const { return FAngleLabels->Font(); }

void TCustomPolarSeries::SetCircleLabelsFont(const TDuzFont* Value) { FAngleLabels->SetFont(Value); }

// Mirrors the angles, so 30 becomes 330. A second call restores them, since 360 - (360 - a) is a.
// The values are written straight into the array, so the list is marked as modified once at the
// end.
void TCustomPolarSeries::ModifyData()
{
    TChartValueList* angles = GetAngleValues();
    for (int i = 0; i < angles->Count(); ++i)
        angles->Value[std::size_t(i)] = 360 - angles->Value[std::size_t(i)];
    angles->SetModified(true);
}

// --- geometry --------------------------------------------------------------------------

double TCustomPolarSeries::CalcRadiusOf(int Radius, const TChartAxis* Axis, double Value) const
{
    // A result of -1 means that the value has no radius. CalcXYPosition then uses the centre,
    // DrawRing draws nothing and DrawZone takes 0, so new callers must handle it too.
    if (!Axis)
        return -1;
    const double lo = Axis->Minimum(), hi = Axis->Maximum();
    if (Axis->Logarithmic()) {
        // The logarithm of the value itself, so that the maximum reaches the rim; a value
        // at or below the scale's lower end stays at the centre, never on the far side.
        if (hi <= 0)
            return -1;
        const double lnMax = std::log(hi);
        // A minimum at or below zero has no logarithm and is taken as 0, the logarithm of 1, so
        // the scale then begins at 1.
        const double lnMin = lo <= 0 ? 0 : std::log(lo);
        const double span = lnMax - lnMin;
        if (span <= 0)
            return -1;
        // With limits 1 and 1000 and a radius of 300, the value 10 gives a third of the span and
        // lies 100 pixels out, or 200 on an inverted axis. Values at or below zero skip the
        // logarithm and get the share 0.
        double t = Value <= 0 ? 0 : (std::log(Value) - lnMin) / span;
        t = std::max(0.0, t);
        const double r = Radius * (Axis->Inverted() ? 1 - t : t);
        return r < 0 ? -1 : r;
    }
    const double range = hi - lo;
    // With limits 0 and 50 and a radius of 200, the value 20 lies 80 pixels out; inverted, its
    // offset is 30 and it lies 120 out. A value beyond the end that sits at the centre has a
    // negative offset and gets -1, while one beyond the rim end gets a radius larger than the
    // circle.
    const double offset = Axis->Inverted() ? hi - Value : Value - lo;
    if (range == 0 || offset < 0)
        return -1;
    return offset * Radius / range;
}

// The inverse of CalcRadiusOf, used when a point is dragged to a new place.
double TCustomPolarSeries::RadiusValueAt(int X, int Y) const
{
    const TChartAxis* axis = GetVertAxis();
    if (!axis || AxisXRadius <= 0 || AxisYRadius <= 0)
        return PointToRadius(X, Y);
    // Dividing by the separate radii makes the ellipse a unit circle, so the share of the radius
    // is right in all directions. With radii of 200, 80 pixels to the right give 0.4, which on a
    // scale from 0 to 50 is 20. Outside the circle the share passes 1.
    const double dx = double(X - CircleXCenter()) / AxisXRadius;
    const double dy = double(Y - CircleYCenter()) / AxisYRadius;
    double t = std::sqrt(dx * dx + dy * dy);
    if (axis->Inverted())
        t = 1 - t;
    const double lo = axis->Minimum(), hi = axis->Maximum();
    if (axis->Logarithmic()) {
        if (hi <= 0)
            return lo;
        // The limits are treated exactly as in CalcRadiusOf, including a minimum at or below zero
        // counting as 1, so that a position converts back to the value drawn there.
        const double lnMax = std::log(hi);
        const double lnMin = lo <= 0 ? 0 : std::log(lo);
        return std::exp(lnMin + t * (lnMax - lnMin));
    }
    return lo + t * (hi - lo);
}

// One radius serves both coordinates. CalcXPos passes the horizontal one and keeps X, CalcYPos the
// vertical one and keeps Y, so together they give a point on the ellipse.
void TCustomPolarSeries::CalcXYPosition(int Radius, const TChartAxis* Axis, double Value, double Angle, int& X,
                                        int& Y) const
{
    const double r = CalcRadiusOf(Radius, Axis, Value);
    if (r < 0) {
        X = CircleXCenter();
        Y = CircleYCenter();
        return;
    }
    // The logarithmic radius is whole pixels, the linear one real.
    const double used = Axis->Logarithmic() ? double(DuzRound(r)) : r;
    AngleToPos(Angle * DuzPiStep, used, used, X, Y);
}

double TCustomPolarSeries::GetAngleValue(int ValueIndex) const { return GetxValue(ValueIndex); }

void TCustomPolarSeries::SetAngleValue(int ValueIndex, double Value)
{
    XValues()->SetValue(ValueIndex, Value);
    Repaint();
}

// With clockwise labels the text is mirrored as the data is: the spoke at 90 reads 270, and the
// one at 0 gives 360, which is shown as 0.
QString TCustomPolarSeries::GetCircleLabel(double Angle, int)
{
    if (FAngleLabels->ClockWise())
        Angle = 360 - Angle;
    if (Angle == 360)
        Angle = 0;
    return FloatToStr(Angle) + DuzPolarDegreeSymbol;
}

int TCustomPolarSeries::CalcXPos(int ValueIndex)
{
    int x, y;
    CalcXYPosition(AxisXRadius, GetVertAxis(), GetyValue(ValueIndex), GetxValue(ValueIndex), x, y);
    return x;
}

int TCustomPolarSeries::CalcYPos(int ValueIndex)
{
    int x, y;
    CalcXYPosition(AxisYRadius, GetVertAxis(), GetyValue(ValueIndex), GetxValue(ValueIndex), x, y);
    return y;
}

void TCustomPolarSeries::ScreenToPoint(int X, int Y, int ValueIndex, bool ChangeX, bool ChangeY)
{
    // An index outside the series is ignored, so the value lists are not written out of range.
    if (ValueIndex < 0 || ValueIndex >= Count())
        return;
    // PointToAngle works in radians while the list holds degrees. Angle and radius change
    // independently, and one repaint covers both.
    if (ChangeX)
        GetAngleValues()->SetValue(ValueIndex, PointToAngle(X, Y) * kDegPerRad);
    if (ChangeY)
        YValues()->SetValue(ValueIndex, RadiusValueAt(X, Y));
    Repaint();
}

// --- one drawing pass ------------------------------------------------------------------

bool FirstActiveOfItsClass(const TChartSeries* S)
{
    const TCustomAxisPanel* chart = S->ParentChart();
    if (!chart)
        return true;
    // An earlier active series of the same class takes the role away from S; inactive ones are
    // passed over. A series without a chart, or not in its list, counts as first.
    for (const TChartSeries* s : chart->SeriesList().Items()) {
        if (s == S)
            return true;
        if (s->Active() && S->SameClass(s))
            return false;
    }
    return true;
}

bool TCustomPolarSeries::IsFirstOfClass() const { return FirstActiveOfItsClass(this); }

bool TCustomPolarSeries::IsLastOfClass() const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return true;
    bool after = false;
    for (const TChartSeries* s : chart->SeriesList().Items()) {
        if (s == this)
            after = true;
        else if (after && SameClass(s))
            return false;
    }
    return true;
}

bool TCustomPolarSeries::DrawAxesBehind() const
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return true;
    // In a 3D view that is not orthogonal the chart may draw its back wall late. What counts as
    // behind is then reversed, so the axes change sides with it.
    bool behind = chart->AxisBehind();
    if (chart->View3D() && !chart->View3DOptions()->Orthogonal() && chart->DrawBackWallAfter(chart->Width3D))
        behind = !behind;
    return behind;
}

// More than a question: when it says yes for outside labels it also shrinks the chart rectangle to
// make room. A second call in the same pass would take the room twice.
bool TCustomPolarSeries::ShouldDrawLabels()
{
    if (!FAngleLabels->Visible() || FAngleLabels->Inside())
        return FAngleLabels->Visible();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return false;
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignFont(FAngleLabels->Font());
    const int w = canvas->TextWidth(QStringLiteral("360"));
    TRect& r = chart->ChartRect;
    // The width of "360" is taken off both sides, so at least a third of the rectangle's width
    // must remain: at 24 pixels per label, anything narrower than 72 goes without labels.
    if (r.Right - r.Left < 3 * w)
        return false;
    // Rotated labels stand upright at the top and bottom of the circle, so there they need their
    // width as height.
    const int h = FAngleLabels->Rotated() ? w : canvas->FontHeight() + 2;
    r.Top += h;
    r.Bottom -= h;
    r.Left += w;
    r.Right -= w;
    return true;
}

void TCustomPolarSeries::DoBeforeDrawValues()
{
    TCustomAxisPanel* chart = ParentChart();
    // Half the circle's pen lies outside its line, so the rectangle gives way by that much on all
    // sides before the circle is fitted in.
    const int w = CirclePen()->HalfWidth();
    if (chart && w != 0) {
        TRect& r = chart->ChartRect;
        r = {r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
    }
    TCustomCircledSeries::DoBeforeDrawValues();
    IShouldDrawLabels = true;
    // The loop stops at the first active series of this kind. If that is this one, it reserves the
    // label room; a later series leaves the rectangle as it is.
    if (chart)
        for (const TChartSeries* s : chart->SeriesList().Items()) {
            if (!s->Active() || !s->InheritsFrom(ClassInfo()))
                continue;
            if (s == this)
                IShouldDrawLabels = ShouldDrawLabels();
            break;
        }
    // The labels may have taken room from the rectangle.
    CalcCircle();
    // Series of one class share a circle, so just the first active one paints it. Painted again by
    // a later one, it would cover the points already drawn.
    if (!chart || !chart->Canvas() || !IsFirstOfClass())
        return;
    DrawFrame();
    DrawCircle();
    if (DrawAxesBehind())
        DrawAxis();
}

void TCustomPolarSeries::DoAfterDrawValues()
{
    // Axes that belong in front have to wait until the values are drawn, or the fills and lines
    // would cover them.
    if (ParentChart() && ParentChart()->Canvas() && !DrawAxesBehind() && IsLastOfClass())
        DrawAxis();
    TCustomCircledSeries::DoAfterDrawValues();
}

void TCustomPolarSeries::DrawCircle()
{
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    DrawCircleShadow();
    canvas->AssignBrush(CircleBrush(), CalcCircleBackColor(), CalcCircleBackColor());
    // The picture is clipped to an ellipse that lies flat on the screen, which fits the circle in
    // a 2D or orthogonal view but not in a freely turned one.
    if (chart->HasBackImage() && chart->BackImageInside()
        && (!chart->View3D() || chart->View3DOptions()->Orthogonal())) {
        TRect r = CircleRect();
        r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
        if (chart->View3D())
            r = canvas->CalcRect3D(r, chart->Width3D);
        canvas->ClipEllipse(r);
        chart->DrawBitmap(r, 0);
        canvas->Brush()->SetImage(nullptr);
        // The clip has to be lifted before the outline, because the outer half of a thick pen lies
        // outside the ellipse.
        canvas->UnClipRectangle();
    }
    canvas->AssignVisiblePen(CirclePen());
    DrawPolarCircle(CircleWidth() / 2, CircleHeight() / 2, EndZ);
}

// Draws an ellipse, or on a radar a polygon with one corner per category. The current pen and
// brush are used, so callers set them first.
void TCustomPolarSeries::DrawPolarCircle(int HalfWidth, int HalfHeight, int Z)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    // A ring for a value far off the axis lies out of sight at the far reach; its corners
    // (centre plus radius) must stay inside the int range.
    HalfWidth = WithinFarReach(HalfWidth);
    HalfHeight = WithinFarReach(HalfHeight);
    const int cx = CircleXCenter(), cy = CircleYCenter();
    if (IMaxValuesCount == 0) {
        canvas->EllipseWithZ(cx - HalfWidth, cy - HalfHeight, cx + HalfWidth, cy + HalfHeight, Z);
        return;
    }
    const double step = AngleIncrement() * DuzPiStep;
    const bool fill = canvas->Brush()->Style() != bsClear;
    const TPoint centre{cx, cy};
    TPoint p;
    AngleToPos(0, HalfWidth, HalfHeight, p.X, p.Y);
    // The first round joins the corner at 0 to itself and the last returns to it. With 5
    // categories and an increment of 72 the corners are at 0, 72, 144, 216, 288 and 360.
    for (int k = 0; k <= IMaxValuesCount; ++k) {
        TPoint q;
        AngleToPos(k * step, HalfWidth, HalfHeight, q.X, q.Y);
        if (fill) {
            // The pen is off for the wedge, or its two sides would show as lines from the centre.
            // The old style must be back before the edge is drawn.
            const TPenStyle old = canvas->Pen()->Style();
            canvas->Pen()->SetStyle(psClear);
            canvas->TriangleWithZ(centre, p, q, Z);
            canvas->Pen()->SetStyle(old);
        }
        canvas->MoveTo3D(p.X, p.Y, Z);
        canvas->LineTo3D(q.X, q.Y, Z);
        p = q;
    }
}

void TCustomPolarSeries::DrawRing(double Value, int Z)
{
    TCustomAxisPanel* chart = ParentChart();
    const TChartAxis* v = GetVertAxis();
    if (!chart || !chart->Canvas() || !v)
        return;
    // A scale without span has all its values at the centre.
    const bool flat = v->Maximum() == v->Minimum();
    // The two radii are worked out separately because the circle may be an ellipse.
    const double rx = flat ? 0 : CalcRadiusOf(AxisXRadius, v, Value);
    const double ry = flat ? 0 : CalcRadiusOf(AxisYRadius, v, Value);
    if (rx < 0 || ry < 0)
        return;
    // Without a clear brush a ring would paint over the smaller part of the circle inside it. The
    // pen is the one the caller has set.
    chart->Canvas()->Brush()->SetStyle(bsClear);
    DrawPolarCircle(DuzRound(rx), DuzRound(ry), Z);
}

void TCustomPolarSeries::DrawZone(double Min, double Max)
{
    TCustomAxisPanel* chart = ParentChart();
    const TChartAxis* v = GetVertAxis();
    if (!chart || !chart->Canvas() || !v)
        return;
    TCanvas3D* canvas = chart->Canvas();
    const int cx = CircleXCenter(), cy = CircleYCenter();
    auto rect = [&](double Value) {
        // CalcRadiusOf returns -1 for a value without a radius; the lower bound turns that into 0,
        // so the ellipse shrinks to the centre and its corners are not swapped.
        const int rx = WithinFarReach(std::max(0, DuzRound(CalcRadiusOf(AxisXRadius, v, Value))));
        const int ry = WithinFarReach(std::max(0, DuzRound(CalcRadiusOf(AxisYRadius, v, Value))));
        return TRect{cx - rx, cy - ry, cx + rx, cy + ry};
    };
    // The ellipse for Min is set as the clip before the one for Max is painted, and the clip is
    // lifted afterwards so that it does not affect later drawing. Pen and brush are the caller's.
    canvas->ClipEllipse(rect(Min), true);
    canvas->EllipseWithZ(rect(Max), EndZ);
    canvas->UnClipRectangle();
}

// --- points ----------------------------------------------------------------------------

void TCustomPolarSeries::LinePrepareCanvas(int ValueIndex)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    // A hidden pen is set to clear, so later line calls may run without testing for it.
    if (!Pen()->Visible()) {
        canvas->Pen()->SetStyle(psClear);
        return;
    }
    TColor c;
    // An index of -1 stands for the series as a whole, as in the legend, and has no point colour.
    // Colours per point take effect when the pen has a colour of its own and both options are on.
    if (ValueIndex == -1 || Pen()->Color() == clDuzColor)
        c = SeriesColor();
    else if (ColorEachPoint() && ColorEachLine())
        c = CalcValueColor(ValueIndex);
    else
        c = Pen()->Color();
    canvas->AssignVisiblePenColor(Pen(), c);
    canvas->SetBackMode(cbmTransparent);
}

// Fills the wedge between the centre, the previous point in OldX and OldY, and this one. Callers
// must have set the previous point.
void TCustomPolarSeries::TryFillTriangle(int ValueIndex, int X, int Y)
{
    if (Brush()->Style() == bsClear)
        return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->AssignBrush(Brush(), CalcValueColor(ValueIndex), Brush()->Color());
    canvas->Pen()->SetStyle(psClear);
    // Neighbouring wedges share an edge, and smoothing both sides of it would leave a faint line
    // from the centre to the point.
    canvas->SetAntiAlias(false);
    const TPoint centre{CircleXCenter(), CircleYCenter()};
    const TPoint old{OldX, OldY}, now{X, Y};
    TDuzBlend* blend = nullptr;
    // A canvas with alpha needs no help here. Otherwise the wedge's bounding rectangle is blended,
    // measured from corners already converted to screen positions.
    if (Transparency() != 0 && !canvas->SupportsAlpha()) {
        TTrianglePoints t{canvas->Calculate3DPosition(centre, StartZ), canvas->Calculate3DPosition(old, StartZ),
                          canvas->Calculate3DPosition(now, StartZ)};
        blend = canvas->BeginBlending(RectFromTriangle(t), Transparency());
    }
    canvas->TriangleWithZ(centre, old, now, StartZ);
    if (blend)
        canvas->EndBlending(blend);
    canvas->SetAntiAlias(true);
    // The fill switched the pen off, so the line pen is set up again for the segment that follows.
    LinePrepareCanvas(ValueIndex);
}

void TCustomPolarSeries::InternalDrawValue(int ValueIndex, int X, int Y)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    // The first point has nothing before it to join, and OldX and OldY may still hold values from
    // elsewhere. With a single visible point the method ends here, so no closing segment is drawn
    // either.
    if (ValueIndex == FirstVisibleIndex) {
        canvas->MoveTo3D(X, Y, StartZ);
        return;
    }
    if (X != OldX || Y != OldY) {
        TryFillTriangle(ValueIndex, X, Y);
        canvas->MoveTo3D(OldX, OldY, StartZ);
        canvas->LineTo3D(X, Y, StartZ);
    }
    if (ValueIndex != LastVisibleIndex || !FCloseCircle)
        return;
    const int first = FirstVisibleIndex;
    const int fx = CalcXPos(first), fy = CalcYPos(first);
    // The closing wedge runs from the last point to the first, so the last point has to become the
    // previous one before the fill.
    OldX = X;
    OldY = Y;
    TryFillTriangle(first, fx, fy);
    // The closing segment of a filled chart is the first point's.
    if (ColorEachPoint() && Brush()->Style() != bsClear && Pen()->Visible())
        canvas->Pen()->SetColor(CalcValueColor(first));
    canvas->MoveTo3D(X, Y, StartZ);
    canvas->LineTo3D(fx, fy, StartZ);
}

// False for a logarithmic axis whose limits leave no span, such as 0 to 0.5: the minimum counts as
// 1 and its logarithm lies above that of the maximum. CalcRadiusOf would put all points at the
// centre, so DrawAllValues draws none.
bool TCustomPolarSeries::HasRadiusScale() const
{
    const TChartAxis* v = GetVertAxis();
    if (!v || !v->Logarithmic())
        return true;
    const double lo = v->Minimum(), hi = v->Maximum();
    return hi > 0 && std::log(hi) - (lo <= 0 ? 0 : std::log(lo)) > 0;
}

void TCustomPolarSeries::DrawAllValues()
{
    if (HasRadiusScale())
        TCustomCircledSeries::DrawAllValues();
}

void TCustomPolarSeries::DrawValue(int ValueIndex)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    if (IsPaintedPoint(ValueIndex)) {
        const int x = CalcXPos(ValueIndex), y = CalcYPos(ValueIndex);
        LinePrepareCanvas(ValueIndex);
        InternalDrawValue(ValueIndex, x, y);
        // Stored after drawing, because InternalDrawValue still needs the point before this one.
        OldX = x;
        OldY = y;
        return;
    }
    // With the other null settings OldX and OldY stay at the last painted point, so the next
    // segment bridges the gap.
    if (TreatNulls() != tnDontPaint)
        return;
    // The gap: the line starts again at the next point.
    const int next = ValueIndex + 1 < Count() ? ValueIndex + 1 : 0;
    // Using the next point's own position as the previous one makes InternalDrawValue find no
    // distance to cover, so it draws neither wedge nor line into that point.
    OldX = CalcXPos(next);
    OldY = CalcYPos(next);
    canvas->MoveTo3D(OldX, OldY, StartZ);
}

void TCustomPolarSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    Marks()->ApplyArrowLength(APosition);
    TCustomCircledSeries::DrawMark(ValueIndex, St, APosition);
}

// DrawLegendShape calls this once before the line and once after it, and Behind is compared with
// the series' option so that the pointer appears in one of the two calls.
void TCustomPolarSeries::DrawPointerLegend(bool Behind, int ValueIndex, const TRect& Rect)
{
    TSeriesPointer* pointer = Pointer();
    if (!pointer->Visible() || PointerBehind() != Behind)
        return;
    TColor c = ValueIndex == -1 ? SeriesColor() : CalcValueColor(ValueIndex);
    // The pointer's own colour wins unless the point's colour is clNone, which is passed on
    // unchanged.
    if (c != clNone && pointer->Color() != clDuzColor)
        c = pointer->Color();
    TSeriesPointerStyle style = pointer->Style();
    if (ValueIndex != -1 && OnGetPointerStyle)
        style = OnGetPointerStyle(this, ValueIndex);
    DuzPointerDrawLegend(pointer, c, Rect, Pen()->Visible(), style);
}

void TCustomPolarSeries::DrawLegendShape(int ValueIndex, const TRect& Rect)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    DrawPointerLegend(true, ValueIndex, Rect);
    if (Pen()->Visible()) {
        LinePrepareCanvas(ValueIndex);
        const int height = std::max(1, Rect.Bottom - Rect.Top);
        // A pen thicker than the legend row would run into its neighbours: 20 pixels in a row 12
        // high become 12.
        if (canvas->Pen()->Width() > height)
            canvas->Pen()->SetWidth(height);
        canvas->DoHorizLine(Rect.Left, Rect.Right, (Rect.Top + Rect.Bottom) / 2);
    }
    if (Pointer()->Visible())
        DrawPointerLegend(false, ValueIndex, Rect);
    else if (!Pen()->Visible())
        TCustomCircledSeries::DrawLegendShape(ValueIndex, Rect);
}

// --- hit test --------------------------------------------------------------------------

bool TCustomPolarSeries::ClickedSegment(int X, int Y, const TPoint& P, const TPoint& Prev) const
{
    // On a filled series the whole wedge to the centre counts as the segment; otherwise the click
    // must be on a visible line.
    const TPoint at{X, Y};
    if (Brush()->Style() != bsClear && PointInTriangle(at, {CircleXCenter(), CircleYCenter()}, P, Prev))
        return true;
    return Pen()->Visible() && PointInLine(at, P, Prev, 0);
}

int TCustomPolarSeries::Clicked(int X, int Y)
{
    // The base class has the first say, and its answer stands if it finds something.
    const int marked = TCustomCircledSeries::Clicked(X, Y);
    if (marked != -1)
        return marked;
    const int first = FirstVisibleIndex, last = LastVisibleIndex;
    if (first < 0 || last < 0)
        return -1;
    // A 3D view shifts what is drawn, so the mouse position is first converted, in place, to the
    // plane at StartZ where the points lie.
    if (TCustomAxisPanel* chart = ParentChart(); chart && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, StartZ);
    const TSeriesPointer* pointer = Pointer();
    TPoint prev{0, 0}, p{0, 0};
    for (int i = first; i <= last; ++i) {
        p = {CalcXPos(i), CalcYPos(i)};
        // The point itself is tested before the segment leading to it, so a click on a pointer
        // gives that point and not its predecessor.
        if ((p.X == X && p.Y == Y)
            || (pointer->Visible() && std::abs(p.X - X) < pointer->HorizSize()
                && std::abs(p.Y - Y) < pointer->VertSize()))
            return i;
        // A segment belongs to the point it starts from: a click between points 3 and 4 gives 3.
        // The closing segment below follows the same rule and gives the last point.
        if (i > first && ClickedSegment(X, Y, p, prev))
            return i - 1;
        prev = p;
    }
    if (FCloseCircle && first < last) {
        // After the loop p still holds the last point, so only the other end of the closing
        // segment has to be worked out.
        prev = {CalcXPos(first), CalcYPos(first)};
        if (ClickedSegment(X, Y, p, prev))
            return last;
    }
    return -1;
}

// --- gallery ---------------------------------------------------------------------------

void TCustomPolarSeries::AddSampleValues(int NumValues, bool)
{
    // Spreads the points evenly and ends on a full turn: 4 values lie at 90, 180, 270 and 360.
    // With no values the division is not reached.
    for (int i = 1; i <= NumValues; ++i)
        AddXY(360.0 / NumValues * i, RandomValue(1000) + 1);
}

void TCustomPolarSeries::PrepareForGallery()
{
    TCustomCircledSeries::PrepareForGallery();
    SetCircled(true);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    // A quarter turn per step leaves four spokes, which stay readable in a small picture.
    if (GetHorizAxis())
        GetHorizAxis()->SetIncrement(90);
    PrepareRoundGalleryChart(chart);
}

// Works on any chart with round series, and needs a valid one, since it does not test the pointer.
void PrepareRoundGalleryChart(TCustomAxisPanel* chart)
{
    chart->Set3DPercent(5);
    chart->RightAxis()->SetLabels(false);
    chart->TopAxis()->SetLabels(false);
    TView3DOptions* view = chart->View3DOptions();
    view->SetOrthogonal(false);
    view->SetElevation(360);
    view->SetZoom(90);
}

QStringList TCustomPolarSeries::SubGalleryNames()
{
    // The position in this list is the index that SetSubGallery receives, so both must keep the
    // same order. Index 0, the normal look, changes nothing there.
    return {DuzMsg_Normal, DuzMsg_NoPoint, DuzMsg_NoLine, DuzMsg_Filled, DuzMsg_Labels, DuzMsg_NoBorder,
            DuzMsg_NoCircle};
}

void TCustomPolarSeries::SetSubGallery(TCustomPolarSeries* Series, int Index)
{
    // The cases alter the series they are given and undo nothing, so each variant expects a series
    // still in its normal state.
    switch (Index) {
    case 1: Series->Pointer()->SetVisible(false); break;
    case 2: Series->Pen()->SetVisible(false); break;
    case 3: Series->Brush()->SetStyle(bsSolid); break;
    case 4: Series->AngleLabels()->SetVisible(true); break;
    case 5: Series->Pointer()->Pen()->SetVisible(false); break;
    case 6: Series->CirclePen()->SetVisible(false); break;
    default: break;
    }
}

}  // namespace duz
