// The chart's mouse: clicks on its parts, zoom by dragging a rectangle (with history and
// undo to the scales from before the first change), panning by dragging, and the wheel.
#include "chart/engine/Chart.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/Legend.h"
#include "platform/ui/Control.h"

#include <cmath>

namespace duz {

namespace {

// Each animated step covers one third of the distance still left to the target.
constexpr double AnimatedZoomFactor = 3.0;
// The largest finite double, the limit PanAxis holds new axis bounds to.
constexpr double kMaxDouble = 1.7976931348623157e308;

// Extra keys don't matter, and a Required of 0 is met by any state.
bool AllKeysHeld(TDuzShiftState Required, TDuzShiftState Shift)
{
    return (Shift & Required) == Required;
}

}  // namespace

// At 0, panning by mouse needs no key held.
TDuzShiftState DuzScrollKeyShift = 0;

// --- scales ----------------------------------------------------------------------------

void TCustomChart::SaveScales()
{
    // RestoredAxisScales is true while no scales are put by. Only the first zoom or pan saves;
    // later ones return here, so the saved scales stay those from before the first change.
    if (!RestoredAxisScales)
        return;
    // One slot for each axis, including the depth axes skipped below, so that RestoreScales can
    // match slots to axes by index.
    FSavedScales.assign(Axes().size(), {});
    for (std::size_t i = 0; i < Axes().size(); ++i) {
        const TChartAxis* axis = Axes()[i];
        if (axis->IDepthAxis)
            continue;
        FSavedScales[i] = {axis->Automatic(), axis->AutomaticMinimum(), axis->AutomaticMaximum(), axis->Minimum(),
                           axis->Maximum()};
    }
    RestoredAxisScales = false;
}

void TCustomChart::RestoreScales()
{
    // Bounded by both lengths in case the number of axes has changed since the save; an axis
    // without a slot keeps its scale.
    for (std::size_t i = 0; i < Axes().size() && i < FSavedScales.size(); ++i) {
        TChartAxis* axis = Axes()[i];
        if (axis->IDepthAxis)
            continue;
        const TAxisSavedScales& s = FSavedScales[i];
        axis->SetAutomatic(s.Auto);
        axis->SetAutomaticMinimum(s.AutoMin);
        axis->SetAutomaticMaximum(s.AutoMax);
        // both ends at once: the saved pair is ordered, the current one may not be
        axis->SetMinMax(s.Min, s.Max);
        // The flags are written again after SetMinMax, so the saved ones have the last word
        // whatever setting the bounds did to them.
        axis->SetAutomatic(s.Auto);
        axis->SetAutomaticMinimum(s.AutoMin);
        axis->SetAutomaticMaximum(s.AutoMax);
    }
    // With the copy dropped and the flag raised, the next zoom or pan saves afresh.
    FSavedScales.clear();
    RestoredAxisScales = true;
}

// --- zoom ------------------------------------------------------------------------------

void TCustomChart::PushZoomHistory()
{
    // Eight numbers, minimum then maximum, for left, top, right and bottom. UndoZoom reads them
    // back by position, so both orders must change together.
    auto snapshot = std::make_unique<TZoomSnapshot>();
    for (TChartAxis* axis : {LeftAxis(), TopAxis(), RightAxis(), BottomAxis()}) {
        snapshot->AxesMinMax.push_back(axis->Minimum());
        snapshot->AxesMinMax.push_back(axis->Maximum());
    }
    Zoom()->AxesHistory().push_back(std::move(snapshot));
}

// Brings the axes to the given bounds, by way of drawn intermediate steps when animated. The pairs
// come in the order top, bottom, left, right, and Direction decides which of them are applied.
void TCustomChart::DoZoom(double TopI, double TopF, double BotI, double BotF, double LefI, double LefF, double RigI,
                          double RigF)
{
    SaveScales();
    const TDuzZoomDirection direction = Zoom()->Direction;
    const bool vertical = direction != tzdHorizontal;
    const bool horizontal = direction != tzdVertical;
    if (Zoom()->Animated) {
        // Counting from 1 leaves the last step to the exact assignment below: AnimatedSteps of 5
        // draws 4 intermediate pictures, and 1 draws none.
        for (int step = 1; step < Zoom()->AnimatedSteps; ++step) {
            auto approach = [](TChartAxis* axis, double targetMin, double targetMax) {
                // Starts from the axis' current bounds, so the steps get shorter. From 0..90
                // towards 30..60 the first gives 10..80 and the second about 16.7..73.3.
                const double lo = axis->Minimum() + (targetMin - axis->Minimum()) / AnimatedZoomFactor;
                const double hi = axis->Maximum() - (axis->Maximum() - targetMax) / AnimatedZoomFactor;
                axis->SetMinMax(lo, hi);
            };
            if (vertical) {
                approach(LeftAxis(), LefI, LefF);
                approach(RightAxis(), RigI, RigF);
            }
            if (horizontal) {
                approach(TopAxis(), TopI, TopF);
                approach(BottomAxis(), BotI, BotF);
            }
            // Draws at once, because the next step changes the bounds again before a deferred
            // repaint would show these.
            Draw();
        }
    }
    // The animation only comes near the target, so the bounds are set exactly here in either case.
    if (vertical) {
        LeftAxis()->SetMinMax(LefI, LefF);
        RightAxis()->SetMinMax(RigI, RigF);
    }
    if (horizontal) {
        TopAxis()->SetMinMax(TopI, TopF);
        BottomAxis()->SetMinMax(BotI, BotF);
    }
    Zoomed = true;
    if (OnZoom)
        OnZoom(this);
}

void TCustomChart::ZoomRect(const TRect& Rect)
{
    // The corners pass through the zoom object and its Check, and the conversions below read them
    // from there, not from Rect.
    TDuzZoom* zoom = Zoom();
    zoom->X0 = Rect.Left;
    zoom->Y0 = Rect.Top;
    zoom->X1 = Rect.Right;
    zoom->Y1 = Rect.Bottom;
    zoom->Check();
    TChartSeries* own = nullptr;
    // There is no early exit, so the last series that is active and can be zoomed is the one
    // taken.
    for (TChartSeries* s : SeriesList().Items())
        if (s->Active() && s->CanZoomScroll())
            own = s;
    if (own && own->FZoomSeries) {
        const double xMin = own->XScreenToValue(zoom->X0), xMax = own->XScreenToValue(zoom->X1);
        // Screen Y grows downwards, so the lower edge Y1 supplies the minimum and the upper edge
        // Y0 the maximum.
        const double yMin = own->YScreenToValue(zoom->Y1), yMax = own->YScreenToValue(zoom->Y0);
        // The series' own conversion gives one X range for top and bottom and one Y range for left
        // and right. In the other branch each axis converts the corners by its own scale.
        DoZoom(xMin, xMax, xMin, xMax, yMin, yMax, yMin, yMax);
    } else {
        DoZoom(TopAxis()->CalcPosPoint(zoom->X0), TopAxis()->CalcPosPoint(zoom->X1),
               BottomAxis()->CalcPosPoint(zoom->X0), BottomAxis()->CalcPosPoint(zoom->X1),
               LeftAxis()->CalcPosPoint(zoom->Y1), LeftAxis()->CalcPosPoint(zoom->Y0),
               RightAxis()->CalcPosPoint(zoom->Y1), RightAxis()->CalcPosPoint(zoom->Y0));
    }
    // Comes after DoZoom so that the snapshot holds the new bounds; UndoZoom counts on the newest
    // entry being the view now shown.
    if (zoom->History())
        PushZoomHistory();
}

void TCustomChart::ZoomValues(TChartAxis* Axis, double AMin, double AMax)
{
    // Saving first lets RestoreScales return the axis to its earlier bounds. Unlike DoZoom, this
    // sets no Zoomed flag and calls no OnZoom.
    SaveScales();
    Axis->SetMinMax(AMin, AMax);
}

// Moves both ends of each axis by PercentZoom - 100 percent of its length. For 0..200, a value of
// 110 moves them inwards by 20 to 20..180, and 90 moves them outwards to -20..220.
void TCustomChart::ZoomPercent(double PercentZoom)
{
    const TDuzZoomDirection direction = Zoom()->Direction;
    double values[8];
    // The same order as DoZoom's parameters, since the eight results are passed on by position.
    TChartAxis* axes[4] = {TopAxis(), BottomAxis(), LeftAxis(), RightAxis()};
    for (int i = 0; i < 4; ++i) {
        TChartAxis* axis = axes[i];
        const bool horizontal = axis->Horizontal();
        // A vertical axis is read from its end position first, because the larger pixel position
        // is at the bottom, where the lower value normally lies.
        const int first = horizontal ? axis->IStartPos : axis->IEndPos;
        const int second = horizontal ? axis->IEndPos : axis->IStartPos;
        const double a = axis->CalcPosPoint(first);
        const double b = axis->CalcPosPoint(second);
        const bool zoomed = horizontal ? direction != tzdVertical : direction != tzdHorizontal;
        // An axis outside the zoom direction gets a shift of 0 and so keeps its two end values.
        const double d = zoomed ? (b - a) * (PercentZoom - 100) * 0.01 : 0;
        values[2 * i] = a + d;
        values[2 * i + 1] = b - d;
    }
    DoZoom(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7]);
    // DoZoom draws only its animated steps, so the final bounds need a repaint of their own.
    Invalidate();
}

