// A free arrow between two pixel points of the chart.
#include "chart/tools/ArrowTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"

#include <cmath>

namespace duz {

// --- points -------------------------------------------------------------------------------------------

void TPointXY::Publish(TPublisher& p)
{
    auto b = p.For<TPointXY>();
    b.Integer("X", &TPointXY::X, &TPointXY::SetX).Default(0);
    b.Integer("Y", &TPointXY::Y, &TPointXY::SetY).Default(0);
}
DUZ_IMPLEMENT_CLASS(TPointXY, TPersistent)

void TPointXY::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TPointXY*>(Source);
    // A source of another class, or a null one, fails the cast and goes to the base class.
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    // SetPoint moves both coordinates together and notifies the tool at most once.
    SetPoint(s->Point());
}

void TPointXY::SetX(int Value)
{
    // Two conditions apply: DuzSetValue has to report a change, and a point made without a tool
    // has nobody to notify.
    if (DuzSetValue(FX, Value) && IOwner)
        IOwner->PointChanged();
}

void TPointXY::SetY(int Value)
{
    if (DuzSetValue(FY, Value) && IOwner)
        IOwner->PointChanged();
}

// Writes both coordinates before notifying, so the tool does not repaint with a new X and an old
// Y. Going from (0, 0) to (100, 50) gives one PointChanged, where SetX followed by SetY would give
// two.
void TPointXY::SetPoint(const TPoint& P)
{
    const bool changed = FX != P.X || FY != P.Y;
    FX = P.X;
    FY = P.Y;
    if (changed && IOwner)
        IOwner->PointChanged();
}

// --- the tool -----------------------------------------------------------------------------------------

TArrowTool::TArrowTool(TComponent* AOwner)
    : TDuzCustomTool(AOwner), FFrom(std::make_unique<TPointXY>(this)), FTo(std::make_unique<TPointXY>(this))
{
    // Placed in a designer: a visible arrow to start from.
    if (AOwner && (AOwner->ComponentState() & csDesigning) && !(AOwner->ComponentState() & csLoading)) {
        // Skipped while the owner is loading: the points then keep 0, the default that TPointXY
        // publishes.
        FFrom->SetPoint({100, 50});
        FTo->SetPoint({200, 100});
    }
}

TArrowTool::~TArrowTool() = default;

void TArrowTool::Publish(TPublisher& p)
{
    auto b = p.For<TArrowTool>();
    b.Boolean("Active", &TArrowTool::Active, &TArrowTool::SetActive).Default(1);
    // The defaults of the tool's own fields repeat the initial values in the header, such as 20
    // for Height and Width. Change both places together.
    b.Float("Angle", &TArrowTool::Angle, &TArrowTool::SetAngle).FloatDefault(0);
    b.Object<TDuzBrush>("Brush", [](TArrowTool& t) { return t.Brush(); },
                        [](TArrowTool& t, TDuzBrush* v) { t.SetBrush(v); });
    b.Boolean("Draw2D", &TArrowTool::Draw2D, &TArrowTool::SetDraw2D).Default(0);
    b.Boolean("Filled", &TArrowTool::Filled, &TArrowTool::SetFilled).Default(1);
    b.Object<TPointXY>("FromPoint", &TArrowTool::FromPoint, [](TArrowTool& t, TPointXY* v) { t.SetFromPoint(v); });
    b.Object<TDuzGradient>("Gradient", &TArrowTool::Gradient, [](TArrowTool& t, TDuzGradient* v) { t.SetGradient(v); })
        .StoredBy<TArrowTool>([](const TArrowTool& t) { return t.Brush()->HasGradientObject(); });
    b.Integer("Height", &TArrowTool::Height, &TArrowTool::SetHeight).Default(20);
    b.Object<TDuzPen>("Pen", [](TArrowTool& t) { return t.Pen(); }, [](TArrowTool& t, TDuzPen* v) { t.SetPen(v); });
    // Shown and settable by name; the chart writes its tools itself.
    b.Component<TCustomDuzPanel>("ParentChart", &TArrowTool::ParentPanel,
                                 [](TArrowTool& t, TCustomDuzPanel* v) { t.SetParentChart(v); })
        .StoredBy<TArrowTool>([](const TArrowTool&) { return false; });
    b.Float("Percent", &TArrowTool::Percent, &TArrowTool::SetPercent).FloatDefault(25.0);
    b.Boolean("RotateGradient", &TArrowTool::RotateGradient, &TArrowTool::SetRotateGradient).Default(1);
    b.Object<TPointXY>("ToPoint", &TArrowTool::ToPoint, [](TArrowTool& t, TPointXY* v) { t.SetToPoint(v); });
    b.Integer("Transparency", &TArrowTool::Transparency, &TArrowTool::SetTransparency).Default(0);
    b.Integer("Width", &TArrowTool::Width, &TArrowTool::SetWidth).Default(20);
    b.Integer("Z", &TArrowTool::Z, &TArrowTool::SetZ).Default(0);
}
DUZ_IMPLEMENT_CLASS(TArrowTool, TDuzCustomTool)

QString TArrowTool::Description() const
{
    return DuzMsg_ToolArrow;
}

QString TArrowTool::LongDescription() const
{
    return DuzMsg_ToolArrowDesc;
}

