/*
 * Keeps a chart's series, tools and animations in ordered lists of plain pointers and passes the
 * chart's events on to its tools. A tool enters or leaves a list through SetParentChart: the tool
 * picks the list with the virtual ChartList, leaves the old one, takes the new parent and is then
 * added by InternalAdd. Destructors run the same path with nullptr, so a tool with a parent chart
 * drops out of its list before it is gone. Broadcasts walk a copy of the list, because handlers
 * may change it. Tools bound to a series fall back on the chart's axes when no series is set.
 */
#include "chart/engine/ChartLists.h"

#include "chart/canvas/DuzStream.h"
#include "chart/canvas/Watched.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesGroups.h"

#include <algorithm>

namespace duz {


// --- series lists ---------------------------------------------------------------------------

int TCustomSeriesList::IndexOf(const TChartSeries* Series) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Series);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

// Does not look for duplicates: a series added twice is listed twice, and IndexOf and Remove then
// act on the first occurrence.
int TCustomSeriesList::Add(TChartSeries* Series)
{
    FItems.push_back(Series);
    return Count() - 1;
}

// Index may run from 0 to Count(), where Count() appends; nothing checks it, and a value outside
// that range is undefined behaviour.
void TCustomSeriesList::Insert(int Index, TChartSeries* Series)
{
    FItems.insert(FItems.begin() + Index, Series);
}

// Takes the pointer out without deleting the series; one that is not listed is ignored.
void TCustomSeriesList::Remove(TChartSeries* Series)
{
    auto it = std::find(FItems.begin(), FItems.end(), Series);
    if (it != FItems.end())
        FItems.erase(it);
}

void TCustomSeriesList::ClearValues()
{
    for (auto* s : FItems)
        s->Clear();
}

void TCustomSeriesList::FillSampleValues(int Num)
{
    for (auto* s : FItems)
        s->FillSampleValues(Num);
}

TChartSeriesList::TChartSeriesList(TCustomDuzPanel* AOwner)
    : TCustomSeriesList(AOwner), FGroups(std::make_unique<TSeriesGroups>(nullptr, AOwner))
{
}

// Defaulted here and not in the header, where TSeriesGroups is only declared: unique_ptr needs the
// complete type to delete it.
TChartSeriesList::~TChartSeriesList() = default;

void TChartSeriesList::SetGroups(const TSeriesGroups* Value)
{
    FGroups->Assign(Value);
}

TSeriesGroup* TChartSeriesList::AddGroup(const QString& Name)
{
    TSeriesGroup* g = FGroups->AddGroup();
    g->Name = Name;
    return g;
}

// Copies the groups alone; the series pointers of both lists stay as they are.
void TChartSeriesList::Assign(const TChartSeriesList& Source)
{
    FGroups->Assign(Source.FGroups.get());
}

// Searches from the last series to the first, so the higher index wins where series overlap: if 1
// and 2 are both hit, 2 is returned. ValueIndex is written in either case, with -1 when nothing is
// hit.
TChartSeries* TChartSeriesList::Clicked(int X, int Y, int& ValueIndex) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        TChartSeries* s = Get(i);
        if (!s->Active())
            continue;
        const int index = s->Clicked(X, Y);
        if (index != -1) {
            ValueIndex = index;
            return s;
        }
    }
    ValueIndex = -1;
    return nullptr;
}

TChartSeries* TChartSeriesList::Find(const QString& Name) const
{
    for (auto* s : Items())
        if (s->Name() == Name)
            return s;
    return nullptr;
}

// True for an empty list as well, as std::all_of finds nothing that fails.
bool TChartSeriesList::AllActive() const
{
    return std::all_of(Items().begin(), Items().end(), [](TChartSeries* s) { return s->Active(); });
}

void TChartSeriesList::SetAllActive(bool Value)
{
    for (auto* s : Items())
        s->SetActive(Value);
}

// --- tools ----------------------------------------------------------------------------------

TDuzCustomTool::TDuzCustomTool(TComponent* AOwner) : TCustomChartElement(AOwner) {}

// In a destructor virtual calls stop at this class, so ChartList gives the tool list here. A
// descendant kept in another list must leave it in its own destructor, as TDuzCustomAnimation
// does.
TDuzCustomTool::~TDuzCustomTool()
{
    SetParentChart(nullptr);
}

DUZ_IMPLEMENT_CLASS_F(TDuzCustomTool, TCustomChartElement, nullptr)

TChartTools* TDuzCustomTool::ChartList(TCustomDuzPanel* Chart) const
{
    return Chart ? Chart->GetTools() : nullptr;
}

