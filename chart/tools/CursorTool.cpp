// The cursor tool: horizontal and vertical lines (and a scope figure) at a point of the
// chart that the user drags or that follows the mouse, optionally snapped to a series.
#include "chart/tools/DuzTools.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Titles.h"
#include "platform/ui/Control.h"

#include <cmath>

namespace duz {

namespace {
}

const TEnumType TCursorToolStyleType{"TCursorToolStyle",
                                     {"cssHorizontal", "cssVertical", "cssBoth", "cssScope", "cssScopeOnly"}};
const TEnumType TScopeCursorStyleType{"TScopeCursorStyle",
                                      {"scsRectangle", "scsCircle", "scsDiamond", "scsEmpty", "scsCamera"}};
const TEnumType TSnapStyleType{"TSnapStyle", {"ssDefault", "ssHorizontal", "ssVertical"}};

TCursorTool::TCursorTool(TComponent* AOwner) : TDuzCustomToolSeries(AOwner) {}

TCursorTool::~TCursorTool()
{
    delete FAxisAnnotation;
}

void TCursorTool::Publish(TPublisher& p)
{
    auto b = p.For<TCursorTool>();
    b.Boolean("Active", &TCursorTool::Active, &TCursorTool::SetActive).Default(1);
    b.Integer("ClickTolerance", [](const TCursorTool& t) { return t.ClickTolerance; },
              [](TCursorTool& t, int v) { t.ClickTolerance = v; })
        .Default(3);
    b.Boolean("FollowMouse", [](const TCursorTool& t) { return t.FollowMouse; },
              [](TCursorTool& t, bool v) { t.FollowMouse = v; })
        .Default(0);
    b.Boolean("FullRepaint", &TCursorTool::FullRepaint, &TCursorTool::SetFullRepaint).Default(0);
    b.Integer("HorizSize", &TCursorTool::HorizSize, &TCursorTool::SetHorizSize).Default(0);
    b.Object<TDuzPen>("Pen", [](TCursorTool& t) { return t.Pen(); }, [](TCursorTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Component<TChartSeries>("Series", &TCursorTool::Series, &TCursorTool::SetSeries);
    b.Integer("ScopeSize", &TCursorTool::ScopeSize, &TCursorTool::SetScopeSize).Default(4);
    b.Enum("ScopeStyle", TScopeCursorStyleType, &TCursorTool::ScopeStyle, &TCursorTool::SetScopeStyle)
        .Default(scsRectangle);
    b.Boolean("Snap", [](const TCursorTool& t) { return t.Snap; }, [](TCursorTool& t, bool v) { t.Snap = v; })
        .Default(0);
    b.Enum("SnapStyle", TSnapStyleType, [](const TCursorTool& t) { return t.SnapStyle; },
           [](TCursorTool& t, TSnapStyle v) { t.SnapStyle = v; })
        .Default(ssDefault);
    b.Enum("Style", TCursorToolStyleType, &TCursorTool::Style, &TCursorTool::SetStyle).Default(cssBoth);
    b.Boolean("UseSeriesZ", &TCursorTool::UseSeriesZ, &TCursorTool::SetUseSeriesZ).Default(0);
    b.Integer("VertSize", &TCursorTool::VertSize, &TCursorTool::SetVertSize).Default(0);
}
DUZ_IMPLEMENT_CLASS(TCursorTool, TDuzCustomToolSeries)

QString TCursorTool::Description() const
{
    return DuzMsg_CursorTool;
}

QString TCursorTool::LongDescription() const
{
    return DuzMsg_CursorToolDesc;
}

void TCursorTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TCursorTool*>(Source)) {
        // Copies the annotation's content into this tool's own one, or deletes it when the source
        // has none. The fields below are written directly, so no setter snaps or repaints halfway
        // through the copy.
        SetAxisAnnotation(s->FAxisAnnotation);
        FUseChartRect = s->FUseChartRect;
        FXValue = s->FXValue;
        FYValue = s->FYValue;
        ClickTolerance = s->ClickTolerance;
        FollowMouse = s->FollowMouse;
        FFullRepaint = s->FFullRepaint;
        FHorizSize = s->FHorizSize;
        FScopeSize = s->FScopeSize;
        FScopeStyle = s->FScopeStyle;
        Snap = s->Snap;
        SnapStyle = s->SnapStyle;
        FStyle = s->FStyle;
        FUseSeriesZ = s->FUseSeriesZ;
        FVertSize = s->FVertSize;
    }
    TDuzCustomToolSeries::Assign(Source);
}

// Creates the annotation on first use, so merely asking for it changes the tool. Code that only
// wants to know whether one exists tests FAxisAnnotation instead, as GetChildren does.
TAnnotationTool* TCursorTool::AxisAnnotation()
{
    if (!FAxisAnnotation)
        FAxisAnnotation = CreateAnnotation(this, ParentPanel());
    return FAxisAnnotation;
}

// Null deletes the annotation. Any other value is only copied from, and the caller keeps the
// object it passed.
void TCursorTool::SetAxisAnnotation(const TAnnotationTool* Value)
{
    if (!Value) {
        delete FAxisAnnotation;
        FAxisAnnotation = nullptr;
        return;
    }
    AxisAnnotation()->Assign(Value);
}

void TCursorTool::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    TDuzCustomToolSeries::GetChildren(Proc, Root);
    // Reads the field, not AxisAnnotation(), so that listing the children does not create one.
    if (FAxisAnnotation)
        Proc(FAxisAnnotation);
}

