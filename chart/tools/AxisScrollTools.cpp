// Stripes between an axis' grid lines, scroll arrows at the axis ends, and scrolling an
// axis by dragging it with the mouse.
#include "chart/tools/AxisTools.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/Walls.h"
#include "platform/ui/Control.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace duz {

const TEnumType TAxisArrowToolPositionType{"TAxisArrowToolPosition", {"aaStart", "aaEnd", "aaBoth"}};
const TEnumType TAxisScrollLimitType{"TAxisScrollLimit", {"slNone", "slMinimum", "slMaximum", "slBoth"}};

// Finds the opposite axis that has to move together with Axis. The first series that is tied to
// Axis and uses both axes of that direction decides: for the bottom axis, Other becomes the top
// one. Other is null whenever the result is false.
bool AnySeriesBothAxis(TChartAxis* Axis, TChartAxis*& Other)
{
    Other = nullptr;
    TCustomAxisPanel* chart = Axis ? Axis->ParentChart() : nullptr;
    if (!chart)
        return false;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->Series(i);
        if (!s->AssociatedToAxis(Axis))
            continue;
        if (Axis->Horizontal() && s->HorizAxis() == aBothHorizAxis) {
            Other = Axis == chart->TopAxis() ? chart->BottomAxis() : chart->TopAxis();
            return true;
        }
        if (!Axis->Horizontal() && s->VertAxis() == aBothVertAxis) {
            Other = Axis == chart->LeftAxis() ? chart->RightAxis() : chart->LeftAxis();
            return true;
        }
    }
    return false;
}

namespace {

// Asks the chart whether Axis may show Min..Max. A handler that moves the ends (axis
// breaks keep the ends out of their gaps) gets its ends; else the axis moves by Offset.
bool scrollAxisBy(TChartAxis* Axis, double Offset, bool CheckLimits)
{
    TCustomAxisPanel* chart = Axis->ParentChart();
    double newMin = Axis->Minimum() + Offset, newMax = Axis->Maximum() + Offset;
    // Copies of the requested ends, since the handler receives newMin and newMax by reference. An
    // exact comparison is enough later on, because untouched values stay identical.
    const double askedMin = newMin, askedMax = newMax;
    bool allow = true;
    if (chart && chart->OnAllowScroll)
        chart->OnAllowScroll(Axis, newMin, newMax, allow);
    if (!allow)
        return false;
    // If an axis at 0 to 100 is asked to move by 10 and the handler turns 10 to 110 into 20 to
    // 120, the axis is set to 20 to 120 and CheckLimits plays no part.
    if (newMin != askedMin || newMax != askedMax)
        Axis->SetMinMax(newMin, newMax);
    else
        Axis->Scroll(Offset, CheckLimits);
    // True means the scroll was not refused by the handler; it does not report what Scroll made of
    // its limit check.
    return true;
}

void fireScroll(TCustomAxisPanel* Chart)
{
    if (Chart && Chart->OnScroll)
        Chart->OnScroll(Chart);
}

}  // namespace

// --- grid band ---------------------------------------------------------------------------------

TGridBandBrush::TGridBandBrush(TNotifyEvent OnChange) : TDuzBrush(std::move(OnChange)) {}

void TGridBandBrush::Publish(TPublisher& p)
{
    auto b = p.For<TGridBandBrush>();
    b.Integer("Transparency", &TGridBandBrush::Transparency, &TGridBandBrush::SetTransparency).Default(0);
}
DUZ_IMPLEMENT_CLASS(TGridBandBrush, TDuzBrush)

void TGridBandBrush::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TGridBandBrush*>(Source))
        FTransparency = s->FTransparency;
    TDuzBrush::Assign(Source);
}

void TGridBandBrush::SetTransparency(int Value)
{
    if (DuzSetValue(FTransparency, Value) && OnChange)
        OnChange(this);
}

TGridBandTool::TGridBandTool(TComponent* AOwner)
    : TDuzCustomToolAxis(AOwner),
      FBand1(std::make_unique<TGridBandBrush>(ChangeHandler())),
      FBand2(std::make_unique<TGridBandBrush>(ChangeHandler()))
{
    FBand2->InitColor(0xFFFFFF);
}

TGridBandTool::~TGridBandTool()
{
    // The handler on the axis captures this tool, so it has to go before the tool does.
    RemoveHook();
}

