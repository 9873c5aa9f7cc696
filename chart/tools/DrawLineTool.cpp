// User-drawn lines, held in axis values so that they stay with the data.
#include "chart/tools/DuzTools.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzPanelExtended.h"
#include "platform/ui/Control.h"

namespace duz {

namespace {
}

// Lets the user draw, select, move and reshape lines over a chart with the mouse, and paints them
// after the chart itself. Line ends are stored as axis values, while FromPoint and ToPoint hold
// the pixel ends of the line in work; AxisPoint and ScreenPoint convert between the two. A press
// starts either a new line (IDrawing) or a drag of the selected one (IHandle), moves update the
// pixel ends, and the release stores them and clears that state. Where the canvas supports XOR
// drawing, a moving line is erased by drawing it again; otherwise the chart is invalidated.
const TEnumType TDrawLineStyleType{"TDrawLineStyle",
                                   {"dlLine", "dlHorizParallel", "dlVertParallel", "dlRectangle", "dlEllipse"}};

// --- one line -------------------------------------------------------------------------------

TDrawLine::TDrawLine(TCollection* Collection) : TCollectionItem(Collection) {}

// Fills the fields directly, so the handler sees a line with its coordinates in place and the tool
// repaints once, not once per coordinate. The sender of OnNewLine is the line here, but the tool
// when a mouse release finishes a line.
TDrawLine::TDrawLine(TCollection* Collection, double X0, double Y0, double X1, double Y1)
    : TCollectionItem(Collection), FX0(float(X0)), FY0(float(Y0)), FX1(float(X1)), FY1(float(Y1))
{
    if (TDrawLineTool* tool = Parent()) {
        if (tool->OnNewLine)
            tool->OnNewLine(this);
        tool->Repaint();
    }
}

// Tells the tool before the line goes, so that its selection does not keep pointing at a deleted
// line.
TDrawLine::~TDrawLine()
{
    if (TDrawLineTool* tool = Parent())
        tool->LineDestroyed(this);
}

void TDrawLine::Publish(TPublisher& p)
{
    auto b = p.For<TDrawLine>();
    // Storage is decided through HasPen, because asking Pen() would create the pen.
    b.Object<TDuzPen>("Pen", [](TDrawLine& l) { return l.Pen(); }, [](TDrawLine& l, TDuzPen* v) { l.SetPen(v); })
        .StoredBy<TDrawLine>([](const TDrawLine& l) { return l.HasPen(); });
    b.Enum("Style", TDrawLineStyleType, &TDrawLine::Style, &TDrawLine::SetStyle).Default(dlLine);
    // Coordinates are single precision: an axis value near 45000 is held in steps of 1/256.
    b.Float("X0", &TDrawLine::X0, &TDrawLine::SetX0, TFloatKind::Single);
    b.Float("Y0", &TDrawLine::Y0, &TDrawLine::SetY0, TFloatKind::Single);
    b.Float("X1", &TDrawLine::X1, &TDrawLine::SetX1, TFloatKind::Single);
    b.Float("Y1", &TDrawLine::Y1, &TDrawLine::SetY1, TFloatKind::Single);
}
DUZ_IMPLEMENT_CLASS(TDrawLine, TCollectionItem)

TDrawLineTool* TDrawLine::Parent() const
{
    // Null for a line outside a TDrawLines collection, which is why the callers test the result.
    auto* lines = dynamic_cast<TDrawLines*>(Collection());
    return lines ? lines->Tool() : nullptr;
}

void TDrawLine::Assign(const TPersistent* Source)
{
    auto* s = dynamic_cast<const TDrawLine*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    FX0 = s->FX0;
    FY0 = s->FY0;
    FX1 = s->FX1;
    FY1 = s->FY1;
    FStyle = s->FStyle;
    // A source without its own pen removes this line's pen too, so both fall back to the pen of
    // their tool.
    if (s->FPen)
        Pen()->Assign(s->FPen.get());
    else
        FPen.reset();
}

void TDrawLine::Changed()
{
    if (TDrawLineTool* tool = Parent())
        tool->Repaint();
}

void TDrawLine::SetCoord(float& F, float V)
{
    if (F == V)
        return;
    F = V;
    Changed();
}

void TDrawLine::SetStyle(TDrawLineStyle Value)
{
    if (DuzSetValue(FStyle, Value))
        Changed();
}

// Creates the line's own pen on first use, as a copy of the tool's pen. From then on, changes to
// the tool's pen no longer reach this line, so code that just wants to draw should ask HasPen
// first, as RedrawLine does.
TDuzPen* TDrawLine::Pen()
{
    if (!FPen) {
        FPen = std::make_unique<TDuzPen>([this](TObject*) { Changed(); });
        if (TDrawLineTool* tool = Parent())
            FPen->Assign(tool->Pen());
    }
    return FPen.get();
}

void TDrawLine::SetPen(const TDuzPen* Value)
{
    // Null gives up the own pen and returns the line to the tool's pen.
    if (!Value)
        FPen.reset();
    else
        Pen()->Assign(Value);
    Changed();
}

TRect TDrawLine::StartHandle()
{
    TDrawLineTool* tool = Parent();
    return RectFromCenter(tool ? tool->AxisPoint(FX0, FY0) : TPoint{}, 3, 3);
}

TRect TDrawLine::EndHandle()
{
    TDrawLineTool* tool = Parent();
    return RectFromCenter(tool ? tool->AxisPoint(FX1, FY1) : TPoint{}, 3, 3);
}

// Tests one part of the line in pixels: a handle for chStart or chEnd, otherwise the body
// according to its style. Tolerance counts for the straight segments, not for the handles or the
// filled shapes.
bool TDrawLine::Clicked(int X, int Y, int Tolerance, TDrawLineHandle Handle)
{
    TDrawLineTool* tool = Parent();
    if (!tool)
        return false;
    const TPoint P{X, Y};
    if (Handle == chStart)
        return PointInRect(StartHandle(), P);
    if (Handle == chEnd)
        return PointInRect(EndHandle(), P);
    const TPoint S = tool->AxisPoint(FX0, FY0);
    const TPoint E = tool->AxisPoint(FX1, FY1);
    switch (FStyle) {
    case dlLine:
        return PointInLine(P, S, E, Tolerance);
    case dlHorizParallel:
        // With S at (10,20) and E at (60,50), the segments run from (10,20) to (60,20) and from
        // (10,50) to (60,50). They must match what TDrawLineTool::DrawLine paints.
        return PointInLine(P, S, {E.X, S.Y}, Tolerance) || PointInLine(P, {S.X, E.Y}, E, Tolerance);
    case dlVertParallel:
        return PointInLine(P, S, {S.X, E.Y}, Tolerance) || PointInLine(P, {E.X, S.Y}, E, Tolerance);
    default:
        // Rectangles and ellipses are hit anywhere in their bounding box. A shape drawn from
        // (60,50) to (10,20) has its left beyond its right, so the sides are put in order first.
        return PointInRect(OrientRectangle(TRect{S.X, S.Y, E.X, E.Y}), P);
    }
}

void TDrawLine::DrawHandles()
{
    TDrawLineTool* tool = Parent();
    TCustomDuzPanel* chart = tool ? tool->ParentPanel() : nullptr;
    if (!chart)
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->Pen()->SetVisible(false);
    canvas->Brush()->SetStyle(bsSolid);
    // Handles are black, except on a chart whose colour is 0, the same black, where they would not
    // show.
    canvas->Brush()->SetColor(chart->Color() == 0 ? 0xC0C0C0 : 0x000000);
    for (const TRect& R : {StartHandle(), EndHandle()}) {
        if (chart->View3D())
            canvas->RectangleWithZ(R, 0);
        else
            canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    }
    canvas->Pen()->SetVisible(true);
}

// --- the collection -------------------------------------------------------------------------

TDrawLines::TDrawLines(TDrawLineTool* AOwner) : TOwnedCollection(AOwner, TDrawLine::StaticClassInfo()) {}

DUZ_IMPLEMENT_CLASS_F(TDrawLines, TOwnedCollection, nullptr)

TDrawLineTool* TDrawLines::Tool() const
{
    return dynamic_cast<TDrawLineTool*>(GetOwner());
}

TDrawLine* TDrawLines::AddLine(double X0, double Y0, double X1, double Y1)
{
    // The cast holds because the constructor gave the collection TDrawLine as its item class.
    auto* line = static_cast<TDrawLine*>(Add());
    line->SetX0(float(X0));
    line->SetY0(float(Y0));
    line->SetX1(float(X1));
    line->SetY1(float(Y1));
    return line;
}

// --- the tool -----------------------------------------------------------------------------------

TDrawLineTool::TDrawLineTool(TComponent* AOwner) : TDuzCustomToolSeries(AOwner)
{
    FLines = std::make_unique<TDrawLines>(this);
}

TDrawLineTool::~TDrawLineTool()
{
    // The lines are destroyed here, while the tool is still whole, since each one's destructor may
    // call back into LineDestroyed.
    IDestroying = true;
    FSelected = nullptr;
    FLines.reset();
}

void TDrawLineTool::Publish(TPublisher& p)
{
    auto b = p.For<TDrawLineTool>();
    b.Boolean("Active", &TDrawLineTool::Active, &TDrawLineTool::SetActive).Default(1);
    b.Enum("Button", TMouseButtonType, [](const TDrawLineTool& t) { return t.Button; },
           [](TDrawLineTool& t, TDuzMouseButton v) { t.Button = v; })
        .Default(dmbLeft);
    b.Integer("ClickTolerance", [](const TDrawLineTool& t) { return t.ClickTolerance; },
              [](TDrawLineTool& t, int v) { t.ClickTolerance = v; })
        .Default(0);
    b.Boolean("EnableDraw", [](const TDrawLineTool& t) { return t.EnableDraw; },
              [](TDrawLineTool& t, bool v) { t.EnableDraw = v; })
        .Default(1);
    b.Boolean("EnableSelect", &TDrawLineTool::EnableSelect, &TDrawLineTool::SetEnableSelect).Default(1);
    b.Boolean("FullRepaint", &TDrawLineTool::FullRepaint, &TDrawLineTool::SetFullRepaint).Default(0);
    b.Object<TDrawLines>("Lines", &TDrawLineTool::Lines, &TDrawLineTool::SetLines);
    b.Object<TDuzPen>("Pen", [](TDrawLineTool& t) { return t.Pen(); },
                      [](TDrawLineTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Boolean("SelectNewLines", [](const TDrawLineTool& t) { return t.SelectNewLines; },
              [](TDrawLineTool& t, bool v) { t.SelectNewLines = v; })
        .Default(1);
    b.Component<TChartSeries>("Series", &TDrawLineTool::Series, &TDrawLineTool::SetSeries);
    b.Enum("Style", TDrawLineStyleType, [](const TDrawLineTool& t) { return t.Style; },
           [](TDrawLineTool& t, TDrawLineStyle v) { t.Style = v; })
        .Default(dlLine);
}
DUZ_IMPLEMENT_CLASS(TDrawLineTool, TDuzCustomToolSeries)

QString TDrawLineTool::Description() const
{
    return DuzMsg_DrawLineTool;
}

QString TDrawLineTool::LongDescription() const
{
    return DuzMsg_DrawLineDesc;
}

void TDrawLineTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TDrawLineTool*>(Source)) {
        Button = s->Button;
        ClickTolerance = s->ClickTolerance;
        EnableDraw = s->EnableDraw;
        FEnableSelect = s->FEnableSelect;
        FFullRepaint = s->FFullRepaint;
        FLines->Assign(s->FLines.get());
        SelectNewLines = s->SelectNewLines;
        Style = s->Style;
    }
    // Runs for every source, so the base class copies its own part or deals with a source of
    // another type.
    TDuzCustomToolSeries::Assign(Source);
}

void TDrawLineTool::LineDestroyed(TDrawLine* Line)
{
    if (FSelected == Line)
        FSelected = nullptr;
}

void TDrawLineTool::SetEnableSelect(bool Value)
{
    if (FEnableSelect == Value)
        return;
    FEnableSelect = Value;
    // Turning selection off drops the selected line and repaints to remove its handles; turning it
    // on changes nothing visible.
    if (!Value) {
        FSelected = nullptr;
        Repaint();
    }
}

void TDrawLineTool::SetSelected(TDrawLine* Value)
{
    FSelected = Value;
    Repaint();
}

// Turns axis values into pixels, the reverse of ScreenPoint. If either axis is missing, the result
// is the point (0,0).
TPoint TDrawLineTool::AxisPoint(double X, double Y) const
{
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!h || !v)
        return {};
    return {h->CalcPosValue(X), v->CalcPosValue(Y)};
}

