// Three small series tools: dragging marks, a picture behind the series and clipping a
// series to its axes.
#include "chart/tools/DuzTools.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "platform/ui/Control.h"

namespace duz {

namespace {

// The series whose marks lie under the point: the given series when it is active, else
// the chart's active series from the last to the first.
TChartSeries* seriesWithMarkAt(TDuzCustomToolSeries* Tool, int X, int Y, int& Index, bool NeedVisibleMarks)
{
    // Reset before the early returns, so a caller that gets null also finds -1 here.
    Index = -1;
    // Tests one series and stores the mark's index as a side effect. An inactive series fails
    // before its marks are asked.
    auto hit = [&](TChartSeries* s) {
        if (!s->Active() || (NeedVisibleMarks && !s->Marks()->Visible()))
            return false;
        Index = s->Marks()->Clicked(X, Y);
        return Index != -1;
    };
    // An assigned series confines the search to itself: when its marks are missed the result is
    // null and no other series is tried.
    if (TChartSeries* s = Tool->Series())
        return hit(s) ? s : nullptr;
    TCustomAxisPanel* chart = Tool->ParentChart();
    if (!chart)
        return nullptr;
    for (int i = chart->SeriesCount() - 1; i >= 0; --i)
        if (hit(chart->Series(i)))
            return chart->Series(i);
    return nullptr;
}
}  // namespace

// --- drag marks ---------------------------------------------------------------------------

void TDragMarksTool::Publish(TPublisher& p)
{
    auto b = p.For<TDragMarksTool>();
    b.Boolean("Active", &TDragMarksTool::Active, &TDragMarksTool::SetActive).Default(1);
    b.Component<TChartSeries>("Series", &TDragMarksTool::Series, &TDragMarksTool::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TDragMarksTool, TDuzCustomToolSeries)

QString TDragMarksTool::Description() const
{
    return DuzMsg_DragMarksTool;
}

QString TDragMarksTool::LongDescription() const
{
    return DuzMsg_DragMarksDesc;
}

// A drag lives in IIndex and ISeries: the press fills them, moves shift the mark, and the release
// clears them. IIndex == -1 means that no drag is running, and moves then only look for a mark to
// show the hand cursor over.
void TDragMarksTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                     int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return;
    switch (AEvent) {
    case cmeDown: {
        int index = -1;
        if (TChartSeries* s = seriesWithMarkAt(this, X, Y, index, false)) {
            // The press position becomes the reference for the first move. CancelMouse tells the
            // chart that this press has been taken.
            IIndex = index;
            ISeries = s;
            IOldX = X;
            IOldY = Y;
            chart->CancelMouse = true;
        }
        break;
    }
    case cmeMove:
        if (IIndex == -1) {
            int index = -1;
            if (seriesWithMarkAt(this, X, Y, index, true)) {
                chart->SetCursor(crHandPoint);
                chart->CancelMouse = true;
            }
        } else if (ISeries) {
            TSeriesMarkPosition* pos = ISeries->Marks()->Positions().Get(IIndex);
            if (!pos)
                return;
            // Custom and ArrowFix are set before the shift, marking the position as one placed by
            // hand.
            pos->Custom = true;
            pos->ArrowFix = true;
            // The shift is the distance since the previous event, not since the press. Pressing at
            // (100, 50) and moving to (104, 50), then (110, 52), adds (4, 0) and (6, 2), in total
            // (10, 2).
            pos->Offset({X - IOldX, Y - IOldY});
            // The reference must advance with each move; otherwise every later shift would count
            // the earlier distance again.
            IOldX = X;
            IOldY = Y;
            chart->CancelMouse = true;
            chart->Invalidate();
            if (OnDraggingMark)
                OnDraggingMark(this, IIndex, Button, Shift, X, Y);
        }
        break;
    case cmeUp:
        // Fired before the state is cleared, so the index is still valid for the handler. A press
        // and release on a mark without any movement fires it as well.
        if (IIndex != -1 && OnDraggedMark)
            OnDraggedMark(this, IIndex, Button, Shift, X, Y);
        IIndex = -1;
        ISeries = nullptr;
        break;
    }
}

// --- chart image ---------------------------------------------------------------------------

TChartImageTool::TChartImageTool(TComponent* AOwner) : TDuzCustomToolSeries(AOwner)
{
    FPicture = std::make_unique<TDuzPicture>();
    // Changes made inside the picture repaint the chart through this handler, which is why
    // SetPicture and Assign do not call Repaint themselves.
    FPicture->OnChange = [this](TObject*) { Repaint(); };
    // No frame is drawn around the image until the pen is made visible.
    Pen()->SetVisible(false);
}

TChartImageTool::~TChartImageTool() = default;

void TChartImageTool::Publish(TPublisher& p)
{
    auto b = p.For<TChartImageTool>();
    b.Boolean("Active", &TChartImageTool::Active, &TChartImageTool::SetActive).Default(1);
    b.Object<TDuzPen>("Pen", [](TChartImageTool& t) { return t.Pen(); },
                      [](TChartImageTool& t, TDuzPen* v) { t.SetPen(v); });
    b.Object<TDuzPicture>("Picture", &TChartImageTool::Picture, &TChartImageTool::SetPicture);
    b.Component<TChartSeries>("Series", &TChartImageTool::Series, &TChartImageTool::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TChartImageTool, TDuzCustomToolSeries)

QString TChartImageTool::Description() const
{
    return DuzMsg_ImageTool;
}

QString TChartImageTool::LongDescription() const
{
    return DuzMsg_ImageToolDesc;
}

// The picture's content is copied, so both tools keep their own picture object. A source of
// another class skips this step and goes straight to the base class.
void TChartImageTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TChartImageTool*>(Source))
        FPicture->Assign(s->FPicture.get());
    TDuzCustomToolSeries::Assign(Source);
}