void TGridBandTool::Publish(TPublisher& p)
{
    auto b = p.For<TGridBandTool>();
    b.Boolean("Active", &TGridBandTool::Active, &TGridBandTool::SetActive).Default(1);
    b.Object<TGridBandBrush>("Band1", &TGridBandTool::Band1,
                             [](TGridBandTool& t, TGridBandBrush* v) { t.SetBand1(v); });
    b.Object<TGridBandBrush>("Band2", &TGridBandTool::Band2,
                             [](TGridBandTool& t, TGridBandBrush* v) { t.SetBand2(v); });
}
DUZ_IMPLEMENT_CLASS(TGridBandTool, TDuzCustomToolAxis)

QString TGridBandTool::Description() const
{
    return DuzMsg_GridBandTool;
}

QString TGridBandTool::LongDescription() const
{
    return DuzMsg_GridBandDesc;
}

void TGridBandTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TGridBandTool*>(Source)) {
        FBand1->Assign(s->FBand1.get());
        FBand2->Assign(s->FBand2.get());
        // The axis comes along unhooked: setting Axis hooks it again.
        RemoveHook();
    }
    TDuzCustomToolAxis::Assign(Source);
}

// IHooked names the axis that really received the handler. Axis() cannot serve for this, as it may
// have changed since the hook was installed.
void TGridBandTool::RemoveHook()
{
    if (IHooked)
        IHooked->OnDrawGrids = nullptr;
    IHooked = nullptr;
}

// Replaces whatever grid handler the axis had. Callers remove the previous hook first, because
// IHooked can remember a single axis.
void TGridBandTool::InstallHook()
{
    IHooked = Axis();
    if (IHooked)
        IHooked->OnDrawGrids = [this](TObject* Sender) { DrawGrids(static_cast<TChartAxis*>(Sender)); };
}

void TGridBandTool::SetAxis(TChartAxis* Value)
{
    RemoveHook();
    {
        // The bands are the user's own: the chart the tool joins with the axis must not
        // restyle them from its theme.
        TCustomDuzPanel* chart = Value ? ChartOfAxis(Value) : nullptr;
        // With the theme moved out, the chart has none to apply while the base call runs. The
        // guard is declared after this pointer and so is destroyed before it, which puts the theme
        // back even if the call throws.
        std::unique_ptr<TCustomDuzPanel> theme = chart ? std::move(chart->Theme) : nullptr;
        const auto restore = qScopeGuard([chart, &theme] {
            if (chart)
                chart->Theme = std::move(theme);
        });
        TDuzCustomToolAxis::SetAxis(Value);
    }
    InstallHook();
}

void TGridBandTool::SetParentChart(TCustomDuzPanel* Value)
{
    // Setting the same panel again leaves the installed hook as it is.
    if (Value == ParentPanel()) {
        TDuzCustomToolAxis::SetParentChart(Value);
        return;
    }
    RemoveHook();
    TDuzCustomToolAxis::SetParentChart(Value);
    // The axis is looked up among the chart's own: one of a chart that is gone is never
    // touched.
    if (TCustomAxisPanel* chart = ParentChart()) {
        const TChartAxes& axes = chart->Axes();
        // The search compares pointers without reading the stored axis, so the hook is installed
        // once the axis is known to be in the chart's list.
        if (Axis() && std::find(axes.begin(), axes.end(), Axis()) != axes.end())
            InstallHook();
    }
}

// Chooses the colour behind a brush's pattern: the band's own if it has one, otherwise that of the
// back wall. On a panel that is not a TCustomChart, clNone is passed on.
TColor TGridBandTool::BandBackColor(const TGridBandBrush* Band) const
{
    if (Band->BackColor() != clNone)
        return Band->BackColor();
    if (TCustomAxisPanel* chart = ParentChart())
        if (auto* c = dynamic_cast<TCustomChart*>(chart))
            return c->Walls()->Back()->Color();
    return Band->BackColor();
}

