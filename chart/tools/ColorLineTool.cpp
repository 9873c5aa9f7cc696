// Colour lines across the chart at an axis value, and coloured bands between two values
// whose edges are colour lines the user can drag.
#include "chart/tools/AxisTools.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/TextShape.h"
#include "chart/engine/Titles.h"
#include "platform/ui/Control.h"

#include <cmath>

namespace duz {

const TEnumType TColorLineStyleType{"TColorLineStyle", {"clCustom", "clMaximum", "clCenter", "clMinimum"}};

// --- colour line ------------------------------------------------------------------------------

TColorLineTool::TColorLineTool(TComponent* AOwner) : TDuzCustomToolAxis(AOwner)
{
    // A flat end stops a thick line exactly at its end point, while a round or square one would
    // stick out of the chart rectangle by half the pen width.
    Pen()->SetEndStyle(esFlat);
}

TColorLineTool::~TColorLineTool()
{
    // The line owns its annotation, which is null until someone asks for it, and deleting null
    // does nothing.
    delete FAnnotation;
}

// The annotation is not among the properties: it travels as a child, through GetChildren and
// ReadChild.
void TColorLineTool::Publish(TPublisher& p)
{
    auto b = p.For<TColorLineTool>();
    b.Boolean("Active", &TColorLineTool::Active, &TColorLineTool::SetActive).Default(1);
    b.Boolean("AllowDrag", [](const TColorLineTool& t) { return t.AllowDrag; },
              [](TColorLineTool& t, bool v) { t.AllowDrag = v; })
        .Default(1);
    b.Boolean("AnnotationValue", &TColorLineTool::AnnotationValue, &TColorLineTool::SetAnnotationValue).Default(0);
    b.Integer("ClickTolerance", [](const TColorLineTool& t) { return t.ClickTolerance; },
              [](TColorLineTool& t, int v) { t.ClickTolerance = v; })
        .Default(3);
    b.Boolean("DragRepaint", &TColorLineTool::DragRepaint, &TColorLineTool::SetDragRepaint).Default(0);
    b.Boolean("Draw3D", &TColorLineTool::Draw3D, &TColorLineTool::SetDraw3D).Default(1);
    b.Boolean("DrawBehind", &TColorLineTool::DrawBehind, &TColorLineTool::SetDrawBehind).Default(0);
    b.Boolean("NoLimitDrag", [](const TColorLineTool& t) { return t.NoLimitDrag; },
              [](TColorLineTool& t, bool v) { t.NoLimitDrag = v; })
        .Default(0);
    b.Object<TDuzPen>("Pen", [](TColorLineTool& t) { return t.Pen(); },
                      [](TColorLineTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Enum("Style", TColorLineStyleType, &TColorLineTool::Style, &TColorLineTool::SetStyle).Default(clCustom);
    b.Float("Value", &TColorLineTool::Value, &TColorLineTool::SetValue).FloatDefault(0);
}
DUZ_IMPLEMENT_CLASS(TColorLineTool, TDuzCustomToolAxis)

QString TColorLineTool::Description() const
{
    return DuzMsg_ColorLineTool;
}

QString TColorLineTool::LongDescription() const
{
    return DuzMsg_ColorLineDesc;
}

// Writes the fields directly instead of calling the setters. SetValue would turn a copied
// clMaximum, clCenter or clMinimum style into clCustom.
void TColorLineTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TColorLineTool*>(Source)) {
        AllowDrag = s->AllowDrag;
        // A source without an annotation passes null here, which removes the one this line may
        // have had.
        SetAnnotation(s->FAnnotation);
        FAnnotationValue = s->FAnnotationValue;
        ClickTolerance = s->ClickTolerance;
        FDragRepaint = s->FDragRepaint;
        FDraw3D = s->FDraw3D;
        FDrawBehind = s->FDrawBehind;
        NoLimitDrag = s->NoLimitDrag;
        FStyle = s->FStyle;
        FValue = s->FValue;
    }
    TDuzCustomToolAxis::Assign(Source);
}

// Makes the annotation on first use, so merely calling this changes the tool. Code that only wants
// to look at an existing one reads FAnnotation instead.
TAnnotationTool* TColorLineTool::Annotation()
{
    if (!FAnnotation) {
        FAnnotation = CreateAnnotation(this, DrawChart());
        FAnnotation->Shape()->SetVisible(true);
    }
    return FAnnotation;
}

void TColorLineTool::SetAnnotation(const TAnnotationTool* Value)
{
    if (!Value) {
        delete FAnnotation;
        FAnnotation = nullptr;
        return;
    }
    Annotation()->Assign(Value);
}

// Reports the annotation only when it exists; going through Annotation() would create one on each
// line that is merely being listed.
void TColorLineTool::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    TDuzCustomToolAxis::GetChildren(Proc, Root);
    if (FAnnotation)
        Proc(FAnnotation);
}

void TColorLineTool::ReadChild(TDuzCustomTool* Child)
{
    FAnnotation = AdoptChildAnnotation(this, FAnnotation, Child, DrawChart());
}