void TDrawLineTool::ScreenPoint(const TPoint& P, double& X, double& Y) const
{
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    X = h ? h->CalcPosPoint(P.X) : 0;
    Y = v ? v->CalcPosPoint(P.Y) : 0;
}

TDrawLine* TDrawLineTool::InternalClicked(int X, int Y, int Tolerance, TDrawLineHandle Handle)
{
    // In 3D the mouse position is first mapped to the plane at depth 0, where the lines are drawn.
    // X and Y are this method's own copies, so each pass made by Clicked starts from the real
    // mouse position.
    if (TCustomDuzPanel* chart = ParentPanel(); chart && chart->View3D() && chart->Canvas())
        chart->Canvas()->Calculate2DPosition(X, Y, 0);
    // The selected line comes first, so it wins where lines overlap; after it, the earliest in the
    // collection wins.
    if (FSelected && FSelected->Clicked(X, Y, Tolerance, Handle))
        return FSelected;
    for (int i = 0; i < FLines->Count(); ++i)
        if (FLines->Get(i)->Clicked(X, Y, Tolerance, Handle))
            return FLines->Get(i);
    return nullptr;
}

TDrawLine* TDrawLineTool::Clicked(int X, int Y)
{
    // Bodies are tried before handles, so the body of one line beats a handle of another. The
    // handle passes still find a line when the press is on a handle but off the body.
    for (TDrawLineHandle handle : {chNone, chStart, chEnd})
        if (TDrawLine* line = InternalClicked(X, Y, ClickTolerance, handle))
            return line;
    return nullptr;
}

