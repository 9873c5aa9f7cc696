// The sub-chart tool.
#include "chart/tools/SubChartTool.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/io/DuzStore.h"
#include "chart/tools/ChartThemes.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace duz {

namespace {
// Halves go to the even neighbour.
int RoundEven(double Value)
{
    // nearbyint follows the current rounding mode, which by default sends 2.5 to 2 and 3.5 to 4.
    return int(std::nearbyint(Value));
}

// Gives Chart the host's drawing surface to measure text on, and takes it back.
class SharedReference {
public:
    // Prefers the surface the host's canvas is using now and falls back to the host's toolkit
    // canvas. The object works by scope: whatever is done with the inner chart must happen while
    // it lives.
    SharedReference(TInnerChart* Chart, TCustomDuzPanel* Host) : chart_(Chart)
    {
        TCanvas* ref = Host && Host->Canvas() ? Host->Canvas()->ReferenceCanvas() : nullptr;
        if (!ref && Host)
            ref = Host->ToolkitCanvas();
        // Must be read before the next line replaces it, as the destructor restores this value.
        previous_ = chart_->ToolkitCanvas();
        chart_->SetToolkitCanvas(ref);
        if (chart_->Canvas())
            chart_->Canvas()->SetCanvas(ref);
    }
    // Runs however the scope is left, including by break, continue or an exception, so the inner
    // chart does not keep a pointer to a surface it was only lent.
    ~SharedReference()
    {
        chart_->SetToolkitCanvas(previous_);
        if (chart_->Canvas())
            chart_->Canvas()->SetCanvas(previous_);
    }
    // A copy would restore the surface a second time, possibly while the first object is still in
    // use.
    SharedReference(const SharedReference&) = delete;
    SharedReference& operator=(const SharedReference&) = delete;

private:
    TInnerChart* chart_;
    TCanvas* previous_ = nullptr;
};
}  // namespace

// --- the inner chart ------------------------------------------------------------------

void TInnerChart::Publish(TPublisher& p)
{
    auto b = p.For<TInnerChart>();
    b.Boolean("Visible", &TInnerChart::Visible, &TInnerChart::SetVisible).Default(1);
}
DUZ_IMPLEMENT_CLASS(TInnerChart, TChart)

TInnerChart::TInnerChart(TComponent* AOwner) : TChart(AOwner)
{
    for (TChartTitle* t : {Title(), Foot(), SubTitle(), SubFoot()}) {
        // Visible and DefaultVisible are switched off together, so that hidden is also the default
        // state for these parts.
        t->SetVisible(false);
        t->DefaultVisible = false;
    }
    Legend()->SetVisible(false);
    Legend()->DefaultVisible = false;
    for (int i = 0; i < 4; ++i)
        SetMargin(i, 0);
    SetBevelOuter(bvNone);
    SetColor(clNone);
    SetTabStop(false);
}

TInnerChart::~TInnerChart()
{
    // Clears the item's pointer only if it still refers to this chart. Dispose resets IParent
    // beforehand, so a chart replaced by Adopt does not wipe out its successor.
    if (IParent && IParent->FChart == this)
        IParent->FChart = nullptr;
}

// A chart inside a tool is painted as part of the host, so its repaint request goes to the tool.
// While the tool is being destroyed the request is dropped; a chart without a tool behaves like an
// ordinary one.
void TInnerChart::Invalidate()
{
    if (!AutoRepaint)
        return;
    if (IParent && IParent->ITool) {
        if (!IParent->ITool->Destroying())
            IParent->ITool->Repaint();
    } else {
        TChart::Invalidate();
    }
}

// The component parent is the tool, not the collection item in between. SetParentComponent is the
// counterpart that finds the item again when given the tool.
TComponent* TInnerChart::GetParentComponent() const
{
    return IParent ? IParent->ITool : nullptr;
}

