// Dragging series points: polar-like series convert the mouse position themselves.
#include "chart/tools/DragPointTool.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ScreenToPoint.h"

namespace duz {

// Moves a pressed series point by writing new values into it while the mouse moves. A press asks
// the series which point lies under the cursor and keeps its index in IDragging, moves rewrite
// that point, and a release ends the drag; -1 means that no drag is on. A series that implements
// IDuzScreenToPoint converts the position itself, and for the others each pixel is turned into a
// value by the series' own axis.
const TEnumType TDragPointStyleType{"TDragPointStyle", {"dsX", "dsY", "dsBoth"}};

void TDragPointTool::Publish(TPublisher& p)
{
    auto b = p.For<TDragPointTool>();
    b.Boolean("Active", &TDragPointTool::Active, &TDragPointTool::SetActive).Default(1);
    b.Enum("DragStyle", TDragPointStyleType, &TDragPointTool::DragStyle, &TDragPointTool::SetDragStyle)
        .Default(dsBoth);
    b.Component<TChartSeries>("Series", &TDragPointTool::Series, &TDragPointTool::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TDragPointTool, TDuzCustomToolSeries)

QString TDragPointTool::Description() const
{
    return DuzMsg_DragPoint;
}

QString TDragPointTool::LongDescription() const
{
    return DuzMsg_DragPointDesc;
}

double TDragPointTool::CheckAxisLimits(TChartAxis* Axis, int Pixel)
{
    // Equal limits leave no span to spread the pixels over. With both at 5, the maximum becomes 5
    // plus a tenth of MinAxisIncrement, fixed by hand so that automatic scaling does not decide
    // it.
    if (Axis->Maximum() == Axis->Minimum()) {
        const double oldMax = Axis->Maximum();
        Axis->SetAutomaticMaximum(false);
        Axis->SetMaximum(oldMax + 0.1 * MinAxisIncrement);
    }
    return Axis->CalcPosPoint(Pixel);
}

void TDragPointTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                     int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TChartSeries* series = Series();
    TCustomDuzPanel* chart = ParentPanel();
    if (!series || !chart)
        return;
    switch (AEvent) {
    case cmeDown:
        IDragging = series->Clicked(X, Y);
        if (IDragging == -1)
            return;
        // The handler can refuse the drag by clearing start: the index goes back to -1 and
        // CancelMouse stays false.
        if (OnStartDrag) {
            bool start = true;
            OnStartDrag(this, IDragging, start);
            chart->CancelMouse = start;
            if (!start)
                IDragging = -1;
        } else {
            chart->CancelMouse = true;
        }
        return;
    case cmeMove: {
        if (IDragging == -1)
            return;
        // The series may have lost the point since the press (cleared or reloaded).
        if (IDragging >= series->Count()) {
            IDragging = -1;
            return;
        }
        // Each style blocks the other direction, so dsBoth passes both tests.
        const bool changeX = FDragStyle != dsY;
        const bool changeY = FDragStyle != dsX;
        if (auto* converter = dynamic_cast<IDuzScreenToPoint*>(series)) {
            converter->ScreenToPoint(X, Y, IDragging, changeX, changeY);
        } else {
            series->BeginUpdate();
            // Pairs with BeginUpdate even if a setter throws, and runs at the end of this block,
            // before OnDragPoint is raised.
            struct EndUpdate {
                TChartSeries* s;
                ~EndUpdate() { s->EndUpdate(); }
            } end{series};
            if (changeX)
                series->SetXValue(IDragging, CheckAxisLimits(series->GetHorizAxis(), X));
            if (changeY)
                series->SetYValue(IDragging, CheckAxisLimits(series->GetVertAxis(), Y));
        }
        if (OnDragPoint)
            OnDragPoint(this, IDragging);
        return;
    }
    case cmeUp:
        if (IDragging == -1)
            return;
        // Raised before the reset, so the handler still gets the point's index.
        if (OnEndDrag)
            OnEndDrag(this, IDragging);
        IDragging = -1;
        return;
    }
}

}  // namespace duz
