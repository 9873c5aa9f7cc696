/*
 * Draws points tied to the axes by guide lines, and bars whose neighbouring tops are linked by a
 * line. Each series owns a pen whose changes call CanvasChanged, and the setters copy into it, so
 * a caller's pen is never kept. The point series raises a flag around the inherited drawing pass
 * and adds guides only while it is up. The bar series carries one bar's rectangle over to the next
 * DrawBar call, so DoBeforeDrawChart has to run before the first bar of a paint.
 */
#include "chart/points/MyPoint.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/SeriesPointer.h"

#include <algorithm>

namespace duz {

// --- line point ---------------------------------------------------------------------------------

void TMyPointSeries::Publish(TPublisher& p)
{
    using S = TMyPointSeries;
    auto b = p.For<S>();
    b.Object<TDuzPen>("LinesPen", [](S& s) { return s.LinesPen(); }, &S::SetLinesPen);
}
DUZ_IMPLEMENT_CLASS(TMyPointSeries, TPointSeries)

TMyPointSeries::TMyPointSeries(TComponent* AOwner)
    : TPointSeries(AOwner), FLinesPen(std::make_unique<TDuzPen>([this](TObject* s) { CanvasChanged(s); }))
{
    Pointer()->SetDraw3D(false);
    Pointer()->SetStyle(psDiamond);
    FLinesPen->SetColor(0x0000FF);
}

TMyPointSeries::~TMyPointSeries() = default;

void TMyPointSeries::AssignFormatting(const TChartSeries* Source)
{
    // A source of another class has no such pen, so the present one stays as it is.
    if (auto* s = dynamic_cast<const TMyPointSeries*>(Source))
        FLinesPen->Assign(s->FLinesPen.get());
    TPointSeries::AssignFormatting(Source);
}

void TMyPointSeries::SetLinesPen(const TDuzPen* Value)
{
    if (Value)
        FLinesPen->Assign(Value);
}

void TMyPointSeries::DrawAllValues()
{
    IInPass = true;
    TPointSeries::DrawAllValues();
    IInPass = false;
}

void TMyPointSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* chart = ParentChart();
    if (IInPass && chart && chart->Canvas() && FLinesPen->Visible()) {
        TCanvas3D* canvas = chart->Canvas();
        canvas->Brush()->SetStyle(bsClear);
        canvas->SetBackMode(cbmTransparent);
        canvas->AssignVisiblePen(FLinesPen.get());
        const int x = CalcXPos(ValueIndex), y = CalcYPos(ValueIndex);
        // Runs from the vertical axis to the point and on to the horizontal axis: with the axes at
        // x 40 and y 300, a point at (120, 90) gives (40, 90), (120, 90), (120, 300).
        canvas->Polyline(std::vector<TPoint>{{GetVertAxis()->FPosAxis, y}, {x, y}, {x, GetHorizAxis()->FPosAxis}},
                         StartZ);
    }
    TPointSeries::DrawValue(ValueIndex);
}

// --- bar join -----------------------------------------------------------------------------------

void TBarJoinSeries::Publish(TPublisher& p)
{
    using S = TBarJoinSeries;
    auto b = p.For<S>();
    b.Object<TDuzPen>("JoinPen", [](S& s) { return s.JoinPen(); }, &S::SetJoinPen);
}
DUZ_IMPLEMENT_CLASS(TBarJoinSeries, TBarSeries)

TBarJoinSeries::TBarJoinSeries(TComponent* AOwner)
    : TBarSeries(AOwner), FJoinPen(std::make_unique<TDuzPen>([this](TObject* s) { CanvasChanged(s); }))
{
}

TBarJoinSeries::~TBarJoinSeries() = default;

void TBarJoinSeries::SetJoinPen(const TDuzPen* Value)
{
    if (Value)
        FJoinPen->Assign(Value);
}

void TBarJoinSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TBarJoinSeries*>(Source))
        FJoinPen->Assign(s->FJoinPen.get());
    TBarSeries::AssignFormatting(Source);
}

void TBarJoinSeries::DoBeforeDrawChart()
{
    TBarSeries::DoBeforeDrawChart();
    // Without this reset the first bar would be joined to the last bar of the previous paint.
    IFirst = true;
}

void TBarJoinSeries::DrawBar(int BarIndex, int StartPos, int EndPos)
{
    TBarSeries::DrawBar(BarIndex, StartPos, EndPos);
    const TRect current = BarBounds();
    if (!IFirst) {
        const TBarStyle style = GetBarStyle(BarIndex);
        // These shapes are joined at their middles, the others at facing edges. With the previous
        // bar at 10 to 30 and this one at 50 to 70, the line goes from 30 to 50, or from 20 to 60
        // for a pyramid.
        const bool centres = style == bsPyramid || style == bsEllipse || style == bsArrow || style == bsCone;
        int left = centres ? (current.Left + current.Right) / 2 : current.Left;
        int right = centres ? (IPrevious.Left + IPrevious.Right) / 2 : IPrevious.Right;
        int y0 = IPrevious.Top, y1 = current.Top;
        // Drawn backwards, the previous bar is the one on the right: with this bar at 10 to 30 and
        // the previous at 50 to 70, the line goes from 30 to 50. The heights swap too, so each end
        // keeps its own bar's top.
        if (!DrawValuesForward()) {
            right = current.Right;
            left = IPrevious.Left;
            std::swap(y0, y1);
        }
        TCanvas3D* canvas = ParentChart()->Canvas();
        canvas->AssignVisiblePen(FJoinPen.get());
        if (ParentChart()->View3D()) {
            canvas->MoveTo3D(right, y0, MiddleZ);
            canvas->LineTo3D(left, y1, MiddleZ);
        } else {
            canvas->MoveTo(right, y0);
            canvas->LineTo(left, y1);
        }
    }
    IFirst = false;
    // Stored for the first bar as well, so the second has an end to join to.
    IPrevious = current;
}

void TBarJoinSeries::PrepareForGallery()
{
    // Its own preview: two plain bars and a blue join, not the bar series' gradient look.
    FJoinPen->SetColor(0xFF0000);
    FJoinPen->SetWidth(2);
    FillSampleValues(2);
}

void RegisterMyPointUnit()
{
    RegisterDuzSeries(TMyPointSeries::StaticClassInfo(), &DuzMsg_GalleryLinePoint, &DuzMsg_GallerySamples, 1);
    RegisterDuzSeries(TBarJoinSeries::StaticClassInfo(), &DuzMsg_GalleryBarJoin, &DuzMsg_GallerySamples, 1);
}

void UnRegisterMyPointUnit()
{
    UnRegisterDuzSeries({&TMyPointSeries::StaticClassInfo(), &TBarJoinSeries::StaticClassInfo()});
}

}  // namespace duz
