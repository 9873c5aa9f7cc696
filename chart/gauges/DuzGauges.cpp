/*
 * Draws one value as a hand turning over a round dial, whose face, ticks, labels and arc are
 * spread over a total angle between a minimum and a maximum. The value is the Y of the series'
 * first point, and SetValue changes it, then either redraws the hand alone in XOR or asks for a
 * repaint. AngleOfValue places hand, ticks and face by the same rule. DoBeforeDrawValues makes
 * room in the chart rectangle, and DrawAllValues then stores the centre in ICenter, which
 * hand-only redraws and click tests reuse until the next full drawing.
 */
#include "chart/gauges/DuzGauges.h"

#include "chart/gauges/DuzGaugeBase.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/DuzRandom.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/Frames.h"
#include "platform/text/Format.h"

#include <cmath>

namespace duz {

const TEnumType TGaugeShapeStyleType{"TGaugeShapeStyle", {"gsSlice", "gsEllipse", "gsPolygon"}};
const TEnumType THandStyleType{"THandStyle", {"hsLine", "hsTriangle"}};

void TGaugeSeries::Publish(TPublisher& p)
{
    using G = TGaugeSeries;
    auto b = p.For<G>();
    b.Boolean("ShowInLegend", &G::ShowInLegend, &G::SetShowInLegend).Default(0);
    b.Object<TSeriesPointer>("Center", &G::Center, &G::SetCenter);
    // The background gradient under its own name (the same object as the brush's).
    b.Object<TDuzGradient>("CircleGradient", [](const G& g) { return g.Brush()->Gradient(); },
                           [](G& g, TDuzGradient* v) { g.SetCircleGradient(v); });
    b.Object<TDuzPen>("CirclePen", &G::CirclePen, &G::SetCirclePen);
    b.Object<TSeriesPointer>("EndPoint", &G::EndPoint, &G::SetEndPoint);
    b.Boolean("FullRepaint", &G::FullRepaint, &G::SetFullRepaint).Default(0);
    b.Float("Maximum", &G::Maximum, &G::SetMaximum);
    b.Float("Minimum", &G::Minimum, &G::SetMinimum);
    b.Integer("MinorTickDistance", &G::MinorTickDistance, &G::SetMinorTickDistance).Default(0);
    b.Integer("HandDistance", &G::HandDistance, &G::SetHandDistance).Default(3);
    b.Enum("HandStyle", THandStyleType, &G::HandStyle, &G::SetHandStyle).Default(hsLine);
    b.Integer("HandWidth", &G::HandWidth, &G::SetHandWidth).Default(0);
    b.Boolean("LabelsInside", &G::LabelsInside, &G::SetLabelsInside).Default(1);
    b.Integer("RotationAngle", &G::RotationAngle, &G::SetRotationAngle).Default(135);
    b.Enum("ShapeStyle", TGaugeShapeStyleType, &G::ShapeStyle, &G::SetShapeStyle).Default(gsSlice);
    b.Float("TotalAngle", &G::TotalAngle, &G::SetTotalAngle);
    // Value() is not const because it adds the missing point to an empty series, hence the cast.
    b.Float("Value", [](const G& g) { return const_cast<G&>(g).Value(); }, &G::SetValue);
}
DUZ_IMPLEMENT_CLASS(TGaugeSeries, TCircledSeries)

TGaugeSeries::TGaugeSeries(TComponent* AOwner)
    : TCircledSeries(AOwner),
      FCenter(std::make_unique<TSeriesPointer>(this)),
      FCirclePen(std::make_unique<TDuzPen>([this](TObject*) { Repaint(); })),
      FEndPoint(std::make_unique<TSeriesPointer>(this))
{
    SetCircled(true);
    SetShowInLegend(false);
    FCenter->Brush()->SetStyle(bsSolid);
    FCenter->SetColor(0x000000);
    FCenter->SetStyle(psCircle);
    FCenter->SetHorizSize(8);
    FCenter->SetVertSize(8);
    FCenter->Gradient()->SetVisible(true);
    FEndPoint->Brush()->SetStyle(bsSolid);
    FEndPoint->SetColor(0xFFFFFF);
    FEndPoint->SetStyle(psCircle);
    FEndPoint->SetHorizSize(3);
    FEndPoint->SetVertSize(3);
    FEndPoint->SetVisible(false);
    Shadow()->SetVisible(false);
    // The single point that holds the value, so that index 0 exists from the start.
    Add(0, {}, clDuzColor);
    SetRotationAngle(135);
}

TGaugeSeries::~TGaugeSeries() = default;

// Clearing the series leaves no point to read; a new one with value 0 is then added, so index 0
// can be read and written afterwards.
double TGaugeSeries::Value()
{
    if (Count() == 0)
        Add(0, {}, clDuzColor);
    return YValues()->GetValue(0);
}

// The hand may be redrawn alone only when full repaints are off and there is a canvas that
// supports XOR; otherwise SetValue repaints.
bool TGaugeSeries::ShouldDoXor() const
{
    TCustomDuzPanel* chart = ParentPanel();
    return !FFullRepaint && chart && chart->Canvas() && chart->Canvas()->SupportsXORMode();
}

void TGaugeSeries::SetValue(double AValue)
{
    if (AValue == Value())
        return;
    TCustomDuzPanel* chart = ParentPanel();
    const bool showing = chart && chart->Canvas() && Active();
    const bool xorHand = showing && ShouldDoXor();
    // The hand drawn once more in XOR erases it.
    if (xorHand)
        DrawValueLine(true);
    // The value is stored between the two hand drawings because CalcLinePoints reads Value(): the
    // first call must still find the old position, the second the new one.
    YValues()->SetValue(0, AValue);
    if (xorHand)
        DrawValueLine(true);
    else
        Repaint();
    if (OnChange)
        OnChange(this);
}

// Pulls the value down to the new maximum: with a value of 80, a maximum of 50 sets it to 50 and
// fires OnChange, while a maximum of 90 leaves it alone. Minimum is not adjusted.
void TGaugeSeries::SetMaximum(double Value)
{
    SetDoubleProperty(FMax, Value);
    SetValue(std::min(this->Value(), FMax));
}

void TGaugeSeries::SetMinimum(double Value)
{
    SetDoubleProperty(FMin, Value);
    SetValue(std::max(this->Value(), FMin));
}

void TGaugeSeries::SetHandStyle(THandStyle Value)
{
    if (DuzSetValue(FStyle, Value))
        Repaint();
}

void TGaugeSeries::SetShapeStyle(TGaugeShapeStyle Value)
{
    if (DuzSetValue(FShapeStyle, Value))
        Repaint();
}

void TGaugeSeries::SetCenter(const TSeriesPointer* Value)
{
    if (Value)
        FCenter->Assign(Value);
}

void TGaugeSeries::SetEndPoint(const TSeriesPointer* Value)
{
    if (Value)
        FEndPoint->Assign(Value);
}

void TGaugeSeries::SetCirclePen(const TDuzPen* Value)
{
    if (Value)
        FCirclePen->Assign(Value);
}

void TGaugeSeries::NotifyNewValue(TChartSeries* Sender, int ValueIndex)
{
    // The gauge shows point 0 only, so the value of a later point is copied there. An index
    // outside the list goes to the inherited handler alone.
    if (ValueIndex >= 0 && ValueIndex < Count())
        SetValue(YValues()->GetValue(ValueIndex));
    TCircledSeries::NotifyNewValue(Sender, ValueIndex);
}

void TGaugeSeries::AddSampleValues(int, bool)
{
    // One value is enough whatever count is asked for. DuzRandomReal is scaled over the range:
    // 0.25 on a scale from 0 to 200 gives 50.
    SetValue(FMin + DuzRandomReal() * (FMax - FMin));
}

// Overwrites settings of the chart itself, not just of the series: walls, 3D view, frame and the
// axis tick lengths. The callers therefore limit when it runs.
void TGaugeSeries::CustomizeChart()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    chart->View3DWalls = false;
    chart->SetView3D(false);
    if (auto* c = dynamic_cast<TCustomChart*>(chart))
        c->Frame()->SetVisible(false);
    if (TChartAxis* axis = Axis()) {
        axis->TickLength = 14;
        axis->MinorTickLength = 6;
    }
}

