/*
 * Draws round dials with one or more hands, and a clock built on the same dial. CalcOrigRect and
 * SetValues turn the bounds and the angle settings into INewRect, the centre, the radii and
 * IStartAngle, and the drawing methods place ticks, bands and hands from these, so they have to be
 * up to date first. Scale positions become angles in ValueToAngle, which takes the distance from
 * Minimum, or in CalcValue, which takes the value itself. A dial can also own a linear and a
 * numeric gauge, which get its value and new bounds whenever it is drawn. The clock adds a timer
 * that converts the time into hand values on a scale of twelve hours.
 */
#include "chart/gauges/DuzCircularGauge.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/gauges/DuzLinearGauge.h"
#include "chart/gauges/DuzNumericGauge.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/Frames.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"

#include <algorithm>
#include <cmath>

namespace duz {

namespace {
constexpr int CircularAlignCenter = 6;
}

// --- hands ------------------------------------------------------------------------------------

void TGaugeHand::Publish(TPublisher& p)
{
    // The default of HorizSize equals the 5 set in the constructor; change both together.
    auto b = p.For<TGaugeHand>();
    b.Integer("Distance", &TGaugeHand::Distance, &TGaugeHand::SetDistance).Default(30);
    b.Integer("HorizSize", &TGaugeHand::HorizSize, &TGaugeHand::SetHorizSize).Default(5);
    b.Integer("Offset", &TGaugeHand::Offset, &TGaugeHand::SetOffset).Default(80);
    b.Float("Value", &TGaugeHand::Value, &TGaugeHand::SetValue);
}
DUZ_IMPLEMENT_CLASS(TGaugeHand, TGaugeSeriesPointer)

TGaugeHand::TGaugeHand(TChartSeries* AOwner) : TGaugeSeriesPointer(AOwner)
{
    // The pen is hidden and the gradient shown, so Draw fills a new hand with the gradient and
    // adds no outline.
    SetGaugeStyle(gpHand);
    SetHorizSize(5);
    SetVertSize(30);
    Brush()->SetStyle(bsSolid);
    SetColor(0x000000);
    Pen()->SetVisible(false);
    Pen()->SetWidth(1);
    Gradient()->IDefVisible = true;
    Gradient()->SetVisible(true);
    Gradient()->InitDirection(gdLeftRight);
    Shadow()->InitValues(true, 0x000000, 5);
}

void TGaugeHand::Assign(const TPersistent* Source)
{
    // The three fields are copied directly, without a repaint for each; style, size and colours
    // are left to the base class.
    if (auto* h = dynamic_cast<const TGaugeHand*>(Source)) {
        FDistance = h->FDistance;
        FOffset = h->FOffset;
        FValue = h->FValue;
    }
    TGaugeSeriesPointer::Assign(Source);
}

void TGaugeHand::SetDistance(int Value)
{
    if (DuzSetValue(FDistance, Value))
        Repaint();
}

void TGaugeHand::SetOffset(int Value)
{
    if (DuzSetValue(FOffset, Value))
        Repaint();
}

void TGaugeHand::SetValue(double Value)
{
    if (DuzSetValue(FValue, Value))
        Repaint();
}

// Builds the outline of the hand for the current style. Angle is in degrees, Off is the length of
// the tail in pixels, and (dx, dy) moves the outline, which Draw uses for the shadow.
std::vector<TPoint> TGaugeHand::CalcPoints(double Angle, const TPoint& Center, const TPoint& EndP, int Off, int dx,
                                           int dy) const
{
    // The direction across the hand, used to set the corners off to both sides of its middle line.
    const double psi = (Angle + 90) * DuzPiStep;
    const double nx = std::cos(psi), ny = std::sin(psi);
    // From lies Off pixels behind the centre, away from the tip.
    TPoint from = Center;
    const double len = std::hypot(double(EndP.X - Center.X), double(EndP.Y - Center.Y));
    // With the centre at (100, 100), the tip at (100, 20) and an Off of 10, the length is 80 and
    // the tail starts at (100, 110). A hand without length has no direction, so its tail stays at
    // the centre and nothing is divided by 0.
    if (len > 0 && Off != 0) {
        from.X = DuzRound(Center.X - (EndP.X - Center.X) * Off / len);
        from.Y = DuzRound(Center.Y - (EndP.Y - Center.Y) * Off / len);
    }
    from.X += dx;
    from.Y += dy;
    const TPoint tip{EndP.X + dx, EndP.Y + dy};
    const int w = HorizSize();
    if (Style() == psArrow) {
        // The arrow runs to EndP itself: only its tail moves with (dx, dy).
        const TPointArray arrow = TDuzCanvas::GetArrowPoints(50, from, EndP, 2 * w, VertSize());
        return {arrow.begin(), arrow.end()};
    }
    // HorizSize is half the width of the base: 5 sets the two corners 10 pixels apart.
    std::vector<TPoint> points{{DuzRound(from.X + w * nx), DuzRound(from.Y + w * ny)},
                               {DuzRound(from.X - w * nx), DuzRound(from.Y - w * ny)}};
    if (Style() == psTriangle) {
        points.push_back(tip);
        return points;
    }
    // A needle narrowing by 2 pixels over its last 12 pixels.
    TPoint p2 = EndP;
    const double tipLen = std::hypot(double(EndP.X - Center.X), double(EndP.Y - Center.Y));
    if (tipLen > 0) {
        p2.X = DuzRound(EndP.X - (EndP.X - Center.X) * 12 / tipLen);
        p2.Y = DuzRound(EndP.Y - (EndP.Y - Center.Y) * 12 / tipLen);
    }
    p2.X += dx;
    p2.Y += dy;
    // The shoulders before the tip are 2 pixels nearer to the middle line on either side, so a
    // HorizSize of 5 gives 3 there.
    const int n = w - 2;
    points.push_back({DuzRound(p2.X - n * nx), DuzRound(p2.Y - n * ny)});
    points.push_back(tip);
    // Round the outline: the base's two corners, one long side to the tip, back along the other.
    points.push_back({DuzRound(p2.X + n * nx), DuzRound(p2.Y + n * ny)});
    return points;
}

void TGaugeHand::Draw(double Angle, const TPoint& Center, const TPoint& EndP, int Off)
{
    TCustomDuzPanel* chart = ParentChart();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    // The shadow is painted first, so that the hand covers it. PrepareCanvas follows it, because
    // the shadow uses the same canvas.
    if (HasShadow() && Shadow()->Visible()) {
        std::vector<TPoint> shadow = CalcPoints(Angle, Center, EndP, Off, Shadow()->HorizSize(), Shadow()->VertSize());
        Shadow()->Draw(canvas, shadow, int(shadow.size()));
    }
    PrepareCanvas(canvas, Color());
    const std::vector<TPoint> points = CalcPoints(Angle, Center, EndP, Off, 0, 0);
    if (Gradient()->Visible()) {
        // The gradient gets its own copy of the points, so the outline below is drawn from
        // unchanged ones.
        std::vector<TPoint> p = points;
        Gradient()->Draw(canvas, p, false, 0);
        if (Pen()->Visible()) {
            // A clear brush keeps the outline polygon from painting over the gradient.
            canvas->Brush()->SetStyle(bsClear);
            canvas->Polygon(points);
        }
        return;
    }
    canvas->Polygon(points);
}

void TGaugeHandItem::Publish(TPublisher& p)
{
    auto b = p.For<TGaugeHandItem>();
    b.Object<TGaugeHand>("Format", &TGaugeHandItem::Format, &TGaugeHandItem::SetFormat);
    b.Float("Value", &TGaugeHandItem::Value, &TGaugeHandItem::SetValue);
}
DUZ_IMPLEMENT_CLASS(TGaugeHandItem, TCollectionItem)

TGaugeHandItem::TGaugeHandItem() : FFormat(std::make_unique<TGaugeHand>()) {}
TGaugeHandItem::~TGaugeHandItem() = default;

void TGaugeHandItem::Assign(const TPersistent* Source)
{
    if (auto* h = dynamic_cast<const TGaugeHandItem*>(Source)) {
        // The value travels with the format, since TGaugeHand::Assign copies it. The base class is
        // asked just for sources of another type.
        FFormat->Assign(h->FFormat.get());
        return;
    }
    TCollectionItem::Assign(Source);
}

void TGaugeHandItem::SetFormat(const TGaugeHand* Value)
{
    if (Value)
        FFormat->Assign(Value);
}

void TGaugeHandItem::BindTo(TChartSeries* Gauge)
{
    BindGaugeFormat(FFormat, Gauge);
}

// The constructor takes a gauge and not a component, so the class supplies its own creation
// function, which makes a collection without a gauge.
DUZ_IMPLEMENT_CLASS_F(TGaugeHands, TOwnedCollection, [](TComponent*) -> TObject* { return new TGaugeHands(); })

TGaugeHands::TGaugeHands(TChartSeries* AGauge)
    : TOwnedCollection(AGauge, TGaugeHandItem::StaticClassInfo()), FGauge(AGauge)
{
}

void TGaugeHands::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    // An item creates its hand without a series, and learns its gauge when it joins the
    // collection.
    if (Action == cnAdded)
        if (auto* h = dynamic_cast<TGaugeHandItem*>(Item))
            h->BindTo(FGauge);
}