void TDrawLineTool::DeleteSelected()
{
    if (!FSelected)
        return;
    // Ends any drawing or drag first, and clears FSelected before the delete so that nothing
    // reached from the destructor finds a selected line.
    IDrawing = false;
    IHandle = chNone;
    TDrawLine* line = FSelected;
    FSelected = nullptr;
    delete line;
    Repaint();
}

void TDrawLineTool::ClipDrawingRegion()
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart || !chart->CanClip())
        return;
    TRect R = chart->ChartRect;
    // With a series, the lines are clipped to the area spanned by its two axes instead of the
    // whole chart rectangle.
    if (Series()) {
        TChartAxis* h = GetHorizAxis();
        TChartAxis* v = GetVertAxis();
        R = {h->IStartPos, v->IStartPos, h->IEndPos, v->IEndPos};
    }
    TCustomAxisPanel* panel = chart->AsAxisPanel();
    chart->Canvas()->ClipCube(R, 0, panel ? panel->Width3D : 0);
}

bool TDrawLineTool::ShouldForceRepaint()
{
    TCustomDuzPanel* chart = ParentPanel();
    // The order matters: each test guards the pointer used by the next, and a missing chart or
    // canvas counts as no XOR support.
    return FFullRepaint || !chart || !chart->Canvas() || !chart->Canvas()->SupportsXORMode();
}