// The order matters: the tool leaves the old list while ParentPanel still gives the old chart, and
// joins the new list after the base has taken the new parent, so the theme is applied to a tool
// that already has its chart. Setting the same chart again does nothing.
void TDuzCustomTool::SetParentChart(TCustomDuzPanel* Value)
{
    TCustomDuzPanel* old = ParentPanel();
    if (old == Value)
        return;
    if (old) {
        if (TChartTools* list = ChartList(old))
            list->Remove(this);
        if (!Value)
            old->Invalidate();
    }
    TCustomChartElement::SetParentChart(Value);
    if (Value) {
        if (TChartTools* list = ChartList(Value))
            list->InternalAdd(this);
        // A tool that draws shows at once, as a new series does; not only at the chart's
        // next change.
        Value->Invalidate();
    }
}

// Symmetric: it holds when either class inherits from the other. Two siblings of a common base do
// not match, and a null tool gives false.
bool TDuzCustomTool::SameClass(const TDuzCustomTool* Tool) const
{
    return Tool && (InheritsFrom(Tool->ClassInfo()) || Tool->InheritsFrom(ClassInfo()));
}

int TChartTools::IndexOf(const TDuzCustomTool* Tool) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Tool);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

// Safeguards the list against duplicates and applies the chart's theme before the tool is listed.
// It does not set the parent; callers that have a chart go through SetParentChart.
void TChartTools::InternalAdd(TDuzCustomTool* Tool)
{
    if (IndexOf(Tool) >= 0)
        return;
    if (Owner)
        Owner->ApplyThemeTools(Tool);
    FItems.push_back(Tool);
}

// With an owner the tool adds itself: SetParentChart calls back into InternalAdd on the list
// ChartList names, which for an animation is the animation list whichever list was asked. Without
// an owner there is no parent to set, so the tool is put in directly.
TDuzCustomTool* TChartTools::Add(TDuzCustomTool* Tool)
{
    if (Owner)
        Tool->SetParentChart(Owner);
    else
        InternalAdd(Tool);
    return Tool;
}

const TClassInfo* DuzPageNumToolClass = nullptr;
const TClassInfo* DuzAntiAliasCanvas = nullptr;

// The chart becomes the component owner of the new tool. A class that is not a tool class gives
// nullptr.
TDuzCustomTool* TChartTools::Add(const TClassInfo& ToolClass)
{
    auto* tool = dynamic_cast<TDuzCustomTool*>(CreateObject(ToolClass, Owner));
    return tool ? Add(tool) : nullptr;
}

void TChartTools::Remove(TDuzCustomTool* Tool)
{
    auto it = std::find(FItems.begin(), FItems.end(), Tool);
    if (it != FItems.end())
        FItems.erase(it);
}

// Deletes the tools, unlike Remove. Each destructor shortens FItems, so the loop takes the front
// element anew and holds no iterator.
void TChartTools::Clear()
{
    while (!FItems.empty()) {
        TDuzCustomTool* tool = FItems.front();
        const std::size_t before = FItems.size();
        delete tool;  // leaves the list in its destructor
        // A tool added without an owner chart has no parent, so its destructor returns early and
        // leaves the list untouched. Without this step the same pointer would be deleted again.
        if (FItems.size() == before)
            FItems.erase(FItems.begin());
    }
}

void TChartTools::SetActive(bool Value)
{
    for (auto* t : FItems)
        t->SetActive(Value);
}

void TChartTools::BroadcastChartEvent(TChartToolEvent AEvent)
{
    // The copy keeps the loop valid when a handler adds or removes tools; one added now gets its
    // first event at the next broadcast. Active is read at each tool's turn, so a tool switched
    // off by an earlier one is skipped.
    const auto items = FItems;
    for (auto* t : items)
        if (t->Active())
            t->ChartEvent(AEvent);
}

void TChartTools::BroadcastSeriesEvent(TChartToolEvent AEvent, TChartSeries* Series)
{
    const auto items = FItems;
    for (auto* t : items)
        if (t->Active())
            t->SeriesEvent(AEvent, Series);
}

// With three active tools of which the second sets CancelMouse, the third is not called. The flag
// is not cleared here: if it is already set on entry, the first active tool still gets the event
// and then the loop ends. Without an owner there is no flag to read, and the result is false.
bool TChartTools::BroadcastMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                      int Y)
{
    const auto items = FItems;
    for (auto* t : items) {
        if (!t->Active())
            continue;
        t->ChartMouseEvent(AEvent, Button, Shift, X, Y);
        if (Owner && Owner->CancelMouse)
            return true;
    }
    return false;
}