TGaugeHandItem* TGaugeHands::Add(double AValue)
{
    // The plain Add puts the item in the collection first, so the hand is bound to the gauge
    // before its look is set. These settings replace the black, opaque look from the hand's
    // constructor.
    TGaugeHandItem* item = Add();
    TGaugeHand* h = item->Format();
    h->SetGaugeStyle(gpHand);
    h->SetColor(0x0000FF);
    h->SetTransparency(70);
    h->SetDistance(25);
    h->SetValue(AValue);
    return item;
}

// --- circular gauge -----------------------------------------------------------------------

void TCircularGauge::Publish(TPublisher& p)
{
    using G = TCircularGauge;
    PublishGaugeXLabelsSource(p);
    p.For<TChartSeries>().Object<TSeriesMarks>(
        "Marks", [](const TChartSeries& s) { return const_cast<TChartSeries&>(s).Marks(); },
        [](TChartSeries& s, const TSeriesMarks* v) { s.SetMarks(v); });
    auto b = p.For<G>();
    b.Boolean("AutoPositionLinearGauge", &G::AutoPositionLinearGauge, &G::SetAutoPositionLinearGauge).Default(1);
    b.Boolean("AutoValueLinearGauge", &G::AutoValueLinearGauge, &G::SetAutoValueLinearGauge).Default(1);
    b.Boolean("AutoPositionNumericGauge", &G::AutoPositionNumericGauge, &G::SetAutoPositionNumericGauge).Default(1);
    b.Boolean("AutoValueNumericGauge", &G::AutoValueNumericGauge, &G::SetAutoValueNumericGauge).Default(1);
    b.Object<TGaugeSeriesPointer>("Center", &G::Center, &G::SetCenter);
    b.Boolean("Circled", &G::Circled, &G::SetCircled).Default(1);
    b.Integer("DisplayTotalAngle", &G::DisplayTotalAngle, &G::SetDisplayTotalAngle).NoDefault();
    b.Integer("DisplayRotationAngle", &G::DisplayRotationAngle, &G::SetDisplayRotationAngle).NoDefault();
    b.Boolean("FillToSemiCircle", &G::FillToSemiCircle, &G::SetFillToSemiCircle).Default(1);
    b.Object<TSeriesPointer>("EndPoint", &G::EndPoint, &G::SetEndPoint);
    // Hand is the format of the first item of Hands and would be written twice, so it is left out
    // of storage.
    b.Object<TGaugeHand>("Hand", &G::Hand, &G::SetHand).NeverStored();
    b.Integer("HandOffset", &G::HandOffset, &G::SetHandOffset).NoDefault();
    b.Object<TGaugeHands>("Hands", &G::Hands, &G::SetHands);
    b.Boolean("LabelsInside", &G::LabelsInside, &G::SetLabelsInside).Default(1);
    b.Integer("MinorTickDistance", &G::MinorTickDistance, &G::SetMinorTickDistance).Default(3);
    b.Boolean("RotateLabels", &G::RotateLabels, &G::SetRotateLabels).Default(1);
    b.Float("RotationAngle", &G::RotationAngle, &G::SetRotationAngle);
    b.Float("TotalAngle", &G::TotalAngle, &G::SetTotalAngle);
}
DUZ_IMPLEMENT_CLASS(TCircularGauge, TCustomGaugeMinMax)

