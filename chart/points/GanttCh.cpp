/*
 * Draws tasks as horizontal bars on top of the point series: the X list holds the starts,
 * FEndValues the ends and FNextTask the index of a following task, or -1 for none. Adding a task
 * parks its end and follower in the lists' TempValue, which the base class's add then stores, so
 * both must be set before that call. DrawValue paints the bar, then an elbow line to the follower
 * and the optional callout at its start. Clicks, marks and the X range read FEndValues as well,
 * since the base class knows only the start.
 */
#include "chart/points/GanttCh.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzBlend.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/SeriesHover.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace duz {

void TGanttSeries::Publish(TPublisher& p)
{
    using S = TGanttSeries;
    auto b = p.For<S>();
    // Reading this property goes through Callout(), so it creates the callout when there is none.
    b.Object<TMarksCallout>("Callout", [](S& s) { return s.Callout(); }, &S::SetCallout);
    b.Boolean("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint).Default(1);
    b.Object<TDuzPen>("ConnectingPen", [](S& s) { return s.ConnectingPen(); }, &S::SetConnectingPen);
    b.Object<TChartValueList>("EndValues", [](S& s) { return s.EndValues(); }, &S::SetEndValues);
    b.Object<TChartValueList>("NextTask", [](S& s) { return s.NextTask(); }, &S::SetNextTask);
    b.Object<TChartValueList>("StartValues", [](S& s) { return s.GetStartValues(); }, &S::SetStartValues);
}
DUZ_IMPLEMENT_CLASS(TGanttSeries, TPointSeries)

TGanttSeries::TGanttSeries(TComponent* AOwner) : TPointSeries(AOwner)
{
    SetHorizontal();
    SetClickableLine(false);
    // A bar can start left of the axis range and still reach into it, so the start values alone
    // cannot decide which points to draw.
    CalcVisiblePoints = false;
    XValues()->SetName(DuzMsg_ValuesGanttStart);
    XValues()->SetDateTime(true);
    SetColorEachPoint(true);
    // The value lists own both new lists, so nothing here deletes them.
    FEndValues = new TChartValueList(this, DuzMsg_ValuesGanttEnd);
    FEndValues->SetDateTime(true);
    FNextTask = new TChartValueList(this, DuzMsg_ValuesGanttNextTask);
    Pointer()->SetStyle(psRectangle);
}

TGanttSeries::~TGanttSeries() = default;

void TGanttSeries::SetStartValues(const TChartValueList* Value)
{
    SetXValues(Value);
}

void TGanttSeries::SetEndValues(const TChartValueList* Value)
{
    if (Value)
        FEndValues->Assign(Value);
}

void TGanttSeries::SetNextTask(const TChartValueList* Value)
{
    if (Value)
        FNextTask->Assign(Value);
}

TMarksCallout* TGanttSeries::Callout()
{
    if (!FCallout) {
        TCustomAxisPanel* chart = ParentChart();
        // Repainting is held back while the callout is set up, so that a mere getter does not
        // redraw the chart; the old setting is put back afterwards.
        const bool oldRepaint = chart ? chart->AutoRepaint : true;
        if (chart)
            chart->AutoRepaint = false;
        FCallout = std::make_unique<TMarksCallout>(this);
        FCallout->SetParent(chart);
        FCallout->SetStyle(psRightTriangle);
        // With both the callout and its arrow hidden, DrawValue skips it until one of them is
        // turned on.
        FCallout->SetVisible(false);
        FCallout->Arrow()->SetVisible(false);
        if (chart)
            chart->AutoRepaint = oldRepaint;
    }
    return FCallout.get();
}

void TGanttSeries::SetCallout(const TMarksCallout* Value)
{
    // Freeing the callout leaves pointers obtained earlier from Callout() dangling.
    if (!Value)
        FCallout.reset();
    else
        Callout()->Assign(Value);
}

void TGanttSeries::SetConnectingPen(const TDuzPen* Value)
{
    SetPen(Value);
}

int TGanttSeries::AddGanttColor(double AStart, double AEnd, double AY, const QString& AXLabel, TColor AColor)
{
    // AddXY has no parameter for the end, so it waits in TempValue and must be there before the
    // call.
    FEndValues->TempValue = AEnd;
    return AddXY(AStart, AY, AXLabel, AColor);
}

int TGanttSeries::AddGantt(double AStart, double AEnd, double AY, const QString& AXLabel)
{
    return AddGanttColor(AStart, AEnd, AY, AXLabel, clDuzColor);
}

int TGanttSeries::AddXY(double AXValue, double AYValue, const QString& ALabel, TColor AColor)
{
    // Every task starts without a following one, whichever way it is added.
    FNextTask->TempValue = -1;
    return TPointSeries::AddXY(AXValue, AYValue, ALabel, AColor);
}

double TGanttSeries::MaxXValue()
{
    // The latest start is not enough: a task from 10 to 25 needs the axis to reach 25.
    return std::max(TPointSeries::MaxXValue(), FEndValues->MaxValue());
}

void TGanttSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin)
{
    TPointSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    // A bar extends VertSize above and below its row, so the outermost rows need that much extra
    // room.
    TopMargin += Pointer()->VertSize();
    BottomMargin += Pointer()->VertSize();
}