void TInnerChart::SetParentComponent(TComponent* Value)
{
    auto* tool = dynamic_cast<TSubChartTool*>(Value);
    if (!tool)
        return;
    TSubChart* item = IParent;
    if (item) {
        item->ITool = tool;
    } else {
        // A chart read on its own belongs to no item yet: the first item without a chart
        // (else a new one) takes it.
        for (int i = 0; i < tool->Charts()->Count() && !item; ++i)
            if (!tool->Charts()->Items(i)->FChart)
                item = tool->Charts()->Items(i);
        if (!item)
            item = static_cast<TSubChart*>(tool->Charts()->Add());
    }
    // Does nothing when the item already holds this chart; otherwise the item becomes its owner.
    item->Adopt(this);
}

void TInnerChart::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TChart::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Moving the chart changes what the host has to show, so each change of bounds asks for a
    // repaint.
    Invalidate();
}

void TInnerChart::SetVisible(bool Value)
{
    if (DuzSetValue(FVisible, Value))
        Invalidate();
}

// --- one sub-chart --------------------------------------------------------------------

void TSubChart::Publish(TPublisher& p)
{
    auto b = p.For<TSubChart>();
    b.Boolean("AllowDrag", [](const TSubChart& s) { return s.AllowDrag; }, [](TSubChart& s, bool v) { s.AllowDrag = v; })
        .Default(0);
    b.Boolean("AllowResize", [](const TSubChart& s) { return s.AllowResize; },
              [](TSubChart& s, bool v) { s.AllowResize = v; })
        .Default(0);
    b.Integer("Left", &TSubChart::Left, &TSubChart::SetLeft).NoDefault();
    b.Integer("Top", &TSubChart::Top, &TSubChart::SetTop).NoDefault();
    b.Integer("Width", &TSubChart::Width, &TSubChart::SetWidth).NoDefault();
    b.Integer("Height", &TSubChart::Height, &TSubChart::SetHeight).NoDefault();
    // The chart itself travels as "InnerChart"; writing it copies the given chart.
    b.Object<TChart>("Chart", &TSubChart::Chart, [](TSubChart& s, TChart* v) { s.SetChart(v); }).NeverStored();
}
DUZ_IMPLEMENT_CLASS(TSubChart, TCollectionItem)

TSubChart::TSubChart(TCollection* Collection) : TCollectionItem(Collection) {}

// The pointer is emptied before the chart is disposed of, so nothing reached from there sees a
// half-destroyed chart. The repaint is skipped when the tool or its host is itself going away.
TSubChart::~TSubChart()
{
    TSubChartTool* tool = ITool;
    Dispose(std::exchange(FChart, nullptr));
    if (tool && !tool->Destroying() && tool->ParentPanel()
        && !(tool->ParentPanel()->ComponentState() & csDestroying))
        tool->Repaint();
}

// Takes over a chart that the item has already let go of. Clearing IParent first keeps the chart's
// destructor from reaching back into the item.
void TSubChart::Dispose(TInnerChart* Chart)
{
    if (!Chart)
        return;
    Chart->IParent = nullptr;
    // The chart leaves its owner and the notification list before it goes into IToDestroy, so that
    // only that list is left to free it.
    if (ITool && (ITool->ComponentState() & csLoading)) {
        // Something read from the stream may still point at it: freed once loading ends.
        if (Chart->Owner())
            Chart->Owner()->RemoveComponent(Chart);
        ITool->RemoveFreeNotification(Chart);
        ITool->IToDestroy.emplace_back(Chart);
        return;
    }
    delete Chart;
}

// While the tool is loading no chart is made, because one may still arrive through ReadInnerChart.
// Otherwise the item gets its chart at once.
void TSubChart::SetTool(TSubChartTool* Tool)
{
    ITool = Tool;
    if (ITool && !(ITool->ComponentState() & csLoading))
        Chart();
}