TCircularGauge::TCircularGauge(TComponent* AOwner)
    : TCustomGaugeMinMax(AOwner),
      FCenter(std::make_unique<TGaugeSeriesPointer>(this)),
      FEndPoint(std::make_unique<TSeriesPointer>(this))
{
    // The constructor gives the dial a finished look: a round face, a green band from 0 to 70, a
    // red one from 80 to 100, a shaded centre and a three-part frame.
    Face()->SetShapeStyle(fosEllipse);
    GreenLine()->SetStartValue(0);
    GreenLine()->SetEndValue(70);
    GreenLine()->Pen()->SetVisible(false);
    RedLine()->SetStartValue(80);
    RedLine()->SetEndValue(100);
    RedLine()->Pen()->SetVisible(false);
    SetMinorTickDistance(3);
    ICircled = true;
    IScaleOnHorizAxis = true;
    FCenter->SetGaugeStyle(gpCenter);
    FCenter->SetHorizSize(16);
    FCenter->SetVertSize(16);
    FCenter->Gradient()->SetVisible(true);
    FCenter->Pen()->SetVisible(false);
    FCenter->SetStyle(psCircle);
    FCenter->Shadow()->SetVisible(true);
    FCenter->Shadow()->SetSize(2);
    FEndPoint->SetStyle(psCircle);
    FEndPoint->SetColor(0xFFFFFF);
    TFramedBorder* frame = Frame();
    frame->SetDefaultCircled(true);
    frame->SetWidth(6);
    frame->InnerBrush()->Gradient()->SetMidColor(0xFFFFFF);
    frame->MiddleBrush()->Gradient()->SetMidColor(0xFFFFFF);
    frame->OuterBrush()->Gradient()->SetMidColor(0xFFFFFF);
    frame->OuterBrush()->Gradient()->SetStartColor(0xC0C0C0);
    frame->OuterBrush()->Gradient()->SetEndColor(0x404040);
    frame->MiddleBrush()->Gradient()->SetStartColor(0x808080);
    frame->MiddleBrush()->Gradient()->SetEndColor(0x828282);
    frame->InnerBrush()->Gradient()->SetStartColor(0x404040);
    frame->InnerBrush()->Gradient()->SetEndColor(0x808080);
    // The palette was set before there were hands: the first hand keeps its own colours
    // until a palette is chosen.
    Hands();
}

TCircularGauge::~TCircularGauge()
{
    // reset() clears the pointer before it deletes the gauge, so a removal notice that arrives
    // during the deletion finds nothing to release in Notification.
    FLinearGauge.reset();
    FNumericGauge.reset();
}

TCircularFrame* TCircularGauge::CircularFrame()
{
    // The cast holds because CreateFrame makes a TCircularFrame; an override has to return that
    // class or one derived from it.
    return static_cast<TCircularFrame*>(Frame());
}

TFramedBorder* TCircularGauge::CreateFrame()
{
    // The caller takes over the new frame.
    auto* frame = new TCircularFrame();
    frame->SetParent(ParentPanel());
    frame->SetDefaultCircled(true);
    frame->SetVisible(true);
    frame->DefaultVisible = true;
    return frame;
}

int TCircularGauge::DisplayTotalAngle() const
{
    // The angle is kept in the frame, whose accessor is not const, hence the cast.
    auto* self = const_cast<TCircularGauge*>(this);
    return self->CircularFrame()->TotalAngle();
}

void TCircularGauge::SetDisplayTotalAngle(int Value)
{
    CircularFrame()->SetTotalAngle(Value);
    Repaint();
}

int TCircularGauge::DisplayRotationAngle() const
{
    auto* self = const_cast<TCircularGauge*>(this);
    return self->CircularFrame()->RotationAngle();
}

void TCircularGauge::SetDisplayRotationAngle(int Value)
{
    CircularFrame()->SetRotationAngle(Value);
    Repaint();
}

TGaugeHands* TCircularGauge::Hands()
{
    // The collection is made on first use, with one hand at 0. Code that must not create it tests
    // FHands instead.
    if (!FHands) {
        FHands = std::make_unique<TGaugeHands>(this);
        FHands->Add(0);
    }
    return FHands.get();
}

void TCircularGauge::SetHands(const TGaugeHands* Value)
{
    if (!Value)
        return;
    // Copying may bring in new items, so their hands are given the current panel afterwards.
    Hands()->Assign(Value);
    for (int i = 0; i < FHands->Count(); ++i)
        FHands->Items(i)->Format()->SetParent(ParentPanel());
}

TGaugeHand* TCircularGauge::Hand()
{
    // The collection may have been emptied since it was made; a new hand is added so that the
    // result is never null.
    if (Hands()->Count() == 0)
        FHands->Add(0);
    return FHands->Items(0)->Format();
}

void TCircularGauge::SetHand(const TGaugeHand* Value)
{
    // Unlike Hand(), this does not add a hand to an emptied collection; it then does nothing.
    if (Value && Hands()->Count() > 0)
        Hand()->Assign(Value);
}

void TCircularGauge::SetCenter(const TGaugeSeriesPointer* Value)
{
    if (Value)
        FCenter->Assign(Value);
}

void TCircularGauge::SetEndPoint(const TSeriesPointer* Value)
{
    if (Value)
        FEndPoint->Assign(Value);
}

void TCircularGauge::SetTotalAngle(double Value)
{
    SetDoubleProperty(FTotalAngle, Value);
    // The field is held within 0 to 360 after the assignment: 400 ends up as 360, -10 as 0.
    FTotalAngle = std::clamp(FTotalAngle, 0.0, 360.0);
}

void TCircularGauge::SetCircled(bool Value)
{
    SetBooleanProperty(FCircled, Value);
    // The inherited flag has to follow the property; CalcOrigRect reads FCircled.
    ICircled = Value;
}

void TCircularGauge::DoSetMinimum(double Value)
{
    TCustomGaugeMinMax::DoSetMinimum(Value);
    // A value below the new minimum is raised to it: a value of 0 becomes 20 when the minimum is
    // set to 20.
    SetValue(std::max(this->Value(), Value));
}

void TCircularGauge::DoSetGaugePalette(std::span<const TColor> Palette)
{
    TCustomGaugeMinMax::DoSetGaugePalette(Palette);
    // The palette can be set before any hands exist, and asking Hands() here would create them too
    // early.
    if (!FHands)
        return;
    for (int i = 0; i < FHands->Count(); ++i) {
        TGaugeHand* h = FHands->Items(i)->Format();
        h->Pen()->SetColor(GetPaletteColor(12));
        h->Gradient()->SetEndColor(GetPaletteColor(13));
        h->Gradient()->SetMidColor(GetPaletteColor(14));
        h->Gradient()->SetStartColor(GetPaletteColor(15));
    }
}

void TCircularGauge::SetAxisOnce()
{
    TCustomGaugeMinMax::SetAxisOnce();
    if (TChartAxis* axis = Axis()) {
        axis->Title()->SetCaption({});
        // An increment of 0 makes DrawAxis work out the step from the length of the scale.
        axis->SetIncrement(0);
        axis->LabelsFont()->SetColor(0xC0C0C0);
    }
}

TChartAxis* TCircularGauge::Axis() const
{
    return GetHorizAxis();
}

QString TCircularGauge::GetLabel(double Value) const
{
    return FormatFloat(ValueFormat(), Value);
}

void TCircularGauge::SetParentChart(TCustomDuzPanel* Value)
{
    TCustomGaugeMinMax::SetParentChart(Value);
    // While the gauge is being destroyed its parts are no longer passed a parent.
    if (Destroying())
        return;
    if (FHands)
        for (int i = 0; i < FHands->Count(); ++i)
            FHands->Items(i)->Format()->SetParent(Value);
    FCenter->SetParent(Value);
    FEndPoint->SetParent(Value);
}