void TCustomChart::UndoZoom()
{
    auto& history = Zoom()->AxesHistory();
    // The newest snapshot is the current view and the one before it is the target, so a step back
    // takes at least two. With fewer, or with history off, the saved scales come back instead.
    if (Zoom()->History() && history.size() > 1) {
        const TZoomSnapshot& back = *history[history.size() - 2];
        TChartAxis* axes[4] = {LeftAxis(), TopAxis(), RightAxis(), BottomAxis()};
        for (int i = 0; i < 4; ++i)
            axes[i]->SetMinMax(back.AxesMinMax[std::size_t(2 * i)], back.AxesMinMax[std::size_t(2 * i + 1)]);
        // Removes the view just left; the one now shown becomes the newest entry. The reference
        // back points into the entry before it and isn't affected.
        history.pop_back();
    } else {
        history.clear();
        // Nothing is restored unless SaveScales has stored something.
        if (!RestoredAxisScales)
            RestoreScales();
    }
    Zoomed = false;
    TCustomDuzPanelExtended::UndoZoom();
}

// --- panning ---------------------------------------------------------------------------

namespace {

// Moves one axis by the pixel distance from OldPos to NewPos; true when it moved.
bool PanAxis(TCustomChart* Chart, TChartAxis* Axis, int NewPos, int OldPos)
{
    const double startMin = Axis->MinimumOffset == 0 ? Axis->IMinimum : Axis->Minimum();
    const double startMax = Axis->MaximumOffset == 0 ? Axis->IMaximum : Axis->Maximum();
    double newMin, newMax;
    if (Axis->Logarithmic()) {
        const int s = NewPos - OldPos;
        // On a logarithmic axis equal pixel distances aren't equal value distances, so each end is
        // handled alone: it is shifted by s pixels, turned back into a value, and moved by the
        // opposite of that change. If 10 lands on 8, the new end is 12.
        newMin = startMin + (startMin - Axis->CalcPosPoint(Axis->CalcPosValue(startMin) + s));
        newMax = startMax + (startMax - Axis->CalcPosPoint(Axis->CalcPosValue(startMax) + s));
        // The ends move by different amounts and may cross; then both old bounds are kept.
        if (newMin > newMax) {
            newMin = startMin;
            newMax = startMax;
        }
    } else {
        // The value under the old position is to end up under the new one. At 10 pixels a unit,
        // going right from 100 to 150 gives 10 - 15 = -5, so 0..50 becomes -5..45.
        const double delta = Axis->CalcPosPoint(OldPos) - Axis->CalcPosPoint(NewPos);
        newMin = startMin + delta;
        newMax = startMax + delta;
    }
    // a bound beyond the double range is not taken: the old one stays
    if (!(std::fabs(newMin) <= kMaxDouble))
        newMin = startMin;
    // The negated comparison also catches NaN, which fails any <= test, along with infinity. Each
    // end is checked by itself.
    if (!(std::fabs(newMax) <= kMaxDouble))
        newMax = startMax;
    // Scrolling is allowed unless the handler says otherwise; a refusal leaves this axis untouched
    // and doesn't count as movement.
    bool allow = true;
    if (Chart->OnAllowScroll)
        Chart->OnAllowScroll(Axis, newMin, newMax, allow);
    if (!allow)
        return false;
    Axis->SetMinMax(newMin, newMax);
    return true;
}

}  // namespace

