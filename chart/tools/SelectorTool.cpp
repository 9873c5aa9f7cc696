// The selector: hit test, handles, box dragging and chart resizing.
#include "chart/tools/SelectorTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/Geometry.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/TextShape.h"
#include "platform/ui/Control.h"

#include <cstdlib>

namespace duz {

TSelectorTool::TSelectorTool(TComponent* AOwner) : TDuzCustomTool(AOwner) {}

TSelectorTool::~TSelectorTool()
{
    Destroying();  // no repaint and no OnSelected from here on
    // Drops the free notification held on the selected series. Destroying has already been called,
    // so the DoSelected at the end of SetSeries returns without repainting or raising OnSelected.
    SetSeries(nullptr);
    if (IListening)
        IListening->RemoveListener(this);
}

void TSelectorTool::Publish(TPublisher& p)
{
    using T = TSelectorTool;
    auto b = p.For<T>();
    b.Boolean("Active", &T::Active, &T::SetActive).Default(1);
    b.Boolean("AllowDrag", &T::AllowDrag, &T::SetAllowDrag).Default(1);
    b.Boolean("AllowResizeChart", &T::AllowResizeChart, &T::SetAllowResizeChart).Default(0);
    b.Object<TDuzBrush>("Brush", [](T& t) { return t.Brush(); }, [](T& t, TDuzBrush* v) { t.SetBrush(v); });
    b.Integer("Cursor", &T::Cursor, &T::SetCursor).Default(-21);
    b.Integer("HandleSize", &T::HandleSize, &T::SetHandleSize).Default(3);
    b.Object<TDuzPen>("Pen", [](T& t) { return t.Pen(); }, [](T& t, TDuzPen* v) { t.SetPen(v); });
}
DUZ_IMPLEMENT_CLASS(TSelectorTool, TDuzCustomTool)

QString TSelectorTool::Description() const
{
    return DuzMsg_SelectorTool;
}

QString TSelectorTool::LongDescription() const
{
    return DuzMsg_SelectorDesc;
}

// Null both when the tool has no parent panel and when the panel is not a TCustomChart, so callers
// test the result before using it.
TCustomChart* TSelectorTool::Chart() const
{
    return dynamic_cast<TCustomChart*>(ParentPanel());
}

// --- the pick --------------------------------------------------------------------------------------

void TSelectorTool::EmptySelection()
{
    // Resets the fields without telling anyone. Callers fill in the new pick first and then call
    // DoSelected once, so listeners don't see a half-built selection. Part.PointIndex is left as
    // it was.
    Part.Part = cpNone;
    Part.ASeries = nullptr;
    Part.AAxis = nullptr;
    FAnnotation = nullptr;
    FShape = nullptr;
    FWall = nullptr;
}

// Clearing an already empty selection raises no event and causes no repaint.
void TSelectorTool::ClearSelection()
{
    if (Part.Part == cpNone && !FAnnotation && !FShape && !FWall)
        return;
    EmptySelection();
    DoSelected();
}

// Forgets both gestures at once. ChartMouseEvent must read IDragged and IResized before calling
// this, or the closing events would be lost.
void TSelectorTool::StopDragging()
{
    IDragging = false;
    IDragged = false;
    IResizingChart = false;
    IResized = false;
}

bool TSelectorTool::ClickedCorner(int X, int Y) const
{
    const TCustomDuzPanel* chart = ParentPanel();
    // The bottom right corner, with 8 pixels of slack on both sides. On a 400 by 300 chart, X from
    // 392 to 408 together with Y from 292 to 308 counts as a hit.
    return chart && std::abs(X - chart->Width()) <= 8 && std::abs(Y - chart->Height()) <= 8;
}

TChartTitle* TSelectorTool::SelectedTitle() const
{
    TCustomChart* chart = Chart();
    if (!chart)
        return nullptr;
    switch (Part.Part) {
    case cpTitle:
        return chart->Title();
    case cpFoot:
        return chart->Foot();
    case cpSubTitle:
        return chart->SubTitle();
    case cpSubFoot:
        return chart->SubFoot();
    default:
        return nullptr;
    }
}

void TSelectorTool::DoSelected()
{
    // The destructor still goes through SetSeries, and handlers must not be called with a tool
    // that is being torn down.
    if (IsDestroying())
        return;
    Repaint();
    if (OnSelected)
        OnSelected(this);
}

void TSelectorTool::SetAnnotation(TAnnotationTool* Value)
{
    // An annotation has no clicked part of its own, so it is stored with cpNone. The pointer
    // comparison is what tells it apart from an empty selection.
    if (Part.Part == cpNone && Value == FAnnotation)
        return;
    EmptySelection();
    FAnnotation = Value;
    FShape = Value ? Value->Shape() : nullptr;
    Part.Part = cpNone;
    DoSelected();
}

void TSelectorTool::SetWall(TChartWall* Value)
{
    if (Part.Part == cpNone && Value == FWall)
        return;
    EmptySelection();
    FWall = Value;
    TCustomChart* chart = Chart();
    // Only the chart's back wall gets cpChartRect, the part under which Selection returns FWall
    // and DoDrawHandles marks the corners of the chart rectangle.
    Part.Part = chart && Value && Value == chart->BackWall() ? cpChartRect : cpNone;
    DoSelected();
}

void TSelectorTool::SetSeries(TChartSeries* Value)
{
    if (Part.Part == cpSeries && Value == Part.ASeries)
        return;
    // The old series must be released before EmptySelection clears the pointer to it.
    if (Part.ASeries)
        Part.ASeries->RemoveFreeNotification(this);
    EmptySelection();
    // The part becomes cpSeries even for a null Value. Selection then returns null rather than the
    // panel, and no series handles are drawn.
    Part.Part = cpSeries;
    Part.ASeries = Value;
    if (Value) {
        Value->FreeNotification(this);
        // The tool follows the series to its panel, which also moves the listener registration
        // there.
        SetParentChart(Value->ParentPanel());
    }
    Part.PointIndex = -1;
    DoSelected();
}

TPersistent* TSelectorTool::Selection() const
{
    // Tested before the part, because an annotation is stored with cpNone and the switch would
    // return the panel instead.
    if (FAnnotation)
        return FAnnotation;
    switch (Part.Part) {
    case cpNone:
        return ParentPanel();
    case cpAxis:
        return Part.AAxis;
    case cpSeries:
        return Part.ASeries;
    case cpChartRect:
        return FWall;
    case cpSeriesMarks:
        return Part.ASeries ? Part.ASeries->Marks() : nullptr;
    case cpAxisTitle:
        return Part.AAxis ? Part.AAxis->Title() : nullptr;
    case cpSeriesPointer:
        return nullptr;
    case cpLegend:
    case cpTitle:
    case cpFoot:
    case cpSubTitle:
    case cpSubFoot:
        return FShape;
    }
    return nullptr;
}

void TSelectorTool::SetParentChart(TCustomDuzPanel* Value)
{
    // The panel is unchanged, so the base class is still called but the listener isn't registered
    // a second time.
    if (Value == ParentPanel()) {
        TDuzCustomTool::SetParentChart(Value);
        return;
    }
    // A panel already being destroyed is not called back; the pointer to it is simply dropped.
    if (IListening && !(IListening->ComponentState() & csDestroying))
        IListening->RemoveListener(this);
    IListening = nullptr;
    TDuzCustomTool::SetParentChart(Value);
    if (Value && !(Value->ComponentState() & csDestroying)) {
        Value->AddListener(this);
        IListening = Value;
    }
}

void TSelectorTool::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzCustomTool::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Runs while the series is being removed, so that later drawing and Selection calls can't
    // reach a dead pointer.
    if (AComponent == Part.ASeries)
        SetSeries(nullptr);
    // Clearing this keeps the destructor from calling RemoveListener on a panel that is gone.
    if (AComponent == IListening)
        IListening = nullptr;
}