void TCircularGauge::Assign(const TPersistent* Source)
{
    if (auto* g = dynamic_cast<const TCircularGauge*>(Source)) {
        FCenter->Assign(g->FCenter.get());
        SetCircled(g->FCircled);
        FEndPoint->Assign(g->FEndPoint.get());
        // A source without hands leaves this gauge's own in place.
        if (g->FHands)
            SetHands(g->FHands.get());
        FLabelsInside = g->FLabelsInside;
        FRotateLabels = g->FRotateLabels;
        FRotAngle = g->FRotAngle;
        FTotalAngle = g->FTotalAngle;
        FAutoPositionLinear = g->FAutoPositionLinear;
        FAutoValueLinear = g->FAutoValueLinear;
        FAutoPositionNumeric = g->FAutoPositionNumeric;
        FAutoValueNumeric = g->FAutoValueNumeric;
        // A source without an embedded gauge passes null, which frees the one here; otherwise the
        // settings are copied into a gauge of this dial's own.
        SetNumericGauge(g->FNumericGauge.get());
        SetLinearGauge(g->FLinearGauge.get());
    }
    TCustomGaugeMinMax::Assign(Source);
    // Set after the base class has copied its part, so that this dial's frame still counts as
    // round by default.
    if (HasFrame())
        Frame()->DefaultCircled = true;
}

QStringList TCircularGauge::SubGalleryNames()
{
    return {DuzMsg_Normal, DuzMsg_Light, DuzMsg_Flat, DuzMsg_ThemeFacts};
}

void TCircularGauge::SetSubGallery(TCircularGauge* Series, int Index)
{
    // The cases follow the order of SubGalleryNames; index 0, the normal look, goes to the base
    // class with the others not handled here.
    switch (Index) {
    case 1:
        Series->Face()->SetTransparent(true);
        break;
    case 2:
        Series->Frame()->SetVisible(false);
        Series->Face()->SetTransparent(true);
        break;
    case 3: {
        Series->Face()->SetTransparent(true);
        TDuzGradient* g = Series->Frame()->InnerBrush()->Gradient();
        g->SetStartColor(0x0062C4);
        g->SetMidColor(0xFFFFFF);
        g->SetEndColor(0x006AD5);
        g->SetBalance(4);
        g->SetVisible(true);
        g->SetDirection(gdRadial);
        break;
    }
    default:
        Series->TChartSeries::SetSubGallery(Index);
    }
}

// --- geometry

double TCircularGauge::CalcValue(double V) const
{
    // Degrees per unit of the scale, or 1 for a scale without extent. On a range of 100 over 180
    // degrees from a minimum of 0, with IStartAngle at 90, a value of 50 gives 50 * 1.8 + 90 =
    // 180.
    const double k = IRange == 0 ? 1 : FTotalAngle / IRange;
    return (V - Minimum()) * k + IStartAngle;
}

// X is the distance from Minimum and not the value, so callers subtract Minimum first. The result
// is in degrees and 90 less than that of CalcValue: where CalcValue gives 180, this gives 90.
double TCircularGauge::ValueToAngle(double X) const
{
    // A scale of no extent puts every hand at the scale start.
    if (IRange == 0)
        return IStartAngle - 90;
    return IStartAngle - 90 + X * FTotalAngle / IRange;
}

TPoint TCircularGauge::CalcPoint(double A, const TPoint& C, double RX, double RY)
{
    return GaugeCalcPoint(A, C, RX, RY);
}

void TCircularGauge::CalcRadius()
{
    // Has to run again whenever INewRect changes, as the centre and the radii are not derived
    // anywhere else. Whole division drops a half pixel: a width of 201 gives a radius of 100.
    FXRadius = (INewRect.Right - INewRect.Left) / 2;
    FYRadius = (INewRect.Bottom - INewRect.Top) / 2;
    ICenter = {(INewRect.Left + INewRect.Right) / 2, (INewRect.Top + INewRect.Bottom) / 2};
}

int TCircularGauge::CalcDistance(int Percent) const
{
    if (Percent <= 0)
        return 0;
    // The shorter radius counts, less the major ticks when the axis is visible, so that hands end
    // inside the ticks. Radii of 100 and 80 with ticks of 10 give 35 for 50 percent. TickLength is
    // set by DrawMajorTicks.
    int r = std::min(FXRadius, FYRadius);
    if (TChartAxis* axis = Axis(); axis && axis->Visible())
        r -= axis->TickLength;
    return DuzRound(Percent * r * 0.01);
}

TPoint TCircularGauge::CalcPointMaxDistance(int Percent, double Angle) const
{
    if (Percent < 1)
        return ICenter;
    // Starts from the point on the edge of the dial, then moves inwards along the same line. Angle
    // is in degrees, and a percentage below 1 gives the centre.
    TPoint P = CalcPoint(Angle * DuzPiStep, ICenter, FXRadius, FYRadius);
    const int d = CalcDistance(Percent);
    const double dist = std::hypot(double(P.X - ICenter.X), double(P.Y - ICenter.Y));
    // On an elliptic dial the hand is as long as on the inscribed circle: the point moves
    // in by the excess, rounded to whole pixels.
    if (dist > d)
        P = PointAtDistance(ICenter, P, DuzRound(dist - d));
    return P;
}

void TCircularGauge::CalcOrigRect()
{
    TCustomGaugeMinMax::CalcOrigRect();
    if (!FCircled)
        return;
    INewRect = IOrigRect;
    // The radii are worked out twice: first for the ratio adjustment, which takes them with
    // IOrigRect, and again once the frame's width has been taken off. Without the second call
    // hands and ticks would reach into the frame.
    CalcRadius();
    if (TCustomDuzPanel* chart = ParentPanel(); chart && chart->Canvas())
        TCircledSeries::AdjustScreenRatio(chart->Canvas(), FXRadius, FYRadius, IOrigRect);
    INewRect = IOrigRect;
    const int w = DuzRound(Frame()->CalcWidth(INewRect));
    InflateRect(INewRect, -w, -w);
    CalcRadius();
}

void TCircularGauge::SetValues()
{
    TCustomGaugeMinMax::SetValues();
    // The part of the circle the scale leaves free is split evenly between its two ends, then the
    // rotation is added. A total of 180 without rotation starts at 90; a full circle starts at the
    // rotation itself.
    IStartAngle = (360 - FTotalAngle) * 0.5 + FRotAngle;
    CalcRadius();
}

void TCircularGauge::DoBeforeDrawValues()
{
    TCustomGaugeMinMax::DoBeforeDrawValues();
    // The rectangle may have changed since SetValues, so the radii are taken from it once more
    // before drawing.
    CalcRadius();
}

// --- drawing