// Copies the fields directly instead of through the setters. FSelected is left out, so the target
// keeps its own selection state.
void TArrowTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TArrowTool*>(Source)) {
        FAngle = s->FAngle;
        FDraw2D = s->FDraw2D;
        FFilled = s->FFilled;
        // The coordinates go into this tool's own point object, whose IOwner has to keep pointing
        // at this tool.
        FFrom->Assign(s->FFrom.get());
        if (s->Brush()->HasGradientObject())
            SetGradient(s->Gradient());
        FHeight = s->FHeight;
        FPercent = s->FPercent;
        FRotateGradient = s->FRotateGradient;
        FTo->Assign(s->FTo.get());
        FTransp = s->FTransp;
        FWidth = s->FWidth;
        FZ = s->FZ;
    }
    TDuzCustomTool::Assign(Source);
}

TDuzGradient* TArrowTool::Gradient() const
{
    return Brush()->Gradient();
}

void TArrowTool::SetGradient(const TDuzGradient* Value)
{
    Brush()->SetGradient(Value);
}

// Draw and Clicked both take their end points from here, so the hit test follows the turned arrow.
// The stored points do not change.
void TArrowTool::CalcPoints(TPoint& From, TPoint& To) const
{
    From = FFrom->Point();
    To = FTo->Point();
    if (FAngle == 0)
        return;
    // Integer division drops the half pixel: 101 and 200 give 150. The middle is fixed before
    // either point is turned, since both need the same centre.
    const TPoint c{(From.X + To.X) / 2, (From.Y + To.Y) / 2};
    const double a = FAngle * DuzPiStep;
    const double cs = std::cos(a), sn = std::sin(a);
    auto turn = [&](const TPoint& p) {
        const double dx = p.X - c.X, dy = p.Y - c.Y;
        // A positive sn turns counter-clockwise on the screen, where Y grows downwards. For (100,
        // 50) and (200, 100) the middle is (150, 75); a quarter turn, with cs 0 and sn 1, gives
        // (125, 125) and (175, 25).
        return TPoint{c.X + DuzRound(dx * cs + dy * sn), c.Y + DuzRound(-dx * sn + dy * cs)};
    };
    From = turn(From);
    To = turn(To);
}

bool TArrowTool::Clicked(int X, int Y) const
{
    TPoint from, to;
    CalcPoints(from, to);
    const TPointArray P = TDuzCanvas::GetArrowPoints(float(FPercent), from, to, FWidth, FHeight);
    const TPoint m{X, Y};
    // A filled arrow is hit anywhere in its outline polygon, an unfilled one just near its lines,
    // within a tolerance of 3.
    if (FFilled)
        return PointInPolygon(m, P);
    if (PointInLine(m, from, to, 3))
        return true;
    // The head's two lines run from the end point to outline points 3 and 5; the size test keeps
    // both indexes in range.
    return P.size() > 5 && (PointInLine(m, to, P[5], 3) || PointInLine(m, to, P[3], 3));
}

// Needs a parent panel with a canvas and tests for neither, because ChartEvent does so before
// calling.
void TArrowTool::Draw()
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignVisiblePen(Pen());
    canvas->AssignBrush(Brush());
    if (FRotateGradient && Brush()->HasGradient() && FAngle != 0) {
        // This changes the brush the canvas holds, so it has to follow AssignBrush. A gradient
        // angle of 90 with the arrow turned by 30 gives 60.
        TDuzGradient* g = canvas->Brush()->Gradient();
        g->SetAngle(g->Angle() - DuzRound(FAngle));
    }
    TPoint from, to;
    CalcPoints(from, to);
    const bool flat = FDraw2D || !chart->View3D();
    TDuzBlend* blend = nullptr;
    if (FTransp > 0) {
        TRect area{};
        // The bounds are worked out when the canvas does not support alpha; otherwise the
        // rectangle is passed on empty.
        if (!canvas->SupportsAlpha()) {
            const TPointArray P = flat ? canvas->GetArrowPoints(float(FPercent), from, to, FWidth, FHeight)
                                       : canvas->GetArrowPoints(float(FPercent), from, to, FWidth, FHeight, FZ);
            area = PolygonBounds(P);  // one pixel wider to the right and bottom
        }
        blend = canvas->BeginBlending(area, FTransp);
    }
    // In 3D the arrow is centred on FZ in depth: an FZ of 0 gives -5 to 5.
    if (flat)
        canvas->Arrow(FFilled, FPercent, from, to, FWidth, FHeight);
    else
        canvas->Arrow(FFilled, from, to, FWidth, FHeight, FZ - 5, FZ + 5, FPercent);
    // Blending ends before the handles are drawn, so the arrow's transparency does not apply to
    // them.
    if (blend)
        canvas->EndBlending(blend);
    if (!FSelected)
        return;
    TDuzBrush handle;
    // Black handles would vanish on a chart colour of 0, so light grey is used there.
    handle.SetColor(chart->Color() == 0 ? 0xC0C0C0 : 0);
    handle.SetStyle(bsSolid);
    canvas->AssignBrush(&handle);
    canvas->Pen()->SetStyle(psClear);
    // These are the turned points from CalcPoints, so the handles sit on the ends as drawn.
    for (const TPoint& p : {from, to}) {
        const TRect R = RectFromCenter(p, 3, 3);
        if (chart->View3D())
            canvas->RectangleWithZ(R, 0);
        else
            canvas->Rectangle(R);
    }
}

void TArrowTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    if (AEvent == cteAfterDraw && ParentPanel() && ParentPanel()->Canvas())
        Draw();
}

}  // namespace duz