void TSelectorTool::DuzEvent(TDuzEvent* Event)
{
    if (IsDestroying() || !Part.ASeries)
        return;
    auto* e = dynamic_cast<TDuzSeriesEvent*>(Event);
    // Switching the series on or off deselects it. This also covers a selection of its marks,
    // since any part that carries this series passes the test.
    if (e && e->Event == seChangeActive && e->Series == Part.ASeries)
        ClearSelection();
}

// --- mouse ------------------------------------------------------------------------------------------

TAnnotationTool* TSelectorTool::CalcClickedAnnotation(int X, int Y) const
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return nullptr;
    // Where annotations overlap, the one that comes first in the chart's tool list wins.
    for (TDuzCustomTool* tool : chart->Tools().Items())
        if (auto* a = dynamic_cast<TAnnotationTool*>(tool); a && a->Clicked(X, Y))
            return a;
    return nullptr;
}

void TSelectorTool::GuessClick(int X, int Y)
{
    TCustomChart* chart = Chart();
    IResizingChart = false;
    EmptySelection();
    FAnnotation = CalcClickedAnnotation(X, Y);
    if (FAnnotation)
        FShape = FAnnotation->Shape();
    // Annotations take precedence: the chart is asked for its own part only when no annotation
    // shape was hit.
    if (!FShape && chart) {
        chart->CalcClickedPart({X, Y}, Part);
        switch (Part.Part) {
        case cpLegend:
            FShape = chart->Legend();
            break;
        case cpTitle:
            FShape = chart->Title();
            break;
        case cpFoot:
            FShape = chart->Foot();
            break;
        case cpSubTitle:
            FShape = chart->SubTitle();
            break;
        case cpSubFoot:
            FShape = chart->SubFoot();
            break;
        case cpChartRect:
            FWall = chart->BackWall();
            break;
        default:
            break;
        }
    }
    // Raised before the drag is set up, so if an OnSelected handler changes the selection, the
    // next line works with the shape it left behind.
    DoSelected();
    // Only picks with a shape can be dragged: annotations, the legend and the titles. Series, axes
    // and walls leave FShape null.
    IDragging = FAllowDrag && FShape;
    if (IDragging) {
        // Keeps the grabbed point under the mouse. A shape at left 100 pressed at X 130 gives -30,
        // so a move to X 150 puts its left at 120.
        IDif = {FShape->Left() - X, FShape->Top() - Y};
        IDragged = false;
        if (chart)
            chart->CancelMouse = true;
    }
}

