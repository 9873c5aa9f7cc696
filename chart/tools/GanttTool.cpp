// Dragging and resizing gantt bars. The series is read through the series base: start
// values are its X values, end values its third value list, bar heights its pointer's.
#include "chart/tools/GanttTool.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/series/CustomSeries.h"

#include <cstdlib>

namespace duz {

// The defaults repeat the field initialisers in the header (-21, -9, 5 and the true flags), so the
// two must be changed together.
void TGanttTool::Publish(TPublisher& p)
{
    using T = TGanttTool;
    auto b = p.For<T>();
    b.Boolean("Active", &T::Active, &T::SetActive).Default(1);
    b.Boolean("AllowDrag", &T::AllowDrag, &T::SetAllowDrag).Default(1);
    b.Boolean("AllowResize", &T::AllowResize, &T::SetAllowResize).Default(1);
    b.Integer("CursorDrag", &T::CursorDrag, &T::SetCursorDrag).Default(-21);
    b.Integer("CursorResize", &T::CursorResize, &T::SetCursorResize).Default(-9);
    b.Integer("MinPixels", &T::MinPixels, &T::SetMinPixels).Default(5);
    b.Component<TChartSeries>("Series", &T::Series, &T::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TGanttTool, TDuzCustomToolSeries)

QString TGanttTool::Description() const
{
    return DuzMsg_GanttTool;
}

QString TGanttTool::LongDescription() const
{
    return DuzMsg_GanttToolDesc;
}

bool TGanttTool::IsGanttSeries(const TChartSeries* Series)
{
    // EdgeHit and ChartMouseEvent rely on these tests: they index the third value list without
    // checking, and EdgeHit casts statically to TCustomSeries to reach the pointer.
    if (!Series || const_cast<TChartSeries*>(Series)->ValuesList().Count() < 3 ||
        !dynamic_cast<const TCustomSeries*>(Series))
        return false;
    // Walking up the parents also accepts classes derived from the gantt series, not just the
    // class itself.
    for (const TClassInfo* c = &Series->ClassInfo(); c; c = c->Parent)
        if (qstrcmp(c->Name, "TGanttSeries") == 0)
            return true;
    return false;
}

TChartSeries* TGanttTool::Gantt() const
{
    return IsGanttSeries(Series()) ? Series() : nullptr;
}

// Needs a series, so callers check Gantt() first. The result is in axis units, which is what the
// bar values are stored in.
double TGanttTool::AxisValue(int X) const
{
    return Series()->GetHorizAxis()->CalcPosPoint(X);
}

// Call it only while Gantt() is not null. Bar and Part are written only on a hit; on a miss the
// caller's values stay.
bool TGanttTool::EdgeHit(int X, int Y, int& Bar, TGanttToolBarPart& Part) const
{
    TChartSeries* gantt = Gantt();
    const TChartValueList* starts = gantt->XValues();
    const TChartValueList* ends = gantt->ValuesList()[2];
    const TChartValueList* ys = gantt->YValues();
    TChartAxis* horiz = gantt->GetHorizAxis();
    TChartAxis* vert = gantt->GetVertAxis();
    // Half the bar height in pixels: with a VertSize of 16, a bar centred at 100 accepts Y from 92
    // to 108, both included.
    const int H = static_cast<const TCustomSeries*>(gantt)->Pointer()->VertSize() / 2;
    for (int i = 0; i < gantt->Count(); ++i) {
        const int yBar = vert->CalcPosValue(ys->GetValue(i));
        if (Y < yBar - H || Y > yBar + H)
            continue;
        // The comparison is strict, so with MinPixels 5 a distance of 4 hits and 5 misses. The
        // start is tested before the end: on a bar so short that both are near, the start is
        // taken.
        if (std::abs(X - horiz->CalcPosValue(starts->GetValue(i))) < FMinPixels) {
            Bar = i;
            Part = pbStart;
            return true;
        }
        if (std::abs(X - horiz->CalcPosValue(ends->GetValue(i))) < FMinPixels) {
            Bar = i;
            Part = pbEnd;
            return true;
        }
    }
    return false;
}

void TGanttTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TChartSeries* gantt = Gantt();
    TCustomDuzPanel* chart = ParentPanel();
    if (!gantt || !chart)
        return;
    switch (AEvent) {
    case cmeDown: {
        // Each press starts afresh; FBar stays -1 until an edge or a body is hit, and -1 is what
        // cmeMove reads as plain hovering.
        FBar = -1;
        FXOriginal = AxisValue(X);
        int bar = -1;
        TGanttToolBarPart part = pbAll;
        if (FAllowResize && EdgeHit(X, Y, bar, part)) {
            FBar = bar;
            FBarPart = part;
        }
        // The body is tried only when no edge was taken, so a press near an edge resizes instead
        // of moving.
        if (FBar == -1 && FAllowDrag) {
            FBar = gantt->Clicked(X, Y);
            if (FBar != -1)
                FBarPart = pbAll;
        }
        // A press that takes a bar is the tool's: the chart must not start a zoom or a
        // scroll of its own with it.
        if (FBar != -1)
            chart->CancelMouse = true;
        return;
    }
    case cmeMove: {
        if (FBar == -1) {
            int bar = -1;
            TGanttToolBarPart part = pbAll;
            if (FAllowResize && EdgeHit(X, Y, bar, part)) {
                chart->SetCursor(FCursorResize);
                chart->CancelMouse = true;
            }
            if (FAllowDrag && gantt->Clicked(X, Y) != -1) {
                chart->SetCursor(FCursorDrag);
                chart->CancelMouse = true;
            }
            return;
        }
        // The series may have lost points since the press, so the index is checked again before
        // the lists are touched.
        if (FBar >= gantt->Count()) {
            FBar = -1;
            return;
        }
        TChartValueList* starts = gantt->XValues();
        TChartValueList* ends = gantt->ValuesList()[2];
        // The step since the last event, in axis units: from 10 to 12 gives 2, and a bar from 5 to
        // 8 dragged whole becomes 7 to 10.
        const double delta = AxisValue(X) - FXOriginal;
        // The delta is added to the stored values: a moved bar keeps its length and an
        // edge can never pass the other edge of its bar.
        switch (FBarPart) {
        case pbStart:
            // With a bar from 5 to 8 and a delta of 4 the start becomes 9, passes the end and is
            // put back to 8, leaving a bar of zero length.
            starts->SetValue(FBar, starts->GetValue(FBar) + delta);
            if (ends->GetValue(FBar) < starts->GetValue(FBar))
                starts->SetValue(FBar, ends->GetValue(FBar));
            // The handler runs after the limit has been applied, so it reads the final value.
            if (OnResizeBar)
                OnResizeBar(this, FBar, pbStart);
            break;
        case pbAll:
            starts->SetValue(FBar, starts->GetValue(FBar) + delta);
            ends->SetValue(FBar, ends->GetValue(FBar) + delta);
            if (OnDragBar)
                OnDragBar(this, FBar);
            break;
        case pbEnd:
            ends->SetValue(FBar, ends->GetValue(FBar) + delta);
            if (starts->GetValue(FBar) > ends->GetValue(FBar))
                ends->SetValue(FBar, starts->GetValue(FBar));
            if (OnResizeBar)
                OnResizeBar(this, FBar, pbEnd);
            break;
        }
        // The next delta counts from here. Without this the whole distance since the press would
        // be added again on every move.
        FXOriginal = AxisValue(X);
        chart->CancelMouse = true;
        gantt->Repaint();
        return;
    }
    case cmeUp:
        FBar = -1;
        return;
    }
}

}  // namespace duz
