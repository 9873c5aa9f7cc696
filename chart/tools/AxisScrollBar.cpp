// Scroll bars on the chart for an axis (the thumb shows which part of the data the axis
// shows; its ends zoom) and for the legend (its items, or the chart's pages).
#include "chart/tools/AxisTools.h"
#include "chart/tools/ScrollBarTools.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"

#include <cmath>

namespace duz {

// --- axis scroll bar ----------------------------------------------------------------------------

namespace {
// Both the thumb's place and its length are worked out as shares of the data span, so the bar
// always has 1000 units whatever the data is. With data from 0 to 200 and a horizontal axis
// showing 50 to 100, the thumb starts at unit 250 and is 250 units long.
constexpr int kAxisBarCount = 1000;

double axisRange(const TChartAxis* Axis)
{
    return Axis->Maximum() - Axis->Minimum();
}
}  // namespace

TAxisScrollBarTool::TAxisScrollBarTool(TComponent* AOwner) : TDuzScrollBar(AOwner)
{
    AllowResize = true;
    Max = kAxisBarCount;
}

TAxisScrollBarTool::~TAxisScrollBarTool()
{
    // The extra space is stored on the axis, not in this tool, so it has to be handed back here or
    // the axis would go on reserving room for a bar that is gone.
    if (FAxis)
        FAxis->IExtraSpace = 0;
}

void TAxisScrollBarTool::Publish(TPublisher& p)
{
    auto b = p.For<TAxisScrollBarTool>();
    b.Boolean("AllowResize", [](const TAxisScrollBarTool& t) { return t.AllowResize; },
              [](TAxisScrollBarTool& t, bool v) { t.AllowResize = v; })
        .Default(1);
    b.Integer("Margin", &TAxisScrollBarTool::Margin, &TAxisScrollBarTool::SetMargin).Default(5);
}
DUZ_IMPLEMENT_CLASS(TAxisScrollBarTool, TDuzScrollBar)

QString TAxisScrollBarTool::Description() const
{
    return DuzMsg_AxisScrollBarTool;
}

QString TAxisScrollBarTool::LongDescription() const
{
    return DuzMsg_AxisScrollBarDesc;
}

// Taking over the source's axis goes through SetAxis, so it can also move this bar onto the chart
// that axis belongs to.
void TAxisScrollBarTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TAxisScrollBarTool*>(Source)) {
        SetAxis(s->FAxis);
        SetMargin(s->FMargin);
    }
    TDuzScrollBar::Assign(Source);
}

void TAxisScrollBarTool::DefineProperties(TFiler& Filer)
{
    TDuzScrollBar::DefineProperties(Filer);
    // The axis is not in Publish. It is read back through SetAxis, which brings the orientation
    // and the reserved room along with it.
    DefineAxisID(Filer, this, FAxis, [this](TChartAxis* Axis) { SetAxis(Axis); });
}

// Tells the axis how much room the bar needs beside it: a size of 10 with a margin of 5 reserves
// 15 pixels, and an inactive bar reserves none. Whatever changes the active state, size, margin or
// axis must call this afterwards, because the axis keeps the last number it was given.
void TAxisScrollBarTool::PrepareMargin()
{
    if (FAxis)
        FAxis->IExtraSpace = Active() ? Size() + FMargin : 0;
}

void TAxisScrollBarTool::SetActive(bool Value)
{
    // The base stores the new state first, since PrepareMargin reads it back through Active().
    TDuzScrollBar::SetActive(Value);
    PrepareMargin();
}

void TAxisScrollBarTool::SetSize(int Value)
{
    TDuzScrollBar::SetSize(Value);
    PrepareMargin();
}

void TAxisScrollBarTool::SetMargin(int Value)
{
    if (FMargin == Value)
        return;
    FMargin = Value;
    PrepareMargin();
    Repaint();
}