void TColorLineTool::SetParentComponent(TComponent* Value)
{
    // A band's edge line read from a stream goes back to its band.
    if (auto* holder = dynamic_cast<TColorBandTool*>(Value)) {
        // Returns without calling the base, so the band alone takes the line in.
        holder->ReadChild(this);
        return;
    }
    TDuzCustomToolAxis::SetParentComponent(Value);
}

void TColorLineTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomToolAxis::SetParentChart(Value);
    if (FAnnotation)
        FAnnotation->InternalSetParent(DrawChart());
    Repaint();
}

// Only notes the chart to draw on, without the base class's SetParentChart. A band uses this for
// its edge lines, which must not join the chart.
void TColorLineTool::SetParent(TCustomDuzPanel* Value)
{
    IParent = Value;
    if (FAnnotation)
        FAnnotation->InternalSetParent(Value);
}

void TColorLineTool::SetDragRepaint(bool Value)
{
    if (FDragRepaint == Value)
        return;
    FDragRepaint = Value;
    // Only a switch to repainting needs a fresh picture: XOR drawing starts from the shown one.
    if (Value)
        Repaint();
}

void TColorLineTool::SetStyle(TColorLineStyle Value)
{
    if (DuzSetValue(FStyle, Value))
        Repaint();
}

void TColorLineTool::SetValue(double Value)
{
    // A value set at run time would have no effect under a style that follows the axis, so the
    // style becomes clCustom. While loading, the stored style has to survive the stored value, so
    // it is left alone.
    if (!(ComponentState() & csLoading))
        FStyle = clCustom;
    if (FValue == Value)
        return;
    FValue = Value;
    // In an XOR drag the mouse handler erases and redraws the line on the picture already shown,
    // so a full repaint is not wanted here.
    const bool xorDrag = IDragging && !ShouldForceRepaint();
    if (!xorDrag)
        Repaint();
}

// The value the line is drawn at, which differs from FValue under the styles that follow the axis.
// On an axis from 10 to 30, clCenter gives (30 + 10) * 0.5 = 20 whatever FValue holds. Without an
// axis FValue is the answer.
double TColorLineTool::CalcValue() const
{
    TChartAxis* axis = Axis();
    if (!axis)
        return FValue;
    switch (FStyle) {
    case clMaximum: return axis->Maximum();
    case clMinimum: return axis->Minimum();
    case clCenter: return (axis->Maximum() + axis->Minimum()) * 0.5;
    case clCustom: break;
    }
    return FValue;
}

// Compares pixels rather than values, so it works the same on an inverted axis. If the axis runs
// from pixel 50 to 250 and AValue falls on pixel 270, the result is the value at pixel 250. A
// value inside comes back untouched, with no rounding to a pixel.
double TColorLineTool::LimitValue(double AValue)
{
    TChartAxis* axis = Axis();
    if (!axis)
        return AValue;
    const int p = axis->CalcPosValue(AValue);
    if (p < axis->IStartPos)
        return axis->CalcPosPoint(axis->IStartPos);
    if (p > axis->IEndPos)
        return axis->CalcPosPoint(axis->IEndPos);
    return AValue;
}

// Needs an axis: it does not check, so callers test Axis() first.
int TColorLineTool::LinePosition() const
{
    return Axis()->CalcPosValue(CalcValue());
}

// Decides between a full repaint and XOR drawing for the whole tool. XOR is possible only with a
// canvas that supports it, DragRepaint off and no visible annotation, since drawing the line again
// can erase the line but not a text box.
bool TColorLineTool::ShouldForceRepaint() const
{
    TCustomDuzPanel* chart = DrawChart();
    return FDragRepaint || !chart || !chart->Canvas() || !chart->Canvas()->SupportsXORMode() || IsVisible(FAnnotation);
}

// Used for normal painting, one half of the line per call. Where XOR dragging is possible the line
// is drawn in XOR here too, so that the first step of a drag can erase it by drawing it once more.
void TColorLineTool::InternalDrawLine(bool Behind)
{
    TCustomDuzPanel* chart = DrawChart();
    if (!chart || !chart->Canvas() || !Axis())
        return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->SetBackMode(cbmTransparent);
    if (ShouldForceRepaint())
        canvas->AssignVisiblePen(Pen());
    else
        DuzPrepareXorPen(chart, Pen());
    DrawColorLine(Behind);
    // Puts the pen back to plain copying, otherwise whatever is drawn next would be XORed with the
    // picture.
    canvas->Pen()->SetMode(pmCopy);
}