void TCursorTool::ReadChild(TDuzCustomTool* Child)
{
    FAxisAnnotation = AdoptChildAnnotation(this, FAxisAnnotation, Child, ParentPanel());
}

void TCursorTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomToolSeries::SetParentChart(Value);
    // The annotation draws on the same chart as the cursor, so it has to follow each change of
    // parent, including a change to null.
    if (FAxisAnnotation)
        FAxisAnnotation->InternalSetParent(Value);
    Repaint();
}

void TCursorTool::SetSeries(TChartSeries* Value)
{
    TDuzCustomToolSeries::SetSeries(Value);
    // The remembered index belonged to the previous series. With -1, the next snap made by a mouse
    // move is reported through OnSnapChange even if the index is the same number.
    IOldSnap = -1;
    if (Value && !(ComponentState() & csLoading)) {
        SnapToPoint();
        Repaint();
    }
}

void TCursorTool::SetStyle(TCursorToolStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    // The style decides which coordinates SnapToPoint may move and, with ssDefault, how distance
    // is measured, so the nearest point can change with it.
    SnapToPoint();
    Repaint();
}

void TCursorTool::SetScopeStyle(TScopeCursorStyle Value)
{
    if (DuzSetValue(FScopeStyle, Value))
        Repaint();
}

void TCursorTool::SetXValue(double Value)
{
    // Set before the equality test: a value equal to the stored one still counts as given, and
    // CalcScreenPositions then does not replace it with the middle of the axis.
    IXValid = true;
    if (FXValue == Value)
        return;
    FXValue = Value;
    IOldSnap = -1;
    // Runs before Changed, so that OnChange receives the pixel position that goes with the new
    // value. The -1 tells the handler that no series point was snapped to.
    CalcScreenPositions();
    Changed(-1);
    Repaint();
}

void TCursorTool::SetYValue(double Value)
{
    // As for X, the value counts as given even when it equals the stored one.
    IYValid = true;
    if (FYValue == Value)
        return;
    FYValue = Value;
    IOldSnap = -1;
    CalcScreenPositions();
    Changed(-1);
    Repaint();
}

void TCursorTool::Changed(int ValueIndex)
{
    if (OnChange)
        OnChange(this, IXPos, IYPos, FXValue, FYValue, Series(), ValueIndex);
}

// --- axes and rectangles ---------------------------------------------------------------------

namespace {
// The chart's first visible axis of one orientation: the two standard ones, then the
// custom axes; the first standard one when none is visible.
TChartAxis* firstVisibleAxis(TCustomDuzPanel* chart, TChartAxis* first, TChartAxis* second, bool horizontal)
{
    if (first && first->Visible())
        return first;
    if (second && second->Visible())
        return second;
    if (TCustomAxisPanel* panel = chart->AsAxisPanel()) {
        const TChartAxes& axes = panel->Axes();
        for (int i = 6; i < axes.Count(); ++i) {
            TChartAxis* a = axes.Items(i);
            if (a->Visible() && a->Horizontal() == horizontal)
                return a;
        }
    }
    return first;
}
}  // namespace