// Pans by pixel distances without touching the mouse panning state. Each distance is passed on as
// a move from position 0 to d, as PanAxis needs only the difference.
void TCustomChart::PanBy(int DX, int DY)
{
    SaveScales();
    bool moved = false;
    for (bool horizontalPass : {true, false}) {
        const int d = horizontalPass ? DX : DY;
        const TPanningMode wanted = horizontalPass ? pmHorizontal : pmVertical;
        // Both the distance and AllowPanning must permit the pass; pmBoth permits either.
        if (d == 0 || (AllowPanning != wanted && AllowPanning != pmBoth))
            continue;
        for (TChartAxis* axis : Axes())
            if (!axis->IDepthAxis && axis->Horizontal() == horizontalPass)
                moved |= PanAxis(this, axis, d, 0);
    }
    // OnScroll is called once after all axes, not once per axis, and not at all if every axis was
    // refused.
    if (moved) {
        if (OnScroll)
            OnScroll(this);
        Invalidate();
    }
}

// --- keys ------------------------------------------------------------------------------

void TCustomChart::KeyDown(std::uint16_t& Key, TDuzShiftState Shift)
{
    // A key going down or up has no character, but the shared broadcast takes one, so an empty one
    // fills the place.
    QChar none;
    Tools().BroadcastKeyEvent(ckeDown, Key, none, Shift);
}