// Runs from the axis' grid event and fills the space between ticks with the two bands in turn.
// Ticks are first brought into ascending order, then the piece before the first tick, the full
// cells and the piece after the last one are drawn. Calling toggle after a stripe is what keeps
// the bands alternating.
void TGridBandTool::DrawGrids(TChartAxis* Axis)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!Active() || !chart || !chart->Canvas() || Axis->Tick.size() < 2)
        return;
    if (FBand1->Style() == bsClear && FBand2->Style() == bsClear)
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->Pen()->SetStyle(psClear);
    const bool horizontal = Axis->Horizontal();
    const TRect C = chart->ChartRect;
    int crossStart = DrawStart, crossEnd = DrawEnd;
    // Both values at 0 stand for the whole chart rectangle; otherwise the stripes reach from
    // DrawStart to DrawEnd across the axis.
    if (crossStart == 0 && crossEnd == 0) {
        crossStart = horizontal ? C.Top + 1 : C.Left + 1;
        crossEnd = horizontal ? C.Bottom : C.Right;
    }
    const bool is3D = chart->View3D();
    const int depth = is3D ? chart->Width3D : 0;
    TGridBandBrush* band = FBand1.get();
    auto toggle = [&] { band = band == FBand1.get() ? FBand2.get() : FBand1.get(); };
    // The stripes are laid out as for a vertical axis, whose ticks run from its start
    // pixel on; a horizontal axis runs from its end pixel, so its pixels are mirrored.
    const int sign = horizontal ? -1 : 1;
    // Expects the mirrored coordinates and turns them back into pixels: on a horizontal axis -300
    // and -250 become 300 and 250, then are swapped into 250 to 300. A clear band draws nothing,
    // but the caller still toggles, so the other band keeps its places.
    auto stripe = [&](int A, int B) {
        if (band->Style() == bsClear)
            return;
        A *= sign;
        B *= sign;
        if (A > B)
            std::swap(A, B);
        const TRect R = horizontal ? TRect{A, crossStart, B, crossEnd} : TRect{crossStart, A, crossEnd, B + 1};
        TDuzBlend* blend = nullptr;
        // In 3D the blended area has to cover the rectangle as projected at the back depth, where
        // it is then drawn.
        if (band->Transparency() > 0)
            blend = canvas->BeginBlending(is3D ? canvas->RectFromRectZ(R, depth) : R, band->Transparency());
        // Ends the blending when the lambda returns, and so after the rectangle has been drawn.
        // Without transparency the pointer is null and nothing is ended.
        const struct EndBlend {
            TCanvas3D* c;
            TDuzBlend*& b;
            ~EndBlend()
            {
                if (b)
                    c->EndBlending(b);
            }
        } end{canvas, blend};
        canvas->AssignBrush(band, band->Color(), BandBackColor(band));
        if (is3D)
            canvas->RectangleWithZ(R, depth);
        else
            canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    };
    // A mirrored copy lets one set of loops serve both directions: horizontal ticks at 400, 300
    // and 200 become -400, -300 and -200, which ascend like those of a vertical axis. The axis'
    // own ticks stay unchanged.
    std::vector<int> T(Axis->Tick.begin(), Axis->Tick.end());
    for (int& t : T)
        t *= sign;
    // The ends are mirrored in the same way and trade places, so S lies before E: pixels 50 to 450
    // become S = -450 and E = -50.
    const int S = horizontal ? -Axis->IEndPos : Axis->IStartPos;
    const int E = horizontal ? -Axis->IStartPos : Axis->IEndPos;
    // This is the index of the last tick, not the number of ticks.
    const int n = int(T.size()) - 1;
    // Half a cell, used when the grid is centred between ticks. Ticks at 100, 150 and 200 give n =
    // 2 and h = 25. It takes three ticks to get a value here; with two, h is 0.
    const int h = n > 1 ? (T[std::size_t(n - 1)] - T[std::size_t(n - 2)]) / 2 : 0;
    const bool centred = Axis->Grid()->Centered();
    if (!centred) {
        // The piece between the axis start and the first tick counts as a stripe of its own. If
        // the axis starts right on the tick there is no such piece, and Band1 goes to the first
        // full cell.
        if (S < T[0]) {
            stripe(S + 1, T[0]);
            toggle();
        }
    } else if (S + 1 < T[0] - h) {
        stripe(S + 1, T[0] - h);
        toggle();
        stripe(T[0] - h, T[0] + h);
        toggle();
    } else {
        // The axis starts inside the first cell, so that cell is cut off at the start and there is
        // no lead-in.
        stripe(S + 1, T[0] + h);
        toggle();
    }
    if (n == 1)
        return;
    if (!centred) {
        for (int i = 1; i <= n; ++i) {
            stripe(T[std::size_t(i - 1)], T[std::size_t(i)]);
            toggle();
        }
        if (T[std::size_t(n)] < E)
            stripe(T[std::size_t(n)], E);
        return;
    }
    // The cell around the first tick is already drawn, so the loop begins at the second one's
    // border: for ticks 100, 150 and 200 it draws 125 to 175. The max() keeps a stripe from
    // beginning before the axis.
    for (int i = 2; i <= n; ++i) {
        stripe(std::max(T[std::size_t(i - 1)] - h, S + 1), T[std::size_t(i)] - h);
        toggle();
    }
    const int last = T[std::size_t(n)];
    // The last cell is cut at the axis end if it would pass it. With the last tick at 200 and h =
    // 25, an axis ending at 210 gets 175 to 209; one ending at 300 gets 175 to 225 and then a
    // closing stripe up to 299.
    if (last + h > E - 1) {
        stripe(last - h, E - 1);
        toggle();
    } else {
        stripe(last - h, last + h);
        toggle();
        stripe(last + h, E - 1);
        toggle();
    }
}