// A series' own axis is returned whether it is visible or not; the search for a visible axis
// applies only without a series. The result is null when there is neither series nor chart, so
// callers must test it.
TChartAxis* TCursorTool::HorizAxis() const
{
    if (Series())
        return Series()->GetHorizAxis();
    TCustomDuzPanel* chart = ParentPanel();
    return chart ? firstVisibleAxis(chart, chart->GetBottomAxis(), chart->GetTopAxis(), true) : nullptr;
}

TChartAxis* TCursorTool::VertAxis() const
{
    if (Series())
        return Series()->GetVertAxis();
    TCustomDuzPanel* chart = ParentPanel();
    return chart ? firstVisibleAxis(chart, chart->GetLeftAxis(), chart->GetRightAxis(), false) : nullptr;
}

// The area the cursor may occupy: the chart rectangle or the span of the two axes. It stays all
// zeros when an axis or the chart is missing. The event comes last, so a handler can replace
// whatever was worked out.
TRect TCursorTool::GetAxisRect()
{
    TRect R{};
    if (FUseChartRect) {
        if (ParentPanel())
            R = ParentPanel()->ChartRect;
    } else if (TChartAxis* h = HorizAxis(); h) {
        if (TChartAxis* v = VertAxis()) {
            R.Left = h->IStartPos;
            R.Right = h->IEndPos;
            R.Top = v->IStartPos;
            R.Bottom = v->IEndPos;
        }
    }
    if (OnGetAxisRect)
        OnGetAxisRect(this, R);
    return R;
}

// The sizes are half lengths around the point: FHorizSize 20 at X = 100 gives 80 to 120. A size of
// 0 keeps the full extent of R in that direction. The result is not clipped to R.
TRect TCursorTool::MouseRectangle(const TRect& R, int X, int Y, bool Restrict) const
{
    TRect result = R;
    if (Restrict) {
        if (FHorizSize != 0) {
            result.Left = X - FHorizSize;
            result.Right = X + FHorizSize;
        }
        if (FVertSize != 0) {
            result.Top = Y - FVertSize;
            result.Bottom = Y + FVertSize;
        }
    }
    return result;
}

int TCursorTool::CursorZ()
{
    TChartSeries* s = Series();
    if (FUseSeriesZ && s) {
        if (!Snap)
            return s->StartZ;
        // A snapped cursor lies at the depth of its point. The index is checked against Count()
        // because the series may have lost points since the last snap; without a usable index the
        // middle of the series is taken.
        if (s->HasZValues && IOldSnap >= 0 && IOldSnap < s->Count()) {
            TCustomAxisPanel* panel = ParentChart();
            if (panel && panel->DepthAxis())
                return panel->DepthAxis()->CalcPosValue(s->GetYValueList(QStringLiteral("Z"))->GetValue(IOldSnap));
        }
        return s->MiddleZ;
    }
    return DuzRound(CustomZ);
}

// Changes X and Y in place, moving a mouse position onto the plane at CursorZ. Callers that still
// need the raw position must pass copies.
void TCursorTool::ConvertMouse(int& X, int& Y)
{
    if (FUseSeriesZ && ParentPanel() && ParentPanel()->Canvas())
        ParentPanel()->Canvas()->Calculate2DPosition(X, Y, CursorZ());
}

// --- values and screen position ------------------------------------------------------------------

void TCursorTool::CalcValuePositions(int X, int Y)
{
    TChartAxis* h = HorizAxis();
    TChartAxis* v = VertAxis();
    if (!h || !v)
        return;
    // Dragging one line must leave the other where it is: ccVertical changes only X and
    // ccHorizontal only Y. With ccBoth or ccNone both values are read from the pixels.
    if (IDragging != ccVertical) {
        FYValue = v->CalcPosPoint(Y);
        IYValid = true;
    }
    if (IDragging != ccHorizontal) {
        FXValue = h->CalcPosPoint(X);
        IXValid = true;
    }
}