// Draws with the pen the caller has prepared, either the part behind the series or the part in
// front. A complete line takes both calls, and erasing one in XOR mode takes the same two calls
// again.
void TColorLineTool::DrawColorLine(bool Behind)
{
    TCustomDuzPanel* chart = DrawChart();
    TChartAxis* axis = Axis();
    if (!chart || !chart->Canvas() || !axis)
        return;
    // The axis range may have changed since the value was set, so a draggable line is pulled back
    // inside it. This changes the stored value directly, because SetValue would ask for another
    // repaint in the middle of painting.
    if (AllowDrag && !NoLimitDrag)
        FValue = LimitValue(FValue);
    const int p = LinePosition();
    if (!DrawOutside && (p < axis->IStartPos || p > axis->IEndPos))
        return;
    TCanvas3D* canvas = chart->Canvas();
    const TRect R = chart->ChartRect;
    const bool horizontal = axis->Horizontal();
    const bool is3D = chart->View3D();
    const int W = chart->Width3D;
    // These two helpers hide the difference between views: the depth z counts only in 3D and is
    // ignored on a flat chart.
    auto hline = [&](int l, int r, int y, int z) {
        if (is3D)
            canvas->HorizLine3D(l, r, y, z);
        else
            canvas->DoHorizLine(l, r, y);
    };
    auto vline = [&](int x, int t, int b, int z) {
        if (is3D)
            canvas->VertLine3D(x, t, b, z);
        else
            canvas->DoVertLine(x, t, b);
    };
    // Draws the line at the front, depth 0. With a visible, non-empty label it becomes two pieces,
    // leaving a gap for the text.
    auto flatLine = [&] {
        // The value label is made (and shown) the first time it is needed.
        TAnnotationTool* a = FAnnotationValue ? Annotation() : FAnnotation;
        // Refreshed on each draw, so the label follows the line during a drag and follows the axis
        // under the other styles.
        if (FAnnotationValue)
            a->SetText(axis->LabelValue(CalcValue()));
        if (!IsVisible(a) || a->Text().isEmpty()) {
            if (horizontal)
                vline(p, R.Top, R.Bottom, 0);
            else
                hline(R.Left, R.Right, p, 0);
            return;
        }
        TTextShape* shape = a->Shape();
        shape->CalcBounds(chart);
        const int w = shape->Width(), h = shape->Height();
        int x, top;
        // The label sits on a horizontal line. With the chart from 100 to 500 (width 400) and a
        // label 60 wide, centring gives x = 100 + (400 - 60) / 2 = 270, so the pieces run from 100
        // to 270 and from 330 to 500.
        if (!horizontal) {
            switch (shape->Alignment()) {
            case taLeftJustify: x = R.Left + 4; break;
            case taRightJustify: x = R.Right - w - 4; break;
            default: x = R.Left + (chart->ChartWidth - w) / 2; break;
            }
            hline(R.Left, x, p, 0);
            hline(x + w, R.Right, p, 0);
            top = p - h / 2;
        } else {
            // On a vertical line the alignment sets the side: left justified text starts at the
            // line, right justified text ends at it, otherwise the line runs through its middle.
            switch (shape->Alignment()) {
            case taLeftJustify: x = p; break;
            case taRightJustify: x = p - w; break;
            default: x = p - w / 2; break;
            }
            // The gap is always halfway down the chart. From top 50 to bottom 250 with a label 20
            // high, m is 150 and the pieces run from 50 to 140 and from 160 to 250.
            const int m = (R.Top + R.Bottom) / 2;
            vline(p, R.Top, m - h / 2, 0);
            vline(p, m + h / 2, R.Bottom, 0);
            top = m - h / 2;
        }
        shape->SetCustomPosition(true);
        // x and top are canvas coordinates, while the shape is placed relative to the chart's own
        // corner, so the chart's origin is taken off.
        shape->MoveTo(x - chart->ChartBounds().Left, top - chart->ChartBounds().Top);
        a->DoDrawText(chart);
    };
    if (Behind) {
        // On a flat chart the line is drawn in just one of the two passes: this one when
        // FDrawBehind is set, the front one otherwise. Drawing it in both would make it cancel
        // itself out in XOR mode.
        if (!is3D) {
            if (FDrawBehind)
                flatLine();
            return;
        }
        // With FDraw3D the line forms a frame around the chart box. This pass draws the bottom or
        // left depth edge and the line on the back wall; the front pass adds the top or right
        // depth edge.
        if (FDraw3D) {
            if (horizontal)
                canvas->ZLine3D(p, R.Bottom, 0, W);
            else
                canvas->ZLine3D(R.Left, p, 0, W);
        }
        // The back wall line has two reasons to appear: it is part of the 3D frame, or it stands
        // in for the front line when FDrawBehind is set.
        if (FDrawBehind || FDraw3D) {
            if (horizontal)
                canvas->VertLine3D(p, R.Top, R.Bottom, W);
            else
                canvas->HorizLine3D(R.Left, R.Right, p, W);
        }
        return;
    }
    if (is3D && FDraw3D) {
        if (horizontal)
            canvas->ZLine3D(p, R.Top, W, 0);
        else
            canvas->ZLine3D(R.Right, p, W, 0);
    }
    if (!FDrawBehind)
        flatLine();
}

// Tests against the line at the front of the chart. The tolerance is exclusive: with 3 and the
// line at pixel 100, pixels 98 to 102 count as a hit, and with 0 nothing does. Across the axis the
// mouse must be within the chart rectangle.
bool TColorLineTool::Clicked(int X, int Y)
{
    TCustomDuzPanel* chart = DrawChart();
    TChartAxis* axis = Axis();
    if (!chart || !axis)
        return false;
    const int p = LinePosition();
    const TRect R = chart->ChartRect;
    if (axis->Horizontal())
        return std::abs(X - p) < ClickTolerance && Y >= R.Top && Y <= R.Bottom;
    return std::abs(Y - p) < ClickTolerance && X >= R.Left && X <= R.Right;
}

