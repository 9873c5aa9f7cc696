// The nearest point tool and the marks tip tool.
#include "chart/tools/DuzTools.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Titles.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"

#include <algorithm>
#include <cmath>

namespace duz {

// Finds the point under or nearest to the mouse and marks it, and shows a tip for the point the
// mouse is on. The nearest tool keeps the found index in Point and the mouse position in IMouse;
// PaintHint draws from both, either within a full repaint or in XOR mode, where a second identical
// drawing erases the first. The tip tool looks for a clicked point in its own series or in all
// active ones, then shows a system hint or a text box drawn on the chart, which a timer can hide
// again.
const TEnumType TNearestToolStyleType{"TNearestToolStyle",
                                      {"hsNone", "hsCircle", "hsRectangle", "hsDiamond", "hsSeries"}};
const TEnumType TMarkToolMouseActionType{"TMarkToolMouseAction", {"mtmMove", "mtmClick"}};

// --- nearest point ----------------------------------------------------------------------------

TNearestTool::TNearestTool(TComponent* AOwner) : TDuzCustomToolSeries(AOwner)
{
    // The pen is given the tool's change handler, so that edits made directly to the pen reach the
    // tool.
    FLinePen = std::make_unique<TDuzPen>(ChangeHandler());
    Brush()->SetStyle(bsClear);
    Pen()->SetStyle(psDot);
    Pen()->SetColor(0xFFFFFF);
    Pen()->SetWidth(3);
}

TNearestTool::~TNearestTool() = default;

void TNearestTool::Publish(TPublisher& p)
{
    auto b = p.For<TNearestTool>();
    b.Boolean("Active", &TNearestTool::Active, &TNearestTool::SetActive).Default(1);
    b.Object<TDuzBrush>("Brush", [](TNearestTool& t) { return t.Brush(); },
                        [](TNearestTool& t, TDuzBrush* v) { t.SetBrush(v); });
    b.Integer("Distance", [](const TNearestTool& t) { return t.Distance; },
              [](TNearestTool& t, int v) { t.Distance = v; })
        .Default(0);
    b.Boolean("DrawLine", &TNearestTool::DrawLine, &TNearestTool::SetDrawLine).Default(1);
    b.Boolean("FullRepaint", [](const TNearestTool& t) { return t.FullRepaint; },
              [](TNearestTool& t, bool v) { t.FullRepaint = v; })
        .Default(1);
    b.Boolean("Hint", [](const TNearestTool& t) { return t.Hint; }, [](TNearestTool& t, bool v) { t.Hint = v; })
        .Default(0);
    b.Enum("HintStyle", TSeriesMarksStyleType, [](const TNearestTool& t) { return t.HintStyle; },
           [](TNearestTool& t, TSeriesMarksStyle v) { t.HintStyle = v; })
        .Default(smsLabelValue);
    b.Object<TDuzPen>("LinePen", &TNearestTool::LinePen, &TNearestTool::SetLinePen);
    b.Object<TDuzPen>("Pen", [](TNearestTool& t) { return t.Pen(); }, [](TNearestTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Component<TChartSeries>("Series", &TNearestTool::Series, &TNearestTool::SetSeries);
    b.Integer("Size", &TNearestTool::Size, &TNearestTool::SetSize).Default(20);
    b.Enum("Style", TNearestToolStyleType, &TNearestTool::Style, &TNearestTool::SetStyle).Default(hsCircle);
}
DUZ_IMPLEMENT_CLASS(TNearestTool, TDuzCustomToolSeries)

QString TNearestTool::Description() const
{
    return DuzMsg_NearestTool;
}

QString TNearestTool::LongDescription() const
{
    return DuzMsg_NearestToolDesc;
}

void TNearestTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TNearestTool*>(Source)) {
        Distance = s->Distance;
        FullRepaint = s->FullRepaint;
        Hint = s->Hint;
        HintStyle = s->HintStyle;
        // The pen's contents are copied and the object stays, so pointers to it and its change
        // handler remain valid.
        FLinePen->Assign(s->FLinePen.get());
        FSize = s->FSize;
        FStyle = s->FStyle;
    }
    TDuzCustomToolSeries::Assign(Source);
}

// There is no separate flag: the line is on exactly when its pen is visible, so changing either
// one changes both.
bool TNearestTool::DrawLine() const
{
    return FLinePen->Visible();
}

void TNearestTool::SetDrawLine(bool Value)
{
    FLinePen->SetVisible(Value);
}

void TNearestTool::SetLinePen(const TDuzPen* Value)
{
    FLinePen->Assign(Value);
}

void TNearestTool::SetStyle(TNearestToolStyle Value)
{
    if (DuzSetValue(FStyle, Value))
        Repaint();
}

namespace {
// The depth pixel of a point's "Z" value when the series has Z values.
int pointDepth(TChartSeries* Series, int Index, bool& Has)
{
    // Has stays false on the fallbacks, where the result is just the series' start depth and not
    // the point's own.
    Has = false;
    if (!Series->HasZValues)
        return Series->StartZ;
    TCustomAxisPanel* chart = Series->ParentChart();
    if (!chart || !chart->DepthAxis())
        return Series->StartZ;
    Has = true;
    return chart->DepthAxis()->CalcPosValue(Series->GetYValueList(QStringLiteral("Z"))->GetValue(Index));
}
}  // namespace

// Returns the index of the nearest point, or -1 when there is no series, no points in range or
// none close enough. A MaxDistance of 0 means no limit; otherwise it is exclusive, so 20 accepts a
// point 19 pixels away but not one at 20. On equal rounded distances the lower index wins.
int TNearestTool::GetNearestPoint(TChartSeries* Series, int X, int Y, int MaxDistance, bool IncludeNulls)
{
    if (!Series)
        return -1;
    // A direct hit ends the search at once, before the distance limit and the null test are looked
    // at.
    if (const int clicked = Series->Clicked(X, Y); clicked != -1)
        return clicked;
    int first = 0, last = -1;
    if (!DuzGetFirstLastSeries(Series, first, last))
        return -1;
    TCustomDuzPanel* chart = Series->ParentPanel();
    const TRect chartRect = chart ? chart->ChartRect : TRect{};
    TCanvas3D* canvas = chart ? chart->Canvas() : nullptr;
    // Also the outer limit of the search: a point 10000 pixels away or more is not found even
    // without a MaxDistance.
    int best = 10000;
    int result = -1;
    // A first bound from the point at the mouse's X value (found by halving when the X
    // values are sorted): the scan below then passes over most points by their column.
    // One more than its distance, so that a lower index at the same distance still wins.
    // Points are measured from their selection position (a bar's middle, not its edge).
    const TChartValueList* xs = Series->XValues();
    TChartAxis* horizontal = Series->GetHorizAxis();
    // Halving needs ascending X values on the horizontal axis, and a flat distance; with Z values
    // the projection could move a point to any column.
    if (!Series->HasZValues && horizontal && Series->YMandatory() && xs->Order() == loAscending) {
        const double value = horizontal->CalcPosPoint(X);
        const auto begin = xs->Value.begin() + first, end = xs->Value.begin() + last + 1;
        // Gives the first index whose X is not below the mouse's, so the closest X is there or one
        // before. With X values 1, 3, 7 and a mouse value of 4, at is 2 and the points 1 and 2 are
        // tried.
        const int at = int(std::lower_bound(begin, end, value) - xs->Value.begin());
        for (int i : {at - 1, at}) {
            // At the ends of the range one of the two neighbours lies outside it. Nulls are left
            // out by the same rule as in the scan, since a bound from a point the scan rejects
            // could hide every real candidate.
            if (i < first || i > last || (!IncludeNulls && Series->IsNull(i)))
                continue;
            int px = 0, py = 0;
            Series->CalcSelectionPos(i, px, py);
            // For the same reason a point outside the chart rectangle gives no bound. A point 5
            // pixels away sets best to 6, and the scan can then still choose it.
            if (PointInRect(chartRect, px, py))
                best = std::min(best, DuzRound(std::hypot(double(X - px), double(Y - py))) + 1);
        }
    }
    for (int i = first; i <= last; ++i) {
        if (!IncludeNulls && Series->IsNull(i))
            continue;
        int px = 0, py = 0;
        Series->CalcSelectionPos(i, px, py);
        if (!Series->HasZValues) {
            // A point whose column alone is as far as the best one is passed over.
            if (std::abs(X - px) >= best || !PointInRect(chartRect, px, py))
                continue;
        } else {
            bool hasZ = false;
            const int z = pointDepth(Series, i, hasZ);
            if (hasZ && canvas) {
                // Distances are measured on the screen, so the point is first moved to where the
                // 3D view shows it. Such points are not tested against the chart rectangle, which
                // bounds the flat positions.
                const TPoint p = canvas->Calculate3DPosition(px, py, z);
                px = p.X;
                py = p.Y;
            } else if (!PointInRect(chartRect, px, py)) {
                continue;
            }
        }
        // At or beyond the best distance already: the rounded distance cannot be less.
        const double dx = X - px, dy = Y - py;
        // Comparing squares saves a square root for the points that cannot win. With best at 6, a
        // squared distance of 30 passes and is rounded to 5, while 36 is dropped.
        const double squared = dx * dx + dy * dy;
        if (squared >= double(best) * best)
            continue;
        const int d = DuzRound(std::sqrt(squared));
        if ((MaxDistance == 0 || d < MaxDistance) && d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

// True when the mark has to be redrawn with the whole chart: because FullRepaint asks for it, or
// because the canvas cannot erase by XOR drawing.
bool TNearestTool::ShouldForceRepaint()
{
    TCustomDuzPanel* chart = ParentPanel();
    return FullRepaint || !chart || !chart->Canvas() || !chart->Canvas()->SupportsXORMode();
}

// Draws the mark and the line for the current Point and IMouse. Outside a full repaint it works as
// a toggle: called twice with the same state, it leaves the screen as it was. Callers must
// therefore call it once before changing that state and once after.
void TNearestTool::PaintHint()
{
    TChartSeries* s = Series();
    TCustomDuzPanel* chart = ParentPanel();
    // Point was found at an earlier mouse move, and points may have been removed since, so it is
    // checked against the count again.
    if (!s || !s->Active() || Point == -1 || Point >= s->Count() || !chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    const bool force = ShouldForceRepaint();
    // Used for both pens, as the mark and the line each need theirs set up for the same drawing
    // mode.
    auto preparePen = [&](TDuzPen* pen) {
        if (force)
            canvas->AssignVisiblePen(pen);
        else
            DuzPrepareXorPen(chart, pen);
    };
    preparePen(Pen());
    int x = 0, y = 0;
    s->CalcSelectionPos(Point, x, y);
    bool hasZ = false;
    const int z = pointDepth(s, Point, hasZ);
    const bool is3D = chart->View3D();
    if (FStyle != hsNone) {
        const TRect R = RectFromCenter(x, y, FSize, FSize);
        canvas->AssignBrush(Brush());
        canvas->SetBackMode(cbmTransparent);
        switch (FStyle) {
        case hsCircle:
            if (is3D)
                canvas->EllipseWithZ(R, z);
            else
                canvas->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
            break;
        case hsRectangle:
            if (is3D)
                canvas->RectangleWithZ(R, z);
            else
                canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
            break;
        case hsDiamond:
            canvas->Diamond(R, z, z);
            break;
        // The series draws the point itself, with the tool's pen lent to it for that one call. The
        // series' own pen is saved and put back, or the whole series would keep the tool's look.
        case hsSeries: {
            TDuzPen saved;
            saved.Assign(s->Pen());
            s->Pen()->Assign(Pen());
            s->DrawValue(Point);
            s->Pen()->Assign(&saved);
            break;
        }
        default:
            break;
        }
    }
    if (DrawLine()) {
        preparePen(FLinePen.get());
        if (is3D) {
            // The line starts at the mouse, which is already a screen position, and ends at the
            // point's position in depth.
            canvas->MoveTo(IMouse.X, IMouse.Y);
            canvas->LineTo3D(x, y, z);
        } else {
            canvas->Line(IMouse.X, IMouse.Y, x, y);
        }
    }
    // Back to normal drawing, or whatever the canvas draws next with this pen would be XORed as
    // well.
    if (!force)
        canvas->Pen()->SetMode(pmCopy);
}

void TNearestTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                   int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* chart = ParentPanel();
    if (AEvent != cmeMove || !Series() || !chart)
        return;
    const bool force = ShouldForceRepaint();
    // Erases the old mark, so it has to run while Point and IMouse still hold the values that mark
    // was drawn with.
    if (!force)
        PaintHint();
    Point = GetNearestPoint(Series(), X, Y, Distance);
    IMouse = {X, Y};
    if (!force) {
        // Draws the new mark, then brings the canvas to the screen, as no repaint follows in this
        // mode.
        PaintHint();
        chart->ShowScreen();
    }
    // Handlers run after Point and IMouse are updated, and are called on every move, even when the
    // nearest point is the same or is -1.
    if (OnChange)
        OnChange(this);
    if (force)
        chart->Invalidate();
    if (Hint) {
        // No point within reach takes the hint away.
        if (Point == -1)
            InternalCancelHint(chart);
        else
            InternalShowHint(Series(), Point, HintStyle, Series()->Marks()->Font(), Brush()->Color(), nullptr, OnGetHint,
                             {X, Y});
    }
}

void TNearestTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolSeries::ChartEvent(AEvent);
    TCustomDuzPanel* chart = ParentPanel();
    if (AEvent == cteAfterDraw) {
        // A repaint wipes the mark, so it is drawn again at the end of each one.
        PaintHint();
    } else if (AEvent == cteMouseLeave && Point != -1 && chart) {
        const bool force = ShouldForceRepaint();
        if (!force) {
            // Erasing comes before Point is reset, because PaintHint draws nothing when Point is
            // -1.
            PaintHint();
            chart->ShowScreen();
        }
        Point = -1;
        if (force)
            chart->Invalidate();
    }
}

// --- marks tip --------------------------------------------------------------------------------

TMarksTipTool::TMarksTipTool(TComponent* AOwner) : TDuzCustomToolSeries(AOwner)
{
    // The tip box starts hidden and without a parent; ChartEvent gives it the chart just before
    // drawing it. Its visible flag also tells whether a drawn tip is showing now.
    FFormat = std::make_unique<TTextShape>(nullptr);
    FFormat->SetVisible(false);
    FFormat->SetTextAlign(taCenter);
    FFormat->DefaultCustom = true;
    FFormat->SetCustomPosition(true);
}

TMarksTipTool::~TMarksTipTool() = default;

void TMarksTipTool::Publish(TPublisher& p)
{
    auto b = p.For<TMarksTipTool>();
    b.Boolean("Active", &TMarksTipTool::Active, &TMarksTipTool::SetActive).Default(1);
    // The tip box's font, stored with the box.
    b.Object<TDuzFont>("Font", &TMarksTipTool::Font, &TMarksTipTool::SetFont).NeverStored();
    b.Object<TTextShape>("Format", &TMarksTipTool::Format, &TMarksTipTool::SetFormat);
    b.Integer("HideDelay", &TMarksTipTool::HideDelay, &TMarksTipTool::SetHideDelay).Default(2500);
    b.Enum("MouseAction", TMarkToolMouseActionType, &TMarksTipTool::MouseAction, &TMarksTipTool::SetMouseAction)
        .Default(mtmMove);
    b.Integer("MouseDelay", &TMarksTipTool::MouseDelay, &TMarksTipTool::SetMouseDelay).Default(500);
    b.Component<TChartSeries>("Series", &TMarksTipTool::Series, &TMarksTipTool::SetSeries);
    b.Enum("Style", TSeriesMarksStyleType, [](const TMarksTipTool& t) { return t.Style; },
           [](TMarksTipTool& t, TSeriesMarksStyle v) { t.Style = v; })
        .Default(smsLabelOrValue);
    b.Boolean("SystemHints", [](const TMarksTipTool& t) { return t.SystemHints; },
              [](TMarksTipTool& t, bool v) { t.SystemHints = v; })
        .Default(1);
}
DUZ_IMPLEMENT_CLASS(TMarksTipTool, TDuzCustomToolSeries)

QString TMarksTipTool::Description() const
{
    return DuzMsg_MarksTipTool;
}

QString TMarksTipTool::LongDescription() const
{
    return DuzMsg_MarksTipDesc;
}

void TMarksTipTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TMarksTipTool*>(Source)) {
        // Copies the box's contents into the existing one, font included, so no separate font copy
        // is needed.
        FFormat->Assign(s->FFormat.get());
        FMouseAction = s->FMouseAction;
        Style = s->Style;
    }
    TDuzCustomToolSeries::Assign(Source);
}

TDuzFont* TMarksTipTool::Font() const
{
    return FFormat->Font();
}

void TMarksTipTool::SetFont(const TDuzFont* Value)
{
    FFormat->SetFont(Value);
}

void TMarksTipTool::SetFormat(const TTextShape* Value)
{
    FFormat->Assign(Value);
}

// With system hints the delay belongs to the application, so the value read is shared with its
// other hints. Without them, or without an application object, the tool's own value counts.
int TMarksTipTool::HideDelay() const
{
    return SystemHints && Application ? Application->HintHidePause() : FHideDelay;
}

// The tool keeps its own value too: a file gives the delays before it gives the hint kind,
// so a drawn tip's delay would otherwise be lost on loading.
void TMarksTipTool::SetHideDelay(int Value)
{
    if (SystemHints && Application)
        Application->SetHintHidePause(Value);
    FHideDelay = Value;
}

int TMarksTipTool::MouseDelay() const
{
    return SystemHints && Application ? Application->HintPause() : FMouseDelay;
}

void TMarksTipTool::SetMouseDelay(int Value)
{
    // With system hints on, this changes the pause for the whole application and not just for this
    // chart.
    if (SystemHints && Application)
        Application->SetHintPause(Value);
    FMouseDelay = Value;
}

void TMarksTipTool::SetMouseAction(TMarkToolMouseAction Value)
{
    // A tip shown under the old mouse action is taken down, since the new action may not bring the
    // event that would hide it.
    if (DuzSetValue(FMouseAction, Value))
        HideHint();
}

void TMarksTipTool::SetActive(bool Value)
{
    TDuzCustomToolSeries::SetActive(Value);
    // Once inactive, the tool may get no further mouse events to remove a tip still on screen.
    if (!Value)
        HideHint();
}

// The series' chart comes first, as the tip belongs where the points are; the tool's own chart
// serves when no series is set or the series has no chart.
TCustomDuzPanel* TMarksTipTool::TipChart() const
{
    if (Series() && Series()->ParentPanel())
        return Series()->ParentPanel();
    return ParentPanel();
}

// Takes down whichever kind of tip is in use. OnCancelHint is called each time there is a chart,
// even if no tip was showing, so a handler must cope with repeated calls.
void TMarksTipTool::HideHint()
{
    TCustomDuzPanel* chart = TipChart();
    if (!chart)
        return;
    if (OnCancelHint)
        OnCancelHint(this);
    if (SystemHints) {
        InternalCancelHint(chart);
    } else if (FFormat->Visible()) {
        // The box is part of the chart's picture, so it disappears with the repaint.
        FFormat->SetVisible(false);
        chart->Invalidate();
    }
}

void TMarksTipTool::StartTimer()
{
    // The timer is made on first use and then kept. It switches itself off when it fires, so each
    // start hides one tip.
    if (!FTimer) {
        FTimer = std::make_unique<::TTimer>();
        FTimer->OnTimer = [this](::TObject*) {
            FTimer->SetEnabled(false);
            HideHint();
        };
    }
    // Switching off and on again restarts the count, so a tip stays for the full delay after the
    // latest mouse event that showed it.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(FHideDelay);
    FTimer->SetEnabled(true);
}

void TMarksTipTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                    int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    // Each mouse action listens to one event: moves for mtmMove, button presses for mtmClick.
    const bool wanted = (AEvent == cmeMove && FMouseAction == mtmMove) || (AEvent == cmeDown && FMouseAction == mtmClick);
    TCustomDuzPanel* chart = TipChart();
    if (!wanted || !chart)
        return;
    TChartSeries* series = nullptr;
    int index = -1;
    if (Series()) {
        // With a series set, the others are not looked at, even if the mouse is on one of their
        // points.
        index = Series()->Clicked(X, Y);
        if (index != -1)
            series = Series();
    } else if (TCustomAxisPanel* panel = chart->AsAxisPanel()) {
        // Goes from the last series to the first, so where points overlap the later series gets
        // the tip. The loop ends at the first hit, which leaves index belonging to the series
        // found.
        for (int i = panel->SeriesCount() - 1; i >= 0 && !series; --i) {
            TChartSeries* s = panel->Series(i);
            if (!s->Active())
                continue;
            index = s->Clicked(X, Y);
            if (index != -1)
                series = s;
        }
    }
    if (!series) {
        // Counts the tip tools on the chart, this one included. With two or more, a miss here must
        // not hide the tip, because another tool may just have shown one for its own series; a
        // single tool can hide it freely.
        int tips = 0;
        if (TChartTools* tools = chart->GetTools())
            for (TDuzCustomTool* t : tools->Items())
                if (dynamic_cast<TMarksTipTool*>(t))
                    ++tips;
        if (tips <= 1)
            HideHint();
        return;
    }
    InternalShowHint(series, index, Style, Font(), Brush()->Color(), this, OnGetText, {X, Y});
    // The timer serves the drawn box alone; system hints follow the application's pause. A delay
    // of 0 starts no timer, so the box stays until a miss or until the mouse leaves.
    if (!SystemHints && FHideDelay > 0)
        StartTimer();
}

void TMarksTipTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolSeries::ChartEvent(AEvent);
    TCustomDuzPanel* chart = TipChart();
    if (!chart)
        return;
    // With system hints the pause is the application's, which any tool may change.
    if (AEvent == cteMouseLeave && HideDelay() == 0) {
        // With no delay set, nothing else would take the tip down once the mouse is off the chart.
        HideHint();
    } else if (AEvent == cteAfterDraw && !SystemHints && FFormat->Visible()) {
        // Drawn after the rest of the chart, so the box lies on top. The parent is set on each
        // paint, as TipChart can give another chart once the series changes.
        FFormat->SetParent(chart);
        FFormat->Draw(chart, FFormat->ShapeBounds, 0, 0);
    }
}

}  // namespace duz