void TGaugeSeries::SetParentChart(TCustomDuzPanel* Value)
{
    TCircledSeries::SetParentChart(Value);
    // During destruction the centre and end pointers are left alone and the chart is not
    // customised. Otherwise a null chart still reaches both pointers, to detach them.
    if (ComponentState() & csDestroying)
        return;
    FCenter->SetParent(Value);
    FEndPoint->SetParent(Value);
    // Not recorded: switching the series off and on customises the chart once more.
    if (Value && Active())
        CustomizeChart();
}

void TGaugeSeries::SetActive(bool Value)
{
    TCircledSeries::SetActive(Value);
    // Remembering the chart keeps repeated switching off and on from overwriting tick lengths or
    // view settings that were changed in the meantime.
    if (Value && ParentPanel() && ParentPanel() != ILastModifiedChart) {
        CustomizeChart();
        ILastModifiedChart = ParentPanel();
    }
}

void TGaugeSeries::PrepareForGallery()
{
    TCircledSeries::PrepareForGallery();
    if (TChartAxis* axis = Axis()) {
        axis->MinorTickCount = 1;
        axis->TickLength = 4;
        axis->MinorTickLength = 2;
    }
    SetHandDistance(3);
    FCenter->SetHorizSize(2);
    FCenter->SetVertSize(2);
    // Makes ShouldDoXor return false, so value changes in the gallery repaint the chart instead of
    // redrawing the hand in XOR.
    FFullRepaint = true;
    Pen()->SetColor(0xFF0000);
    Frame()->SetVisible(true);
}