// Creates the chart on first use, so callers need no null check, but merely asking has that side
// effect. Code that must not create one tests FChart instead.
TInnerChart* TSubChart::Chart()
{
    if (!FChart) {
        TComponent* owner = ITool ? ITool->ParentPanel() : nullptr;
        auto* chart = new TInnerChart(owner);
        // Takes over the position and size collected in ITempRect by the setters while there was
        // no chart.
        chart->SetBounds(ITempRect.Left, ITempRect.Top, ITempRect.Right - ITempRect.Left,
                         ITempRect.Bottom - ITempRect.Top);
        Adopt(chart);
    }
    return FChart;
}

// Makes the item the owner of the chart and disposes of the one it held. Adopting the chart
// already held must return early, as it would otherwise be destroyed here.
void TSubChart::Adopt(TInnerChart* Chart)
{
    if (Chart == FChart)
        return;
    // Takes the chart away from its former item, so that two items do not both own it.
    if (Chart->IParent && Chart->IParent != this)
        Chart->IParent->FChart = nullptr;
    // FChart already holds the new chart when the old one is destroyed, so the removal notice for
    // the old one finds no match in the tool's Notification.
    Dispose(std::exchange(FChart, Chart));
    Chart->IParent = this;
    if (ITool) {
        // Asks to be told if the chart is freed elsewhere, for instance by the host that owns it;
        // Notification then clears the pointer.
        ITool->FreeNotification(Chart);
        ITool->Repaint();
    }
}

// Copies the content into the item's own chart and leaves the given one with its owner. Null is
// ignored.
void TSubChart::SetChart(TCustomChart* Value)
{
    if (Value)
        Chart()->Assign(Value);
}

void TSubChart::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TSubChart*>(Source)) {
        // The const is dropped because Chart() may have to create the source's chart before it can
        // be copied.
        Chart()->Assign(const_cast<TSubChart*>(s)->Chart());
        return;
    }
    if (auto* c = dynamic_cast<const TCustomChart*>(Source)) {
        Chart()->Assign(c);
        return;
    }
    TCollectionItem::Assign(Source);
}

// The position getters read ITempRect while there is no chart, so asking for a position does not
// create one.
int TSubChart::Left() const
{
    return FChart ? FChart->Left() : ITempRect.Left;
}

int TSubChart::Top() const
{
    return FChart ? FChart->Top() : ITempRect.Top;
}

int TSubChart::Width() const
{
    return FChart ? FChart->Width() : ITempRect.Right - ITempRect.Left;
}

int TSubChart::Height() const
{
    return FChart ? FChart->Height() : ITempRect.Bottom - ITempRect.Top;
}

// Moves the sub-chart and keeps its width. Without a chart both edges shift: edges 10 and 110 with
// a new left of 30 become 30 and 30 + 110 - 10 = 130.
void TSubChart::SetLeft(int Value)
{
    if (FChart)
        FChart->SetBounds(Value, FChart->Top(), FChart->Width(), FChart->Height());
    else
        ITempRect = {Value, ITempRect.Top, Value + ITempRect.Right - ITempRect.Left, ITempRect.Bottom};
}

void TSubChart::SetTop(int Value)
{
    if (FChart)
        FChart->SetBounds(FChart->Left(), Value, FChart->Width(), FChart->Height());
    else
        ITempRect = {ITempRect.Left, Value, ITempRect.Right, Value + ITempRect.Bottom - ITempRect.Top};
}

// Keeps the left edge. Without a chart only the right edge moves, so a left of 30 and a width of
// 50 give a right edge of 80.
void TSubChart::SetWidth(int Value)
{
    if (FChart)
        FChart->SetBounds(FChart->Left(), FChart->Top(), Value, FChart->Height());
    else
        ITempRect.Right = ITempRect.Left + Value;
}

void TSubChart::SetHeight(int Value)
{
    if (FChart)
        FChart->SetBounds(FChart->Left(), FChart->Top(), FChart->Width(), Value);
    else
        ITempRect.Bottom = ITempRect.Top + Value;
}

TRect TSubChart::Bounds()
{
    return Chart()->BoundsRect();
}