// --- axis arrows ------------------------------------------------------------------------------

TAxisArrowTool::TAxisArrowTool(TComponent* AOwner) : TDuzCustomToolAxis(AOwner) {}

void TAxisArrowTool::Publish(TPublisher& p)
{
    auto b = p.For<TAxisArrowTool>();
    b.Boolean("Active", &TAxisArrowTool::Active, &TAxisArrowTool::SetActive).Default(1);
    b.Object<TDuzBrush>("Brush", [](TAxisArrowTool& t) { return t.Brush(); },
                        [](TAxisArrowTool& t, TDuzBrush* v) { t.SetBrush(v); });
    b.Integer("HeadWidth", &TAxisArrowTool::HeadWidth, &TAxisArrowTool::SetHeadWidth).Default(8);
    b.Integer("Length", &TAxisArrowTool::Length, &TAxisArrowTool::SetLength).Default(16);
    b.Object<TDuzPen>("Pen", [](TAxisArrowTool& t) { return t.Pen(); },
                      [](TAxisArrowTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Enum("Position", TAxisArrowToolPositionType, &TAxisArrowTool::Position, &TAxisArrowTool::SetPosition)
        .Default(aaBoth);
    b.Boolean("ScrollInverted", [](const TAxisArrowTool& t) { return t.ScrollInverted; },
              [](TAxisArrowTool& t, bool v) { t.ScrollInverted = v; })
        .Default(0);
    b.Integer("ScrollPercent", [](const TAxisArrowTool& t) { return t.ScrollPercent; },
              [](TAxisArrowTool& t, int v) { t.ScrollPercent = v; })
        .Default(10);
    b.Integer("SizePercent", &TAxisArrowTool::SizePercent, &TAxisArrowTool::SetSizePercent).Default(50);
}
DUZ_IMPLEMENT_CLASS(TAxisArrowTool, TDuzCustomToolAxis)

QString TAxisArrowTool::Description() const
{
    return DuzMsg_AxisArrowTool;
}

QString TAxisArrowTool::LongDescription() const
{
    return DuzMsg_AxisArrowDesc;
}

void TAxisArrowTool::SetPosition(TAxisArrowToolPosition Value)
{
    if (DuzSetValue(FPosition, Value))
        Repaint();
}

void TAxisArrowTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolAxis::ChartEvent(AEvent);
    TChartAxis* axis = Axis();
    TCustomDuzPanel* chart = ParentPanel();
    // Waiting for cteAfterDraw puts the arrows on top of the finished chart and means the axis'
    // pixel positions are those of this drawing.
    if (AEvent != cteAfterDraw || !axis || !chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignBrush(Brush());
    canvas->AssignVisiblePen(Pen());
    // In 3D, an axis on the other side has its arrows at the back of the chart's depth; in the
    // remaining cases they stay at the front.
    const int W = chart->View3D() && axis->OtherSide ? chart->Width3D : 0;
    const int pos = axis->FPosAxis;
    auto at = [&](int along) { return axis->Horizontal() ? TPoint{along, pos} : TPoint{pos, along}; };
    auto arrow = [&](int from, int to) {
        canvas->Arrow(true, at(from), at(to), FHeadWidth, FHeadWidth, W - 5, W + 5, FSizePercent);
    };
    // The tip is at the axis end and the tail lies FLength inside: with a start pixel of 50 and a
    // length of 16, the arrow goes from 66 to 50.
    if (FPosition == aaStart || FPosition == aaBoth)
        arrow(axis->IStartPos + FLength, axis->IStartPos);
    if (FPosition == aaEnd || FPosition == aaBoth)
        arrow(axis->IEndPos - FLength, axis->IEndPos);
}

// Returns 0 for the start arrow, 1 for the end arrow and -1 for neither. The limits are exclusive:
// with a start at 50 and a length of 16, pixels 51 to 65 hit. If the two arrows overlap on a short
// axis, the start arrow wins.
int TAxisArrowTool::ClickedArrow(int X, int Y) const
{
    TChartAxis* axis = Axis();
    if (!axis)
        return -1;
    const int across = axis->Horizontal() ? Y : X;
    const int along = axis->Horizontal() ? X : Y;
    // Half the head width counts as a hit across the axis, with a lower bound of 3 so that thin
    // arrows can still be clicked. A head width of 8 accepts distances up to 3 pixels.
    if (std::abs(across - axis->FPosAxis) >= std::max(3, FHeadWidth / 2))
        return -1;
    if ((FPosition == aaStart || FPosition == aaBoth) && along > axis->IStartPos && along < axis->IStartPos + FLength)
        return 0;
    if ((FPosition == aaEnd || FPosition == aaBoth) && along > axis->IEndPos - FLength && along < axis->IEndPos)
        return 1;
    return -1;
}

// A refusal by the chart's handler ends it here: the partner axis stays put and no scroll event is
// raised. Otherwise the event comes after both axes have moved, so its handler finds them in step.
// Axis() must not be null.
void TAxisArrowTool::DoScroll(double Offset)
{
    TChartAxis* axis = Axis();
    if (!scrollAxisBy(axis, Offset, false))
        return;
    TChartAxis* other = nullptr;
    if (AnySeriesBothAxis(axis, other) && other)
        other->Scroll(Offset, false);
    fireScroll(axis->ParentChart());
}

void TAxisArrowTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                     int Y)
{
    TDuzCustomToolAxis::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TChartAxis* axis = Axis();
    TCustomDuzPanel* chart = ParentPanel();
    if (!axis || !axis->Visible() || !chart)
        return;
    if (AEvent == cmeMove) {
        // Taking the mouse event while over an arrow goes together with setting the hand cursor;
        // elsewhere the event is left untouched.
        if (ClickedArrow(X, Y) != -1) {
            chart->SetCursor(crHandPoint);
            chart->CancelMouse = true;
        }
        return;
    }
    // A ScrollPercent of 0 turns off clicking, although the hand cursor above still appears.
    if (AEvent != cmeDown || ScrollPercent == 0)
        return;
    const int a = ClickedArrow(X, Y);
    if (a == -1)
        return;
    // With an axis showing 0 to 200 and 10 percent, d is 20: the start arrow asks for 20 to 220
    // and the end arrow for -20 to 180. ScrollInverted swaps the two.
    double d = (axis->Maximum() - axis->Minimum()) * ScrollPercent / 100.0;
    if (ScrollInverted)
        d = -d;
    DoScroll(a == 0 ? d : -d);
    chart->CancelMouse = true;
    if (OnClick)
        OnClick(this, a == 0);
}

// --- axis scroll ---------------------------------------------------------------------------------

void TAxisScrollTool::Publish(TPublisher& p)
{
    auto b = p.For<TAxisScrollTool>();
    b.Boolean("Active", &TAxisScrollTool::Active, &TAxisScrollTool::SetActive).Default(1);
    b.Enum("Limit", TAxisScrollLimitType, [](const TAxisScrollTool& t) { return t.Limit; },
           [](TAxisScrollTool& t, TAxisScrollLimit v) { t.Limit = v; })
        .Default(slNone);
    b.Boolean("ScrollInverted", [](const TAxisScrollTool& t) { return t.ScrollInverted; },
              [](TAxisScrollTool& t, bool v) { t.ScrollInverted = v; })
        .Default(0);
}
DUZ_IMPLEMENT_CLASS(TAxisScrollTool, TDuzCustomToolAxis)

QString TAxisScrollTool::Description() const
{
    return DuzMsg_AxisScrollTool;
}

QString TAxisScrollTool::LongDescription() const
{
    return DuzMsg_AxisScrollDesc;
}

void TAxisScrollTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TAxisScrollTool*>(Source)) {
        Limit = s->Limit;
        ScrollInverted = s->ScrollInverted;
    }
    TDuzCustomToolAxis::Assign(Source);
}