void TGaugeSeries::GalleryChanged3D(bool Is3D)
{
    TCircledSeries::GalleryChanged3D(Is3D);
    // Runs after the inherited call so that the dial ends up flat and circled whichever mode the
    // gallery chose.
    if (TCustomDuzPanel* chart = ParentPanel())
        chart->SetView3D(false);
    SetCircled(true);
}

void TGaugeSeries::Assign(const TPersistent* Source)
{
    if (auto* g = dynamic_cast<const TGaugeSeries*>(Source)) {
        // The fields are written directly because SetMaximum and SetMinimum would clamp this
        // gauge's old value and could fire OnChange halfway through the copy.
        FFullRepaint = g->FFullRepaint;
        FMax = g->FMax;
        FMin = g->FMin;
    }
    TCircledSeries::Assign(Source);
}

void TGaugeSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TGaugeSeries*>(Source)) {
        FAngle = s->FAngle;
        FCenter->Assign(s->FCenter.get());
        FCirclePen->Assign(s->FCirclePen.get());
        FDistance = s->FDistance;
        FEndPoint->Assign(s->FEndPoint.get());
        FHandWidth = s->FHandWidth;
        FLabelsInside = s->FLabelsInside;
        FMinorDistance = s->FMinorDistance;
        FStyle = s->FStyle;
        FShapeStyle = s->FShapeStyle;
    }
    TCircledSeries::AssignFormatting(Source);
}

// Minimum lies at 360 - total angle + rotation and Maximum at 360 + rotation, with a linear spread
// between. For a scale of 0 to 100, total angle 90 and rotation 135, the values 0, 50 and 100 give
// 405, 450 and 495 degrees; in CalcPoint's convention 450 is the top of the dial, and growing
// angles run clockwise. Results may exceed 360. An empty range gets a fixed angle, which avoids
// dividing by zero.
double TGaugeSeries::AngleOfValue(double V) const
{
    // The angle is a single-precision number.
    if (FMax - FMin == 0)
        return float(RotationAngle() + 90);
    return float(360 - (FAngle - (V - FMin) * FAngle / (FMax - FMin)) + RotationAngle());
}

TPoint TGaugeSeries::CalcPoint(double A, const TPoint& C, double RX, double RY)
{
    return GaugeCalcPoint(A, C, RX, RY);
}