bool TChartTools::BroadcastWheelEvent(TWheelMouseEvent AEvent, int Delta, int X, int Y)
{
    const auto items = FItems;
    for (auto* t : items) {
        if (!t->Active())
            continue;
        t->WheelMouseEvent(AEvent, Delta, X, Y);
        if (Owner && Owner->CancelMouse)
            return true;
    }
    return false;
}

// Key and KeyChar are passed by reference from tool to tool, so a change made by one is seen by
// the next and by the caller. No tool can end the loop.
void TChartTools::BroadcastKeyEvent(TChartKeyEvent AEvent, std::uint16_t& Key, QChar& KeyChar, TDuzShiftState Shift)
{
    const auto items = FItems;
    for (auto* t : items)
        if (t->Active())
            t->ChartKeyEvent(AEvent, Key, KeyChar, Shift);
}

// Accept and DragObject are shared by the tools in the same way: the last one to write them
// decides what the caller gets.
void TChartTools::BroadcastDragDropEvent(TChartDragDropEvent AEvent, TObject* Source, int X, int Y, TDragState State,
                                         bool& Accept, TObject*& DragObject)
{
    const auto items = FItems;
    for (auto* t : items)
        if (t->Active())
            t->ChartDragDropEvent(AEvent, Source, X, Y, State, Accept, DragObject);
}

// --- series and axis tools ------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS_F(TDuzCustomToolSeries, TDuzCustomTool, nullptr)

void TDuzCustomToolSeries::Assign(const TPersistent* Source)
{
    // Goes through the virtual setter so that descendants react to the new series; a source of
    // another kind leaves the series alone.
    if (auto* s = dynamic_cast<const TDuzCustomToolSeries*>(Source))
        SetSeries(s->FSeries);
    TDuzCustomTool::Assign(Source);
}

void TDuzCustomToolSeries::SetSeries(TChartSeries* Value)
{
    SetWatched(this, FSeries, Value);
}

void TDuzCustomToolSeries::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzCustomTool::Notification(AComponent, Operation);
    // Through the setter, so that tools clear what they kept of the series; the series'
    // free notification is already gone, and the setters only compare the old pointer.
    if (Operation == opRemove && AComponent == FSeries)
        SetSeries(nullptr);
}

namespace {
// The first of the standard axes, then of the chart's custom axes of that direction,
// that an active series uses; else the first standard axis.
TChartAxis* firstUsedAxis(TCustomDuzPanel* chart, std::initializer_list<TChartAxis*> candidates, bool horizontal)
{
    for (TChartAxis* axis : candidates)
        if (axis && chart->HasActiveSeries(axis, false))
            return axis;
    if (TChartAxis* custom = chart->FirstUsedCustomAxis(horizontal))
        return custom;
    // Needs at least one candidate; both callers pass two. The result may be an axis that no
    // series uses.
    return *candidates.begin();
}
}  // namespace

// The tool's own series decides; the chart is searched only without one. With neither series nor
// chart the result is nullptr, which callers must expect. If bottom is unused and top is used, top
// is returned.
TChartAxis* TDuzCustomToolSeries::GetHorizAxis() const
{
    if (FSeries)
        return FSeries->GetHorizAxis();
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return nullptr;
    return firstUsedAxis(chart, {chart->GetBottomAxis(), chart->GetTopAxis()}, true);
}

TChartAxis* TDuzCustomToolSeries::GetVertAxis() const
{
    if (FSeries)
        return FSeries->GetVertAxis();
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart)
        return nullptr;
    return firstUsedAxis(chart, {chart->GetLeftAxis(), chart->GetRightAxis()}, false);
}

// --- animations -----------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS_F(TDuzCustomAnimation, TDuzCustomTool, nullptr)

TDuzCustomAnimation::~TDuzCustomAnimation()
{
    // The base destructor calls this again, finds no parent chart and returns at once.
    SetParentChart(nullptr);
}

TChartTools* TDuzCustomAnimation::ChartList(TCustomDuzPanel* Chart) const
{
    return Chart ? Chart->GetAnimations() : nullptr;
}

// Falls back from the component name to the description and then to the class name.
QString TDuzCustomAnimation::Title() const
{
    if (!Name().isEmpty())
        return Name();
    const QString d = Description();
    return d.isEmpty() ? ClassName() : d;
}

// The new animation is owned by the chart's owner, not by the chart as with tools. A class that is
// not an animation gives nullptr and nothing is added.
TDuzCustomAnimation* TChartAnimations::AddClass(const TClassInfo& AnimationClass)
{
    TComponent* owner = Owner ? Owner->Owner() : nullptr;
    auto* a = dynamic_cast<TDuzCustomAnimation*>(CreateObject(AnimationClass, owner));
    if (a)
        Add(a);
    return a;
}

}  // namespace duz