// Counts the right and bottom edges as inside, so that ClickedEdge can recognise a pointer exactly
// on them.
bool TSubChart::Clicked(int X, int Y)
{
    const TRect r = Bounds();
    return X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom;
}

// Codes: 0 left, 1 top, 2 right, 3 bottom, 4 top left, 5 bottom left, 6 top right, 7 bottom right,
// -1 none. An edge is hit from at most 3 pixels away and only from inside: with left 10 and top
// 20, the point (12, 22) gives 4. ChartMouseEvent relies on these numbers.
int TSubChart::ClickedEdge(int X, int Y)
{
    if (!Clicked(X, Y))
        return -1;
    const TRect r = Bounds();
    auto near = [](int A, int B) { return std::abs(A - B) < 4; };
    if (near(X, r.Left))
        return near(Y, r.Top) ? 4 : near(Y, r.Bottom) ? 5 : 0;
    if (near(Y, r.Top))
        return near(X, r.Right) ? 6 : 1;
    if (near(X, r.Right))
        return near(Y, r.Bottom) ? 7 : 2;
    return near(Y, r.Bottom) ? 3 : -1;
}

void TSubChart::DefineProperties(TFiler& Filer)
{
    TCollectionItem::DefineProperties(Filer);
    // The last argument limits writing to items that have a chart, so WriteInnerChart does not
    // meet a null pointer.
    Filer.DefineBinaryProperty(
        QStringLiteral("InnerChart"), [this](QIODevice& S) { ReadInnerChart(S); },
        [this](QIODevice& S) { WriteInnerChart(S); }, FChart != nullptr);
}

void TSubChart::WriteInnerChart(QIODevice& Stream)
{
    TWriter writer(Stream);
    writer.WriteRootComponent(FChart);
}

void TSubChart::ReadInnerChart(QIODevice& Stream)
{
    // Taken before reading, because the record carries bounds of its own. The item's Left, Top,
    // Width and Height win and are set again afterwards.
    const TRect bounds{Left(), Top(), Left() + Width(), Top() + Height()};
    TInnerChart* chart = FChart;
    std::unique_ptr<TInnerChart> made;
    if (!chart) {
        made = std::make_unique<TInnerChart>(ITool ? ITool->ParentPanel() : nullptr);
        chart = made.get();
        // The name is the record's; a clash with a component of the host leaves it unnamed.
        const qint64 start = Stream.pos();
        TChartReader peek(Stream);
        peek.ReadSignature();
        peek.ReadStr();
        const QString name = peek.ReadStr();
        Stream.seek(start);
        try {
            chart->SetName(name);
        } catch (const EDuzError&) {
        }
    }
    TChartReader reader(Stream);
    reader.ReadRootComponent(chart);
    chart->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    // A new chart is handed over only after reading has succeeded. If the reader throws, the
    // unique_ptr frees it and the item stays as it was.
    if (made)
        Adopt(made.release());
}

// --- the collection -------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS_F(TChartCollection, TOwnedCollection, nullptr)

TChartCollection::TChartCollection(TPersistent* AOwner) : TOwnedCollection(AOwner, TSubChart::StaticClassInfo()) {}

// Null when the collection belongs to something other than a sub-chart tool; Notify and AddChart
// allow for that.
TSubChartTool* TChartCollection::Tool() const
{
    return dynamic_cast<TSubChartTool*>(GetOwner());
}

void TChartCollection::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TOwnedCollection::Notify(Item, Action);
    auto* item = dynamic_cast<TSubChart*>(Item);
    TSubChartTool* tool = Tool();
    if (!item || !tool)
        return;
    if (Action == cnAdded) {
        // The tool is set before the event fires, so outside loading the handler already finds a
        // chart in the item.
        item->SetTool(tool);
        if (tool->OnAdded)
            tool->OnAdded(tool, item);
    } else if (Action == cnDeleting && tool->OnDeleting) {
        // Fired while the item still exists, so the handler can look at its chart one last time.
        tool->OnDeleting(tool, item);
    }
}