void TGaugeSeries::DoBeforeDrawValues()
{
    TCustomAxisPanel* chart = ParentChart();
    TChartAxis* axis = Axis();
    if (chart && axis && chart->Canvas()) {
        // Room for the half of the axis line that lies outside the circle, plus a line of text
        // when labels stand outside. A pen of 4 and a font height of 12 take 2 + 12 = 14 pixels
        // off each side.
        int w = axis->AxisPen()->Width() / 2;
        if (axis->Labels() && !FLabelsInside) {
            chart->Canvas()->AssignFont(axis->LabelsFont());
            w += chart->Canvas()->FontHeight();
        }
        InflateRect(chart->ChartRect, -w, -w);
    }
    TCircledSeries::DoBeforeDrawValues();
}

// The pointer's full height including its pen, as VertSize counts from the middle: 8 with a pen of
// 1 gives 17. A hidden pointer takes no room.
int TGaugeSeries::PointerSize(TSeriesPointer* P) const
{
    if (!P->Visible())
        return 0;
    return 2 * P->VertSize() + (P->Pen()->Visible() ? P->Pen()->Width() : 0);
}

// Finds the hand's two ends for drawing, erasing and click testing alike. The tip starts on the
// rim and is pulled towards the centre by the end pointer's size, the hand distance and, with
// inside labels, the font height: 0 + 3 + 12 gives 15 pixels.
void TGaugeSeries::CalcLinePoints(TPoint& From, TPoint& To)
{
    To = CalcPoint(AngleOfValue(Value()) * DuzPiStep, ICenter, XRadius(), YRadius());
    int b = PointerSize(FEndPoint.get()) + FDistance;
    TChartAxis* axis = Axis();
    TCustomDuzPanel* chart = ParentPanel();
    if (axis && axis->Labels() && FLabelsInside && chart && chart->Canvas()) {
        chart->Canvas()->AssignFont(axis->LabelsFont());
        b += chart->Canvas()->FontHeight();
    }
    auto towards = [](const TPoint& P, const TPoint& Q, double D) {
        const double len = std::hypot(double(Q.X - P.X), double(Q.Y - P.Y));
        // Equal points have no direction, and the division below would fail.
        if (len == 0)
            return P;
        return TPoint{DuzRound(P.X + (Q.X - P.X) * D / len), DuzRound(P.Y + (Q.Y - P.Y) * D / len)};
    };
    if (b > 0)
        To = towards(To, ICenter, b);
    From = ICenter;
    // A round centre has the same radius in every direction, so the hand can start at its edge;
    // with other shapes it starts at the centre point.
    if (FCenter->Visible() && FCenter->Style() == psCircle)
        From = towards(ICenter, To, PointerSize(FCenter.get()) * 0.5);
}