void TChartImageTool::SetPicture(const TDuzPicture* Value)
{
    FPicture->Assign(Value);
}

void TChartImageTool::SetSeries(TChartSeries* Value)
{
    // Compared before the base call, because afterwards Series() already returns the new value. A
    // repaint is needed since ImageRect follows the series.
    const bool changed = Value != Series();
    TDuzCustomToolSeries::SetSeries(Value);
    if (changed)
        Repaint();
}

// Chooses the area in three steps: the value range of the tool's series, else the full range of
// the tool's axes when the chart has active series, else the whole chart rectangle. Without a
// chart the rectangle is empty.
TRect TChartImageTool::ImageRect()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return {};
    if (TChartSeries* s = Series()) {
        // The order is left, top, right, bottom. The largest Y value supplies the top, because
        // pixel positions grow downwards while values normally grow upwards.
        return {s->CalcXPosValue(s->XValues()->MinValue()), s->CalcYPosValue(s->YValues()->MaxValue()),
                s->CalcXPosValue(s->XValues()->MaxValue()), s->CalcYPosValue(s->YValues()->MinValue())};
    }
    if (chart->CountActiveSeries() > 0) {
        TChartAxis* h = GetHorizAxis();
        TChartAxis* v = GetVertAxis();
        return {h->CalcPosValue(h->Minimum()), v->CalcPosValue(v->Maximum()), h->CalcPosValue(h->Maximum()),
                v->CalcPosValue(v->Minimum())};
    }
    return chart->ChartRect;
}

// Draws at the event before the series, so the series are painted over the image. Without a valid
// picture the frame is left out too.
void TChartImageTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolSeries::ChartEvent(AEvent);
    TCustomAxisPanel* chart = ParentChart();
    if (AEvent != cteBeforeDrawSeries || !chart || !FPicture->Valid())
        return;
    TCanvas3D* canvas = chart->Canvas();
    const TRect R = ImageRect();
    // Kept in a variable so that the release at the end matches exactly what was set here.
    const bool clip = chart->ClipPoints && chart->CanClip();
    if (clip)
        canvas->ClipCube(chart->ChartRect, 0, chart->Width3D);
    TGraphic* graphic = FPicture->Filtered();
    // In a flat or orthogonal view the back wall is still an upright rectangle, so the area is
    // projected first and drawn flat, at depth 0 without 3D. In other 3D views the canvas places
    // the image itself on the plane at depth Width3D.
    if (!chart->View3D() || chart->View3DOptions()->Orthogonal())
        canvas->StretchDraw(canvas->CalcRect3D(R, chart->View3D() ? chart->Width3D : 0), graphic);
    else
        canvas->StretchDraw(R, graphic, chart->Width3D, TCanvas3DPlane::cpZ);
    if (Pen()->Visible()) {
        // The clear brush keeps the frame from filling over the image just drawn. The old style is
        // put back because later drawing uses the same canvas.
        const TBrushStyle old = canvas->Brush()->Style();
        canvas->Brush()->SetStyle(bsClear);
        canvas->AssignVisiblePen(Pen());
        if (chart->View3D())
            canvas->RectangleWithZ(R, chart->Width3D);
        else
            canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        canvas->Brush()->SetStyle(old);
    }
    if (clip)
        canvas->UnClipRectangle();
}

// --- clip series -------------------------------------------------------------------------------

void TClipSeriesTool::Publish(TPublisher& p)
{
    auto b = p.For<TClipSeriesTool>();
    b.Boolean("Active", &TClipSeriesTool::Active, &TClipSeriesTool::SetActive).Default(1);
    b.Component<TChartSeries>("Series", &TClipSeriesTool::Series, &TClipSeriesTool::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TClipSeriesTool, TDuzCustomToolSeries)

QString TClipSeriesTool::Description() const
{
    return DuzMsg_ClipSeries;
}

QString TClipSeriesTool::LongDescription() const
{
    return DuzMsg_ClipSeriesDesc;
}

// Clipping is set before the series is drawn and released after it, so other series are
// unaffected. It acts only for the tool's own series; with none assigned, nothing is clipped.
void TClipSeriesTool::SeriesEvent(TChartToolEvent AEvent, TChartSeries* ASeries)
{
    TDuzCustomToolSeries::SeriesEvent(AEvent, ASeries);
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart || !chart->CanClip() || !ASeries || ASeries != Series())
        return;
    if (AEvent == cteBeforeDrawSeries) {
        TChartAxis* h = ASeries->GetHorizAxis();
        TChartAxis* v = ASeries->GetVertAxis();
        // Uses the extent of the series' own axes instead of the chart rectangle. An axis that
        // covers only the upper half of the chart therefore confines its series to that half.
        if (h && v)
            chart->Canvas()->ClipRectangle({h->IStartPos, v->IStartPos, h->IEndPos, v->IEndPos});
    } else if (AEvent == cteAfterDrawSeries) {
        chart->Canvas()->UnClipRectangle();
    }
}

}  // namespace duz