// Paints with the pen and brush already set on the canvas, and expects a chart and canvas to
// exist; RedrawLine takes care of both.
void TDrawLineTool::DrawLine(const TPoint& A, const TPoint& B, TDrawLineStyle AStyle)
{
    TCustomDuzPanel* chart = ParentPanel();
    TCanvas3D* canvas = chart->Canvas();
    const bool is3D = chart->View3D();
    auto line = [&](const TPoint& p, const TPoint& q) {
        if (is3D) {
            canvas->MoveTo3D(p.X, p.Y, 0);
            canvas->LineTo3D(q.X, q.Y, 0);
        } else {
            canvas->Line(p.X, p.Y, q.X, q.Y);
        }
    };
    switch (AStyle) {
    case dlLine: line(A, B); break;
    case dlHorizParallel:
        line(A, {B.X, A.Y});
        line({A.X, B.Y}, B);
        break;
    case dlVertParallel:
        line(A, {A.X, B.Y});
        line({B.X, A.Y}, B);
        break;
    case dlRectangle:
        if (is3D)
            canvas->RectangleWithZ({A.X, A.Y, B.X, B.Y}, 0);
        else
            canvas->Rectangle(A.X, A.Y, B.X, B.Y);
        break;
    case dlEllipse:
        if (is3D)
            canvas->EllipseWithZ(A.X, A.Y, B.X, B.Y, 0);
        else
            canvas->Ellipse(A.X, A.Y, B.X, B.Y);
        break;
    }
}