void TGanttSeries::AssignFormatting(const TChartSeries* Source)
{
    if (auto* s = dynamic_cast<const TGanttSeries*>(Source)) {
        SetConnectingPen(s->ConnectingPen());
        // The source's callout as its getter gives it: made on first use there too.
        SetCallout(const_cast<TGanttSeries*>(s)->Callout());
    }
    TPointSeries::AssignFormatting(Source);
}

bool TGanttSeries::ClickedPointer(int ValueIndex, int tmpX, int tmpY, int X, int Y)
{
    // The whole bar is clickable, both ends included, while vertically the limit is exclusive:
    // with a VertSize of 5, a click 4 pixels off the row hits and one 5 pixels off misses.
    const int endX = GetHorizAxis()->CalcXPosValue(FEndValues->GetValue(ValueIndex));
    return tmpX <= X && X <= endX && std::abs(tmpY - Y) < Pointer()->VertSize();
}

void TGanttSeries::DrawValue(int ValueIndex)
{
    TSeriesPointer* pointer = Pointer();
    // A hidden pointer hides the connecting line too, not just the bar.
    if (!pointer->Visible())
        return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    const TColor color = GetValueColor(ValueIndex);
    pointer->PrepareCanvas(canvas, color);
    PrepareHoverPen(this, canvas, ValueIndex);
    const int startX = CalcXPos(ValueIndex);
    const int endX = GetHorizAxis()->CalcXPosValue(FEndValues->GetValue(ValueIndex));
    const int y = CalcYPos(ValueIndex);
    // The pointer is drawn from its centre with half sizes. A bar from 100 to 181 gets a half
    // width of 40 and a centre at 140, so it covers 100 to 180; the odd pixel is dropped.
    const int halfWidth = (endX - startX) / 2;
    const TSeriesPointerStyle style = OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : pointer->Style();
    pointer->DrawPointer(canvas, chart->View3D(), startX + halfWidth, y, halfWidth, pointer->VertSize(), color, style);

    if (!Pen()->Visible())
        return;
    // The follower comes from the file: one far off the int range, or no number, is no task.
    const double nextValue = std::nearbyint(FNextTask->GetValue(ValueIndex));
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    // The test is made on the double because converting one outside the int range is undefined.
    if (!(nextValue >= 0 && nextValue < Count()))
        return;
    const int next = int(nextValue);
    canvas->AssignVisiblePen(Pen());
    canvas->Brush()->SetStyle(bsClear);
    const int nx = CalcXPos(next), ny = CalcYPos(next);
    // The line turns halfway between this bar's end and the follower's start: 100 and 140 turn at
    // 120. A follower starting earlier, at 60, turns at 80 and the line runs backwards.
    const int midX = endX + (nx - endX) / 2;
    TDuzBlend* blend = Transparency() > 0 ? canvas->BeginBlending(DuzZeroRect, Transparency()) : nullptr;
    canvas->MoveTo3D(endX, y, MiddleZ);
    canvas->LineTo3D(midX, y, MiddleZ);
    canvas->LineTo3D(midX, ny, MiddleZ);
    canvas->LineTo3D(nx, ny, MiddleZ);
    // The field is tested instead of calling Callout(), which would create one during drawing. The
    // shift by HorizSize brings the callout's right edge to the follower's start.
    if (FCallout && (FCallout->Visible() || FCallout->Arrow()->Visible())) {
        FCallout->PrepareCanvas(canvas, FCallout->Color());
        FCallout->Draw(nx - FCallout->HorizSize(), ny, FCallout->Color(), FCallout->Style());
    }
    if (blend)
        canvas->EndBlending(blend);
}