// Turns a pixel distance into axis units: 20 pixels on an axis showing 0 to 100 over 400 pixels
// are an offset of 5. An axis without pixel length would divide by zero and is skipped.
void TAxisScrollTool::ScrollAxis(TChartAxis* AAxis, int Delta)
{
    if (AAxis->IAxisSize == 0)
        return;
    const double offset = Delta * (AAxis->Maximum() - AAxis->Minimum()) / AAxis->IAxisSize;
    // The limit that counts is the one on the side being scrolled towards, so slMaximum leaves
    // movement to smaller values unchecked.
    const bool check = offset > 0 ? (Limit == slMaximum || Limit == slBoth) : (Limit == slMinimum || Limit == slBoth);
    if (scrollAxisBy(AAxis, offset, check))
        fireScroll(AAxis->ParentChart());
}

void TAxisScrollTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                      int Y)
{
    TDuzCustomToolAxis::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomAxisPanel* chart = ParentChart();
    if (!Active() || !chart)
        return;
    // The tool's own axis is tried first, then the chart's other axes, so a drag can begin on an
    // axis the tool was not assigned to.
    auto axisAt = [&]() -> TChartAxis* {
        TChartAxis* a = Axis();
        if (a && a->Visible() && a->Clicked(X, Y))
            return a;
        return chart->Axes().Clicked(X, Y);
    };
    switch (AEvent) {
    case cmeDown:
        // The axis grabbed here stays the target until the button is released, even when the
        // pointer leaves it. Null means that no drag is going on.
        InAxis = axisAt();
        OldX = X;
        OldY = Y;
        if (InAxis) {
            chart->CancelMouse = true;
            if (auto* c = dynamic_cast<TCustomChart*>(chart); c && c->OnClickAxis)
                c->OnClickAxis(c, InAxis, Button, Shift, X, Y);
        }
        break;
    case cmeMove:
        if (InAxis) {
            const bool horizontal = InAxis->Horizontal();
            // Old minus new makes the values follow the pointer: dragging right from 100 to 120
            // gives -20, and the axis moves to smaller values.
            int d = horizontal ? OldX - X : OldY - Y;
            if (InAxis->Inverted())
                d = -d;
            // Pixels grow downwards while values grow upwards, so a vertical axis needs the
            // opposite sign. The comparison flips the vertical case normally and, with
            // ScrollInverted, the horizontal one instead.
            if (horizontal == ScrollInverted)
                d = -d;
            ScrollAxis(InAxis, d);
            // Axes of the same direction that share a series with the dragged one move along by
            // the same number of pixels, each converted with its own range: 20 pixels out of 400
            // are 5 on an axis spanning 100 and 50 on one spanning 1000.
            for (TChartAxis* other : chart->Axes()) {
                if (other == InAxis || other->IDepthAxis || other->Horizontal() != horizontal)
                    continue;
                for (int i = 0; i < chart->SeriesCount(); ++i) {
                    TChartSeries* s = chart->Series(i);
                    if (s->AssociatedToAxis(InAxis) && s->AssociatedToAxis(other)) {
                        ScrollAxis(other, d);
                        // One shared series is enough; without leaving the loop, an axis sharing
                        // several would scroll once for each of them.
                        break;
                    }
                }
            }
            // Storing the pointer makes the next move count from here. Keeping the starting point
            // instead would add the whole distance again at every move.
            OldX = X;
            OldY = Y;
        } else if (axisAt()) {
            chart->SetCursor(crHandPoint);
        } else {
            // Away from any axis the tool leaves without setting CancelMouse, so the move is not
            // claimed.
            return;
        }
        chart->CancelMouse = true;
        break;
    case cmeUp:
        InAxis = nullptr;
        break;
    }
}

}  // namespace duz