void TGaugeSeries::DrawValueLine(bool Xor)
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TPoint from, to;
    CalcLinePoints(from, to);
    if (Xor)
        DuzPrepareXorPen(chart, Pen());
    else
        canvas->AssignVisiblePen(Pen());
    if (FStyle == hsLine) {
        canvas->Line(from, to);
    } else {
        int w = FHandWidth;
        // A width of 0 means automatic: the triangle's base follows the visible centre pointer, or
        // extends 4 pixels to each side without one.
        if (w == 0)
            w = FCenter->Visible() ? FCenter->HorizSize() : 4;
        // The base lies across the hand at From, HandWidth to each side.
        const double len = std::hypot(double(to.X - from.X), double(to.Y - from.Y));
        // The unit vector at right angles to the hand. For a hand from (100,100) to (150,100) with
        // w = 4 it is (0,1), giving base corners (100,104) and (100,96). A hand of no length gets
        // a zero vector.
        const double nx = len > 0 ? -(to.Y - from.Y) / len : 0, ny = len > 0 ? (to.X - from.X) / len : 0;
        const std::array<TPoint, 3> tri{TPoint{DuzRound(from.X + w * nx), DuzRound(from.Y + w * ny)}, to,
                                        TPoint{DuzRound(from.X - w * nx), DuzRound(from.Y - w * ny)}};
        canvas->AssignBrush(Brush(), Pen()->Color(), Brush()->BackColor());
        canvas->Polygon(tri);
    }
    if (FEndPoint->Visible()) {
        FEndPoint->Pen()->SetMode(Xor ? pmNotXor : pmCopy);
        FEndPoint->PrepareCanvas(canvas, FEndPoint->Color());
        if (Xor)
            canvas->Brush()->SetStyle(bsClear);
        // Moves the end pointer outwards from the tip by half its size, so that its inner edge
        // touches the hand. CalcLinePoints has already kept its full size free.
        const double len = std::hypot(double(to.X - ICenter.X), double(to.Y - ICenter.Y));
        const double half = PointerSize(FEndPoint.get()) * 0.5;
        TPoint at = to;
        if (len > 0)
            at = {DuzRound(to.X + (to.X - ICenter.X) * half / len), DuzRound(to.Y + (to.Y - ICenter.Y) * half / len)};
        FEndPoint->Draw(at.X, at.Y, FEndPoint->Color(), FEndPoint->Style());
    }
    // Without this, whatever is drawn next with the canvas pen would still be combined with the
    // picture.
    if (Xor)
        canvas->Pen()->SetMode(pmCopy);
}

