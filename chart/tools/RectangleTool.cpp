// The rectangle tool (a movable, resizable annotation box) and the repaint monitor.
#include "chart/tools/DuzTools.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ParallelFor.h"
#include "chart/engine/Titles.h"
#include "chart/series/FastLineSeries.h"
#include "platform/ui/Control.h"

#include <QPainter>

namespace duz {

namespace {
}

// --- rectangle ------------------------------------------------------------------------------

TRectangleTool::TRectangleTool(TComponent* AOwner) : TAnnotationTool(AOwner)
{
    // The tool keeps its own cursor logic: the move case of ChartMouseEvent picks a resize cursor
    // near an edge and the tool's Cursor inside the box.
    IKeepCursor = true;
    TTextShape* shape = Shape();
    // Automatic sizing goes off and the position is custom before ShapeBounds is set, because the
    // box takes its place and size from those bounds and not from its text. With {10, 10, 60, 60}
    // as left, top, right and bottom it starts as 50 by 50 pixels.
    shape->SetAutoSize(false);
    shape->DefaultCustom = true;
    shape->SetCustomPosition(true);
    shape->Emboss()->SetSize(0);
    shape->Shadow()->SetSize(0);
    shape->SetTransparency(75);
    shape->ShapeBounds = {10, 10, 60, 60};
    SetCursor(crHandPoint);
}

// The defaults have to agree with the state the constructor leaves, such as AutoSize off and the
// hand cursor; change both together.
void TRectangleTool::Publish(TPublisher& p)
{
    auto b = p.For<TRectangleTool>();
    b.Boolean("AllowDrag", &TRectangleTool::AllowDrag, &TRectangleTool::SetAllowDrag).Default(1);
    b.Boolean("AllowResize", &TRectangleTool::AllowResize, &TRectangleTool::SetAllowResize).Default(1);
    b.Boolean("AutoSize", &TRectangleTool::AutoSize, &TRectangleTool::SetAutoSize).Default(0);
    b.Integer("Cursor", &TRectangleTool::Cursor, &TRectangleTool::SetCursor).Default(crHandPoint);
}
DUZ_IMPLEMENT_CLASS(TRectangleTool, TAnnotationTool)

QString TRectangleTool::Description() const
{
    return DuzMsg_RectangleTool;
}

QString TRectangleTool::LongDescription() const
{
    return DuzMsg_RectangleToolDesc;
}

// A source of another class, or null, fails the cast and goes straight to the inherited Assign.
// The drag state (FDragging, FEdge and the offsets) stays out of the copy, since it belongs to a
// mouse press on this one tool.
void TRectangleTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TRectangleTool*>(Source)) {
        FAllowDrag = s->FAllowDrag;
        FAllowResize = s->FAllowResize;
    }
    TAnnotationTool::Assign(Source);
}

// Returns the part of the border under the point: 0 left, 1 top, 2 right, 3 bottom, 4 top left, 5
// bottom left, 6 top right, 7 bottom right, or -1 for none. ChartMouseEvent compares against these
// numbers directly, so they must not be renumbered here alone. With bounds {10, 10, 60, 60} the
// point (12, 58) is 2 pixels from both the left and the bottom edge and gives 5.
int TRectangleTool::ClickedEdge(int X, int Y)
{
    if (!Clicked(X, Y))
        return -1;
    const TRect R = Bounds();
    // An edge reaches up to 3 pixels to either side, but the Clicked test above has already
    // refused points that do not count as on the box.
    auto near = [](int a, int b) { return std::abs(a - b) < 4; };
    // The left edge is tested first and the top before the right, so in a box too narrow to tell
    // two opposite edges apart the left or top one wins.
    if (near(X, R.Left)) {
        if (near(Y, R.Top))
            return 4;
        if (near(Y, R.Bottom))
            return 5;
        return 0;
    }
    if (near(Y, R.Top))
        return near(X, R.Right) ? 6 : 1;
    if (near(X, R.Right))
        return near(Y, R.Bottom) ? 7 : 2;
    return near(Y, R.Bottom) ? 3 : -1;
}

void TRectangleTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                     int Y)
{
    // The inherited handler sees the event first, even when the tool is inactive or has no panel.
    TAnnotationTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* chart = ParentPanel();
    if (!Active() || !chart)
        return;
    const bool percent = PositionUnits() == muPercent;
    // Mouse arithmetic is done in pixels; with percent units a position is converted just before
    // it is stored. On a chart 400 pixels wide, x = 100 becomes 25. A chart without width or
    // height gives 0 instead of a division by zero.
    auto toUnits = [&](int& x, int& y) {
        if (percent) {
            x = chart->Width() ? DuzRound(x * 100.0 / chart->Width()) : 0;
            y = chart->Height() ? DuzRound(y * 100.0 / chart->Height()) : 0;
        }
    };
    switch (AEvent) {
    case cmeDown: {
        if (Button != dmbLeft)
            return;
        // A press near an edge starts a resize and takes precedence over dragging; FEdge stays -1
        // when resizing is not allowed or no edge was hit.
        FEdge = FAllowResize ? ClickedEdge(X, Y) : -1;
        const TRect R = Bounds();
        if (FEdge != -1) {
            // The offset is measured from the edge that will move, so that edge does not jump to
            // the mouse. With the right edge at 60 and a press at 58 the offset is -2; moving the
            // mouse to 70 puts the edge at 72, the same 12 pixels further.
            FOffsetX = X - (FEdge == 2 || FEdge == 6 || FEdge == 7 ? R.Right : R.Left);
            FOffsetY = Y - (FEdge == 3 || FEdge == 5 || FEdge == 7 ? R.Bottom : R.Top);
            chart->CancelMouse = true;
        } else if (FAllowDrag && Clicked(X, Y)) {
            // A drag moves the whole box, so the offset is taken from its top left corner.
            FOffsetX = X - R.Left;
            FOffsetY = Y - R.Top;
            FDragging = true;
            chart->CancelMouse = true;
        }
        break;
    }
    case cmeMove:
        if (FDragging) {
            TTextShape* shape = Shape();
            shape->SetCustomPosition(true);
            int x = X - FOffsetX, y = Y - FOffsetY;
            toUnits(x, y);
            shape->MoveTo(x, y);
            Repaint();
            if (OnDragging)
                OnDragging(this);
        } else if (FEdge != -1) {
            // From here the size comes from the mouse, so automatic sizing is switched off before
            // the current bounds are read.
            SetAutoSize(false);
            TRect R = Bounds();
            const int mx = X - FOffsetX, my = Y - FOffsetY;
            // A corner belongs to two edges: 4, for example, sets both left and top, and the two
            // coordinates then change independently.
            const bool left = FEdge == 0 || FEdge == 4 || FEdge == 5;
            const bool top = FEdge == 1 || FEdge == 4 || FEdge == 6;
            const bool right = FEdge == 2 || FEdge == 6 || FEdge == 7;
            const bool bottom = FEdge == 3 || FEdge == 5 || FEdge == 7;
            TRect N = R;
            // A moving edge stops 3 pixels short of the opposite one, so the box cannot collapse
            // or turn inside out. With the right edge at 60, the left edge goes no further than
            // 57.
            if (left)
                N.Left = std::min(R.Right - 3, mx);
            if (top)
                N.Top = std::min(R.Bottom - 3, my);
            if (right)
                N.Right = std::max(R.Left + 3, mx);
            if (bottom)
                N.Bottom = std::max(R.Top + 3, my);
            TTextShape* shape = Shape();
            if (!percent) {
                shape->ShapeBounds = N;
            } else {
                int x = N.Left, y = N.Top;
                toUnits(x, y);
                shape->MoveTo(x, y);
            }
            Repaint();
            if (OnResizing)
                OnResizing(this);
        } else {
            // No button action is under way, so the move just chooses a cursor.
            const int edge = FAllowResize ? ClickedEdge(X, Y) : -1;
            bool applied = true;
            switch (edge) {
            case 1:
            case 3: chart->SetCursor(crSizeNS); break;
            case 4:
            case 7: chart->SetCursor(crSizeNWSE); break;
            case 5:
            case 6: chart->SetCursor(crSizeNESW); break;
            case 0:
            case 2: chart->SetCursor(crSizeWE); break;
            default:
                // Inside the box but away from its edges the tool's own cursor applies; a Cursor
                // of 0 leaves the chart's cursor as it is.
                applied = Clicked(X, Y) && Cursor() != 0;
                if (applied)
                    chart->SetCursor(Cursor());
                break;
            }
            // The move is claimed if a cursor was set here; otherwise the flag is cleared.
            chart->CancelMouse = applied;
        }
        break;
    case cmeUp:
        // The press started either a drag or a resize, never both, and the state is reset before
        // the event handler runs, so the handler already finds the tool at rest.
        if (FDragging) {
            FDragging = false;
            if (OnDragged)
                OnDragged(this);
        } else if (FEdge != -1) {
            FEdge = -1;
            if (OnResized)
                OnResized(this);
        }
        break;
    }
}