// The internal handler goes first. A band uses it to take over the new value, so the public
// handler already sees the band up to date.
void TColorLineTool::DoEndDragLine()
{
    if (IOnEndDragLine)
        IOnEndDragLine(this);
    if (OnEndDragLine)
        OnEndDragLine(this);
}

// The back half goes under the series and the front half over the finished chart. A band's edge
// lines are not in the chart's tools, so the band calls InternalDrawLine for them itself.
void TColorLineTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolAxis::ChartEvent(AEvent);
    if (!Axis())
        return;
    if (AEvent == cteBeforeDrawSeries)
        InternalDrawLine(true);
    else if (AEvent == cteAfterDraw)
        InternalDrawLine(false);
}

void TColorLineTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                     int Y)
{
    TDuzCustomToolAxis::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* chart = DrawChart();
    TChartAxis* axis = Axis();
    if (!AllowDrag || !axis || !chart)
        return;
    switch (AEvent) {
    case cmeDown:
        if (Button != dmbLeft)
            return;
        IDragging = Clicked(X, Y);
        // Tells the rest of the chart that the press is taken. A band reads this flag to see
        // whether its start line was hit before it offers the press to the end line.
        chart->CancelMouse = IDragging;
        if (IDragging && OnBeginDragLine)
            OnBeginDragLine(this);
        break;
    case cmeMove:
        if (IDragging) {
            double v = axis->CalcPosPoint(axis->Horizontal() ? X : Y);
            if (!NoLimitDrag)
                v = LimitValue(v);
            const bool xorDraw = !ShouldForceRepaint();
            bool moved = false;
            // With repainting, SetValue does all the work. Otherwise the line is drawn over itself
            // at the old value, which erases it, then the value changes, and it is drawn again
            // further down. An unchanged value skips all of this.
            if (!xorDraw) {
                SetValue(v);
            } else if (v != CalcValue()) {
                moved = true;
                TCanvas3D* canvas = chart->Canvas();
                DuzPrepareXorPen(chart, Pen());
                canvas->SetBackMode(cbmTransparent);
                DrawColorLine(true);
                DrawColorLine(false);
                // The fields are set directly because erasing had to happen with the old style and
                // value still in place, and no repaint may follow.
                FStyle = clCustom;
                FValue = v;
            }
            chart->CancelMouse = true;
            // Runs between erasing and redrawing, so a handler that changes the value has its
            // value drawn.
            if (OnDragLine)
                OnDragLine(this);
            if (moved) {
                // Prepared again because the handler has run since the pen was last set up. Both
                // halves are drawn, matching the two that were erased, and the pen then returns to
                // copying.
                DuzPrepareXorPen(chart, Pen());
                DrawColorLine(true);
                DrawColorLine(false);
                chart->Canvas()->Pen()->SetMode(pmCopy);
                chart->ShowScreen();
            }
        } else if (Clicked(X, Y)) {
            // A horizontal axis means a vertical line, which moves left and right, hence the
            // horizontal split cursor.
            chart->SetCursor(axis->Horizontal() ? crHSplit : crVSplit);
            chart->CancelMouse = true;
        }
        break;
    case cmeUp:
        if (!IDragging)
            return;
        // An XOR drag only moved the line on the old picture, so the chart needs one proper paint
        // now. With DragRepaint each step has already painted it.
        if (!FDragRepaint)
            chart->Invalidate();
        DoEndDragLine();
        // Cleared after the handlers, so they still see the drag as running.
        IDragging = false;
        break;
    }
}

// --- colour band -----------------------------------------------------------------------------

TColorBandTool::TColorBandTool(TComponent* AOwner) : TDuzCustomToolAxis(AOwner)
{
    // Both lines exist for the band's whole life, even when they are not shown, and the rest of
    // the class uses them without testing for null.
    FEndLine = NewLine();
    FStartLine = NewLine();
}

TColorBandTool::~TColorBandTool()
{
    delete FStartLine;
    delete FEndLine;
}

// A new line has no owner, so the band must delete it. It starts inactive, which means it is
// neither drawn nor sent the mouse until resizing is switched on or it is activated, and
// DragRepaint lets the band's fill follow the edge while it is dragged.
TColorLineTool* TColorBandTool::NewLine()
{
    auto* line = new TColorLineTool(nullptr);
    line->SetActive(false);
    line->SetDragRepaint(true);
    HookLine(line);
    return line;
}

// Ties a line to this band, whether the band made it or read it from a stream. The band takes the
// OnDragLine slot for itself and replaces any handler there. The handlers hold a pointer to the
// band, which is sound because the band deletes the line.
void TColorBandTool::HookLine(TColorLineTool* Line)
{
    Line->OnDragLine = [this](TColorLineTool* L) { LineDragged(L); };
    Line->IOnEndDragLine = [this](TColorLineTool* L) { LineDragEnded(L); };
    // The line is in no chart of its own, so a pen change has to repaint through the band.
    Line->Pen()->OnChange = [this](TObject*) { Repaint(); };
    Line->SetParent(IParent);
    if (Axis())
        GiveAxis(Line, Axis());
}