void TCircularGauge::DrawFace()
{
    TCustomDuzPanel* chart = ParentPanel();
    if (Face()->Visible() && chart && chart->Canvas()) {
        const int sweep = DisplayTotalAngle();
        // A full circle is left to the base class. The angle tested is the frame's, which may
        // differ from the angle of the scale.
        if (sweep > 359) {
            TCustomGaugeMinMax::DrawFace();
        } else {
            // The visible sector of the face, closed by its chord.
            const double cx = (INewRect.Left + INewRect.Right) * 0.5, cy = (INewRect.Top + INewRect.Bottom) * 0.5;
            const double rx = (INewRect.Right - INewRect.Left) * 0.5, ry = (INewRect.Bottom - INewRect.Top) * 0.5;
            const double start = DisplayRotationAngle() + 135;
            std::vector<TPointFloat> points;
            // One point per degree, both ends included: a sweep of 180 gives 181 points. At least
            // two points are made, even for a sweep of 0.
            for (int i = 0; i <= std::max(sweep, 1); ++i) {
                const double a = (start + i) * DuzPiStep;
                points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
            }
            TCanvas3D* canvas = chart->Canvas();
            canvas->AssignBrush(Face()->Brush(), Face()->Color(), Face()->Brush()->BackColor());
            // The sector gets no outline of its own.
            canvas->Pen()->SetStyle(psClear);
            canvas->PolygonFloat(points);
        }
    }
    // The coloured bands are drawn even when the face is hidden.
    DrawColorLines();
}

void TCircularGauge::DrawColorLine(TGaugePointerRange* Range)
{
    if (!Range->Visible())
        return;
    // The band is clamped into the scale, and keeps the clamped values.
    Range->SetStartValue(std::max(Range->StartValue(), Minimum()));
    Range->SetEndValue(std::min(Range->EndValue(), Maximum()));
    if (Range->StartValue() >= Range->EndValue())
        return;
    TRect r = INewRect;
    // Position is a percentage of the shorter radius: 10 on a radius of 100 draws the band 10
    // pixels inside the edge.
    const int inset = DuzRound(std::min(FXRadius, FYRadius) * Range->Position() * 0.01);
    InflateRect(r, -inset, -inset);
    // The band takes angles in the sense of CalcValue, which are 90 more than those used for ticks
    // and hands.
    Range->Draw(CalcValue(Range->StartValue()), CalcValue(Range->EndValue()), r);
}

void TCircularGauge::DrawAxis()
{
    TChartAxis* axis = Axis();
    TCustomAxisPanel* chart = ParentChart();
    if (!axis || !axis->Visible() || !chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    // The radii at which the ticks will start; they shrink below by the part of the axis line that
    // lies inside the dial.
    int l = FXRadius, m = FYRadius;
    if (axis->AxisPen()->Visible()) {
        int n;
        // IStartAngle already contains the rotation once, so taking it off twice turns its sign
        // for the arc.
        double u = 270 - 2 * FRotAngle;
        if (AxisRanges()->Count() > 0) {
            u = -2 * FRotAngle;
            n = 0;
            for (int i = 0; i < AxisRanges()->Count(); ++i) {
                TGaugePointerRange* r = AxisRanges()->Items(i)->Format();
                canvas->AssignVisiblePen(r->Pen());
                // Measured from Maximum, so that the arc's angle falls as the value rises: arcs
                // are counted the opposite way to ValueToAngle.
                const double s = ValueToAngle(Maximum() - r->StartValue()) + u;
                const double e = ValueToAngle(Maximum() - r->EndValue()) + u;
                canvas->Arc(INewRect, float(s), float(e));
                // The widest line decides, so that ticks start clear of every range: a width of 3
                // takes 2 pixels off.
                n = std::max(n, r->Pen()->Width() / 2 + 1);
            }
        } else {
            canvas->AssignVisiblePen(axis->AxisPen());
            canvas->Arc(INewRect, float(IStartAngle + u), float(IStartAngle + u + FTotalAngle));
            n = axis->AxisPen()->Width() / 2 + 1;
        }
        l -= n;
        m -= n;
    }
    if (axis->Title()->Visible() && !axis->Title()->Caption().isEmpty()) {
        canvas->AssignFont(axis->Title()->Font());
        const int tw = canvas->TextWidth(axis->Title()->Caption());
        const int th = canvas->TextHeight(axis->Title()->Caption());
        // The title is centred to the left of the dial's centre, by the radius divided by 2.5: 40
        // pixels for a radius of 100.
        axis->DrawTitle(CircleXCenter() - DuzRound(tw * 0.5 + l / 2.5), CircleYCenter() - DuzRound(th * 0.5));
    }
    double inc = axis->Increment();
    canvas->AssignFont(axis->LabelsFont());
    // The automatic step needs the length of the scale in pixels, here the arc at an average of
    // the two radii. Radii of 100 over 180 degrees give 314. The limits and the size have to be
    // set before CalcIncrement is asked.
    if (inc == 0) {
        axis->SetMinMax(Minimum(), Maximum());
        axis->IAxisSize = DuzRound(std::sqrt((double(l) * l + double(m) * m) * 0.5) * FTotalAngle * DuzPiStep);
        axis->AdjustMaxMin();
        // The step is at least a thousandth of the scale, which bounds the number of major ticks.
        inc = std::max((Maximum() - Minimum()) / 1000, axis->CalcIncrement());
    }
    if (axis->Ticks()->Visible() || axis->Labels())
        DrawMajorTicks(axis, inc, l, m);
    // The minor ticks divide by the range and by the step's count, so a scale without extent or a
    // step of 0 draws none.
    if (IRange != 0 && MinorTicks()->Visible() && axis->MinorTickCount > 0 && inc != 0)
        DrawMinorTicks(axis, inc, l, m);
}

void TCircularGauge::DrawMajorTicks(TChartAxis* axis, double inc, int l, int m)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    // The gauge's own tick settings are copied into the axis, because CalcDistance later reads the
    // length from there.
    axis->TickLength = Ticks()->VertSize();
    axis->Ticks()->Assign(Ticks()->Pen());
    canvas->AssignVisiblePen(Ticks()->Pen());
    // The inner ends of the ticks, which run inwards from radii l and m.
    const int B = l - axis->TickLength, C = m - axis->TickLength;
    const int a = axis->Labels() ? canvas->FontHeight() : 0;
    if (IRange == 0 || inc == 0)
        return;
    // A full circle draws no tick at Maximum: it falls on Minimum.
    const int count = GaugeTickCount(IRange, inc, FTotalAngle < 360);
    const double h = Ticks()->HorizSize();
    for (int k = 0; k < count; ++k) {
        // Multiplied instead of added up, so rounding errors do not grow along the scale. D counts
        // from Minimum, which is added back for the label.
        const double D = k * inc;
        const double E = ValueToAngle(D), A = E * DuzPiStep;
        const TPoint inner = CalcPoint(A, ICenter, B, C), outer = CalcPoint(A, ICenter, l, m);
        // The tick is a shape that widens towards the edge: a tenth of HorizSize in degrees to
        // either side at the inner end, a fifth at the outer. A size of 5 gives half a degree and
        // one degree.
        const TPoint innerP = CalcPoint((E + 0.1 * h) * DuzPiStep, ICenter, B, C);
        const TPoint innerM = CalcPoint((E - 0.1 * h) * DuzPiStep, ICenter, B, C);
        const TPoint outerP = CalcPoint((E + 0.2 * h) * DuzPiStep, ICenter, l, m);
        const TPoint outerM = CalcPoint((E - 0.2 * h) * DuzPiStep, ICenter, l, m);
        DrawAxisTick(inner, innerP, outerM, outerP, outer, innerM);
        if (!axis->Labels())
            continue;
        const QString text = GetLabel(D + Minimum());
        // Set again for every label, because drawing the tick comes between two labels on the same
        // canvas.
        canvas->AssignFont(axis->LabelsFont());
        canvas->SetBackMode(cbmTransparent);
        canvas->SetTextAlign(CircularAlignCenter);
        if (FRotateLabels) {
            const TPoint p = FLabelsInside ? CalcPoint(A, ICenter, B - a / 4.0, C - a / 4.0)
                                           : CalcPoint(A, ICenter, l + a, m + a);
            // The text turns with its position; at an angle of 90 it is level.
            canvas->RotateLabel(p.X, p.Y, text, 90 - E);
        } else {
            TPoint p = FLabelsInside ? CalcPoint(A, ICenter, B - a / 2.0, C - a / 2.0)
                                     : CalcPoint(A, ICenter, l + a, m + a / 2.0);
            // Text is placed by its top, so half a line is taken off to centre it on the point.
            p.Y -= a / 2;
            canvas->TextOut(p.X, p.Y, text);
        }
        // Gives the canvas the tick pen back for the next tick after the text.
        canvas->AssignVisiblePen(Ticks()->Pen());
    }
}