void TCustomChart::KeyUp(std::uint16_t& Key, TDuzShiftState Shift)
{
    QChar none;
    Tools().BroadcastKeyEvent(ckeUp, Key, none, Shift);
}

void TCustomChart::KeyPress(QChar& Key)
{
    // The broadcast takes a key code as well; this is a local copy, while Key is the caller's own
    // variable.
    std::uint16_t code = Key.unicode();
    Tools().BroadcastKeyEvent(ckePress, code, Key, 0);
}

// --- drag and drop ---------------------------------------------------------------------

void TCustomChart::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept)
{
    // Only the start of a drag has a drag object to pass, so the other drag events send an empty
    // placeholder.
    TObject* none = nullptr;
    Tools().BroadcastDragDropEvent(cdeOver, Source, X, Y, State, Accept, none);
}

void TCustomChart::DragDrop(TObject* Source, int X, int Y)
{
    // A placeholder for the broadcast; whatever the tools do with it is dropped, whereas DragOver
    // passes its caller's Accept.
    bool accept = true;
    TObject* none = nullptr;
    Tools().BroadcastDragDropEvent(cdeDrop, Source, X, Y, dsDragMove, accept, none);
}

void TCustomChart::DoStartDrag(TObject*& DragObject)
{
    bool accept = true;
    // Passes the caller's DragObject itself rather than a placeholder; there is no source or
    // position yet.
    Tools().BroadcastDragDropEvent(cdeStart, nullptr, 0, 0, dsDragMove, accept, DragObject);
}

void TCustomChart::DoEndDrag(TObject* Target, int X, int Y)
{
    bool accept = true;
    TObject* none = nullptr;
    Tools().BroadcastDragDropEvent(cdeEnd, Target, X, Y, dsDragMove, accept, none);
}