// Returns a picture the size of the box, which the caller owns and must delete. ChartOnly renders
// the chart anew with this tool switched off, to get what lies beneath the box; otherwise the
// pixels come from the canvas's own buffer, the box included if it was drawn there. Without a
// panel, or without such a buffer, the bitmap comes back with nothing copied into it.
TBitmap* TRectangleTool::Bitmap(bool ChartOnly)
{
    TCustomDuzPanel* chart = ParentPanel();
    const TRect R = Bounds();
    auto result = std::make_unique<TBitmap>(std::max(0, R.Right - R.Left), std::max(0, R.Bottom - R.Top));
    if (!chart)
        return result.release();
    auto copyFrom = [&](const QImage& source) {
        QPainter p(&result->Image());
        p.drawImage(0, 0, source, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    };
    if (ChartOnly) {
        const bool old = Active();
        // The field is written directly instead of through SetActive, as this is a passing state
        // for one rendering. The guard below puts the old value back on every way out, including
        // an exception.
        FActive = false;
        struct Restore {
            TRectangleTool* t;
            bool a;
            ~Restore() { t->FActive = a; }
        } restore{this, old};
        std::unique_ptr<TBitmap> whole(chart->DuzCreateBitmap(chart->Color(), chart->GetRectangle()));
        copyFrom(whole->Image());
        return result.release();
    }
    if (auto* canvas = dynamic_cast<TDuzCanvas3D*>(chart->Canvas())) {
        // A canvas that holds no buffer yet is asked for one by drawing the chart; the second test
        // is needed because the drawing may still leave none.
        if (!canvas->Bitmap())
            chart->Draw();
        if (canvas->Bitmap())
            copyFrom(canvas->Bitmap()->Image());
    }
    return result.release();
}

// --- repaint monitor -----------------------------------------------------------------------

const TEnumType TRepaintMonitorModeType{"TRepaintMonitorMode", {"rmFrames", "rmMsec", "rmMemory", "rmTotalMemory"}};

// The three time marks start together but serve different ends: FLastPaint measures the time
// between frames, FSecondStart the window for counting them, and FLastUpdate how often the text
// and the mini chart are renewed. SetShowChart comes last and gives the box its size of 70 by 50.
TRepaintMonitor::TRepaintMonitor(TComponent* AOwner) : TRectangleTool(AOwner)
{
    TTextShape* shape = Shape();
    shape->Shadow()->SetVisible(false);
    shape->SetColor(0x808080);
    shape->Font()->SetColor(0xFFFFFF);
    shape->SetTransparency(20);
    FMemoryAtStart = TDuzCPU::TotalMemoryAllocated();
    FLastUpdate = DuzTickCount();
    FLastPaint = FLastUpdate;
    FSecondStart = FLastUpdate;
    SetShowChart(true);
}

TRepaintMonitor::~TRepaintMonitor() = default;

void TRepaintMonitor::Publish(TPublisher& p)
{
    auto b = p.For<TRepaintMonitor>();
    b.Integer("Interval", &TRepaintMonitor::Interval, &TRepaintMonitor::SetInterval).Default(1000);
    b.Enum("Mode", TRepaintMonitorModeType, &TRepaintMonitor::Mode, &TRepaintMonitor::SetMode).Default(rmFrames);
    b.Boolean("ShowChart", &TRepaintMonitor::ShowChart, &TRepaintMonitor::SetShowChart).Default(1);
}
DUZ_IMPLEMENT_CLASS(TRepaintMonitor, TRectangleTool)

QString TRepaintMonitor::Description() const
{
    return DuzMsg_RepaintMonitor;
}

QString TRepaintMonitor::LongDescription() const
{
    return DuzMsg_RepaintMonitorDesc;
}

// A hidden shape yields an empty text, although CalcText goes on filling FText.
QString TRepaintMonitor::GetText()
{
    return Shape()->Visible() ? FText : QString();
}

// Builds the mini chart on first use: a bare 2D chart without legend, walls, axes, title or bevel,
// holding one fast line series. SetMode and ChartEvent reach that series as Series(0).
TChart* TRepaintMonitor::Chart()
{
    if (!FChart) {
        FChart = std::make_unique<TChart>();
        FChart->Legend()->SetVisible(false);
        FChart->Walls()->SetVisible(false);
        FChart->SetAxisVisible(false);
        FChart->Title()->SetVisible(false);
        FChart->SetView3D(false);
        FChart->SetBevelOuter(bvNone);
        auto* series = new TFastLineSeries(FChart.get());
        series->SetParentChart(FChart.get());
    }
    return FChart.get();
}

bool TRepaintMonitor::ShowChart() const
{
    return FChart && FMiniVisible;
}

void TRepaintMonitor::SetShowChart(bool Value)
{
    if (Value) {
        Chart();
        FMiniVisible = true;
        // The box keeps room for the mini chart even when its size has not changed since it
        // was last sized to the text.
        SetAutoSize(false);
        SetWidth(70);
        SetHeight(50);
    } else {
        // Hiding keeps the inner chart and its points but drops the picture. Without FBitmap and
        // FMiniVisible, ChartEvent neither renews nor draws it.
        FMiniVisible = false;
        SetAutoSize(true);
        FBitmap.reset();
    }
}

void TRepaintMonitor::SetMode(TRepaintMonitorMode Value)
{
    if (FMode == Value)
        return;
    FMode = Value;
    double v = 0;
    // The call is made for the text it writes to FText; the number itself is not wanted here. The
    // old points go because they were measured in the unit of the former mode.
    CalcText(v);
    if (FChart && FChart->SeriesCount())
        FChart->Series(0)->Clear();
    Repaint();
}

// Value receives the number to plot and FText the words to show, both from the current mode. 60
// frames in the last window and 1234 in total give 60 and "60fps 1234"; 3072 bytes above the
// amount at construction give 3 and "3KB".
void TRepaintMonitor::CalcText(double& Value)
{
    switch (FMode) {
    case rmFrames:
        Value = FLastSecondFrames;
        FText = QString::number(FLastSecondFrames) + QStringLiteral("fps ") + QString::number(FTotalFrames);
        break;
    case rmMsec:
        Value = FMsec;
        FText = QString::number(FMsec) + QStringLiteral("ms");
        break;
    case rmMemory:
        Value = double((TDuzCPU::TotalMemoryAllocated() - FMemoryAtStart) / 1024);
        FText = QString::number(std::int64_t(Value)) + QStringLiteral("KB");
        break;
    case rmTotalMemory:
        Value = double(TDuzCPU::TotalMemoryAllocated() / 1024);
        FText = QString::number(std::int64_t(Value)) + QStringLiteral("KB");
        break;
    }
}

void TRepaintMonitor::ChartEvent(TChartToolEvent AEvent)
{
    // The mini chart is drawn after the inherited handler, so that it lies above whatever that
    // handler draws.
    TRectangleTool::ChartEvent(AEvent);
    TCustomDuzPanel* chart = ParentPanel();
    if (AEvent != cteAfterDraw || !chart)
        return;
    ++FTotalFrames;
    ++FFrames;
    const float now = DuzTickCount();
    FMsec = DuzRound(now - FLastPaint);
    FLastPaint = now;
    // The window closes at the first paint more than 1000 ms after its start. Until the first one
    // has closed, FLastSecondFrames keeps its initial value.
    if (now - FSecondStart > 1000) {
        FLastSecondFrames = FFrames;
        FFrames = 0;
        FSecondStart = now;
    }
    TCanvas3D* canvas = chart->Canvas();
    const int h = Shape()->Visible() ? canvas->FontHeight() : 0;
    // The mini chart gets the box less a margin of 4 pixels on each side and the text line on top.
    // A box of 70 by 50 with a font height of 14 leaves 62 by 28.
    const TRect P{0, 0, Width() - 8, Height() - h - 8};
    auto drawMini = [&] {
        FBitmap.reset(FChart->DuzCreateBitmap(Shape()->Color(), P));
    };
    if (now - FLastUpdate > FInterval) {
        FLastUpdate = now;
        double value = 0;
        CalcText(value);
        // A value of 0 adds no point, so the line shows no gaps as zeros, for example before the
        // first second has been counted.
        if (FChart && FMiniVisible && FChart->SeriesCount() && value > 0) {
            TChartSeries* s = FChart->Series(0);
            // At 101 points the oldest goes and the rest are renumbered from 0 to 99, so the new
            // point lands at 100. The line thus moves left within a fixed range of X values.
            if (s->Count() > 100) {
                s->Delete(0);
                for (int i = 0; i < s->Count(); ++i)
                    s->XValues()->SetValue(i, i);
            }
            s->AddXY(s->Count(), value);
            FChart->SetColor(Shape()->Color());
            drawMini();
        }
    } else if (FBitmap && (FBitmap->Width() != P.Right || FBitmap->Height() != P.Bottom) && FChart) {
        drawMini();
    }
    // The stored picture is drawn on each paint, while its contents change at the pace of
    // FInterval.
    if (FBitmap) {
        const TRect box = Shape()->ShapeBounds;
        canvas->Draw(box.Left + 4, box.Top + h + 4, FBitmap.get());
    }
}

}  // namespace duz