void TCircularGauge::DrawMinorTicks(TChartAxis* axis, double inc, int l, int m)
{
    TCanvas3D* canvas = ParentChart()->Canvas();
    axis->MinorTickLength = MinorTicks()->VertSize();
    axis->MinorTicks()->Assign(MinorTicks()->Pen());
    canvas->AssignVisiblePen(MinorTicks()->Pen());
    // Lengths read from a file are held within reach, so that their sums stay ints.
    const int distance = WithinFarReach(MinorTickDistance());
    // From the edge inwards come first the distance, then the tick itself.
    const int gap = WithinFarReach(axis->MinorTickLength) + distance;
    const int B = l - gap, C = m - gap;
    // The second argument is the arc between two major ticks in pixels, by which the number of
    // minor ticks is judged. A radius of 100, 180 degrees and a step of a tenth of the range give
    // about 31.
    const int n = GaugeMinorTickCount(axis->MinorTickCount,
                                      std::max(l, m) * inc / IRange * FTotalAngle * DuzPiStep);
    // n ticks split a step into n + 1 equal parts: 4 ticks on a step of 1 stand 0.2 apart.
    const double step = inc / (n + 1);
    if (GaugeTickCount(IRange, inc, true) == 0)
        return;
    // One round for each interval between major ticks, and at least one when the step is about as
    // large as the range.
    const int rounds = std::max(1, GaugeTickCount(IRange - inc, inc, true));
    // Thousands of minor ticks on a dial of a few hundred pixels fall on each other: a tick
    // on the pixels of the one before is not drawn again.
    TPoint lastQ{}, lastP{};
    bool drawn = false;
    for (int k = 0; k < rounds; ++k) {
        const double D = k * inc;
        for (int t = 1; t <= n; ++t) {
            const double E = ValueToAngle(t * step + D) * DuzPiStep;
            const TPoint q = CalcPoint(E, ICenter, B, C);
            const TPoint p = CalcPoint(E, ICenter, l - distance, m - distance);
            if (drawn && q == lastQ && p == lastP)
                continue;
            DrawAxisMinorTick(q, p);
            lastQ = q;
            lastP = p;
            drawn = true;
        }
    }
}

void TCircularGauge::DrawHand()
{
    // The first hand shows the gauge's value and is set to it at each drawing; a different value
    // given to that hand does not last. Further hands keep their own.
    if (FHands && FHands->Count() > 0)
        FHands->Items(0)->SetValue(Value());
    if (FHands)
        for (int i = 0; i < FHands->Count(); ++i) {
            TGaugeHand* hand = FHands->Items(i)->Format();
            const double angle = ValueToAngle(hand->Value() - Minimum());
            const TPoint end = CalcPointMaxDistance(95, angle);
            if (hand->Visible()) {
                // The part of the radius beyond the hand's tip, at least 1 pixel. CalcPoints uses
                // this size for the head of an arrow.
                hand->ChangeVertSize(std::max(1, CalcDistance(100 - hand->Offset())));
                const int off = CalcDistance(hand->Distance());
                // Offset is how far the tip reaches and Distance how long the tail is, both as
                // percentages that CalcDistance turns into pixels.
                const TPoint tip = CalcPointMaxDistance(hand->Offset(), angle);
                hand->Draw(angle, ICenter, tip, off);
            }
            // The end point stands near the edge at the hand's angle, and is drawn even if the
            // hand itself is hidden.
            if (FEndPoint->Visible() && ParentPanel() && ParentPanel()->Canvas()) {
                FEndPoint->PrepareCanvas(ParentPanel()->Canvas(), FEndPoint->Color());
                FEndPoint->Draw(end.X, end.Y, FEndPoint->Color(), FEndPoint->Style());
            }
        }
    // Drawn last, so that the centre covers the inner ends of the hands.
    DrawCenter();
}

void TCircularGauge::DrawCenter()
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!FCenter->Visible() || !chart || !chart->Canvas())
        return;
    FCenter->PrepareCanvas(chart->Canvas(), FCenter->Color());
    // Added before rounding: an angle of a value far off the scale stays at the int's end.
    FCenter->Gradient()->SetAngle(DuzRound(CalcValue(Value()) + 90.0));
    FCenter->Draw(CircleXCenter(), CircleYCenter(), FCenter->Color(), FCenter->Style());
}

void TCircularGauge::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (APosition) {
        // The mark is centred under the middle of the dial, two text heights down; Custom marks
        // the position as set by hand.
        APosition->LeftTop = {CircleXCenter() - APosition->Width / 2, CircleYCenter() + 2 * APosition->Height};
        APosition->Custom = true;
    }
    TCustomGaugeMinMax::DrawMark(ValueIndex, St, APosition);
}

// --- embedded gauges