// --- mouse -----------------------------------------------------------------------------

void TCustomChart::MouseDown(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    TCustomAxisPanel::MouseDown(Button, Shift, X, Y);
    // A second button pressed during a zoom or pan starts nothing new and leaves the running drag
    // alone.
    if (CancelMouse || Zoom()->Active || Panning()->Active)
        return;
    CancelMouse = false;
    // Each list stops at its own receiver that takes the mouse; the animations hear the
    // event after the tools either way.
    const bool toolTook = Tools().BroadcastMouseEvent(cmeDown, Button, Shift, X, Y);
    const bool animationTook = Animations().BroadcastMouseEvent(cmeDown, Button, Shift, X, Y);
    if (toolTook || animationTook) {
        CancelMouse = false;
        return;
    }
    const TChartClickedPart part = CalcNeedClickedPart({X, Y}, true);
    bool handled = false;
    bool mayStart = false;
    // CancelMouse is raised before the handler runs, so having a handler claims the press by
    // default. A handler that lowers it lets the press go on, for instance to start a zoom.
    auto runHandler = [&](auto&& handler) {
        CancelMouse = true;
        handler();
        handled = CancelMouse;
    };
    switch (part.Part) {
    case cpLegend:
        // The legend's own answer counts only when OnClickLegend isn't set, since running the
        // handler overwrites it. mayStart stays false here, so a press on the legend can't begin a
        // zoom or pan.
        handled = FLegend->DoMouseDown(part.PointIndex);
        if (OnClickLegend)
            runHandler([&] { OnClickLegend(this, Button, Shift, X, Y); });
        break;
    case cpAxis:
        if (OnClickAxis)
            runHandler([&] { OnClickAxis(this, part.AAxis, Button, Shift, X, Y); });
        mayStart = !handled;
        break;
    case cpSeries:
    case cpSeriesPointer:
        // For the series itself the default is reversed: it has to raise CancelMouse to claim the
        // press. If OnClickSeries is set, its outcome replaces the series' answer.
        CancelMouse = false;
        part.ASeries->MouseDown(part.PointIndex, part.Part == cpSeriesPointer, Button, Shift, X, Y);
        handled = CancelMouse;
        if (OnClickSeries)
            runHandler([&] { OnClickSeries(this, part.ASeries, part.PointIndex, Button, Shift, X, Y); });
        mayStart = !handled;
        break;
    case cpTitle:
    case cpSubTitle:
    case cpFoot:
    case cpSubFoot:
        if (OnClickTitle) {
            TChartTitle* title = part.Part == cpTitle       ? Title()
                                 : part.Part == cpSubTitle  ? SubTitle()
                                 : part.Part == cpFoot      ? Foot()
                                                            : SubFoot();
            runHandler([&] { OnClickTitle(this, title, Button, Shift, X, Y); });
        }
        mayStart = !handled;
        break;
    case cpChartRect:
        if (OnClickBackground)
            runHandler([&] { OnClickBackground(this, Button, Shift, X, Y); });
        mayStart = !handled;
        break;
    default: break;
    }
    if (mayStart && ActiveSeriesCanZoomScroll()) {
        TDuzZoom* zoom = Zoom();
        if (zoom->Allow && Button == zoom->MouseButton && AllKeysHeld(zoom->KeyShift, Shift)) {
            // In a one-way zoom the rectangle spans the whole chart in the other direction: a
            // vertical zoom starts at ChartRect.Left, has X1 put at ChartRect.Right below, and
            // only its Y follows the mouse.
            const int x = zoom->Direction == tzdVertical ? ChartRect.Left : X;
            const int y = zoom->Direction == tzdHorizontal ? ChartRect.Top : Y;
            zoom->Activate(x, y);
            if (zoom->Direction == tzdVertical)
                zoom->X1 = ChartRect.Right;
            if (zoom->Direction == tzdHorizontal)
                zoom->Y1 = ChartRect.Bottom;
            // A rectangle whose corners coincide has nothing to draw yet.
            if (zoom->X0 != zoom->X1 || zoom->Y0 != zoom->Y1)
                TryDrawZoom();
            handled = true;
        }
        // Tested apart from the zoom, so one press can activate both if they share a button and
        // keys; MouseMove then serves the zoom first.
        if (AllowPanning != pmNone && Button == ScrollMouseButton && AllKeysHeld(DuzScrollKeyShift, Shift)) {
            Panning()->Activate(X, Y);
            handled = true;
        }
        if (zoom->Active || Panning()->Active)
            SetCursor(OriginalCursor);
    }
    // A press that nothing claimed and that started no drag is reported as a click on the
    // background.
    if (!handled && OnClickBackground)
        runHandler([&] { OnClickBackground(this, Button, Shift, X, Y); });
    // Left raised, the flag would make the next MouseMove stop before it reaches the zoom or pan.
    CancelMouse = false;
}