void TAxisScrollBarTool::SetAxis(TChartAxis* Value)
{
    TCustomDuzPanel* chart = Value ? Value->ParentChart() : nullptr;
    // The same axis is still processed when its chart is not the panel the bar sits on, so that
    // the bar can follow it there.
    if (FAxis == Value && (!Value || chart == ParentPanel()))
        return;
    // The old axis gives up its room before FAxis is overwritten; afterwards nothing here would
    // remember which axis to clear.
    if (FAxis)
        FAxis->IExtraSpace = 0;
    FAxis = Value;
    if (Value) {
        // FAxis is already set, so the base version is called directly and the override's search
        // for a default axis is skipped.
        if (chart != ParentPanel())
            TDuzScrollBar::SetParentChart(chart);
        SetHorizontal(Value->Horizontal());
    }
    PrepareMargin();
    Repaint();
}

// Keeps the axis and the panel on the same chart: an axis of another chart is released before the
// move, and a bar left without one takes the bottom axis of its new chart.
void TAxisScrollBarTool::SetParentChart(TCustomDuzPanel* Value)
{
    if (FAxis && FAxis->ParentChart() != Value) {
        FAxis->IExtraSpace = 0;
        FAxis = nullptr;
    }
    TDuzScrollBar::SetParentChart(Value);
    if (Value && !FAxis)
        SetAxis(Value->GetBottomAxis());
}

// Range is what the axis shows now, while AMax and AMin are the limits the chart computes for that
// axis. Without a chart both limits are 0, an empty span that callers must test for before
// dividing by it.
void TAxisScrollBarTool::GetAxisLimits(TChartAxis* Axis, double& Range, double& AMax, double& AMin)
{
    Range = axisRange(Axis);
    TCustomAxisPanel* chart = Axis->ParentChart();
    if (!chart) {
        AMax = AMin = 0;
        return;
    }
    const bool byX = Axis->Horizontal();
    AMin = chart->InternalMinMax(Axis, true, byX);
    AMax = chart->InternalMinMax(Axis, false, byX);
}

bool TAxisScrollBarTool::Limits(double& Range, double& AMax, double& AMin) const
{
    if (!FAxis)
        return false;
    GetAxisLimits(FAxis, Range, AMax, AMin);
    return true;
}

// Gives the thumb length: showing 50 out of a data span of 200 yields 250 units. An axis zoomed
// out beyond its data gives more than 1000.
int TAxisScrollBarTool::CurrentCount()
{
    double range, mx, mn;
    if (!Limits(range, mx, mn) || mx - mn == 0)
        return 0;
    return DuzRound(kAxisBarCount * range / (mx - mn));
}

bool TAxisScrollBarTool::ShouldDraw(TRect& Rect)
{
    TCustomAxisPanel* chart = FAxis ? FAxis->ParentChart() : nullptr;
    if (!FAxis || !chart || !chart->IsAxisVisible(FAxis))
        return false;
    Rect = FAxis->AxisRect();
    if (FAxis->Horizontal()) {
        // Moves the strip past the axis' own rectangle plus the margin. For a bottom axis from 300
        // to 320 and a margin of 5, d is 25 and the strip starts at 325.
        const int d = FMargin + (Rect.Bottom - Rect.Top);
        if (FAxis->OtherSide) {
            Rect.Bottom = Rect.Top - Size();
            Rect.Top -= d;
            Rect.Bottom -= d;
        } else {
            Rect.Top += d;
            Rect.Bottom += d;
        }
    } else {
        // A vertical axis also has to clear its labels. For a left axis from 60 to 64 with labels
        // 30 wide and a margin of 5, d is 39 and the strip's right edge lands at 25, five pixels
        // left of the labels.
        const int d = FAxis->MaxLabelsWidth() + FMargin + (Rect.Right - Rect.Left);
        if (FAxis->OtherSide) {
            Rect.Right = Rect.Left + Size();
            Rect.Left += d;
            Rect.Right += d;
        } else {
            Rect.Left -= d;
            Rect.Right -= d;
        }
    }
    return TotalCount() > 0;
}