// Adds an item and returns its chart, which stays owned by the item. If the host has a theme that
// is itself a chart, the new chart takes it on.
TCustomChart* TChartCollection::AddChart(const QString& Name)
{
    auto* item = static_cast<TSubChart*>(Add());
    TInnerChart* chart = item->Chart();
    if (!Name.isEmpty())
        chart->SetName(Name);
    TSubChartTool* tool = Tool();
    if (tool && tool->ParentPanel())
        if (auto* theme = dynamic_cast<TCustomChart*>(tool->ParentPanel()->Theme.get()))
            TThemesList::Apply(chart, theme);
    return chart;
}

// Adds an item and fills its chart from the given one. Null still adds an item, with a fresh
// chart.
TSubChart* TChartCollection::Clone(TCustomChart* Chart)
{
    auto* item = static_cast<TSubChart*>(Add());
    if (Chart)
        CloneChart(item->Chart(), Chart, item->Chart(), false);
    return item;
}

// --- the tool -------------------------------------------------------------------------

void TSubChartTool::Publish(TPublisher& p)
{
    auto b = p.For<TSubChartTool>();
    b.Boolean("Active", &TSubChartTool::Active, &TSubChartTool::SetActive).Default(1);
    b.Object<TChartCollection>("Charts", &TSubChartTool::Charts, &TSubChartTool::SetCharts);
    b.Integer("Cursor", &TSubChartTool::Cursor, &TSubChartTool::SetCursor).Default(0);
}
DUZ_IMPLEMENT_CLASS(TSubChartTool, TDuzCustomTool)

TSubChartTool::TSubChartTool(TComponent* AOwner)
    : TDuzCustomTool(AOwner), FCharts(std::make_unique<TChartCollection>(this))
{
}

// The order matters: the flag silences repaints and Notification while the items go, and the
// postponed charts come last because destroying items during loading can still add to that list.
TSubChartTool::~TSubChartTool()
{
    IDestroying = true;
    FCharts.reset();
    FreePostponed();
}

QString TSubChartTool::Description() const
{
    return DuzMsg_SubChartTool;
}

QString TSubChartTool::LongDescription() const
{
    return DuzMsg_SubChartDesc;
}

void TSubChartTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TSubChartTool*>(Source))
        SetCharts(s->Charts());
    TDuzCustomTool::Assign(Source);
}

void TSubChartTool::SetCharts(const TChartCollection* Value)
{
    if (Value && Value != FCharts.get())
        FCharts->Assign(Value);
}

// The tool has no cursor of its own: reading and writing go to the host, with 0 when there is
// none.
int TSubChartTool::Cursor() const
{
    return ParentPanel() ? ParentPanel()->Cursor() : 0;
}

void TSubChartTool::SetCursor(int Value)
{
    if (ParentPanel())
        ParentPanel()->SetCursor(Value);
}

void TSubChartTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomTool::SetParentChart(Value);
    Repaint();
}

// Loading is over, so charts replaced while reading can now be freed.
void TSubChartTool::Loaded()
{
    TDuzCustomTool::Loaded();
    FreePostponed();
}

void TSubChartTool::FreePostponed()
{
    IToDestroy.clear();
}

// Handles a sub-chart destroyed by someone else: the item forgets it, and a later Chart() call
// makes a new one. FCharts is tested because a notice can arrive when the collection does not
// exist.
void TSubChartTool::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzCustomTool::Notification(AComponent, Operation);
    if (Operation != opRemove || IDestroying || !FCharts)
        return;
    for (int i = 0; i < FCharts->Count(); ++i)
        if (FCharts->Items(i)->FChart == AComponent)
            FCharts->Items(i)->FChart = nullptr;
}