void TCustomChart::MouseMove(TDuzShiftState Shift, int X, int Y)
{
    TCustomAxisPanel::MouseMove(Shift, X, Y);
    // A move has no button of its own; dmbLeft only fills the parameter. Tools and animations hear
    // the move even when CancelMouse then ends it.
    Tools().BroadcastMouseEvent(cmeMove, dmbLeft, Shift, X, Y);
    Animations().BroadcastMouseEvent(cmeMove, dmbLeft, Shift, X, Y);
    if (CancelMouse)
        return;
    TDuzZoom* zoom = Zoom();
    if (zoom->Active) {
        // Keeps the locked side at the chart's edge, as set in MouseDown.
        if (zoom->Direction == tzdVertical)
            X = ChartRect.Right;
        if (zoom->Direction == tzdHorizontal)
            Y = ChartRect.Bottom;
        // An unmoved corner must not be redrawn, because each XOR drawing toggles the rectangle.
        if (X == zoom->X1 && Y == zoom->Y1)
            return;
        // the rectangle drawn last goes (an XOR drawing is drawn again to erase it)
        TryDrawZoom();
        if (zoom->KeepAspectRatio) {
            // The chart's width over its height, or 1 when the height is 0. The drag's ratio below
            // likewise avoids dividing by zero when the mouse is level with the start.
            const int h = ChartRect.Bottom - ChartRect.Top;
            const double a = h == 0 ? 1.0 : double(ChartRect.Right - ChartRect.Left) / h;
            const double d = Y == zoom->Y0 ? 1.0 : std::fabs(double(X - zoom->X0)) / std::fabs(double(Y - zoom->Y0));
            // The side that is longer relative to the chart sets the size. In a 400 by 200 chart
            // (a = 2) a drag of 100 by 20 has ratio 5 and becomes 100 by 50; one of 100 by 80 has
            // 1.25 and becomes 160 by 80.
            if (d >= a) {
                zoom->Y1 = zoom->Y0 + DuzRound((X - zoom->X0) / a);
                // Worked out again from the rounded height, so both sides come from the same whole
                // number of pixels.
                zoom->X1 = zoom->X0 + DuzRound((zoom->Y1 - zoom->Y0) * a);
            } else {
                zoom->X1 = zoom->X0 + DuzRound(a * (Y - zoom->Y0));
                zoom->Y1 = zoom->Y0 + DuzRound((zoom->X1 - zoom->X0) / a);
            }
        } else {
            zoom->X1 = X;
            zoom->Y1 = Y;
        }
        if (!zoom->FullRepaint)
            TryDrawZoom();
        return;
    }
    TDuzPanning* panning = Panning();
    if (panning->Active) {
        const bool inside = X >= ChartRect.Left && X <= ChartRect.Right && Y >= ChartRect.Top && Y <= ChartRect.Bottom;
        // Leaving the chart rectangle ends the pan for good; coming back with the button still
        // down doesn't resume it.
        if (panning->InsideBounds && !inside) {
            panning->Active = false;
            return;
        }
        if (X == panning->X1 && Y == panning->Y1)
            return;
        // Only the first move of a pan stores anything; after that the call returns at once.
        SaveScales();
        bool moved = false;
        for (bool horizontalPass : {true, false}) {
            const int newPos = horizontalPass ? X : Y;
            const int oldPos = horizontalPass ? panning->X1 : panning->Y1;
            const TPanningMode wanted = horizontalPass ? pmHorizontal : pmVertical;
            if (newPos == oldPos || (AllowPanning != wanted && AllowPanning != pmBoth))
                continue;
            for (TChartAxis* axis : Axes())
                if (!axis->IDepthAxis && axis->Horizontal() == horizontalPass)
                    moved |= PanAxis(this, axis, newPos, oldPos);
        }
        // The next move is measured from here, not from where the button went down, since the axes
        // have already taken up this distance.
        panning->X1 = X;
        panning->Y1 = Y;
        if (moved) {
            if (OnScroll)
                OnScroll(this);
            Invalidate();
        }
        return;
    }
    // Neither zooming nor panning: the legend row, series and axis labels under the
    // mouse; when none claims it, the cursor the panel started with comes back.
    TChartLegend* legend = Legend();
    const int legendCursor = legend->CalcCursor();
    // A hidden legend counts as having no row under the mouse.
    int row = legend->Visible() ? legend->Clicked(X, Y) : -1;
    if (row != -1) {
        if (legendCursor != crDefault)
            SetCursor(legendCursor);
    } else {
        // the series and the axis labels are asked only off the legend's rows
        const bool seriesClaim = CheckMouseSeries(X, Y);
        const bool axesClaim = CheckMouseAxes(X, Y);
        // Both checks have run by now, so a claim by the series doesn't keep the axes from being
        // asked.
        if (!seriesClaim && !axesClaim)
            SetCursor(OriginalCursor);
    }
    if (Hover()->Visible())
        HoverLegendRow(row);
}