namespace {
// An embedded gauge keeps the two axes made for it: a copy from a gauge of the same chart
// would otherwise draw both on one pair.
void AssignKeepingAxes(TChartSeries* Dest, const TChartSeries* Source)
{
    if (Dest == Source)
        return;
    // These are saved first because Assign may overwrite them, and put back afterwards.
    TChartAxis* horiz = Dest->CustomHorizAxis();
    TChartAxis* vert = Dest->CustomVertAxis();
    const bool internal = Dest->IInternalUse;
    Dest->Assign(Source);
    Dest->SetCustomHorizAxis(horiz);
    Dest->SetCustomVertAxis(vert);
    Dest->IInternalUse = internal;
}
}  // namespace

template <class G>
G* TCircularGauge::MakeEmbedded(std::unique_ptr<G>& Slot)
{
    // Made once and then reused; the slot owns the gauge and the caller gets a plain pointer.
    // Without a chart the gauge is made too, but without axes or a parent.
    if (Slot)
        return Slot.get();
    TCustomAxisPanel* chart = ParentChart();
    Slot = std::make_unique<G>(nullptr);
    G* g = Slot.get();
    g->IInternalUse = true;
    if (chart) {
        TChartAxis* horiz = chart->CustomAxes()->Add();
        TChartAxis* vert = chart->CustomAxes()->Add();
        // The second new axis is made vertical before the gauge takes the pair as its custom axes.
        vert->SetHorizontal(false);
        g->SetParentChart(chart);
        g->SetHorizAxis(aCustomHorizAxis);
        g->SetCustomHorizAxis(horiz);
        g->SetVertAxis(aCustomVertAxis);
        g->SetCustomVertAxis(vert);
    }
    // An embedded gauge starts inactive, so it has to be switched on to be shown.
    g->SetActive(false);
    // The chart frees the series in its list that nobody owns: this one included.
    g->FreeNotification(this);
    return g;
}

void TCircularGauge::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomGaugeMinMax::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // The gauge is already being destroyed by someone else, so the pointer is let go and not
    // deleted; reset() here would delete it twice.
    if (AComponent == FLinearGauge.get())
        (void)FLinearGauge.release();
    if (AComponent == FNumericGauge.get())
        (void)FNumericGauge.release();
}

TLinearGauge* TCircularGauge::LinearGauge()
{
    // The look below is applied just when the gauge is made, so later changes to it are kept.
    if (FLinearGauge)
        return FLinearGauge.get();
    TLinearGauge* g = MakeEmbedded(FLinearGauge);
    g->SetHorizontal(false);
    if (TChartAxis* axis = g->Axis()) {
        axis->Title()->SetVisible(false);
        axis->LabelsFont()->SetSize(7);
        axis->LabelsFont()->SetColor(GetPaletteColor(16));
    }
    g->RedLine()->SetVisible(false);
    g->GreenLine()->SetVisible(false);
    g->Frame()->SetVisible(false);
    g->MaxValueIndicator()->SetVisible(false);
    g->Face()->SetTransparent(true);
    g->SetCustomBounds(CalcLinearGaugeBounds());
    return g;
}

void TCircularGauge::SetLinearGauge(TLinearGauge* Value)
{
    // Null frees the embedded gauge. Otherwise the settings are copied and the gauge passed in
    // stays with its caller.
    if (!Value)
        FLinearGauge.reset();
    else
        AssignKeepingAxes(LinearGauge(), Value);
}

TNumericGauge* TCircularGauge::NumericGauge()
{
    if (FNumericGauge)
        return FNumericGauge.get();
    TNumericGauge* g = MakeEmbedded(FNumericGauge);
    g->DropMarkersAfterValue();
    g->ValueMarker()->Shape()->Font()->SetSize(12);
    g->SetCustomBounds(CalcNumericGaugeBounds());
    return g;
}

void TCircularGauge::SetNumericGauge(TNumericGauge* Value)
{
    if (!Value)
        FNumericGauge.reset();
    else
        AssignKeepingAxes(NumericGauge(), Value);
}

TRect TCircularGauge::CalcLinearGaugeBounds()
{
    // With automatic placement off, an existing gauge keeps the bounds it was given.
    if (!FAutoPositionLinear && FLinearGauge)
        return FLinearGauge->CustomBounds();
    const int w = INewRect.Right - INewRect.Left, h = INewRect.Bottom - INewRect.Top;
    const int cx = ICenter.X, cy = ICenter.Y;
    if (!FLinearGauge || FLinearGauge->Horizontal())
        return {cx - w / 7, cy + DuzRound(h / 2.9), cx + w / 7, cy + DuzRound(h / 2.15)};
    // An upright gauge stands in the lower half of the dial. For a dial of 200 by 200 centred at
    // (100, 100) it runs from (80, 140) to (120, 200).
    return {cx - w / 10, cy + DuzRound(h / 5.0), cx + w / 10, cy + DuzRound(h * 0.5)};
}

TRect TCircularGauge::CalcNumericGaugeBounds()
{
    if (!FAutoPositionNumeric && FNumericGauge)
        return FNumericGauge->CustomBounds();
    const int w = INewRect.Right - INewRect.Left, h = INewRect.Bottom - INewRect.Top;
    const int cx = ICenter.X, cy = ICenter.Y;
    // A small box low in the dial: on 200 by 200 around (100, 100) it is (75, 173) to (125, 193).
    return {cx - w / 8, cy + DuzRound(h / 2.75), cx + w / 8, cy + DuzRound(h / 2.15)};
}

void TCircularGauge::DrawAllValues()
{
    TCustomGaugeMinMax::DrawAllValues();
    if (FLinearGauge) {
        // The value is passed on at each drawing unless switched off, and the bounds follow the
        // dial, so a resized chart moves the embedded gauges too.
        if (FAutoValueLinear)
            FLinearGauge->SetValue(Value());
        FLinearGauge->SetCustomBounds(CalcLinearGaugeBounds());
    }
    if (FNumericGauge) {
        if (FAutoValueNumeric)
            FNumericGauge->SetValue(Value());
        FNumericGauge->SetCustomBounds(CalcNumericGaugeBounds());
    }
}

// --- clock --------------------------------------------------------------------------------------
const TEnumType TClockGaugeStyleType{"TClockGaugeStyle", {"cgsDecimal", "cgsRoman"}};

void TClockGauge::Publish(TPublisher& p)
{
    using G = TClockGauge;
    auto b = p.For<G>();
    b.Boolean("CustomTime", &G::CustomTime, &G::SetCustomTime).Default(0);
    b.Boolean("SnapToSeconds", &G::SnapToSeconds, &G::SetSnapToSeconds).Default(1);
    b.Enum("Style", TClockGaugeStyleType, &G::Style, &G::SetStyle).Default(cgsRoman);
    // Stored just for a custom time, since SetTime turns CustomTime on: writing the current time
    // would bring back a stopped clock.
    b.Float("Time", &G::Time, &G::SetTime).StoredBy<G>([](const G& g) { return g.CustomTime(); });
}
DUZ_IMPLEMENT_CLASS(TClockGauge, TCircularGauge)