// Draws after the host has finished, so sub-charts lie on top of it, and later items cover earlier
// ones where they overlap.
void TSubChartTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomTool::ChartEvent(AEvent);
    TCustomDuzPanel* host = ParentPanel();
    if (AEvent != cteAfterDraw || !Active() || !host || !host->Canvas())
        return;
    TCanvas* target = host->Canvas()->ReferenceCanvas();
    if (!target)
        return;
    // Printing: the host is drawn at the printer's size, so the rectangles grow with it.
    double sx = 1, sy = 1;
    if (host->Printing && host->IsPrinterCanvas && host->Width() > 0 && host->Height() > 0) {
        const TRect pr = host->ChartBounds();
        // With a host 400 wide and a print area of 1200, the factor is 3: for an origin of 0, a
        // sub-chart from 50 to 150 is drawn from 150 to 450.
        sx = double(pr.Right - pr.Left) / host->Width();
        sy = double(pr.Bottom - pr.Top) / host->Height();
    }
    const TRect origin = host->ChartBounds();
    for (int i = 0; i < FCharts->Count(); ++i) {
        TSubChart* item = FCharts->Items(i);
        TInnerChart* chart = item->Chart();
        if (!chart->Visible())
            continue;
        // Drawing has to go straight to the host's surface instead of through a buffer of the
        // sub-chart.
        chart->SetBufferedDisplay(false);
        TRect r = chart->BoundsRect();
        // Bounds are stored relative to the host, so its origin is added before any scaling.
        r = {r.Left + origin.Left, r.Top + origin.Top, r.Right + origin.Left, r.Bottom + origin.Top};
        if (sx != 1 || sy != 1)
            r = {DuzRound(r.Left * sx), DuzRound(r.Top * sy), DuzRound(r.Right * sx), DuzRound(r.Bottom * sy)};
        const SharedReference share(chart, host);
        chart->Draw(target, r);
    }
}