// Takes the thumb's place from the axis, the reverse of SetPosition. It uses StorePosition because
// going through SetPosition would write the limits back to the axis.
void TAxisScrollBarTool::Reposition()
{
    double range, mx, mn;
    if (!Limits(range, mx, mn) || range == 0)
        return;
    if (mx - mn == 0) {
        StorePosition(0);
        return;
    }
    // A vertical bar counts down from the largest value. With data 0 to 200 and an axis showing 50
    // to 100, a is 100 and the position 500; a horizontal bar gives 50 and 250.
    const double a = Horizontal() ? FAxis->Minimum() - mn : mx - FAxis->Maximum();
    StorePosition(DuzRound(kAxisBarCount * a / (mx - mn)));
}

// When a series uses both opposite axes, the partner gets the same limits so that the two stay in
// step. FAxis must be set; the callers make sure of it through Limits.
void TAxisScrollBarTool::ChangeAxisMinMax(double AMin, double AMax)
{
    FAxis->SetMinMax(AMin, AMax);
    TChartAxis* other = nullptr;
    if (AnySeriesBothAxis(FAxis, other) && other)
        other->SetMinMax(AMin, AMax);
}

void TAxisScrollBarTool::SetPosition(int Value)
{
    TDuzScrollBar::SetPosition(Value);
    double range, mx, mn;
    if (!Limits(range, mx, mn) || range == 0)
        return;
    // Works from GetPosition, the value the base ended up storing, rather than from Value. On a
    // vertical bar with data 0 to 200 and a range of 50, position 500 gives a = 100 and a new span
    // of 50 to 100. The range is kept, so this scrolls and does not zoom.
    const double a = GetPosition() * (mx - mn) / kAxisBarCount;
    const double newMin = Horizontal() ? mn + a : mx - a - range;
    // An automatic axis that already shows exactly this span is not given explicit limits.
    if (FAxis->Automatic() && FAxis->Minimum() == newMin && FAxis->Maximum() == newMin + range)
        return;
    ChangeAxisMinMax(newMin, newMin + range);
}

// Zooms by moving one end of the axis while the other stays. With data 0 to 200, a Delta of 100
// units is 20 in values: at the far end of a horizontal bar it raises a maximum of 100 to 120, and
// at the lower end of a vertical bar it takes a minimum of 50 down to 30.
void TAxisScrollBarTool::InflateThumbLength(bool AtEnd, double Delta)
{
    double range, mx, mn;
    if (!Limits(range, mx, mn) || range == 0)
        return;
    double c = Delta * (mx - mn) / kAxisBarCount;
    if (!Horizontal())
        c = -c;
    double newMin = FAxis->Minimum(), newMax = FAxis->Maximum();
    // The thumb end that points to larger values moves the maximum.
    const bool maximumEnd = Horizontal() ? AtEnd : !AtEnd;
    if (maximumEnd) {
        // A step that would make the ends meet or cross is dropped, so the span stays positive.
        if (newMax + c > newMin)
            newMax += c;
    } else if (newMin + c < newMax) {
        newMin += c;
    }
    ChangeAxisMinMax(newMin, newMax);
    Reposition();
}

void TAxisScrollBarTool::ChartEvent(TChartToolEvent AEvent)
{
    // The axis limits can change without passing through this bar, so the thumb is brought up to
    // date before each drawing.
    if (AEvent == cteBeforeDraw && FAxis)
        Reposition();
    TDuzScrollBar::ChartEvent(AEvent);
}

// --- legend scroll bar ------------------------------------------------------------------------------

namespace {
TCustomChartLegend* legendOf(TCustomDuzPanel* Chart)
{
    auto* chart = dynamic_cast<TCustomChart*>(Chart);
    return chart ? chart->Legend() : nullptr;
}
}  // namespace

TLegendScrollBar::TLegendScrollBar(TComponent* AOwner) : TDuzScrollBar(AOwner) {}

TLegendScrollBar::~TLegendScrollBar()
{
    // The legend's handler holds a plain pointer to this bar and must not outlive it.
    Unhook();
}

void TLegendScrollBar::Publish(TPublisher&) {}
DUZ_IMPLEMENT_CLASS(TLegendScrollBar, TDuzScrollBar)

QString TLegendScrollBar::Description() const
{
    return DuzMsg_LegendScrollBar;
}

QString TLegendScrollBar::LongDescription() const
{
    return DuzMsg_LegendScrollDesc;
}