void TGaugeSeries::DrawAllValues()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TChartAxis* axis = Axis();
    ICenter = {CircleXCenter(), CircleYCenter()};
    double inc = axis ? axis->Increment() : 0;
    // Without an axis increment the scale is split into quarters: 0 to 100 gets a step of 25.
    if (inc == 0)
        inc = (FMax - FMin) * 0.25;
    const TRect circle = CircleRect();

    if (Brush()->Style() != bsClear) {
        DrawCircleShadow();
        canvas->AssignBrush(CircleBrush(), CircleBrush()->Color());
        canvas->AssignVisiblePen(FCirclePen.get());
        // A total angle of 360 has to be drawn as an ellipse, since its two ends coincide and the
        // fmod below would reduce the slice to nothing.
        if (FShapeStyle != gsEllipse && FAngle != 360) {
            // Counter-clockwise from Maximum's angle to Minimum's.
            double a1 = 180 - AngleOfValue(FMax);
            if (a1 < 0)
                a1 += 360;
            // Less than a turn on from a1, however many turns the total angle read from a
            // file makes.
            double turn = std::fmod(180 - AngleOfValue(FMin) - a1, 360.0);
            if (turn < 0)
                turn += 360;
            if (!std::isfinite(turn))
                turn = 0;
            canvas->Pie(circle, a1, a1 + turn);
        } else {
            canvas->EllipseWithZ(circle, StartZ);
        }
    }
    if (FCenter->Visible()) {
        FCenter->PrepareCanvas(canvas, FCenter->Color());
        FCenter->Draw(ICenter.X, ICenter.Y, FCenter->Color(), FCenter->Style());
    }
    if (axis && (axis->Ticks()->Visible() || axis->Labels())) {
        canvas->AssignFont(axis->LabelsFont());
        canvas->AssignVisiblePen(axis->Ticks());
        canvas->SetBackMode(cbmTransparent);
        const int rx = XRadius() - axis->TickLength, ry = YRadius() - axis->TickLength;
        const int fh = canvas->FontHeight();
        // On a full circle the last tick would fall on the first, so the end is left out: 0 to 100
        // by 25 gives 4 ticks there and 5 on a smaller angle.
        const int count = GaugeTickCount(FMax - FMin, inc, FAngle < 360);
        for (int k = 0; k < count; ++k) {
            const double v = FMin + k * inc;
            double A = AngleOfValue(v);
            TPoint p1 = CalcPoint(A * DuzPiStep, ICenter, rx, ry);
            const TPoint p2 = CalcPoint(A * DuzPiStep, ICenter, XRadius(), YRadius());
            if (axis->Ticks()->Visible())
                canvas->Line(p1, p2);
            if (!axis->Labels())
                continue;
            QString text = FormatFloat(ValueFormat(), v);
            if (chart->OnGetAxisLabel)
                chart->OnGetAxisLabel(axis, nullptr, k, text);
            if (!FLabelsInside) {
                p1 = CalcPoint(A * DuzPiStep, ICenter, XRadius() + fh, YRadius() + fh);
            } else {
                // Inside labels shift towards the centre by up to half their width: on the far
                // left the cosine is 1 and a text 40 wide moves 20 to the right, on the far right
                // it is -1 and moves left.
                A = std::fmod(A, 360.0);
                if (A < 0)
                    A += 360;
                p1.X += DuzRound(canvas->TextWidth(text) * 0.5 * std::cos(A * DuzPiStep));
            }
            // These angles lie in the lower half, where the sine is negative, so the label moves
            // up: by a whole font height at 270 and by half of it at 210 or 330.
            if (A > 180 && A < 360)
                p1.Y += DuzRound(fh * std::sin(A * DuzPiStep));
            canvas->TextOut(p1.X, p1.Y, text);
            canvas->AssignVisiblePen(axis->Ticks());
        }
    }
    if (axis && axis->MinorTicks()->Visible() && axis->MinorTickCount > 0 && inc != 0) {
        canvas->AssignVisiblePen(axis->MinorTicks());
        // The second argument is the arc length of one major step in pixels: radius 100, a step of
        // 25 on 0 to 100 and a total angle of 90 give 22.5 degrees, about 39 pixels.
        const int n = GaugeMinorTickCount(
            axis->MinorTickCount, std::max(XRadius(), YRadius()) * inc / (FMax - FMin) * FAngle * DuzPiStep);
        const int ix = XRadius() - axis->MinorTickLength - FMinorDistance;
        const int iy = YRadius() - axis->MinorTickLength - FMinorDistance;
        // Uses the limited count, so the ticks that remain are still evenly spaced: 4 between
        // majors 25 apart stand 5 apart.
        const double step = inc / (n + 1);
        const int majors = GaugeTickCount(FMax - FMin, inc, true);
        for (int k = 0; k < majors; ++k) {
            const double v = FMin + k * inc;
            if (!(v < FMax))
                break;
            for (int i = 1; i <= n; ++i) {
                const double a = v + i * step;
                // The last major step may be cut short. On 0 to 100 by 30 with 2 minor ticks, the
                // ones after 90 would be 100 and 110, and only 100 is drawn.
                if (a > FMax)
                    break;
                const double A = AngleOfValue(a) * DuzPiStep;
                canvas->Line(CalcPoint(A, ICenter, ix, iy),
                             CalcPoint(A, ICenter, XRadius() - FMinorDistance, YRadius() - FMinorDistance));
            }
        }
    }
    if (axis && axis->AxisPen()->Visible()) {
        canvas->AssignVisiblePen(axis->AxisPen());
        canvas->Brush()->SetStyle(bsClear);
        canvas->Arc(circle, float(180 - AngleOfValue(FMax)), float(180 - AngleOfValue(FMin)));
    }
    // The hand comes last so that it lies over the face, ticks and axis line.
    if (Pen()->Visible())
        DrawValueLine(false);
}

int TGaugeSeries::Clicked(int X, int Y)
{
    TPoint from, to;
    CalcLinePoints(from, to);
    TCustomDuzPanel* chart = ParentPanel();
    if (chart && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, MiddleZ);
    // The hit area follows the hand's centre line, for the triangle style too, and widens with the
    // pen. A hit returns 0, the index of the point holding the value.
    return PointInLine(TPoint{X, Y}, from, to, Pen()->Width() + 1) ? 0 : -1;
}

void RegisterDuzGaugesUnit()
{
    RegisterDuzSeries(TGaugeSeries::StaticClassInfo(), &DuzMsg_GalleryGauge, &DuzMsg_GalleryGauges, 1);
}

void UnRegisterDuzGaugesUnit()
{
    UnRegisterDuzSeries({&TGaugeSeries::StaticClassInfo()});
}

}  // namespace duz