// Null stands for the line being drawn, which has no item yet: it runs from FromPoint to ToPoint
// with the tool's pen and style. A stored line is converted from axis values each time, so it
// follows scrolling and zooming.
void TDrawLineTool::RedrawLine(TDrawLine* Line)
{
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart || !chart->Canvas())
        return;
    TCanvas3D* canvas = chart->Canvas();
    TDuzPen* pen = Line && Line->HasPen() ? Line->Pen() : Pen();
    // An empty brush keeps rectangles and ellipses from covering the chart beneath them.
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    // XOR drawing undoes itself: a pixel of 0x0F combined with 0xFF becomes 0xF0, and a second
    // pass gives 0x0F again.
    const bool xorMode = !ShouldForceRepaint();
    if (xorMode)
        DuzPrepareXorPen(chart, pen);
    else
        canvas->AssignVisiblePen(pen);
    if (Line)
        DrawLine(AxisPoint(Line->X0(), Line->Y0()), AxisPoint(Line->X1(), Line->Y1()), Line->Style());
    else
        DrawLine(FromPoint, ToPoint, Style);
    // Left in XOR mode, the canvas pen would invert whatever is drawn next instead of painting it.
    if (xorMode)
        canvas->Pen()->SetMode(pmCopy);
}

void TDrawLineTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolSeries::ChartEvent(AEvent);
    TCustomDuzPanel* chart = ParentPanel();
    if (AEvent != cteAfterDraw || !chart || !chart->Canvas())
        return;
    chart->Canvas()->SetBackMode(cbmTransparent);
    ClipDrawingRegion();
    // Stored lines also go through RedrawLine, hence in XOR mode where it is in use, so that the
    // first erase of a drag cancels what was painted here.
    for (int i = 0; i < FLines->Count(); ++i)
        RedrawLine(FLines->Get(i));
    // Handles are left out during a drag, because erasing the line on each move would not erase
    // them.
    if (FSelected && IHandle == chNone)
        FSelected->DrawHandles();
    if (IDrawing)
        RedrawLine(nullptr);
    chart->Canvas()->UnClipRectangle();
}

// The line being drawn or dragged at its old place: erased by drawing it again (XOR), or
// the chart repaints.
void TDrawLineTool::EraseOrRepaint()
{
    TCustomDuzPanel* chart = ParentPanel();
    if (ShouldForceRepaint()) {
        chart->Invalidate();
        return;
    }
    RedrawLine(IDrawing ? nullptr : FSelected);
}

void TDrawLineTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton AButton, TDuzShiftState Shift, int X,
                                    int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, AButton, Shift, X, Y);
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    const TPoint mouse{X, Y};
    switch (AEvent) {
    case cmeDown: {
        if (AButton != Button)
            return;
        // With selection disabled, lines are not looked for, and a press on one starts a new line
        // if drawing is enabled.
        TDrawLine* line = FEnableSelect ? Clicked(X, Y) : nullptr;
        if (line) {
            // A handler of OnSelecting can clear this to refuse the line. It is not asked again
            // for a line that is already selected.
            bool allow = true;
            // Only a line already selected shows its handles, so only its ends are grabbed.
            const bool wasSelected = line == FSelected;
            if (!wasSelected) {
                if (OnSelecting)
                    OnSelecting(this, line, allow);
                if (allow) {
                    FSelected = line;
                    if (OnSelect)
                        OnSelect(this);
                }
            }
            if (allow) {
                // The drag works on pixel ends taken from the stored values; IPoint keeps the
                // mouse position from which the next move is measured.
                FromPoint = AxisPoint(line->X0(), line->Y0());
                ToPoint = AxisPoint(line->X1(), line->Y1());
                IPoint = mouse;
                // chSeries moves the whole line, unless the press turns out to be on an end
                // handle.
                IHandle = chSeries;
                if (wasSelected) {
                    if (line->Clicked(X, Y, ClickTolerance, chStart))
                        IHandle = chStart;
                    else if (line->Clicked(X, Y, ClickTolerance, chEnd))
                        IHandle = chEnd;
                }
            }
            // A refused selection starts no drag: the press still belongs to the tool.
            chart->Invalidate();
            chart->CancelMouse = true;
            return;
        }
        // A press beside the lines drops the selection, even when drawing is disabled.
        if (FSelected) {
            FSelected = nullptr;
            chart->Invalidate();
        }
        if (!EnableDraw)
            return;
        IDrawing = true;
        FromPoint = mouse;
        ToPoint = mouse;
        if (ShouldForceRepaint()) {
            chart->Invalidate();
        } else {
            // Draws the line once at zero length, so that the erase made by the first move has
            // something to cancel.
            RedrawLine(nullptr);
            chart->ShowScreen();
        }
        chart->CancelMouse = true;
        break;
    }
    case cmeMove:
        if (IDrawing || (IHandle != chNone && FSelected)) {
            // Has to come before the points change: in XOR mode the erase repeats the line at its
            // present place.
            EraseOrRepaint();
            if (IDrawing) {
                ToPoint = mouse;
            } else if (IHandle == chStart) {
                FromPoint = mouse;
            } else if (IHandle == chEnd) {
                ToPoint = mouse;
            } else {
                // From IPoint (100,80) to a mouse at (104,77), dx is 4 and dy is -3, so an end at
                // (10,20) goes to (14,17). IPoint then takes the mouse position, so the next move
                // adds just the new distance.
                const int dx = X - IPoint.X, dy = Y - IPoint.Y;
                FromPoint = {FromPoint.X + dx, FromPoint.Y + dy};
                ToPoint = {ToPoint.X + dx, ToPoint.Y + dy};
                IPoint = mouse;
            }
            // The stored axis values are updated on each move, since RedrawLine paints a selected
            // line from them and not from the pixel ends.
            if (!IDrawing && FSelected) {
                double x0, y0, x1, y1;
                ScreenPoint(FromPoint, x0, y0);
                ScreenPoint(ToPoint, x1, y1);
                FSelected->SetX0(float(x0));
                FSelected->SetY0(float(y0));
                FSelected->SetX1(float(x1));
                FSelected->SetY1(float(y1));
            }
            if (!ShouldForceRepaint()) {
                RedrawLine(IDrawing ? nullptr : FSelected);
                chart->ShowScreen();
            }
            chart->CancelMouse = true;
            IMoved = true;
            if (OnDragLine)
                OnDragLine(this);
        } else if (FEnableSelect) {
            bool applied = false;
            // A cross marks the ends of the selected line, which can be dragged singly; a hand
            // marks any other hit on a line.
            if (FSelected && (FSelected->Clicked(X, Y, ClickTolerance, chStart)
                              || FSelected->Clicked(X, Y, ClickTolerance, chEnd))) {
                chart->SetCursor(crCross);
                applied = true;
            } else if (Clicked(X, Y)) {
                chart->SetCursor(crHandPoint);
                applied = true;
            }
            chart->CancelMouse = applied;
        }
        break;
    case cmeUp:
        if (AButton != Button)
            return;
        if (IHandle != chNone) {
            if (FSelected) {
                double x, y;
                // Dragging one end writes back just that end, while moving the whole line writes
                // both.
                if (IHandle == chStart || IHandle == chSeries) {
                    ScreenPoint(FromPoint, x, y);
                    FSelected->SetX0(float(x));
                    FSelected->SetY0(float(y));
                }
                if (IHandle == chEnd || IHandle == chSeries) {
                    ScreenPoint(ToPoint, x, y);
                    FSelected->SetX1(float(x));
                    FSelected->SetY1(float(y));
                }
            }
            // Cleared before the repaint, so that the handles of the selected line are drawn
            // again.
            IHandle = chNone;
            chart->Invalidate();
            if (IMoved) {
                IMoved = false;
                if (OnDraggedLine)
                    OnDraggedLine(this);
            }
        } else if (IDrawing) {
            // Cleared first, so the next paint shows the stored line without the temporary one on
            // top.
            IDrawing = false;
            // A press and release on the same pixel, say both at (50,40), adds no line.
            if (FromPoint.X != ToPoint.X || FromPoint.Y != ToPoint.Y) {
                double x0, y0, x1, y1;
                ScreenPoint(FromPoint, x0, y0);
                ScreenPoint(ToPoint, x1, y1);
                TDrawLine* line = FLines->AddLine(x0, y0, x1, y1);
                line->SetStyle(Style);
                // The new line is selected directly, without raising OnSelecting or OnSelect.
                if (SelectNewLines) {
                    FSelected = line;
                    FromPoint = AxisPoint(line->X0(), line->Y0());
                    ToPoint = AxisPoint(line->X1(), line->Y1());
                    IPoint = ToPoint;
                }
                chart->Invalidate();
                if (OnNewLine)
                    OnNewLine(this);
            } else {
                chart->Invalidate();
            }
        }
        break;
    }
}

}  // namespace duz