void TColorBandTool::GiveAxis(TColorLineTool* Line, TChartAxis* Value)
{
    // The band draws and feeds its lines: they take its axis without ever joining the
    // axis' chart (where a theme would restyle them).
    if (Line->ParentPanel())
        Line->SetParentChart(nullptr);
    Line->RestoreAxis(Value);
}

void TColorBandTool::Publish(TPublisher& p)
{
    auto b = p.For<TColorBandTool>();
    b.Boolean("Active", &TColorBandTool::Active, &TColorBandTool::SetActive).Default(1);
    b.Boolean("AllowDrag", [](const TColorBandTool& t) { return t.AllowDrag; },
              [](TColorBandTool& t, bool v) { t.AllowDrag = v; })
        .Default(1);
    b.Object<TDuzBrush>("Brush", [](TColorBandTool& t) { return t.Brush(); },
                        [](TColorBandTool& t, TDuzBrush* v) { t.SetBrush(v); });
    b.Color("Color", &TColorBandTool::Color, &TColorBandTool::SetColor).Default(0xFFFFFF);
    b.Integer("Cursor", [](const TColorBandTool& t) { return t.Cursor; },
              [](TColorBandTool& t, int v) { t.Cursor = v; })
        .Default(0);
    b.Boolean("DrawBehind", &TColorBandTool::DrawBehind, &TColorBandTool::SetDrawBehind).Default(1);
    b.Boolean("DrawBehindAxes", &TColorBandTool::DrawBehindAxes, &TColorBandTool::SetDrawBehindAxes).Default(0);
    b.Float("EndValue", &TColorBandTool::EndValue, &TColorBandTool::SetEndValue).FloatDefault(0);
    b.Object<TDuzPen>("EndLinePen", [](TColorBandTool& t) { return t.EndLinePen(); },
                      [](TColorBandTool& t, TDuzPen* v) { t.SetEndLinePen(v); });
    b.Object<TDuzGradient>("Gradient", [](TColorBandTool& t) { return t.Gradient(); },
                           [](TColorBandTool& t, TDuzGradient* v) { t.SetGradient(v); });
    b.Boolean("NoLimitDrag", [](const TColorBandTool& t) { return t.NoLimitDrag; },
              [](TColorBandTool& t, bool v) { t.NoLimitDrag = v; })
        .Default(1);
    b.Object<TDuzPen>("Pen", [](TColorBandTool& t) { return t.Pen(); },
                      [](TColorBandTool& t, TDuzPen* v) { t.SetPen(v); });
    // Reading the property makes an empty picture on demand, so HasPicture decides whether there
    // is one worth storing.
    b.Object<TDuzPicture>("Picture", [](TColorBandTool& t) { return t.Picture(); },
                          [](TColorBandTool& t, TDuzPicture* v) { t.SetPicture(v); })
        .StoredBy<TColorBandTool>([](const TColorBandTool& t) { return t.HasPicture(); });
    b.Boolean("ResizeEnd", &TColorBandTool::ResizeEnd, &TColorBandTool::SetResizeEnd).Default(0);
    b.Boolean("ResizeStart", &TColorBandTool::ResizeStart, &TColorBandTool::SetResizeStart).Default(0);
    b.Float("StartValue", &TColorBandTool::StartValue, &TColorBandTool::SetStartValue).FloatDefault(0);
    b.Object<TDuzPen>("StartLinePen", [](TColorBandTool& t) { return t.StartLinePen(); },
                      [](TColorBandTool& t, TDuzPen* v) { t.SetStartLinePen(v); });
    b.Integer("Transparency", &TColorBandTool::Transparency, &TColorBandTool::SetTransparency).Default(0);
}
DUZ_IMPLEMENT_CLASS(TColorBandTool, TDuzCustomToolAxis)

QString TColorBandTool::Description() const
{
    return DuzMsg_ColorBandTool;
}

QString TColorBandTool::LongDescription() const
{
    return DuzMsg_ColorBandDesc;
}

// Copies the look, the values and both edge lines, writing the fields directly, so OnChanged does
// not fire.
void TColorBandTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TColorBandTool*>(Source)) {
        AllowDrag = s->AllowDrag;
        FColor = s->FColor;
        Cursor = s->Cursor;
        FDrawBehind = s->FDrawBehind;
        FDrawBehindAxes = s->FDrawBehindAxes;
        FEndValue = s->FEndValue;
        NoLimitDrag = s->NoLimitDrag;
        FStartValue = s->FStartValue;
        FTransparency = s->FTransparency;
        FEndLine->Assign(s->FEndLine);
        // Reads the field rather than Picture(), which would create an empty picture in the
        // source. Null clears the picture here as well.
        SetPicture(s->FPicture.get());
        FStartLine->Assign(s->FStartLine);
    }
    TDuzCustomToolAxis::Assign(Source);
}

void TColorBandTool::RestoreAxis(TChartAxis* Value)
{
    // A theme's band lends its look, not its axis: the lines go back with the band.
    TDuzCustomToolAxis::RestoreAxis(Value);
    for (TColorLineTool* line : {FStartLine, FEndLine})
        GiveAxis(line, Value);
}

TDuzGradient* TColorBandTool::Gradient() const
{
    return Brush()->Gradient();
}