void TCursorTool::CalcScreenPositions()
{
    // The flag is set by the first cteAfterDraw event. Until then the setters only store values,
    // since the axes have not been laid out for a draw.
    if (!IAxisValid)
        return;
    TChartAxis* h = HorizAxis();
    TChartAxis* v = VertAxis();
    if (!h || !v)
        return;
    // Taken before the flags change below. When both values were already given, only their pixels
    // are refreshed and Changed is not called, so ordinary redraws do not raise OnChange.
    const bool both = IXValid && IYValid;
    if (IXValid)
        IXPos = h->CalcPosValue(FXValue);
    if (IYValid)
        IYPos = v->CalcPosValue(FYValue);
    if (both)
        return;
    if (!IXValid) {
        // Without a given value the cursor starts in the middle of the axis: 40 to 240 gives 140.
        // One that follows the mouse starts at pixel 0.
        IXPos = FollowMouse ? 0 : (h->IStartPos + h->IEndPos) / 2;
        IXValid = true;
    }
    if (!IYValid) {
        IYPos = FollowMouse ? 0 : (v->IStartPos + v->IEndPos) / 2;
        IYValid = true;
    }
    CalcValuePositions(IXPos, IYPos);
    // Snapping may move the values away from the pixels they were just read from, so the pixels
    // are worked out once more before Changed reports them.
    const int snapped = SnapToPoint();
    IXPos = h->CalcPosValue(FXValue);
    IYPos = v->CalcPosValue(FYValue);
    Changed(snapped);
}

// Scans the series' first to last index for the point closest to the cursor, returning -1 without
// a series or points. Distances are in axis values, not pixels. With the cursor at (2.4, 10) and
// points (2, 14) and (3, 10), ssVertical compares 0.4 with 0.6 and picks the first, while the
// combined distance compares about 4.02 with 0.6 and picks the second.
int TCursorTool::NearestPoint(TCursorToolStyle AStyle, double& Difference)
{
    Difference = -1;
    TChartSeries* s = Series();
    int first = 0, last = -1;
    if (!s || !DuzGetFirstLastSeries(s, first, last) || first > last)
        return -1;
    const TChartValueList* xs = s->XValues();
    const TChartValueList* ys = s->YValues();
    const TChartValueList* vs = s->HasZValues ? s->GetYValueList(QStringLiteral("Z")) : ys;
    int result = -1;
    for (int i = first; i <= last; ++i) {
        double d;
        const TSnapStyle snapBy = SnapStyle;
        if (snapBy == ssHorizontal || (snapBy == ssDefault && AStyle == cssHorizontal))
            d = std::abs(FYValue - ys->GetValue(i));
        else if (snapBy == ssVertical || (snapBy == ssDefault && AStyle == cssVertical))
            d = std::abs(FXValue - xs->GetValue(i));
        else
            d = std::hypot(FXValue - xs->GetValue(i), FYValue - vs->GetValue(i));
        // Here -1 means that nothing has been measured yet, which no real distance can equal. The
        // strict comparison lets the earlier of two equally near points win.
        if (Difference == -1 || d < Difference) {
            Difference = d;
            result = i;
        }
    }
    return result;
}

// Returns the index snapped to, or -1 when snapping is off or finds nothing, leaving the values as
// they were. It changes values only, so callers that need IXPos and IYPos must recompute them
// afterwards.
int TCursorTool::SnapToPoint()
{
    if (!Snap || !Series())
        return -1;
    double difference = 0;
    const int index = NearestPoint(FStyle, difference);
    if (index == -1)
        return -1;
    TChartSeries* s = Series();
    // A vertical cursor keeps its Y value and a horizontal one its X value, because that
    // coordinate has no line to move.
    if (FStyle != cssVertical)
        FYValue = s->YValues()->GetValue(index);
    if (FStyle != cssHorizontal)
        FXValue = s->XValues()->GetValue(index);
    return index;
}

// --- drawing ------------------------------------------------------------------------------

bool TCursorTool::ShouldForceRepaint()
{
    // Decides between repainting the whole chart and drawing in XOR mode, where drawing the same
    // lines a second time erases them. A visible annotation needs the full repaint, as its text
    // and box are not drawn as erasable lines.
    TCustomDuzPanel* chart = ParentPanel();
    return FFullRepaint || !chart || !chart->Canvas() || !chart->Canvas()->SupportsXORMode()
        || IsVisible(FAxisAnnotation);
}