// Offers the event to the sub-charts in order until one claims it. Each item keeps its own state:
// IEdge and IResizing for resizing, IDragging for moving, IOffset for where it was gripped. An
// inactive tool only passes the event to the base class.
void TSubChartTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                    int Y)
{
    if (!Active()) {
        TDuzCustomTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
        return;
    }
    TCustomDuzPanel* host = ParentPanel();
    for (int i = 0; i < FCharts->Count(); ++i) {
        TSubChart* item = FCharts->Items(i);
        TInnerChart* chart = item->Chart();
        const TRect r = chart->BoundsRect();
        const bool inside = X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
        // An item being moved or resized keeps receiving events after the pointer has left its
        // rectangle; otherwise a quick movement would leave it stuck.
        if (!((chart->Visible() && inside) || item->IResizing || item->IDragging))
            continue;
        const SharedReference share(chart, host);
        switch (AEvent) {
        case cmeDown:
            // A chart that can be dragged gets no mouse events of its own, since the same gestures
            // move it.
            if (!item->AllowDrag)
                chart->MouseDown(Button, Shift, X, Y);
            if (Button == dmbLeft) {
                // Edges are tried before dragging, so a chart that allows both is resized near its
                // border and moved elsewhere.
                item->IEdge = item->AllowResize ? item->ClickedEdge(X, Y) : -1;
                if (item->IEdge != -1) {
                    const int e = item->IEdge;
                    // Stores the distance from the pointer to the gripped edge, so the edge does
                    // not jump. With the right edge at 200 and a press at 198 the offset is -2,
                    // and a move to 220 puts the edge at 222.
                    item->IOffset.X = X - ((e == 2 || e == 6 || e == 7) ? r.Right : r.Left);
                    item->IOffset.Y = Y - ((e == 3 || e == 5 || e == 7) ? r.Bottom : r.Top);
                    chart->CancelMouse = true;
                    item->IResizing = true;
                } else if (item->AllowDrag && item->Clicked(X, Y)) {
                    item->IOffset = {X - r.Left, Y - r.Top};
                    item->IDragging = true;
                    chart->CancelMouse = true;
                }
            }
            break;
        case cmeMove:
            if (item->IDragging) {
                chart->SetBounds(X - item->IOffset.X, Y - item->IOffset.Y, chart->Width(), chart->Height());
                if (item->OnDragging)
                    item->OnDragging(this);
                break;
            }
            if (!item->AllowDrag)
                chart->MouseMove(Shift, X, Y);
            if (item->IEdge != -1 || item->IResizing) {
                const int e = item->IEdge;
                const int nx = X - item->IOffset.X, ny = Y - item->IOffset.Y;
                // Starts from the current rectangle and changes only the edges named by the code,
                // so the opposite side stays put. Each edge stops 3 pixels short of the other:
                // with the right edge at 200, the left cannot pass 197.
                TRect n = r;
                const bool left = e == 0 || e == 4 || e == 5, top = e == 1 || e == 4 || e == 6;
                const bool right = e == 2 || e == 6 || e == 7, bottom = e == 3 || e == 5 || e == 7;
                if (left)
                    n.Left = std::min(r.Right - 3, nx);
                if (top)
                    n.Top = std::min(r.Bottom - 3, ny);
                if (right)
                    n.Right = std::max(r.Left + 3, nx);
                if (bottom)
                    n.Bottom = std::max(r.Top + 3, ny);
                chart->SetBounds(n.Left, n.Top, n.Right - n.Left, n.Bottom - n.Top);
                if (host)
                    host->Invalidate();
                if (item->OnResizing)
                    item->OnResizing(this);
            } else if (host) {
                int cursor = 0;
                bool set = false;
                if (item->AllowResize) {
                    // Opposite edges share a cursor, as do diagonally opposite corners, because
                    // both stretch along the same line.
                    switch (item->ClickedEdge(X, Y)) {
                    case 1:
                    case 3: cursor = -7, set = true; break;
                    case 4:
                    case 7: cursor = -8, set = true; break;
                    case 5:
                    case 6: cursor = -6, set = true; break;
                    case 0:
                    case 2: cursor = -9, set = true; break;
                    default: break;
                    }
                }
                // The drag cursor is considered only when no edge was hit, matching the priority
                // used on a press.
                if (!set && item->AllowDrag && item->Clicked(X, Y))
                    cursor = -21, set = true;
                if (set)
                    host->SetCursor(cursor);
                // Replaces whatever MouseMove left in the flag: the move counts as claimed exactly
                // when a cursor was chosen here.
                chart->CancelMouse = set;
            }
            break;
        case cmeUp:
            if (item->IDragging) {
                // Cleared before OnDragged runs, so the handler sees the move as finished. For a
                // resize it is the other way round: OnResized runs first.
                item->IDragging = false;
                if (item->OnDragged)
                    item->OnDragged(this);
                break;
            }
            if (!item->AllowDrag)
                chart->MouseUp(Button, Shift, X, Y);
            if (item->IResizing || item->IEdge != -1) {
                if (item->IResizing && item->OnResized)
                    item->OnResized(this);
                item->IEdge = -1;
                item->IResizing = false;
            }
            break;
        }
        if (host) {
            // Passes the claim on to the host. A zoom or pan running in the sub-chart counts too,
            // so the host does not start its own, and the break keeps the event from later
            // sub-charts.
            host->CancelMouse = chart->CancelMouse || chart->Zoom()->Active || chart->Panning()->Active;
            if (host->CancelMouse)
                break;
        }
    }
}

// Keys carry no position, so each visible sub-chart receives them, wherever the pointer is.
void TSubChartTool::ChartKeyEvent(TChartKeyEvent AEvent, std::uint16_t& Key, QChar& KeyChar, TDuzShiftState Shift)
{
    TDuzCustomTool::ChartKeyEvent(AEvent, Key, KeyChar, Shift);
    if (!Active())
        return;
    for (int i = 0; i < FCharts->Count(); ++i) {
        TInnerChart* chart = FCharts->Items(i)->Chart();
        if (!chart->Visible())
            continue;
        const SharedReference share(chart, ParentPanel());
        switch (AEvent) {
        case ckeDown: chart->KeyDown(Key, Shift); break;
        case ckeUp: chart->KeyUp(Key, Shift); break;
        case ckePress: chart->KeyPress(KeyChar); break;
        }
    }
}