void TSelectorTool::DoDragShape(int X, int Y)
{
    TCustomDuzPanel* chart = ParentPanel();
    chart->CancelMouse = true;
    // The first movement must pass 2 pixels before anything moves; from then on every
    // pixel counts.
    const int left = X + IDif.X;
    // With the shape at left 100, a first move to 102 is ignored and one to 103 is taken. IDragged
    // is shared by both directions, so once one has passed the threshold the other follows by
    // single pixels.
    if (left != FShape->Left() && (IDragged || std::abs(left - FShape->Left()) > 2)) {
        // The width is read before the left edge moves and written back afterwards, so that
        // dragging doesn't change the size. The height gets the same treatment below.
        const int w = FShape->Width();
        FShape->SetLeft(left);
        FShape->SetWidth(w);
        IDragged = true;
    }
    const int top = Y + IDif.Y;
    if (top != FShape->Top() && (IDragged || std::abs(top - FShape->Top()) > 2)) {
        const int h = FShape->Height();
        FShape->SetTop(top);
        FShape->SetHeight(h);
        IDragged = true;
    }
    if (OnDragging)
        OnDragging(this);
}

void TSelectorTool::DoResizeChart(int X, int Y)
{
    TCustomDuzPanel* chart = ParentPanel();
    if (TDuzPanelHost* host = chart->Host()) {
        // An aligned control has its bounds set by its parent's layout, which would override the
        // size being dragged, so the alignment is dropped first.
        if (::TControl* control = host->Control(); control && control->Align() != alNone)
            control->SetAlign(alNone);
        // Mouse coordinates are relative to the chart's top left corner, so the pointer position
        // is itself the new width and height.
        if (X != chart->Width() || Y != chart->Height())
            host->SetBounds(chart->Left(), chart->Top(), X, Y);
    } else {
        if (X != chart->Width())
            chart->SetWidth(X);
        if (Y != chart->Height())
            chart->SetHeight(Y);
    }
    IResized = true;
    if (OnResizing)
        OnResizing(this);
}