// Draws the cursor at IXPos and IYPos. In XOR mode a second call at the same position removes it,
// so the position, style and sizes must not change between the drawing call and the erasing one.
void TCursorTool::RedrawCursor()
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    // A clear brush keeps the chart visible inside the rectangle, circle or diamond of the scope.
    canvas->Brush()->SetStyle(bsClear);
    if (chart->Monochrome()) {
        canvas->AssignVisiblePen(Pen());
        canvas->Pen()->SetColor(0xC0C0C0);
    } else if (ShouldForceRepaint()) {
        canvas->AssignVisiblePen(Pen());
    } else {
        DuzPrepareXorPen(chart, Pen());
    }
    const bool is3D = chart->View3D();
    const int z = CursorZ();
    auto hline = [&](int l, int r, int y) {
        if (is3D)
            canvas->HorizLine3D(l, r, y, z);
        else
            canvas->DoHorizLine(l, r, y);
    };
    auto vline = [&](int x, int t, int b) {
        if (is3D)
            canvas->VertLine3D(x, t, b, z);
        else
            canvas->DoVertLine(x, t, b);
    };
    // Around a scope FHorizSize and FVertSize are the lengths of the arms outside the figure. For
    // scsCamera they widen an outer frame instead, and the cross stays inside the inner square.
    auto scope = [&] {
        if (FScopeStyle == scsEmpty)
            return;
        const TRect S = RectFromCenter(IXPos, IYPos, FScopeSize, FScopeSize);
        if (FScopeStyle == scsCamera) {
            const TRect C{S.Left - FHorizSize, S.Top - FVertSize, S.Right + FHorizSize, S.Bottom + FVertSize};
            if (is3D)
                canvas->RectangleWithZ(C, z);
            else
                canvas->Rectangle(C.Left, C.Top, C.Right, C.Bottom);
            hline(S.Left, S.Right, IYPos);
            vline(IXPos, S.Top, S.Bottom);
            return;
        }
        hline(S.Left - FHorizSize, S.Left, IYPos);
        hline(S.Right, S.Right + FHorizSize, IYPos);
        vline(IXPos, S.Top - FVertSize, S.Top);
        vline(IXPos, S.Bottom, S.Bottom + FVertSize);
        switch (FScopeStyle) {
        case scsRectangle:
            if (is3D)
                canvas->RectangleWithZ(S, z);
            else
                canvas->Rectangle(S.Left, S.Top, S.Right, S.Bottom);
            break;
        case scsCircle:
            if (is3D)
                canvas->EllipseWithZ(S, z);
            else
                canvas->Ellipse(S.Left, S.Top, S.Right, S.Bottom);
            break;
        case scsDiamond:
            canvas->Diamond(S, z, z);
            break;
        default:
            break;
        }
    };
    // A scope alone skips the axis rectangle, so it is drawn even when its point lies outside the
    // axes. The line styles test each line separately and drop one whose position is out of range,
    // for example after a zoom.
    if (FStyle == cssScopeOnly) {
        scope();
    } else {
        const TRect R = GetAxisRect();
        const TRect M = MouseRectangle(R, IXPos, IYPos, true);
        auto horizontal = [&] {
            if (IYPos >= R.Top && IYPos <= R.Bottom)
                hline(M.Left, M.Right, IYPos);
        };
        auto vertical = [&] {
            if (IXPos >= R.Left && IXPos <= R.Right)
                vline(IXPos, M.Top, M.Bottom);
        };
        switch (FStyle) {
        case cssHorizontal: horizontal(); break;
        case cssVertical: vertical(); break;
        case cssScope:
            scope();
            horizontal();
            vertical();
            break;
        default:
            horizontal();
            vertical();
            break;
        }
    }
    if (IsVisible(FAxisAnnotation)) {
        TTextShape* shape = FAxisAnnotation->Shape();
        // One annotation serves both directions: it shows the X value beside the horizontal axis,
        // except for a purely horizontal cursor, which shows Y beside the vertical axis.
        const bool byX = FStyle != cssHorizontal;
        TChartAxis* axis = byX ? HorizAxis() : VertAxis();
        if (axis) {
            FAxisAnnotation->SetText(axis->LabelValue(byX ? FXValue : FYValue));
            // Needs the text set just above, since the width and height it yields are used for
            // centring: at IXPos 200, a width of 40 puts the left edge at 180.
            shape->CalcBounds(chart);
            const int penWidth = axis->AxisPen()->Visible() ? axis->AxisPen()->Width() : 0;
            int left, top;
            if (byX) {
                left = IXPos - shape->Width() / 2;
                top = axis->FPosAxis + penWidth;
            } else {
                top = IYPos - shape->Height() / 2;
                left = axis->FPosAxis + penWidth - shape->Width();
            }
            shape->SetCustomPosition(true);
            // The position is passed relative to the chart's bounds, so their origin is subtracted
            // from the canvas coordinates.
            shape->MoveTo(left - chart->ChartBounds().Left, top - chart->ChartBounds().Top);
            FAxisAnnotation->DoDrawText(chart);
        }
    }
    // Puts the pen back to plain copying, so that whatever is drawn next is not combined with the
    // picture by XOR.
    canvas->Pen()->SetMode(pmCopy);
}