TClockGauge::TClockGauge(TComponent* AOwner) : TCircularGauge(AOwner)
{
    IGalleryStatic = true;
    Face()->SetVisible(false);
    EndPoint()->SetVisible(false);
    Center()->Gradient()->SetDirection(gdRadial);
    Center()->SetHorizSize(8);
    Center()->SetVertSize(8);
    // Brings the collection to three hands before TimerExpired sets them at the end of the
    // constructor.
    AddHands();
    SetTotalAngle(360);
    SetRotationAngle(210);
    SetRotateLabels(false);
    // A scale from 1 to 13 on a full circle gives 30 degrees per hour, and 13 falls on the place
    // of 1.
    SetMinimum(1);
    SetMaximum(13);
    Ranges()->Clear();
    FTimer = std::make_unique<::TTimer>(nullptr);
    FTimer->SetInterval(1000);
    FTimer->SetEnabled(true);
    // The callback keeps a pointer to this clock, so the timer has to be gone before the clock is;
    // the destructor deletes it first.
    FTimer->OnTimer = [this](::TObject*) { TimerExpired(); };
    // Shows the time at once instead of after the first interval.
    TimerExpired();
}

TClockGauge::~TClockGauge()
{
    FTimer.reset();
}

double TClockGauge::Time() const
{
    // The running clock reads the system time at each call and keeps it in FTime, so FTime holds
    // the last time read when a custom time is switched on.
    if (!FCustomTime)
        FTime = ::Now();
    return FTime;
}

void TClockGauge::SetTime(double Value)
{
    FCustomTime = true;
    FTime = Value;
    Repaint();
}

void TClockGauge::SetCustomTime(bool Value)
{
    SetBooleanProperty(FCustomTime, Value);
    FTimer->SetEnabled(!Value && Active());
}

void TClockGauge::SetActive(bool Value)
{
    TCircularGauge::SetActive(Value);
    // The timer is created late in the constructor, so it may not exist yet.
    if (FTimer)
        FTimer->SetEnabled(Active());
}

void TClockGauge::SetSnapToSeconds(bool Value)
{
    if (FSnap == Value)
        return;
    FSnap = Value;
    // Once a second is enough when the hand jumps; without snapping, 20 ticks a second let it
    // glide.
    FTimer->SetInterval(Value ? 1000 : 50);
}

void TClockGauge::SetStyle(TClockGaugeStyle Value)
{
    if (DuzSetValue(FStyle, Value))
        Repaint();
}

void TClockGauge::SetParentChart(TCustomDuzPanel* Value)
{
    TCircularGauge::SetParentChart(Value);
    // While the clock is being loaded the axis settings are left to the stored ones.
    if (!Value || (ComponentState() & csLoading))
        return;
    if (TChartAxis* axis = Axis()) {
        // Four minor ticks between two hours split each hour into five steps, one per minute.
        axis->MinorTickCount = 4;
        axis->SetIncrement(1);
        axis->LabelsFont()->SetColor(0x000000);
    }
}

QString TClockGauge::GetLabel(double Value) const
{
    static const char* const roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    const int i = DuzRound(Value);
    // Outside the dial's twelve numerals the decimal label serves.
    if (FStyle == cgsRoman && i >= 1 && i <= 12)
        return QString::fromLatin1(roman[i - 1]);
    return TCircularGauge::GetLabel(Value);
}

TGaugeHand* TClockGauge::HandAt(int Index)
{
    TGaugeHands* hands = Hands();
    // Null for an index without a hand; TimerExpired relies on this.
    return Index >= 0 && Index < hands->Count() ? hands->Items(Index)->Format() : nullptr;
}

// The hours hand is the first; minutes and seconds follow with their own look.
void TClockGauge::AddHands()
{
    TGaugeHands* hands = Hands();
    // Hands() has made the first one already, so usually two are added.
    while (hands->Count() < 3)
        hands->Add(0);
    for (int i = 0; i < 3; ++i) {
        TGaugeHand* h = hands->Items(i)->Format();
        h->Gradient()->SetStartColor(0x800000);
        h->Gradient()->SetEndColor(0x000000);
        if (i == 0) {
            // The hours hand reaches less far out than the other two, and the seconds hand below
            // is a thin triangle.
            h->SetDistance(20);
            h->SetOffset(60);
        } else if (i == 2) {
            h->SetStyle(psTriangle);
            h->SetHorizSize(2);
            h->SetVertSize(2);
        }
        h->Pen()->SetVisible(false);
        h->Shadow()->SetColor(0xC0C0C0);
        h->Shadow()->SetSize(2);
        h->SetParent(ParentPanel());
    }
}

void TClockGauge::Loaded()
{
    TCircularGauge::Loaded();
    // The constructor placed the hands before the stored properties were read, so they are set
    // again.
    TimerExpired();
}

void TClockGauge::TimerExpired()
{
    // Off while the hands are being set, so that no tick comes in between; the last line switches
    // it back on for an active clock.
    FTimer->SetEnabled(false);
    int H = 0, M = 0, S = 0, MS = 0;
    ::DecodeTime(Time(), H, M, S, MS);
    // Dropping the milliseconds makes the seconds hand stop at whole seconds.
    if (FSnap)
        MS = 0;
    // Minutes with the seconds as a fraction, so the minutes and hours hands move on gradually. At
    // 3:30:00 this is 30 and the hours value becomes 3.5.
    const float a = float(M + S / 60.0);
    SetValue(H + a / 60.0);
    // Only the hands that exist move: code may have given the clock fewer than three.
    if (TGaugeHand* hours = Hours())
        hours->SetValue(Value());
    if (TGaugeHand* minutes = Minutes())
        minutes->SetValue(a * 12 / 60.0);
    if (TGaugeHand* seconds = Seconds())
        seconds->SetValue((MS * 0.001 + S) * 12 / 60.0);
    FTimer->SetEnabled(Active());
}

void RegisterDuzCircularGaugeUnit()
{
    // Both dials go into the gauges gallery page; the unregister function has to name the same two
    // classes.
    RegisterDuzSeries(TCircularGauge::StaticClassInfo(), &DuzMsg_CircularGauge, &DuzMsg_GalleryGauges, 1);
    RegisterDuzSeries(TClockGauge::StaticClassInfo(), &DuzMsg_GalleryClock, &DuzMsg_GalleryGauges, 1);
}

void UnRegisterDuzCircularGaugeUnit()
{
    UnRegisterDuzSeries({&TCircularGauge::StaticClassInfo(), &TClockGauge::StaticClassInfo()});
}

}  // namespace duz