void TSubChartTool::ChartDragDropEvent(TChartDragDropEvent AEvent, TObject* Source, int X, int Y, TDragState State,
                                       bool& Accept, TObject*& DragObject)
{
    TDuzCustomTool::ChartDragDropEvent(AEvent, Source, X, Y, State, Accept, DragObject);
    if (!Active())
        return;
    // There is no early exit: where visible sub-charts overlap, each one under the pointer
    // receives the event.
    for (int i = 0; i < FCharts->Count(); ++i) {
        TInnerChart* chart = FCharts->Items(i)->Chart();
        const TRect r = chart->BoundsRect();
        // right and bottom edges outside, as rectangles of the window system
        if (!chart->Visible() || X < r.Left || X >= r.Right || Y < r.Top || Y >= r.Bottom)
            continue;
        const SharedReference share(chart, ParentPanel());
        switch (AEvent) {
        case cdeOver: chart->DragOver(Source, X, Y, State, Accept); break;
        case cdeDrop: chart->DragDrop(Source, X, Y); break;
        case cdeStart: chart->DoStartDrag(DragObject); break;
        case cdeEnd: chart->DoEndDrag(Source, X, Y); break;
        }
    }
}

// Arranges the sub-charts row by row in equal cells, between the host's title and foot. A column
// count below 1 is replaced by the rounded square root of the number of charts: 7 charts give
// 2.65, so 3 columns.
void TSubChartTool::GridLayout(int Columns)
{
    const int n = FCharts->Count();
    TCustomDuzPanel* host = ParentPanel();
    if (n == 0 || !host)
        return;
    if (Columns < 1)
        Columns = std::max(1, RoundEven(std::sqrt(double(n))));
    // Division rounded up: 7 charts in 3 columns give 2, and since 6 places are too few, a third
    // row is added.
    int rows = n / Columns;
    if (Columns * rows < n)
        ++rows;
    int t = 0, f = 0;
    if (auto* chart = dynamic_cast<TCustomChart*>(host)) {
        // Height to keep free for a title, 0 if it is not drawn. A height of 0 on a title that
        // should be drawn is taken as not laid out yet.
        auto height = [chart](TChartTitle* Title) {
            if (!Title->ShouldDraw())
                return 0;
            if (Title->TitleRect().Bottom - Title->TitleRect().Top == 0)
                delete chart->DuzCreateBitmap();  // lays the titles out
            return Title->TitleRect().Bottom - Title->TitleRect().Top;
        };
        t = height(chart->Title());
        f = height(chart->Foot());
    }
    const int rowHeight = (host->Height() - t - f) / rows;
    const int columnWidth = host->Width() / Columns;
    // The chart fills 90 percent of its cell, and the margin is 5 percent of the chart, not of the
    // cell. A column of 200 gives a chart 180 wide with 9 before it and 11 after it.
    const int chartWidth = RoundEven(columnWidth * 0.9);
    const int chartHeight = RoundEven(rowHeight * 0.9);
    const int hMargin = RoundEven(chartWidth * 0.05);
    const int vMargin = RoundEven(chartHeight * 0.05);
    TPoint origin;
    // A host that is itself a sub-chart does not start at (0, 0), so its own position is added.
    if (dynamic_cast<TInnerChart*>(host))
        origin = {host->Left(), host->Top()};
    for (int i = 0; i < n; ++i) {
        // Items fill a row before starting the next: with 3 columns, item 4 lands in column 1 of
        // row 1, both counted from 0.
        const int c = i % Columns, r = i / Columns;
        TInnerChart* chart = FCharts->Items(i)->Chart();
        chart->SetBounds(origin.X + hMargin + c * columnWidth, origin.Y + t + vMargin + r * rowHeight,
                                   chartWidth, chartHeight);
        // The handler is called here explicitly, once the new bounds are in place.
        if (chart->OnResize)
            chart->OnResize(chart);
    }
}

}  // namespace duz