void TColorBandTool::SetGradient(const TDuzGradient* Value)
{
    Brush()->SetGradient(Value);
}

// Made on first use and wired to repaint the chart when its contents change.
TDuzPicture* TColorBandTool::Picture()
{
    if (!FPicture) {
        FPicture = std::make_unique<TDuzPicture>();
        FPicture->OnChange = [this](TObject*) { Repaint(); };
    }
    return FPicture.get();
}

void TColorBandTool::SetPicture(const TDuzPicture* Value)
{
    // Null drops the picture, with a repaint only if there was one to drop.
    if (!Value) {
        if (FPicture) {
            FPicture.reset();
            Repaint();
        }
        return;
    }
    Picture()->Assign(Value);
}

// An edge can be resized only when its line is both active, so that it gets the mouse, and
// draggable.
bool TColorBandTool::ResizeStart() const
{
    return FStartLine->Active() && FStartLine->AllowDrag;
}

// Switching on also activates the line, but switching off only stops the dragging: the line stays
// active and visible.
void TColorBandTool::SetResizeStart(bool Value)
{
    if (Value)
        FStartLine->SetActive(true);
    // A line stored as the band's child brings its own AllowDrag, which the band's property must
    // not overwrite while loading.
    if (!(ComponentState() & csLoading))
        FStartLine->AllowDrag = Value;
}

bool TColorBandTool::ResizeEnd() const
{
    return FEndLine->Active() && FEndLine->AllowDrag;
}

// Works on the end line in the same way as SetResizeStart on the start line.
void TColorBandTool::SetResizeEnd(bool Value)
{
    if (Value)
        FEndLine->SetActive(true);
    if (!(ComponentState() & csLoading))
        FEndLine->AllowDrag = Value;
}

TDuzPen* TColorBandTool::StartLinePen() const
{
    return FStartLine->Pen();
}

void TColorBandTool::SetStartLinePen(const TDuzPen* Value)
{
    FStartLine->Pen()->Assign(Value);
}

TDuzPen* TColorBandTool::EndLinePen() const
{
    return FEndLine->Pen();
}

void TColorBandTool::SetEndLinePen(const TDuzPen* Value)
{
    FEndLine->Pen()->Assign(Value);
}

// Ignores an equal value, so a drag that reports the same place twice causes no repaint and no
// event. The line gets the value before OnChanged fires, so a handler sees the two agree. Moving
// the whole band can fire the event twice per step, once for each edge.
void TColorBandTool::SetStartValue(double Value)
{
    if (FStartValue == Value)
        return;
    FStartValue = Value;
    Repaint();
    FStartLine->SetValue(Value);
    if (OnChanged)
        OnChanged(this);
}

void TColorBandTool::SetEndValue(double Value)
{
    if (FEndValue == Value)
        return;
    FEndValue = Value;
    Repaint();
    FEndLine->SetValue(Value);
    if (OnChanged)
        OnChanged(this);
}

void TColorBandTool::SetAxis(TChartAxis* Value)
{
    TDuzCustomToolAxis::SetAxis(Value);
    for (TColorLineTool* line : {FStartLine, FEndLine})
        GiveAxis(line, Value);
}

// The band joins the chart, but its lines are only told where to draw, through SetParent.
void TColorBandTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomToolAxis::SetParentChart(Value);
    IParent = Value;
    for (TColorLineTool* line : {FStartLine, FEndLine})
        line->SetParent(Value);
}

void TColorBandTool::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    TDuzCustomToolAxis::GetChildren(Proc, Root);
    // The order matters: ReadChild takes the first line it is given as the start and the second as
    // the end.
    Proc(FStartLine);
    Proc(FEndLine);
}

// Fills the start slot, then the end slot, by order of arrival. Children of other types and a
// third line are ignored.
void TColorBandTool::ReadChild(TDuzCustomTool* Child)
{
    auto* line = dynamic_cast<TColorLineTool*>(Child);
    if (!line || IChildrenRead > 1)
        return;
    TColorLineTool*& slot = IChildrenRead == 0 ? FStartLine : FEndLine;
    ++IChildrenRead;
    // The line is already in its place, so it is counted but neither freed nor hooked again.
    if (line == slot)
        return;
    // The line made by the constructor has to go before its slot is overwritten, unless
    // ShouldFreeChild says it is not the band's to delete.
    if (ShouldFreeChild(slot))
        delete slot;
    slot = line;
    // The band keeps its lines itself, as it does the ones it makes.
    if (line->Owner())
        line->Owner()->RemoveComponent(line);
    // Gives the new line the band's handlers, chart and axis, which the line it replaces had.
    HookLine(line);
}

void TColorBandTool::Loaded()
{
    TDuzCustomToolAxis::Loaded();
    // Back to zero, so a later read begins with the start line again.
    IChildrenRead = 0;
    // The band's own values win over whatever the lines carried in the stream.
    FStartLine->SetValue(FStartValue);
    FEndLine->SetValue(FEndValue);
}

// A band behind the series lies on the back wall, others at the front. Painting and hit testing
// both use this, so a click matches what is drawn.
int TColorBandTool::BandDepth() const
{
    TCustomDuzPanel* chart = IParent ? IParent : ParentPanel();
    return chart && FDrawBehind ? chart->Width3D : 0;
}