namespace {
// The legend's room request as one bar sets it: another bar may have taken it over since.
struct LegendRoomHook {
    // Being a named type, the functor can be found again with target(), which lets Unhook see
    // whose handler the legend holds.
    TLegendScrollBar* Bar;
    void operator()(TCustomChartLegend* Sender, int& ASize) const { Bar->LegendCalcSize(Sender, ASize); }
};
}  // namespace

void TLegendScrollBar::Unhook()
{
    // Only the bar that holds the hook gives it up: a bar replaced by a later one leaves
    // that one's room alone.
    TCustomChartLegend* legend = legendOf(ParentPanel());
    if (!legend)
        return;
    if (const auto* hook = legend->OnCalcSize.target<LegendRoomHook>(); hook && hook->Bar == this)
        legend->OnCalcSize = nullptr;
}

void TLegendScrollBar::SetParentChart(TCustomDuzPanel* Value)
{
    // Must run before the base changes the panel, because Unhook reaches the old legend through
    // ParentPanel().
    Unhook();
    TDuzScrollBar::SetParentChart(Value);
    L = nullptr;
    if (TCustomChartLegend* legend = legendOf(ParentPanel()))
        legend->OnCalcSize = LegendRoomHook{this};
}

bool TLegendScrollBar::Paging() const
{
    TCustomAxisPanel* chart = ParentChart();
    return chart && chart->Pages().MaxPointsPerPage() > 0;
}

int TLegendScrollBar::TotalCount()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return 0;
    if (Paging())
        return chart->Pages().Count();
    TCustomChartLegend* legend = legendOf(chart);
    if (!legend)
        return 0;
    // Unless the items are custom, the index of the first one shown is added: 8 legend items with
    // a first value of 4 make a total of 12.
    return legend->TotalLegendItems + (legend->Items().Custom() ? 0 : legend->FirstValue());
}

// Both indices are inclusive: items 4 to 9 make a thumb of 6. On a paged chart the thumb stands
// for one page.
int TLegendScrollBar::CurrentCount()
{
    if (Paging())
        return 1;
    TCustomChartLegend* legend = legendOf(ParentPanel());
    return legend ? legend->LastValue - legend->FirstValue() + 1 : 0;
}

int TLegendScrollBar::GetPosition()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return 0;
    // Pages count from 1 and the bar from 0, so page 3 is position 2; SetPosition adds the 1 back.
    if (Paging())
        return chart->Pages().Current() - 1;
    TCustomChartLegend* legend = legendOf(chart);
    return legend ? legend->FirstValue() : 0;
}

void TLegendScrollBar::SetPosition(int Value)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return;
    if (Paging()) {
        chart->Pages().SetCurrent(Value + 1);
    } else if (TCustomChartLegend* legend = legendOf(chart)) {
        legend->SetFirstValue(std::max(0, Value));  // the legend refuses a negative one
    }
}

int TLegendScrollBar::DeltaMain()
{
    return Paging() ? 1 : TDuzScrollBar::DeltaMain();
}

bool TLegendScrollBar::ShouldDraw(TRect& Rect)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return false;
    L = legendOf(chart);
    if (!L || !L->ShouldDraw() || L->TotalLegendItems < 1 || L->LastValue < 0)
        return false;
    // All the legend's items fit and the list is at its start: on a paged chart too, the
    // legend's items decide, not the page count the bar spans.
    if (DrawStyle == dsWhenNeeded && L->LastValue + 1 >= L->TotalLegendItems && L->FirstValue() < 1)
        return false;
    // The bar runs along the legend's list, so its direction is taken anew from the legend at each
    // check.
    InternalSetHorizontal(!L->Vertical());
    Rect = L->ShapeBounds;
    return true;
}

// Runs while the legend works out its size and widens it by the bar plus one pixel. The rectangle
// is discarded, but ShouldDraw still refreshes L and the bar's direction on the way.
void TLegendScrollBar::LegendCalcSize(TCustomChartLegend*, int& ASize)
{
    TRect r;
    if (Active() && ShouldDraw(r))
        ASize += Size() + 1;
}

}  // namespace duz