// The hovered legend row follows the hovered point, and a hovered row hovers its point.
void TCustomChart::HoverLegendRow(int Row)
{
    TChartLegend* legend = Legend();
    const bool overRow = Row != -1;
    // In this style a legend row stands for a point of one series; otherwise rows stand for
    // series.
    if (legend->CalcLegendStyle() == lsValues) {
        TChartSeries* s = legend->GetLegendSeries();
        if (!s)
            Row = -1;
        else if (!overRow)
            Row = s->HasSelected() ? s->ValueIndexToLegend(s->Selected()->HoverIndex()) : -1;
        else
            s->Selected()->SetHoverIndex(s->LegendToValueIndex(Row));
    } else if (!overRow) {
        // Counts the series so far that aren't in the legend, to turn a series index into a row.
        // If the second of three is left out, hovering the third gives row 2 - 1 = 1.
        int hidden = 0;
        for (TChartSeries* s : SeriesList().Items()) {
            if (!s->ShowInLegend())
                ++hidden;
            // The loop runs on, so the last active series with a hovered point decides. If that
            // one isn't in the legend, no row is hovered.
            if (s->Active() && s->HasSelected() && s->Selected()->HoverIndex() != -1)
                Row = s->ShowInLegend() ? SeriesList().IndexOf(s) - hidden : -1;
        }
    }
    // With no row and no selection in the legend there is no old hover to clear, so Selected()
    // isn't called.
    if (Row != -1 || legend->HasSelected())
        legend->Selected()->SetHoverIndex(Row);
}