// The band's rectangle before any 3D projection. It is empty without a chart or axis, or when the
// band lies wholly outside the axis range; callers test for that.
TRect TColorBandTool::BoundsRect()
{
    TCustomDuzPanel* chart = IParent ? IParent : ParentPanel();
    TChartAxis* axis = Axis();
    if (!chart || !axis)
        return {};
    TRect R = chart->ChartRect;
    double a = FStartValue, b = FEndValue;
    // Afterwards a belongs to the left or bottom edge and b to the right or top. With values 10
    // and 40 on an inverted axis, (10 > 40) is false and differs from true, so they swap and 40
    // goes left. It also makes the order of start and end irrelevant.
    if ((a > b) != axis->Inverted())
        std::swap(a, b);
    const double lo = std::min(a, b), hi = std::max(a, b);
    if (hi < axis->Minimum() || lo > axis->Maximum())
        return {};
    if (axis->Horizontal()) {
        // Clipped to the axis: for an axis from pixel 50 to 250 and a band from 30 to 120, this
        // gives 50 to 120, or 121 once the visible pen adds its pixel.
        R.Left = std::max(axis->IStartPos, axis->CalcPosValue(a));
        R.Right = std::min(axis->IEndPos, axis->CalcPosValue(b));
        if (Pen()->Visible())
            ++R.Right;
    } else {
        R.Top = std::max(axis->IStartPos, axis->CalcPosValue(b));
        R.Bottom = std::min(axis->IEndPos, axis->CalcPosValue(a));
        // The left side moves in by one pixel and the bottom out by one. The latter gives a band
        // whose start equals its end a height of one pixel, so it still shows as a thin line;
        // without a pen both far sides grow by one more.
        ++R.Left;
        ++R.Bottom;
        if (!Pen()->Visible()) {
            ++R.Bottom;
            ++R.Right;
        }
    }
    return R;
}

// Paints the fill first and the edge lines over it. The lines are drawn even if the rectangle is
// empty.
void TColorBandTool::PaintBand()
{
    TCustomDuzPanel* chart = IParent ? IParent : ParentPanel();
    TChartAxis* axis = Axis();
    if (!chart || !chart->Canvas() || !axis)
        return;
    TCanvas3D* canvas = chart->Canvas();
    const TRect R = BoundsRect();
    const bool is3D = chart->View3D();
    const int z = BandDepth();
    if (R.Right > R.Left && R.Bottom > R.Top) {
        canvas->AssignBrush(Brush(), FColor, Brush()->BackColor());
        canvas->AssignVisiblePen(Pen());
        TDuzBlend* blend = nullptr;
        if (FTransparency > 0) {
            // In 3D the blended area has to cover the rectangle as projected at the band's depth.
            // A canvas with alpha support is given an empty area instead.
            TRect area = is3D ? canvas->RectFromRectZ(R, z) : R;
            if (canvas->SupportsAlpha())
                area = {};
            blend = canvas->BeginBlending(area, FTransparency);
        }
        // A valid picture replaces the brush and gradient altogether.
        if (FPicture && FPicture->Valid()) {
            TGraphic* graphic = FPicture->Filtered();
            // On a flat or orthogonal view the projected band is still an upright rectangle, so
            // plain stretching will do. Other views need the picture drawn on the plane at depth
            // z.
            if (!is3D || chart->View3DOptions()->Orthogonal())
                canvas->StretchDraw(canvas->CalcRect3D(R, z), graphic);
            else
                canvas->StretchDraw(R, graphic, z, TCanvas3DPlane::cpZ);
        } else {
            const bool gradient = Brush()->HasGradient();
            if (gradient) {
                // The gradient spans the whole band, also where the chart clips it.
                const int a = axis->CalcPosValue(FStartValue), b = axis->CalcPosValue(FEndValue);
                // For a band from pixel 30 to 120 clipped at 50, the target still starts at 30, so
                // the visible part begins 20/90 of the way through the colours instead of
                // restarting them at the clip.
                const TRect C = chart->ChartRect;
                TRectFloat& target = Brush()->Gradient()->CustomTargetRectangle;
                if (axis->Horizontal())
                    target = {double(std::min(a, b)), double(C.Top), double(std::max(a, b)), double(C.Bottom)};
                else
                    target = {double(C.Left), double(std::min(a, b)), double(C.Right), double(std::max(a, b))};
            }
            if (is3D)
                canvas->RectangleWithZ(R, z);
            else
                canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
            // The target is in pixels of this one paint, so it must not stay in the brush for the
            // next.
            if (gradient)
                Brush()->Gradient()->CustomTargetRectangle = {};
        }
        // Closed before the edge lines are drawn, so they stay opaque on a transparent band.
        if (blend)
            canvas->EndBlending(blend);
    }
    // The end line comes first, so where both edges meet the start line is on top; it is also the
    // first to be offered the mouse.
    if (FEndLine->Active()) {
        FEndLine->SetValue(FEndValue);
        FEndLine->InternalDrawLine(false);
    }
    if (FStartLine->Active()) {
        FStartLine->SetValue(FStartValue);
        FStartLine->InternalDrawLine(false);
    }
}

void TColorBandTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolAxis::ChartEvent(AEvent);
    if (!Axis())
        return;
    // The conditions exclude each other, so the band is painted at a single stage. DrawBehindAxes
    // beats DrawBehind: with both set, the band is painted before the axes and not again before
    // the series.
    const bool afterDraw = !FDrawBehind && !FDrawBehindAxes;
    const bool beforeSeries = FDrawBehind && !FDrawBehindAxes;
    if ((AEvent == cteAfterDraw && afterDraw) || (AEvent == cteBeforeDrawSeries && beforeSeries) ||
        (AEvent == cteBeforeDrawAxes && FDrawBehindAxes))
        PaintBand();
}

bool TColorBandTool::Clicked(int X, int Y)
{
    TCustomDuzPanel* chart = IParent ? IParent : ParentPanel();
    if (!chart || !chart->Canvas())
        return false;
    const TRect R = BoundsRect();
    if (R.Right <= R.Left && R.Bottom <= R.Top)
        return false;
    // The rectangle is projected at the band's depth and tested as a polygon, so the hit area
    // follows a rotated view.
    TFourPoints P{};
    chart->Canvas()->FourPointsFromRect(R, BandDepth(), P);
    return PointInPolygon({X, Y}, std::vector<TPoint>(P.begin(), P.end()));
}

// With DragRepaint the band takes the line's value at each step. Without it only the line moves,
// and the band catches up in LineDragEnded. OnResizing fires either way.
void TColorBandTool::LineDragged(TColorLineTool* Line)
{
    if (Line->DragRepaint()) {
        if (Line == FStartLine)
            SetStartValue(Line->Value());
        else
            SetEndValue(Line->Value());
    }
    if (OnResizing)
        OnResizing(this);
}

// Takes the final value whichever way the line was dragged; when the steps already passed it on,
// the setters find it equal and do nothing.
void TColorBandTool::LineDragEnded(TColorLineTool* Line)
{
    if (Line == FStartLine)
        SetStartValue(Line->Value());
    else
        SetEndValue(Line->Value());
    if (OnResized)
        OnResized(this);
}

void TColorBandTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                     int Y)
{
    TDuzCustomToolAxis::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* chart = IParent ? IParent : ParentPanel();
    TChartAxis* axis = Axis();
    if (!chart || !axis)
        return;
    // The edges get the mouse before the body, and the start before the end. A line that takes the
    // event sets CancelMouse, which keeps the end line and the body from reacting to it as well.
    if (FStartLine->Active())
        FStartLine->ChartMouseEvent(AEvent, Button, Shift, X, Y);
    if (FEndLine->Active() && !chart->CancelMouse)
        FEndLine->ChartMouseEvent(AEvent, Button, Shift, X, Y);
    const int along = axis->Horizontal() ? X : Y;
    switch (AEvent) {
    case cmeDown:
        IDragged = false;
        if (AllowDrag && !chart->CancelMouse && Clicked(X, Y)) {
            IDragging = true;
            // Remembers where in the band it was gripped, in axis values, so it does not jump to
            // the mouse. Gripped at 25 with the start at 20, IGrab is 5; with the mouse at 32 the
            // start becomes 27.
            IGrab = axis->CalcPosPoint(along) - FStartValue;
            chart->CancelMouse = true;
        }
        break;
    case cmeMove:
        if (IDragging) {
            if (chart->CancelMouse)
                return;
            // Taken before either value changes, as the move must keep the width.
            const double width = FEndValue - FStartValue;
            double s = axis->CalcPosPoint(along) - IGrab;
            if (!NoLimitDrag) {
                s = FStartLine->LimitValue(s);
                const double e = FEndLine->LimitValue(s + width);
                // Pushes the band back as a whole instead of squeezing it. On an axis from 0 to
                // 100 with width 30 and s at 80, the end would be 110 but is limited to 100, so s
                // becomes 70.
                if (s + width > e)
                    s = e - width;
            }
            SetStartValue(s);
            SetEndValue(FStartValue + width);
            IDragged = true;
            chart->CancelMouse = true;
            if (OnDragging)
                OnDragging(this);
        } else if ((AllowDrag || Cursor != 0) && !chart->CancelMouse && Clicked(X, Y)) {
            // A Cursor set on the band shows even if it cannot be dragged; the hand is used only
            // when none is set and dragging is allowed.
            chart->SetCursor(Cursor == 0 && AllowDrag ? crHandPoint : Cursor);
            auto* panel = chart->AsAxisPanel();
            // During a zoom or pan the chart still needs the mouse moves, so passing over the band
            // must not cancel them.
            const bool zoomOrPan = panel && (panel->Zoom()->Active || panel->Panning()->Active);
            if (!zoomOrPan)
                chart->CancelMouse = true;
        }
        break;
    case cmeUp:
        IDragging = false;
        // A release that ends a real move is not a click. Pressing and letting go without moving
        // still is, provided the mouse is on the band.
        if (!IDragged && OnClick && Clicked(X, Y))
            OnClick(this, Button, Shift, X, Y);
        break;
    }
}

}  // namespace duz