void TSelectorTool::GuessCursor(int X, int Y)
{
    TCustomChart* chart = Chart();
    if (!chart)
        return;
    bool hit = CalcClickedAnnotation(X, Y) != nullptr;
    if (!hit) {
        // A local part is used so that hovering doesn't disturb the current selection.
        TChartClickedPart part;
        chart->CalcClickedPart({X, Y}, part);
        // The plain chart rectangle doesn't count as a hit here, although a click on it does
        // select the back wall.
        hit = part.Part != cpNone && part.Part != cpChartRect;
    }
    if (hit) {
        chart->SetCursor(FCursor);
        chart->CancelMouse = true;
    }
}

void TSelectorTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                    int Y)
{
    TDuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    if ((Shift & ssDouble) || !ParentPanel())
        return;
    switch (AEvent) {
    case cmeDown:
        if (Button != dmbLeft)
            return;
        // The corner is tested first, and a press there starts resizing without changing the
        // selection.
        if (FAllowResizeChart && ClickedCorner(X, Y)) {
            IResizingChart = true;
            IResized = false;
        } else {
            GuessClick(X, Y);
        }
        return;
    case cmeMove:
        // A running drag or resize takes all the movement; the cursor is looked up only when
        // neither is active, and not at all when FCursor is 0.
        if (IDragging && FShape)
            DoDragShape(X, Y);
        else if (IResizingChart)
            DoResizeChart(X, Y);
        else if (FCursor != 0)
            GuessCursor(X, Y);
        return;
    case cmeUp:
        // A press and release without enough movement leaves IDragged false, so a simple click
        // raises only OnSelected.
        if (IDragged && OnDragged)
            OnDragged(this);
        if (IResized && OnResized)
            OnResized(this);
        StopDragging();
        return;
    }
}

// --- handles ----------------------------------------------------------------------------------------

void TSelectorTool::DrawHandle(int X, int Y)
{
    // A square centred on the point: with a handle size of 3, a handle at 50 runs from 47 to 53.
    ParentPanel()->Canvas()->Rectangle(X - FHandleSize, Y - FHandleSize, X + FHandleSize, Y + FHandleSize);
}

void TSelectorTool::DrawCornerHandles(const TRect& R)
{
    DrawHandle(R.Left, R.Top);
    DrawHandle(R.Left, R.Bottom);
    DrawHandle(R.Right, R.Top);
    DrawHandle(R.Right, R.Bottom);
}

void TSelectorTool::DrawSeriesHandles(bool Marks)
{
    TChartSeries* s = Part.ASeries;
    if (!s || s->Count() == 0)
        return;
    TCanvas3D* canvas = ParentPanel()->Canvas();
    const int first = s->FirstVisibleIndex;
    const int last = s->LastVisibleIndex;
    // Equal indices include the case where both are -1, which is treated as the whole series. For
    // 0 to 99, n is 99 and the step 4, giving handles at 0, 4, 8 and so on up to 96.
    const int n = first == last ? s->Count() : last - first;
    // At most about twenty handles.
    const int step = n <= 20 ? 1 : n / 20;
    const int from = first == -1 ? 0 : first;
    // Limits the range to existing points in case LastVisibleIndex lies beyond the current count.
    const int to = last == -1 ? s->Count() - 1 : std::min(last, s->Count() - 1);
    for (int i = from; i <= to; i += step) {
        if (!Marks) {
            int x = 0, y = 0;
            s->CalcSelectionPos(i, x, y);
            canvas->RectangleWithZ({x - FHandleSize, y - FHandleSize, x + FHandleSize, y + FHandleSize}, s->MiddleZ);
            continue;
        }
        TSeriesMarkPosition* pos = s->Marks()->Positions().Get(i);
        if (!pos)
            continue;
        const TRect R = pos->Bounds();
        const int z = s->Marks()->ZPosition;
        for (const TPoint& p : {TPoint{R.Left, R.Top}, TPoint{R.Left, R.Bottom}, TPoint{R.Right, R.Top},
                                TPoint{R.Right, R.Bottom}})
            canvas->RectangleWithZ({p.X - FHandleSize, p.Y - FHandleSize, p.X + FHandleSize, p.Y + FHandleSize}, z);
    }
}