void TCustomChart::MouseUp(TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    CancelMouse = false;
    TCustomAxisPanel::MouseUp(Button, Shift, X, Y);
    TDuzZoom* zoom = Zoom();
    // Releasing some other button leaves the zoom rectangle active.
    if (zoom->Active && Button == zoom->MouseButton) {
        zoom->Active = false;
        TryDrawZoom();
        // With a kept aspect ratio the corner from the last move stands, as the raw mouse position
        // would break the ratio. In a one-way zoom the locked side likewise stays at the chart's
        // edge.
        if (!zoom->KeepAspectRatio) {
            if (zoom->Direction != tzdVertical)
                zoom->X1 = X;
            if (zoom->Direction != tzdHorizontal)
                zoom->Y1 = Y;
        }
        // Each free direction must exceed MinimumPixels, so with 10 a drag of 10 pixels is ignored
        // and one of 11 counts. A locked direction isn't tested.
        const bool counts = (zoom->Direction == tzdVertical || std::abs(zoom->X1 - zoom->X0) > zoom->MinimumPixels)
                            && (zoom->Direction == tzdHorizontal
                                || std::abs(zoom->Y1 - zoom->Y0) > zoom->MinimumPixels);
        if (counts) {
            // Dragging right, or down in a vertical zoom, zooms in; the opposite way undoes. From
            // X0 = 200 to X1 = 120 calls UndoZoom unless UpLeftZooms is set.
            const bool forward = zoom->UpLeftZooms
                                 || (zoom->Direction == tzdVertical ? zoom->Y0 < zoom->Y1 : zoom->X0 < zoom->X1);
            if (forward)
                ZoomRect({zoom->X0, zoom->Y0, zoom->X1, zoom->Y1});
            else
                UndoZoom();
            Invalidate();
        }
    }
    // Any button's release ends the pan, unlike the zoom.
    Panning()->Active = false;
    // Sent last, so tools and animations see the scales that the finished zoom left.
    Tools().BroadcastMouseEvent(cmeUp, Button, Shift, X, Y);
    Animations().BroadcastMouseEvent(cmeUp, Button, Shift, X, Y);
}

void TCustomChart::MouseWheel(TDuzShiftState Shift, int Delta, int X, int Y, bool& Handled)
{
    // The wheel turn itself comes first, as the toolkit's DoMouseWheel does, then the
    // up or down step.
    Tools().BroadcastWheelEvent(wmeMove, Delta, X, Y);
    bool up = Delta > 0;
    // The wheel does one thing only: panning goes before zooming, and zooming before the 3D view's
    // scale.
    if (Panning()->MouseWheel != pmwNone && (AllowPanning == pmVertical || AllowPanning == pmBoth)) {
        if (Panning()->MouseWheel == pmwInverted)
            up = !up;
        SaveScales();
        for (TChartAxis* axis : Axes()) {
            if (axis->Horizontal() || axis->IDepthAxis)
                continue;
            // One turn moves a vertical axis by 3 percent of its length, whatever the size of
            // Delta: 0..200 becomes 6..206, or -6..194 downwards.
            double delta = (axis->Maximum() - axis->Minimum()) * 3 * 0.01;
            if (!up)
                delta = -delta;
            bool allow = true;
            double lo = axis->Minimum() + delta, hi = axis->Maximum() + delta;
            if (OnAllowScroll)
                OnAllowScroll(axis, lo, hi, allow);
            if (allow)
                axis->Scroll(delta, false);
        }
        // The wheel counts as used even if the handler refused every axis.
        Handled = true;
    } else if (Zoom()->Allow && Zoom()->MouseWheel != pmwNone) {
        if (Zoom()->MouseWheel == pmwInverted)
            up = !up;
        // Going up takes a tenth of the length off each end, going down adds a tenth of it.
        ZoomPercent(up ? 110 : 90);
        Handled = true;
    } else if (ZoomWheel != pmwNone && (View3D() || Canvas()->SupportsFullRotation())) {
        if (ZoomWheel == pmwInverted)
            up = !up;
        // The steps multiply, so up and then down doesn't return exactly: 100 goes to 110 and then
        // 99.
        View3DOptions()->SetZoomFloat(View3DOptions()->ZoomFloat() * (up ? 1.1 : 0.9));
        Handled = true;
    }
    // the step the toolkit's wheel-up and wheel-down notifications carry
    Tools().BroadcastWheelEvent(up ? wmeUp : wmeDown, Delta > 0 ? 1 : -1, X, Y);
}

}  // namespace duz