void TGanttSeries::DrawMark(int ValueIndex, const QString& St, TSeriesMarkPosition* APosition)
{
    if (APosition) {
        // Half the distance from the arrow's start to the bar's end moves the mark towards the
        // bar's middle: from 100 with an end at 180 it goes 40 pixels right.
        const int endX = GetHorizAxis()->CalcXPosValue(FEndValues->GetValue(ValueIndex));
        APosition->LeftTop.X += (endX - APosition->ArrowFrom.X) / 2;
        APosition->LeftTop.Y += APosition->Height / 2;
    }
    TPointSeries::DrawMark(ValueIndex, St, APosition);
}

void TGanttSeries::AddSampleValues(int NumValues, bool OnlyMandatory)
{
    static QString* const names[] = {&DuzMsg_GanttSample1, &DuzMsg_GanttSample2, &DuzMsg_GanttSample3,
                                     &DuzMsg_GanttSample4, &DuzMsg_GanttSample5, &DuzMsg_GanttSample6,
                                     &DuzMsg_GanttSample7, &DuzMsg_GanttSample8, &DuzMsg_GanttSample9,
                                     &DuzMsg_GanttSample10};
    const double today = ::Date();
    // One is taken off before the comparison and added after it, so asking for 5 gives 5 tasks,
    // and asking for 0 gives none.
    const int count = std::min(NumValues - 1, RandomValue(20) + 10) + 1;
    for (int k = 0; k < count; ++k) {
        // The random part can exceed the step of 3 days, so a later task may start before an
        // earlier one and be inserted ahead of it.
        const double start = today + 3 * k + RandomValue(5);
        const double end = start + 9 + RandomValue(16);
        const int e = AddGantt(start, end, k % 10, *names[k % 10]);
        // The tasks are kept in start order: a task that lands among the others moves the
        // later ones, and the links to them, one place on.
        for (int i = 0; i < Count(); ++i)
            if (i != e && FNextTask->GetValue(i) >= e)
                FNextTask->Value[std::size_t(i)] = FNextTask->GetValue(i) + 1;
        // The first earlier task that has no follower and ended before this start is linked to the
        // new one. Stopping there gives the new task one predecessor at most.
        for (int i = 0; i < e; ++i)
            if (FNextTask->GetValue(i) == -1 && FEndValues->GetValue(i) < start) {
                FNextTask->Value[std::size_t(i)] = e;
                break;
            }
    }
}

void TGanttSeries::PrepareForGallery()
{
    TPointSeries::PrepareForGallery();
    SetColorEachPoint(true);
    Pointer()->SetVertSize(3);
    Pointer()->Gradient()->SetVisible(true);
    Callout()->SetVisible(true);
}

bool TGanttSeries::IsValidSourceOf(const TChartSeries* Value) const
{
    return dynamic_cast<const TGanttSeries*>(Value) != nullptr;
}

// Registered for good: the unit removes nothing at shutdown.
void RegisterGanttChUnit()
{
    RegisterDuzSeries(TGanttSeries::StaticClassInfo(), &DuzMsg_GalleryGantt, &DuzMsg_GalleryStandard, 1);
}

}  // namespace duz