void TSelectorTool::DoDrawHandles()
{
    TCustomChart* chart = Chart();
    TCanvas3D* canvas = chart->Canvas();
    // Stays empty for parts that draw their own handles or have nothing to mark; the width test at
    // the end then skips the corner handles.
    TRect R{};
    switch (Part.Part) {
    case cpNone:
        R = chart->Host() && chart->Host()->Control() && chart->Host()->Control()->Showing() ? chart->GetClientRect()
                                                                                            : chart->ChartBounds();
        // Moved inwards by the handle size so that whole squares fit inside. For 400 by 300 and
        // size 3, the corners become 3, 3 and 397, 297.
        R = {R.Left + FHandleSize, R.Top + FHandleSize, R.Right - FHandleSize, R.Bottom - FHandleSize};
        break;
    case cpLegend:
        if (chart->Legend()->Visible())
            R = chart->Legend()->ShapeBounds;
        break;
    case cpAxis:
        if (Part.AAxis) {
            R = Part.AAxis->AxisRect();
            if (chart->View3D())
                R = canvas->CalcRect3D(R, Part.AAxis->OtherSide ? chart->Width3D : 0);
        }
        break;
    case cpSeries:
        DrawSeriesHandles(false);
        break;
    case cpTitle:
    case cpFoot:
    case cpSubTitle:
    case cpSubFoot:
        if (TChartTitle* title = SelectedTitle())
            R = title->ShapeBounds;
        break;
    case cpChartRect: {
        const TRect& C = chart->ChartRect;
        for (const TPoint& p : {TPoint{C.Left, C.Top}, TPoint{C.Right, C.Top}, TPoint{C.Left, C.Bottom},
                                TPoint{C.Right, C.Bottom}}) {
            // The corners are projected at full depth, so in 3D the handles sit on the rear plane
            // of the chart.
            const TPoint q = canvas->Calculate3DPosition(p.X, p.Y, chart->Width3D);
            DrawHandle(q.X, q.Y);
        }
        break;
    }
    case cpSeriesMarks:
        DrawSeriesHandles(true);
        break;
    case cpSeriesPointer:
        break;
    case cpAxisTitle:
        if (Part.AAxis && Part.AAxis->HasTitle()) {
            TChartAxisTitle* title = Part.AAxis->Title();
            R = title->ShapeBounds;
            if (title->Angle() != 0) {
                TFourPoints P;
                // The rotated title is turned into its four corner points, and the handles go
                // around the upright rectangle enclosing them.
                TDuzShadow::RectToFourPoints(R, title->Angle(), P);
                R = RectFromPolygon(P.data(), int(P.size()));
            }
        }
        break;
    }
    if (R.Right - R.Left > 0)
        DrawCornerHandles(R);
}

void TSelectorTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    TCustomChart* chart = Chart();
    // Handles are drawn after the chart itself so that they lie on top, and are left out of
    // printed output.
    if (AEvent != cteAfterDraw || !chart || chart->Printing || !DrawHandles)
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignVisiblePen(Pen());
    canvas->AssignBrushColor(Brush(), Brush()->Color(), Brush()->BackColor());
    if (FAnnotation)
        DrawCornerHandles(FAnnotation->Bounds());
    else if (FShape)
        DrawCornerHandles(FShape->ShapeBounds);
    else
        DoDrawHandles();
}

}  // namespace duz