TCursorClicked TCursorTool::Clicked(int X, int Y)
{
    const TRect M = MouseRectangle(GetAxisRect(), X, Y, true);
    if (!PointInRect(M, X, Y))
        return ccNone;
    ConvertMouse(X, Y);
    const int dx = std::abs(X - IXPos), dy = std::abs(Y - IYPos);
    const int t = ClickTolerance;
    // The crossing is tested first, otherwise the horizontal test would claim it. With tolerance 3
    // and a cssBoth cursor at (100, 50), a press at (102, 52) takes both lines, (130, 52) the
    // horizontal one and (102, 70) the vertical one. The tolerance itself still counts as a hit.
    if ((FStyle == cssBoth || FStyle == cssScope || FStyle == cssScopeOnly) && dy <= t && dx <= t)
        return ccBoth;
    if (FStyle != cssVertical && FStyle != cssScopeOnly && dy <= t)
        return ccHorizontal;
    if (FStyle != cssHorizontal && FStyle != cssScopeOnly && dx <= t)
        return ccVertical;
    return ccNone;
}

void TCursorTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolSeries::ChartEvent(AEvent);
    if (AEvent != cteAfterDraw || !ParentPanel())
        return;
    // The axes now have their positions for this draw. Pixels are recomputed from the values each
    // time, so the cursor stays on its values when the axes zoom or the chart is resized.
    IAxisValid = true;
    CalcScreenPositions();
    RedrawCursor();
}

void TCursorTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                  int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    switch (AEvent) {
    case cmeDown:
        // A cursor that follows the mouse needs no dragging, so the press is left alone and
        // IDragging stays as it was.
        if (FollowMouse)
            return;
        IDragging = Clicked(X, Y);
        if (IDragging != ccNone)
            chart->CancelMouse = true;
        break;
    case cmeMove: {
        // Copies, because ConvertMouse alters its arguments and Clicked below needs the raw
        // position to convert for itself.
        int x = X, y = Y;
        if (IDragging != ccNone || FollowMouse)
            ConvertMouse(x, y);
        const bool follows = (IDragging != ccNone || FollowMouse) && PointInRect(GetAxisRect(), x, y);
        if (follows) {
            // Asked once, so that the erasing and the redrawing call belong to the same choice of
            // method.
            const bool force = ShouldForceRepaint();
            // Erases the cursor at its old position, so it has to come before the new values and
            // pixels are calculated.
            if (!force)
                RedrawCursor();
            CalcValuePositions(x, y);
            const int snapped = SnapToPoint();
            // The pixels come from the values, not from the mouse, so that a snapped cursor lands
            // on its point.
            if (TChartAxis* h = HorizAxis())
                IXPos = h->CalcPosValue(FXValue);
            if (TChartAxis* v = VertAxis())
                IYPos = v->CalcPosValue(FYValue);
            if (force) {
                // The repaint brings the cursor back through ChartEvent, so nothing is drawn
                // directly here.
                chart->Invalidate();
            } else {
                RedrawCursor();
                chart->ShowScreen();
            }
            Changed(snapped);
            // Compares with the previous index before it is overwritten, so the event fires once
            // when the snapped point changes and not on each move near the same point.
            if (OnSnapChange && snapped != IOldSnap)
                OnSnapChange(this, IXPos, IYPos, FXValue, FYValue, Series(), snapped);
            IOldSnap = snapped;
            if (IDragging != ccNone)
                chart->CancelMouse = true;
        } else if (IDragging == ccNone) {
            // Also a cursor that follows the mouse, once the mouse has left its axes.
            const TCursorClicked part = Clicked(X, Y);
            // Reached only when nothing is dragged; a drag that leaves the axes keeps the cursor
            // at its last position. The pointer shows the direction in which the part under it can
            // be moved.
            switch (part) {
            case ccHorizontal: chart->SetCursor(crVSplit); break;
            case ccVertical: chart->SetCursor(crHSplit); break;
            case ccBoth: chart->SetCursor(crSizeAll); break;
            case ccNone: break;
            }
            chart->CancelMouse = part != ccNone;
        }
        break;
    }
    case cmeUp:
        IDragging = ccNone;
        break;
    }
}

}  // namespace duz
