// The axis panel: its built-in axes, series, colours, layout and drawing pipeline. The axes
// list and paging are in AxesAndPages.cpp, streaming and copying in AxisPanelStream.cpp.
#include "chart/engine/AxisPanel.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzPrintJob.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/ParallelFor.h"
#include "chart/engine/SeriesSource.h"
#include "platform/sys/ScopeExit.h"

#include <algorithm>

namespace duz {

// Owns the built-in axes, keeps the series list, and turns both into a drawing. InternalDraw is
// the path through it: depth order and walls first, then axis visibility and limits, the shrinking
// of ChartRect to make room for the axes, the series' margins, and at last walls, axes, series and
// marks. The steps hand results on through shared fields such as MaxZOrder, Width3D, ChartRect,
// IsVisible and FClipped, so their order matters. Queries about axis visibility answer from the
// last layout. Series enter and leave through InternalAddSeries and RemoveSeries, which tell
// listeners and repaint.
DUZ_IMPLEMENT_CLASS(TCustomAxisPanel, TCustomDuzPanelExtended)

// --- the panel -------------------------------------------------------------------------

TCustomAxisPanel::TCustomAxisPanel(TComponent* AOwner) : TCustomDuzPanelExtended(AOwner)
{
    FBottomAxis = std::make_unique<TChartAxis>(this);
    FBottomAxis->SetHorizontal(true);
    FTopAxis = std::make_unique<TChartAxis>(this);
    FTopAxis->SetHorizontal(true);
    FTopAxis->OtherSide = true;
    // The top and right axes and their grids stand at depth 100, and IDefaultZ holds the same
    // number so that it matches the position they start with.
    FTopAxis->SetZPosition(100);
    FTopAxis->IDefaultZ = 100;
    FTopAxis->Grid()->IDefaultZ = 100;
    FTopAxis->Grid()->SetZPosition(100);
    FLeftAxis = std::make_unique<TChartAxis>(this);
    FRightAxis = std::make_unique<TChartAxis>(this);
    FRightAxis->OtherSide = true;
    FRightAxis->SetZPosition(100);
    FRightAxis->IDefaultZ = 100;
    FRightAxis->Grid()->IDefaultZ = 100;
    FRightAxis->Grid()->SetZPosition(100);
    // The depth axis runs along the floor at the right ("Depth Right"); the depth-top
    // axis along the top at the left.
    FDepthAxis = std::make_unique<TChartDepthAxis>(this);
    FDepthAxis->OtherSide = true;
    FDepthTopAxis = std::make_unique<TChartDepthAxis>(this);
    // Each depth axis knows the other, so inverting one inverts both.
    FDepthAxis->OtherDepthAxis = FDepthTopAxis.get();
    FDepthTopAxis->OtherDepthAxis = FDepthAxis.get();
    // the list order the pipeline walks: bottom, top, left, right, depth, depth-top
    FAxes.Clear();
    // Each axis constructor has already put itself into the chart's list, so the list is emptied
    // and filled again to fix the order. CalcAxisRect depends on it: it treats the first five
    // entries differently from those after them.
    for (TChartAxis* a : {FBottomAxis.get(), FTopAxis.get(), FLeftAxis.get(), FRightAxis.get(),
                          static_cast<TChartAxis*>(FDepthAxis.get()), static_cast<TChartAxis*>(FDepthTopAxis.get())})
        FAxes.Add(a);
    // These names match the list order above, position by position; a change to one needs the same
    // change to the other.
    const char* ids[] = {"Bottom", "Top", "Left", "Right", "Depth", "DepthTop"};
    for (int i = 0; i < 6; ++i)
        FAxes.Items(i)->IAxisID = QLatin1String(ids[i]);
    FCustomAxes = std::make_unique<TChartCustomAxes>(this);
    FHover = std::make_unique<TDuzHover>(this);
}

TCustomAxisPanel::~TCustomAxisPanel()
{
    // Set before anything is detached, so that RemoveSeries no longer invalidates a chart that is
    // going away.
    FDestroyingPanel = true;
    // Tools the chart owns are destroyed with its components, after this: they leave the
    // chart while it is whole.
    for (TChartTools* list : {GetTools(), static_cast<TChartTools*>(GetAnimations())})
        if (list)
            for (TDuzCustomTool* tool : std::vector<TDuzCustomTool*>(list->Items())) {
                // A tool that outlives the chart must not keep one of its axes.
                tool->ReleaseAxis();
                // The loop walks a copy of the list, so a tool may leave the real list while it is
                // being detached. The axis is released first, while the tool still has its chart.
                tool->SetParentChart(nullptr);
            }
    // So do owned series that left the series list but still point at the chart.
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (auto* element = dynamic_cast<TCustomChartElement*>(Components(i)); element && element->ParentPanel() == this)
            element->SetParentChart(nullptr);
    // Series go before the axes. An axis that is destroyed looks through the series list for
    // series using it, and by then it must find none that is half gone.
    FreeAllSeries();
    FCustomAxes.reset();
    FAxes.Clear();
}

void TCustomAxisPanel::SetHover(const TDuzHover* Value)
{
    FHover->Assign(Value);
}

bool TCustomAxisPanel::CheckMouseSeries(int X, int Y)
{
    bool claimed = false;
    // A copy, walked from the last series to the first. The loop does not stop at a hit: the other
    // active series must also see the mouse, for instance to drop a hover they showed before.
    const std::vector<TChartSeries*> items = FSeriesList.Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->Active() && (*it)->CheckMouse(X, Y))
            claimed = true;
    return claimed;
}

namespace {
// The axis and, depth first, its sub-axes that are shown.
template <class F>
void ForAxisAndVisibleSubAxes(TChartAxis* Axis, F&& Do)
{
    Do(Axis);
    if (!Axis->HasSubAxes())
        return;
    TChartCustomAxes* subs = Axis->SubAxes();
    for (int i = 0; i < subs->Count(); ++i)
        if (TChartAxis* sub = subs->Get(i); sub->Visible())
            ForAxisAndVisibleSubAxes(sub, Do);
}
}  // namespace

// Sets the hovered label of the shown axes and their shown sub-axes, and tells whether one of them
// was hit. Axes whose selection look has its hover hidden are passed over.
bool TCustomAxisPanel::CheckMouseAxes(int X, int Y)
{
    if (!FHover->Visible())
        return false;
    bool claimed = false;
    for (TChartAxis* axis : FAxes) {
        if (!IsAxisVisible(axis))
            continue;
        ForAxisAndVisibleSubAxes(axis, [&](TChartAxis* a) {
            TAxisItems& items = a->Items();
            if (!items.Selected()->Hover()->Visible())
                return;
            const int hit = items.Clicked(X, Y);
            // Stored on a miss as well: -1 clears the label that was hovered until now.
            items.Selected()->SetHoverIndex(hit);
            claimed = claimed || hit != -1;
        });
    }
    return claimed;
}

void TCustomAxisPanel::InternalDoMouseLeave()
{
    TCustomDuzPanelExtended::InternalDoMouseLeave();
    // HasSelected is asked first so that the mouse leaving the chart does not create a selection
    // look for an axis that never had one.
    for (TChartAxis* axis : FAxes)
        ForAxisAndVisibleSubAxes(axis, [](TChartAxis* a) {
            if (a->Items().HasSelected())
                a->Items().Selected()->SetHoverIndex(-1);
        });
    for (TChartSeries* s : FSeriesList.Items())
        if (s->HasSelected())
            s->Selected()->SetHoverIndex(-1);
    FTools.BroadcastChartEvent(cteMouseLeave);
    FAnimations.BroadcastChartEvent(cteMouseLeave);
}

// Returns the flag that CalcAxisRect stored at the last layout, not a fresh answer. After a change
// to a series or an axis it holds the old state until the next layout.
bool TCustomAxisPanel::IsAxisVisible(const TChartAxis* Axis) const
{
    return Axis->IsVisible;
}

// Works out the flag that IsAxisVisible later returns. A depth axis shows in 3D alone; the others
// need an active series on them. True is passed as the default, so a chart without active series
// still shows its axes.
bool TCustomAxisPanel::CalcIsAxisVisible(const TChartAxis* Axis) const
{
    if (!FAxisVisible || !Axis->Visible())
        return false;
    if (Axis->IDepthAxis)
        return View3D();
    return HasActiveSeries(Axis, true);
}

// Kept within 1 to 100: 0 becomes 1 and 250 becomes 100.
void TCustomAxisPanel::Set3DPercent(int Value)
{
    SetIntegerProperty(F3DPercent, std::clamp(Value, 1, 100));
}

// --- series ----------------------------------------------------------------------------

TChartSeries* TCustomAxisPanel::AddSeries(TChartSeries* Series)
{
    // Does not touch the list itself; the series joins by being given its chart.
    Series->SetParentChart(this);
    return Series;
}

void TCustomAxisPanel::AddSeries(const std::vector<TChartSeries*>& SeriesArray)
{
    for (TChartSeries* s : SeriesArray)
        AddSeries(s);
}

// Returns null for a class that is not a series class. The new series is owned by the chart's
// owner, not by the chart, which decides later who frees it: FreeAllSeries deletes just those
// without an owner.
TChartSeries* TCustomAxisPanel::AddSeries(const TClassInfo& SeriesClass)
{
    if (!SeriesClass.InheritsFrom(TChartSeries::StaticClassInfo()))
        return nullptr;
    auto* s = dynamic_cast<TChartSeries*>(CreateObject(SeriesClass, Owner()));
    return s ? AddSeries(s) : nullptr;
}

void TCustomAxisPanel::InternalAddSeries(TCustomChartSeries* Series)
{
    auto* s = dynamic_cast<TChartSeries*>(Series);
    // A series already in the list is left alone, so giving it the same chart twice neither lists
    // nor announces it twice.
    if (!s || FSeriesList.IndexOf(s) >= 0)
        return;
    ApplyThemeSeries(s);
    // The series takes its colour before it is listed: the k-th series gets the k-th free
    // palette colour, and not one counted with itself.
    s->Added();
    FSeriesList.Add(s);
    // Listeners and the OnAddSeries handler are told after the series is listed, so they can
    // already find it by index.
    BroadcastSeriesEvent(s, seAdd);
    if (OnAddSeries)
        OnAddSeries(s);
    Invalidate();
}

// Looks for a theme series of the same class, then for the first TThemedSeries, and if neither
// exists adds a plain series to the theme. Only the formatting is taken over, through
// AssignFormatting. A chart without a theme leaves the series as it is.
void TCustomAxisPanel::ApplyThemeSeries(TChartSeries* S)
{
    auto* theme = dynamic_cast<TCustomAxisPanel*>(Theme.get());
    if (!theme || !S)
        return;
    TChartSeries* from = nullptr;
    for (TChartSeries* t : theme->SeriesList().Items())
        if (t->SameClass(S)) {
            from = t;
            break;
        }
    if (!from)
        for (TChartSeries* t : theme->SeriesList().Items())
            if (dynamic_cast<TThemedSeries*>(t)) {
                from = t;
                break;
            }
    if (!from) {
        (new TChartSeries(theme))->SetParentChart(theme);
        from = theme->SeriesList().Items()[0];
    }
    S->AssignFormatting(from);
}

void TCustomAxisPanel::PrintPages(int FromPage, int ToPage)
{
    TDuzPrinter* printer = DuzPrinter();
    if (!printer || !printer->Available())
        throw EDuzError(QStringLiteral("No printer is available."));
    // Zero stands for the end of the range: PrintPages(0, 0) on a chart of 4 pages prints 1 to 4.
    if (ToPage == 0)
        ToPage = NumPages();
    if (FromPage == 0)
        FromPage = 1;
    const bool saved = AutoRepaint;
    AutoRepaint = false;
    const ScopeExit repaint([this, saved] {
        AutoRepaint = saved;
        Invalidate();
    });
    const int shown = FPage.Current();
    // Scope guards run in reverse order, so the shown page comes back before the guard above
    // invalidates the chart, and the repaint draws the right page. Both also run when printing
    // throws.
    const ScopeExit restore([this, shown] { FPage.SetCurrent(shown); });
    if (!Name().isEmpty())
        printer->SetTitle(Name());
    const TRect rect = ChartPrintRect();
    PrintDocument(*printer, [&] {
        for (int page = FromPage; page <= ToPage; ++page) {
            // A new sheet is asked for between pages but not before the first, which would
            // otherwise be preceded by a blank one.
            if (page > FromPage)
                printer->NewPage();
            FPage.SetCurrent(page);
            PrintPartial(rect);
        }
    });
}

// Copies the format of the theme's tool of the same class, while the series, axis, tag and tag
// object of this tool are saved before Assign and put back after it.
void TCustomAxisPanel::ApplyThemeTools(TDuzCustomTool* Tool)
{
    auto* theme = dynamic_cast<TCustomAxisPanel*>(Theme.get());
    if (!theme || !Tool)
        return;
    TDuzCustomTool* from = nullptr;
    for (TDuzCustomTool* t : theme->Tools().Items())
        if (t->SameClass(Tool)) {
            from = t;
            break;
        }
    // Without a theme tool of its class the tool keeps its own format. The theme's plain base
    // tool (added here, and matched by every class after) holds only a default brush and pen,
    // and a tool of another class holds its own class's: copying either would overwrite the
    // tool's own look (a frame's clear passe-partout brush turned solid black).
    if (!from) {
        theme->Tools().Add(new TDuzCustomTool(theme));
        return;
    }
    if (&from->ClassInfo() == &TDuzCustomTool::StaticClassInfo() && &Tool->ClassInfo() != &from->ClassInfo())
        return;
    // The theme's tool works on the theme chart's series and axes, and its tag is its own:
    // the tool keeps its own.
    auto* seriesTool = dynamic_cast<TDuzCustomToolSeries*>(Tool);
    TChartSeries* ownSeries = seriesTool ? seriesTool->Series() : nullptr;
    TChartAxis* ownAxis = Tool->OwnAxis();
    const std::intptr_t ownTag = Tool->Tag();
    TObject* ownTagObject = Tool->TagObject;
    Tool->Assign(from);
    if (seriesTool)
        seriesTool->SetSeries(ownSeries);
    Tool->RestoreAxis(ownAxis);
    Tool->SetTag(ownTag);
    Tool->TagObject = ownTagObject;
}

void TCustomAxisPanel::BroadcastSeriesEvent(TCustomChartSeries* Series, TChartSeriesEvent Event)
{
    // With nobody listening, or while broadcasting is switched off, no event is built.
    if (DoNotBroadcast || ListenerCount() == 0)
        return;
    TDuzSeriesEvent event;
    event.Series = Series;
    event.Event = Event;
    BroadcastDuzEvent(&event);
}

// A series that is not listed is ignored. Listeners hear of the removal twice: seRemove comes
// while the series can still be found in the list, seAfterRemove once it is gone and the
// OnRemoveSeries handler has run.
void TCustomAxisPanel::RemoveSeries(TCustomChartSeries* Series)
{
    auto* s = dynamic_cast<TChartSeries*>(Series);
    if (!s || FSeriesList.IndexOf(s) < 0)
        return;
    BroadcastSeriesEvent(s, seRemove);
    s->Removed();
    FSeriesList.Remove(s);
    if (OnRemoveSeries)
        OnRemoveSeries(s);
    BroadcastSeriesEvent(s, seAfterRemove);
    if (!FDestroyingPanel)
        Invalidate();
}

void TCustomAxisPanel::RemoveSeries(int Index)
{
    if (Index >= 0 && Index < SeriesCount())
        RemoveSeries(Series(Index));
}

// Detaches the series of the given class and its descendants, or all series when no class is
// given.
void TCustomAxisPanel::FreeAllSeries(const TClassInfo* SeriesClass)
{
    // The last matching series each time: freeing one may take others out of the list.
    const auto lastOfClass = [&]() -> TChartSeries* {
        const std::vector<TChartSeries*>& items = FSeriesList.Items();
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (!SeriesClass || (*it)->InheritsFrom(*SeriesClass))
                return *it;
        return nullptr;
    };
    while (TChartSeries* s = lastOfClass()) {
        // The loop relies on this call taking the series out of the list; one that stayed listed
        // would be found again without end.
        s->SetParentChart(nullptr);
        // Only a series with neither a parent series nor an owner is deleted here. Any other
        // belongs to someone who will free it, and deleting it here would free it twice.
        if (!s->ParentSeries && !s->Owner())
            delete s;
    }
}

int TCustomAxisPanel::SeriesIndexOf(const TCustomChartSeries* Series) const
{
    return FSeriesList.IndexOf(dynamic_cast<const TChartSeries*>(Series));
}

int TCustomAxisPanel::CountActiveSeries() const
{
    return int(std::count_if(FSeriesList.Items().begin(), FSeriesList.Items().end(),
                             [](const TChartSeries* s) { return s->Active(); }));
}

int TCustomAxisPanel::GetMaxValuesCount() const
{
    int result = 0;
    for (const TChartSeries* s : FSeriesList.Items())
        if (s->Active())
            result = std::max(result, s->Count());
    return result;
}

TChartSeries* TCustomAxisPanel::GetASeries() const
{
    for (TChartSeries* s : FSeriesList.Items())
        if (s->Active())
            return s;
    return nullptr;
}

// ItemIndex counts legend entries and not series. With three series of which the first is kept out
// of the legend, index 1 gives the third. An index beyond the last entry gives null.
TChartSeries* TCustomAxisPanel::SeriesLegend(int ItemIndex, bool OnlyActive) const
{
    int n = 0;
    for (TChartSeries* s : FSeriesList.Items()) {
        if (!s->ShowInLegend() || (OnlyActive && !s->Active()))
            continue;
        if (n++ == ItemIndex)
            return s;
    }
    return nullptr;
}

TChartSeries* TCustomAxisPanel::ActiveSeriesLegend(int ItemIndex) const
{
    return SeriesLegend(ItemIndex, true);
}

// Column separators and line breaks become spaces. The first two-character break found loses one
// of its characters beforehand, so that "a\r\nb" becomes "a b" with a single space.
QString TCustomAxisPanel::RemoveLineBreaks(const QString& S)
{
    QString r = S;
    r.replace(DuzColumnSeparator, QLatin1Char(' '));
    int at = r.indexOf(QStringLiteral("\n\r"));
    if (at >= 0)
        r.remove(at, 1);
    else if ((at = r.indexOf(QStringLiteral("\r\n"))) >= 0)
        r.remove(at, 1);
    r.replace(QChar(13), QLatin1Char(' '));
    r.replace(QChar(10), QLatin1Char(' '));
    return r;
}

QString TCustomAxisPanel::SeriesTitleLegend(int SeriesIndex, bool OnlyActive) const
{
    if (FSeriesList.Count() == 0)
        return {};
    // The meaning of the index depends on OnlyActive: it counts active legend entries when set,
    // and is a plain position in the series list when not.
    TChartSeries* s = OnlyActive ? ActiveSeriesLegend(SeriesIndex) : Series(SeriesIndex);
    if (!s)
        return {};
    // A title meant for the legend wins over the series' own title or name.
    const QString legendTitle = s->LegendTitle();
    if (!legendTitle.isEmpty())
        return RemoveLineBreaks(legendTitle);
    return SeriesTitleOrName(s);
}

// The widest point label in pixels over all series, hidden ones included; 0 when no series has
// labels.
int TCustomAxisPanel::MaxTextWidth()
{
    int result = 0;
    for (TChartSeries* s : FSeriesList.Items())
        for (int i = 0; i < s->Labels().Count(); ++i) {
            int lines = 1;
            result = std::max(result, MultiLineTextWidth(s->GetXLabel(i), lines));
        }
    return result;
}

// Unlike MaxTextWidth this counts active series alone, and of those just the ones that have marks.
int TCustomAxisPanel::MaxMarkWidth()
{
    int result = 0;
    for (TChartSeries* s : FSeriesList.Items())
        if (s->Active() && s->HasMarks())
            for (int i = 0; i < s->Count(); ++i) {
                // a point whose own mark is hidden takes no room
                if (const TMarksItem* item = s->Marks()->Items().InternalGet(i); item && !item->Visible())
                    continue;
                result = std::max(result, s->Marks()->TextWidth(i));
            }
    return result;
}

// True also when no series at all belongs to the axis.
bool TCustomAxisPanel::NoActiveSeries(const TChartAxis* Axis) const
{
    return std::none_of(FSeriesList.Items().begin(), FSeriesList.Items().end(),
                        [Axis](const TChartSeries* s) { return s->Active() && s->AssociatedToAxis(Axis); });
}

TChartSeries* TCustomAxisPanel::GetAxisSeries(const TChartAxis* Axis) const
{
    // When all series of the axis are hidden, hidden ones are accepted too, so the axis keeps a
    // series to take its scale from. As soon as one of them is active, the hidden ones are
    // skipped.
    const bool any = NoActiveSeries(Axis);
    for (TChartSeries* s : FSeriesList.Items())
        if ((any || s->Active()) && s->AssociatedToAxis(Axis))
            return s;
    return nullptr;
}

// The active series are read in list order and the first decisive one settles the answer: one that
// uses no axes gives false, one on this axis gives true. Default is returned only if no series is
// active.
bool TCustomAxisPanel::HasActiveSeries(const TChartAxis* Axis, bool Default) const
{
    bool anyActive = false;
    for (TChartSeries* s : FSeriesList.Items()) {
        if (!s->Active())
            continue;
        anyActive = true;
        if (!s->UseAxis())
            return false;
        if (s->AssociatedToAxis(Axis))
            return true;
    }
    return anyActive ? false : Default;
}

// The scale of one page, taken from the series with the most points on this axis; on a tie the
// earlier one is kept. Only the first and last values of the page are read, so the values are
// taken to be in order. Without points the result is 0.
double TCustomAxisPanel::CalcPageMinMax(TChartAxis* Axis, bool IsMin, bool IsX) const
{
    TChartSeries* best = nullptr;
    const bool any = NoActiveSeries(Axis);
    for (TChartSeries* s : FSeriesList.Items())
        if ((any || s->Active()) && s->AssociatedToAxis(Axis) && (!best || s->Count() > best->Count()))
            best = s;
    if (!best || best->Count() == 0)
        return 0;
    int first, last;
    CalcFirstLastPage(best, FPage, first, last);
    const TChartValueList* list = IsX ? best->XValues() : best->YValues();
    if (IsMin)
        return list->GetValue(first);
    double v = list->GetValue(last);
    const int n = last - first + 1;
    const int perPage = FPage.MaxPointsPerPage();
    if (!FPage.ScaleLastPage() && n < perPage) {
        // Example: 10 points a page, and a last page holding the 4 values 20 to 23. The end
        // becomes 20 + 10 * 3 / 4 = 27.5 instead of 23. With a single value 20 there is no spacing
        // to extend, and the end becomes 20 + 10 / 1 = 30.
        const double b = list->GetValue(first);
        // a shorter last page keeps the spacing of a full page
        v = v == b ? b + double(perPage) / n : b + perPage * (v - b) / n;
    }
    return v;
}

// Gives one end of the range of an axis: from depth rows or Z values for a depth axis, from the
// current page when points are paged along it, and otherwise from the points of its series.
// Without usable points the result is 0.
double TCustomAxisPanel::InternalMinMax(TChartAxis* Axis, bool IsMin, bool IsX) const
{
    if (Axis->IDepthAxis) {
        auto* depth = static_cast<TChartDepthAxis*>(Axis);
        // With series titles as labels each depth row takes one unit, centred on its number: three
        // rows, with MaxZOrder 2, give -0.5 to 2.5.
        if (depth->CalcLabelStyle() != talValue && depth->LabelsAsSeriesTitles)
            return IsMin ? -0.5 : MaxZOrder + 0.5;
        bool first = true;
        double result = 0;
        for (TChartSeries* s : FSeriesList.Items()) {
            if (!s->Active())
                continue;
            const double v = IsMin ? s->MinZValue() : s->MaxZValue();
            if (first || (IsMin ? v < result : v > result))
                result = v;
            first = false;
        }
        return result;
    }
    TChartSeries* axisSeries = GetAxisSeries(Axis);
    // Paging runs along the axis that carries the point positions. For series without YMandatory
    // that is the vertical one, so the test is turned round.
    const bool useX = (!axisSeries || axisSeries->YMandatory()) ? IsX : !IsX;
    const int perPage = FPage.MaxPointsPerPage();
    if (perPage > 0 && useX)
        return CalcPageMinMax(Axis, IsMin, IsX);

    // As in GetAxisSeries, hidden series count when the axis has no active one, so hiding the last
    // series does not collapse the scale.
    const bool any = NoActiveSeries(Axis);
    bool first = true;
    double result = 0;
    for (TChartSeries* s : FSeriesList.Items()) {
        if (!(any || s->Active()) || s->Count() == 0 || s->INoAxisMinMax)
            continue;
        // A series bound to both horizontal or both vertical axes counts for each of the two;
        // otherwise its own axis must be this one.
        const bool bound = IsX ? (s->HorizAxis() == aBothHorizAxis || s->GetHorizAxis() == Axis)
                               : (s->VertAxis() == aBothVertAxis || s->GetVertAxis() == Axis);
        if (!bound)
            continue;
        double v;
        // The other axis of a paged chart may scale to the points of the shown page alone. With 10
        // points a page and a first index of 20, points 20 to 29 are searched, fewer if the series
        // ends sooner; a series that ends before the page is left out.
        if (perPage > 0 && FPage.AutoScale()) {
            const int from = FPage.FirstValueIndex();
            if (from >= s->Count())
                continue;
            const int to = std::min(from + perPage - 1, s->Count() - 1);
            const TChartValueList* list = IsX ? s->XValues() : s->YValues();
            v = list->GetValue(from);
            for (int i = from + 1; i <= to; ++i)
                v = IsMin ? std::min(v, list->GetValue(i)) : std::max(v, list->GetValue(i));
        } else
            v = IsX ? (IsMin ? s->MinXValue() : s->MaxXValue()) : (IsMin ? s->MinYValue() : s->MaxYValue());
        // The flag lets the first value in unconditionally. Without it the starting 0 would win,
        // and a series from 5 to 9 would get the minimum 0.
        if (first || (IsMin ? v < result : v > result))
            result = v;
        first = false;
    }
    return result;
}

// --- colours ---------------------------------------------------------------------------

TColor TCustomAxisPanel::GetDefaultColor(int Index) const
{
    // The chart's own palette goes before the common one and starts over at its end: with 3
    // colours, index 4 gives the second.
    if (!FColorPalette.empty())
        return FColorPalette[std::size_t(Index) % FColorPalette.size()];
    return duz::GetDefaultColor(Index);
}

// The series passed in is not compared with itself, so its present colour counts as free for it.
// With CheckBackground the colour of the panel is refused as well, as a series in it could not be
// seen.
bool TCustomAxisPanel::IsFreeSeriesColor(TColor AColor, bool CheckBackground, TChartSeries* Series) const
{
    for (TChartSeries* s : FSeriesList.Items())
        if (s != Series && s->SeriesColor() == AColor)
            return false;
    return !CheckBackground || AColor != Color();
}

TColor TCustomAxisPanel::GetFreeSeriesColor(bool CheckBackground, TChartSeries* Series)
{
    const int count = FColorPalette.empty() ? int(DuzColorPalette.size()) : int(FColorPalette.size());
    for (int i = 0; i < count - 1; ++i) {
        const TColor c = GetDefaultColor(i);
        if (IsFreeSeriesColor(c, CheckBackground, Series))
            return c;
    }
    // With no free colour found, the number of listed series picks one. A series being added is
    // not listed yet, so this is the position it is about to take.
    return GetDefaultColor(SeriesCount());
}

// Series with a colour of their own keep it; those still at clDuzColor are given a new one. They
// are handled one after another, each against the colours the others hold at that moment.
void TCustomAxisPanel::ColorPaletteChanged()
{
    for (TChartSeries* s : FSeriesList.Items())
        if (s->ExplicitColor() == clDuzColor)
            s->ChangeInternalColor(GetFreeSeriesColor(true, s));
    Invalidate();
}

// --- axis queries ----------------------------------------------------------------------

bool TCustomAxisPanel::IsAxisHorizontal(const TChartAxis* Axis) const
{
    return Axis && Axis->Horizontal();
}

bool TCustomAxisPanel::IsDepthAxis(const TChartAxis* Axis) const
{
    return Axis && Axis->IDepthAxis;
}

bool TCustomAxisPanel::IsAxisCalendarStep(const TChartAxis* Axis, TDateTimeStep Step) const
{
    return Axis && Axis->CalcIsDateTime(Step);
}

// Stacks the two vertical axes: with 40 the left axis ends at 40 and the right one starts there.
// The left axis' start and the right axis' end are not changed.
void TCustomAxisPanel::SplitVertAxes(int Percent)
{
    LeftAxis()->EndPosition = Percent;
    RightAxis()->StartPosition = Percent;
}

int TCustomAxisPanel::AxisCalcSizeValue(TChartAxis* Axis, double Value) const
{
    return Axis->CalcSizeValue(Value);
}

int TCustomAxisPanel::AxisIndexOf(const TChartAxis* Axis) const
{
    return FAxes.IndexOf(Axis);
}

TChartAxis* TCustomAxisPanel::AxisAt(int Index) const
{
    return Index >= 0 && Index < int(FAxes.size()) ? FAxes[std::size_t(Index)] : nullptr;
}

int TCustomAxisPanel::CustomAxisIndexOf(const TChartAxis* Axis) const
{
    for (int i = 0; FCustomAxes && i < FCustomAxes->Count(); ++i)
        if (FCustomAxes->Get(i) == Axis)
            return i;
    return -1;
}

TChartAxis* TCustomAxisPanel::CustomAxisAt(int Index) const
{
    return FCustomAxes && Index >= 0 && Index < FCustomAxes->Count() ? FCustomAxes->Get(Index) : nullptr;
}

// The first hit in list order wins, so a built-in axis goes before a custom one lying at the same
// place.
TChartAxis* TCustomAxisPanel::AxisClicked(int X, int Y) const
{
    for (TChartAxis* axis : FAxes)
        if (axis->Clicked(X, Y))
            return axis;
    return nullptr;
}

// Searches from the last series to the first, so of two series under the point the later one is
// returned. ValueIndex is the point hit, or -1 together with a null result.
TChartSeries* TCustomAxisPanel::SeriesClicked(int X, int Y, int& ValueIndex) const
{
    for (int i = SeriesCount() - 1; i >= 0; --i) {
        TChartSeries* s = Series(i);
        if (!s->Active())
            continue;
        ValueIndex = s->Clicked(X, Y);
        if (ValueIndex != -1)
            return s;
    }
    ValueIndex = -1;
    return nullptr;
}

// --- layout ----------------------------------------------------------------------------

void TCustomAxisPanel::RecalcWidthHeight()
{
    ReCalcWidthHeight();
}

void TCustomAxisPanel::CalcSize3DWalls()
{
    if (!View3D()) {
        SeriesWidth3D = SeriesHeight3D = Width3D = Height3D = 0;
        return;
    }
    // One depth row for each Z order, or a single row when the series share the depth. MaxZOrder
    // is -1 when no active series took a row, hence the lower bound of 1. SetSeriesZOrder must
    // have run before this.
    const int n = ApplyZOrder() ? std::max(1, MaxZOrder + 1) : 1;
    double ratio = F3DPercent * 0.001;
    if (!View3DOptions()->Orthogonal())
        ratio *= 2;
    // Example: 15 percent without the orthogonal view gives 15 * 0.001 * 2 = 0.03, so a chart 400
    // wide has rows 12 deep, and three rows make Width3D 36.
    SeriesWidth3D = DuzRound(ChartWidth * ratio);
    const double ortho = View3DOptions()->CalcOrthoRatio();
    // For steep angles the width shrinks instead of the height growing: with a ratio of 2, a depth
    // of 12 becomes 6 wide and 12 high.
    if (ortho > 1)
        SeriesWidth3D = DuzRound(SeriesWidth3D / ortho);
    SeriesHeight3D = DuzRound(SeriesWidth3D * ortho);
    Height3D = n * SeriesHeight3D;
    Width3D = n * SeriesWidth3D;
}

void TCustomAxisPanel::SetSeriesZOrder()
{
    MaxZOrder = 0;
    const bool grouped = ApplyZOrder() && View3D();
    if (grouped) {
        // Starts below the first row, so that the first series to claim a row can take number 0.
        MaxZOrder = -1;
        // Through the series' own class: stacked, multi-bar and 3D series share or
        // widen depth rows.
        for (TChartSeries* s : FSeriesList.Items())
            if (s->Active() && !s->IInternalUse)
                s->CalcZOrder();
    }
    // Unless the depth axis is inverted, the rows are turned round: with MaxZOrder 2 a series in
    // row 0 goes to 2 and one in row 2 to 0. This has to wait until all series have their row,
    // since it needs the final MaxZOrder.
    if (!FDepthAxis->Inverted())
        for (TChartSeries* s : FSeriesList.Items())
            if (s->Active() && !s->IInternalUse)
                s->IZOrder = grouped ? MaxZOrder - s->GetZOrder() : 0;
}

namespace {
// Sub-axes get the flag worked out for their top axis. Their own Visible setting is not mixed in
// here, so code that walks them has to test it as well.
void setVisibleWithSubAxes(TChartAxis* Axis, bool Visible)
{
    Axis->IsVisible = Visible;
    if (Axis->HasSubAxes())
        for (int i = 0; i < Axis->SubAxes()->Count(); ++i)
            setVisibleWithSubAxes(Axis->SubAxes()->Get(i), Visible);
}
}  // namespace

// Shrinks ChartRect to leave room for the axes. Visibility and limits are settled for all axes
// first, then positions, because the room an axis needs is measured from them.
void TCustomAxisPanel::CalcAxisRect()
{
    for (TChartAxis* axis : FAxes) {
        setVisibleWithSubAxes(axis, CalcIsAxisVisible(axis));
        axis->AdjustMaxMin();
        axis->AdjustSubAxes();
    }
    for (TChartAxis* axis : FAxes)
        axis->InternalCalcPositions();
    TRect r = ChartRect;
    for (std::size_t i = 0; i < FAxes.size(); ++i) {
        TChartAxis* axis = FAxes[i];
        if (!IsAxisVisible(axis)) {
            // A hidden axis still leaves the room a tool asks for beside it (a data table).
            if (FAxes.CalcPosLabels)
                axis->InflateAxisRect(r, FAxes.CalcPosLabels(axis, 0));
            continue;
        }
        TRect t = r;
        // True for bottom, top, left, right and depth; false for the depth-top axis and the custom
        // axes listed after it.
        axis->CalcRect(t, i < 5);
        TRect both;
        // An axis that would leave nothing of the rectangle is not allowed to shrink it; the space
        // found so far is kept.
        if (DuzRectIntersects(t, r, both))
            r = both;
    }
    ChartRect = r;
    ReCalcWidthHeight();
    // The first positions were measured on the larger rectangle, so they are worked out again on
    // the final one.
    for (TChartAxis* axis : FAxes)
        axis->InternalCalcPositions();
}

// Adds the axis' own offsets and gap to the margins in M, then fits the scale to them. M holds the
// series' margins on entry.
void TCustomAxisPanel::ApplyMaxMinOffsets(TChartAxis* Axis, TRect& M)
{
    const bool offsets = Axis->MinimumOffset != 0 || Axis->MaximumOffset != 0;
    // Offsets read from a file and the series' margins may each be near the int range's
    // ends: their sums stay at those ends.
    const auto add = [](int& side, int by) { side = SaturatedAdd(side, by); };
    if (offsets) {
        // The minimum lies left or at the bottom, and on the opposite side when the axis is
        // inverted: a MinimumOffset of 10 on an inverted horizontal axis widens the right margin.
        if (Axis->Horizontal()) {
            add(Axis->Inverted() ? M.Right : M.Left, Axis->MinimumOffset);
            add(Axis->Inverted() ? M.Left : M.Right, Axis->MaximumOffset);
        } else {
            add(Axis->Inverted() ? M.Top : M.Bottom, Axis->MinimumOffset);
            add(Axis->Inverted() ? M.Bottom : M.Top, Axis->MaximumOffset);
        }
    }
    // The gap goes to the side of the maximum, following inversion in the same way.
    if (Axis->IGapSize > 0) {
        if (Axis->Horizontal())
            add(Axis->Inverted() ? M.Left : M.Right, Axis->IGapSize);
        else
            add(Axis->Inverted() ? M.Bottom : M.Top, Axis->IGapSize);
    }
    // The rounding works on the scale, so it follows the step that widens it by the margins.
    Axis->AdjustMaxMinRect(M);
    Axis->CalcRoundScales();
    if (offsets && Axis->Labels())
        Axis->FPosTitle = Axis->InflateAxisPos(Axis->FPosLabels, Axis->SizeLabels());
}

// Widens the axis scales so that the series' shapes fit. The first pass gathers the margins for
// each axis and applies them with the offsets; the second lets the series correct them once all
// the scales have moved.
void TCustomAxisPanel::CalcSeriesRect()
{
    for (TChartAxis* axis : FAxes) {
        if (axis->IDepthAxis && !View3D())
            continue;
        TRect m{0, 0, 0, 0};
        // Margins widen only the ends that are automatic; an end fixed by the user stays where it
        // was put. Of several series the largest margin counts, not the sum: 8 and 12 give 12.
        if (axis->AutomaticMinimum() || axis->AutomaticMaximum()) {
            for (TChartSeries* s : FSeriesList.Items()) {
                if (!s->Active() || !s->AssociatedToAxis(axis))
                    continue;
                int a = 0, b = 0;
                if (axis->Horizontal()) {
                    s->CalcHorizMargins(a, b);
                    if (axis->AutomaticMinimum())
                        m.Left = std::max(m.Left, a);
                    if (axis->AutomaticMaximum())
                        m.Right = std::max(m.Right, b);
                } else {
                    s->CalcVerticalMargins(a, b);
                    if (axis->AutomaticMinimum())
                        m.Bottom = std::max(m.Bottom, b);
                    if (axis->AutomaticMaximum())
                        m.Top = std::max(m.Top, a);
                }
            }
        }
        // Called with empty margins too, so an axis with fixed limits still gets its offsets, gap
        // and rounding.
        ApplyMaxMinOffsets(axis, m);
    }
    for (TChartAxis* axis : FAxes) {
        if (!axis->AutomaticMaximum() && !axis->AutomaticMinimum())
            continue;
        TRect m{0, 0, 0, 0};
        for (TChartSeries* s : FSeriesList.Items())
            if (s->Active())
                s->RecalcAxisMargins(axis, m, true);
        if (m.Left || m.Top || m.Right || m.Bottom)
            axis->AdjustMaxMinRect(m);
    }
}

// --- the pipeline ----------------------------------------------------------------------

bool TCustomAxisPanel::DrawBackWallAfter(int Z)
{
    // Answers false without a canvas, or on one that supports full rotation. Otherwise the chart
    // rectangle is projected at depth Z and DuzCull judges its corners.
    TCanvas3D* canvas = Canvas();
    if (!canvas || canvas->SupportsFullRotation())
        return false;
    TFourPoints p;
    canvas->FourPointsFromRect(ChartRect, Z, p);
    return !DuzCull(p);
}

void TCustomAxisPanel::DrawAxes()
{
    if (!FAxisVisible)
        return;
    Canvas()->BeginEntity(QStringLiteral("Axes"), nullptr, nullptr);
    if (OnBeforeDrawAxes)
        OnBeforeDrawAxes(this);
    // While the floor faces away the bottom axis goes with the walls, behind the series.
    const bool bottomWithWalls = View3D() && DrawBackWallAfter(0);
    for (TChartAxis* axis : FAxes)
        if (IsAxisVisible(axis) && !(bottomWithWalls && axis == BottomAxis()))
            axis->Draw(true);
    Canvas()->EndEntity();
}

// Runs the series' preparation on several threads before any series is drawn. It first checks that
// a series wants this, so that no threads are started for nothing.
void TCustomAxisPanel::TryParallelSeries()
{
    bool any = false;
    for (TChartSeries* s : FSeriesList.Items())
        if (s->Active() && s->CanBeforeParallel()) {
            any = true;
            break;
        }
    if (!any)
        return;
    // Each worker touches only the series whose index it took.
    TDuzCPU::ParallelFor(
        0, SeriesCount() - 1, ParallelThreads,
        [this](int Index) {
            TChartSeries* s = Series(Index);
            if (s->Active() && s->CanBeforeParallel())
                s->DoBeforeParallel();
        },
        tpHigher);
}

void TCustomAxisPanel::ClipRegionCreate()
{
    if (!CanClip())
        return;
    // The box of the series in 3D; a pixel more at the top and the bottom.
    Canvas()->ClipCube({ChartRect.Left, ChartRect.Top - 1, ChartRect.Right, ChartRect.Bottom + 1}, 0, Width3D);
    // Remembers that a clip is open. ClipRegionDone undoes one clip and clears the flag, so
    // calling it again, or after a clip that was refused, does nothing.
    FClipped = true;
}

void TCustomAxisPanel::ClipRegionDone()
{
    if (FClipped) {
        Canvas()->UnClipRectangle();
        FClipped = false;
    }
}

// Opens and closes its own clip, depending on the marks' setting. Callers must have closed theirs
// before, as FClipped can note just one.
void TCustomAxisPanel::DrawMarksSeries(TChartSeries* S)
{
    if (!S->HasMarks() || S->Count() == 0 || !S->Marks()->Visible())
        return;
    TCanvas3D* canvas = Canvas();
    const bool clip = S->Marks()->Clip();
    if (clip)
        ClipRegionCreate();
    canvas->BeginEntity(QStringLiteral("Marks"), nullptr, nullptr);
    S->DrawMarks();
    canvas->EndEntity();
    if (clip)
        ClipRegionDone();
}

void TCustomAxisPanel::DrawOneSeries(TChartSeries* S)
{
    FClipped = false;
    // Series sharing a depth row need to be drawn point by point, which the group drawing does. A
    // canvas with full rotation takes them one by one.
    if (!Canvas()->SupportsFullRotation() && View3D() && S->MoreSameZOrder()) {
        DrawSeriesGroup(S);
        return;
    }
    TCanvas3D* canvas = Canvas();
    // Must come before the test below and before the values are drawn. A series without a visible
    // point is skipped altogether: no events, no marks and no entry in FDrawOrder.
    S->CalcFirstLastVisibleIndex();
    if (S->FirstVisibleIndex == -1)
        return;
    if (!S->IHideWhenVisible && S->UseAxis() && ClipPoints)
        ClipRegionCreate();
    if (TDuzTransform* transform = S->SeriesTransform())
        transform->Origin = {float(ChartXCenter), float(ChartYCenter), 0};
    canvas->BeginEntity(SeriesNameOrIndex(S), nullptr, S->SeriesTransform());
    S->DoBeforeDrawValues();
    if (!S->IHideWhenVisible) {
        // The same condition by which TryParallelSeries chose its series: those it prepared must
        // not be prepared a second time.
        if (!(ParallelThreads > 1 && S->CanBeforeParallel()))
            S->DoBeforeParallel();
        S->DrawAllValues();
        // Closed before the marks, which may reach outside the chart area and clip themselves if
        // told to.
        ClipRegionDone();
        if (S->HasMarks() && !S->Marks()->OnTop())
            DrawMarksSeries(S);
    }
    ClipRegionDone();
    S->DoAfterDrawValues();
    canvas->EndEntity();
    FDrawOrder.push_back(S);
}

// Series sharing one depth slot (stacked 3D bars and areas) are drawn point by point,
// all series of a point before the next point, so nearer bars cover farther ones.
void TCustomAxisPanel::DrawSeriesGroup(TChartSeries* S)
{
    const int z = S->GetZOrder();
    const int n = SeriesCount();
    auto member = [&](const TChartSeries* t) { return t->Active() && t->GetZOrder() == z; };
    // DrawSeries comes here once for every series of the slot. Only the call for the first listed
    // member goes on, so the group is drawn once.
    for (TChartSeries* t : FSeriesList.Items())
        if (member(t)) {
            if (t != S)
                return;  // the first of the slot draws the whole group
            break;
        }
    const int index = FSeriesList.IndexOf(S);
    int first = -1, last = -1;
    for (int i = index; i < n; ++i) {
        TChartSeries* t = Series(i);
        if (!member(t))
            continue;
        t->CalcFirstLastVisibleIndex();
        if (t->FirstVisibleIndex == -1)
            continue;
        // The range covers the visible points of all members: 0 to 9 and 3 to 12 give 0 to 12.
        // DrawAllSeriesValue skips a member that has no such point.
        first = first == -1 ? t->FirstVisibleIndex : std::min(first, t->FirstVisibleIndex);
        last = last == -1 ? t->LastVisibleIndex : std::max(last, t->LastVisibleIndex);
        t->DoBeforeDrawValues();
        if (!(ParallelThreads > 1 && t->CanBeforeParallel()))
            t->DoBeforeParallel();
        // One clip serves the whole group; the flag keeps the next members from opening another.
        if (ClipPoints && !FClipped)
            ClipRegionCreate();
    }
    if (first != -1) {
        // An order supplied by the series goes first; if it is empty, the points run from first to
        // last. Either way DrawValuesForward decides the direction.
        const std::vector<int> order = S->SortDrawPoints(first, last, false);
        const bool forward = S->DrawValuesForward();
        if (!order.empty()) {
            if (forward)
                for (int v : order)
                    DrawAllSeriesValue(S, index, v);
            else
                for (auto it = order.rbegin(); it != order.rend(); ++it)
                    DrawAllSeriesValue(S, index, *it);
        } else if (forward) {
            for (int v = first; v <= last; ++v)
                DrawAllSeriesValue(S, index, v);
        } else {
            for (int v = last; v >= first; --v)
                DrawAllSeriesValue(S, index, v);
        }
    }
    ClipRegionDone();
    // The marks wait until all points of the group are drawn, so that no later bar covers them.
    for (int i = index; i < n; ++i) {
        TChartSeries* t = Series(i);
        if (!member(t) || t->FirstVisibleIndex == -1)
            continue;
        if (t->HasMarks() && !t->Marks()->OnTop())
            DrawMarksSeries(t);
        t->DoAfterDrawValues();
        FDrawOrder.push_back(t);
    }
}

// Draws one point of all members of the depth slot, starting at the first member's position in the
// series list. The first member decides the order.
void TCustomAxisPanel::DrawAllSeriesValue(TChartSeries* S, int SeriesIndex, int ValueIndex)
{
    const int n = SeriesCount();
    const int z = S->GetZOrder();
    auto tryDraw = [&](int i) {
        TChartSeries* t = Series(i);
        // Members may have fewer points than the widest range, and an order from SortDrawSeries
        // may name series of other slots; both are filtered out here.
        if (t->Active() && t->GetZOrder() == z && ValueIndex < t->Count() && !t->HasZValues)
            t->DrawValue(ValueIndex);
    };
    const std::vector<int> order = S->SortDrawSeries(SeriesIndex, n, ValueIndex);
    // The first member can be asked about a point it has; for an index past its end, the forward
    // direction is used.
    const bool forward = ValueIndex < S->Count() ? S->DrawSeriesForward(ValueIndex) : true;
    if (!order.empty()) {
        if (forward)
            for (int i : order)
                tryDraw(i);
        else
            for (auto it = order.rbegin(); it != order.rend(); ++it)
                tryDraw(*it);
    } else if (forward) {
        for (int i = SeriesIndex; i < n; ++i)
            tryDraw(i);
    } else {
        for (int i = n - 1; i >= SeriesIndex; --i)
            tryDraw(i);
    }
}

void TCustomAxisPanel::DrawSeries()
{
    TCanvas3D* canvas = Canvas();
    canvas->BeginEntity(QStringLiteral("Series"), nullptr, nullptr);
    FDrawOrder.clear();
    FClipped = false;
    const int n = SeriesCount();
    // A copy, because it may be reversed, and the real list must keep its order for indexes and
    // colours.
    std::vector<TChartSeries*> order = FSeriesList.Items();
    if (n > 0 && !canvas->SupportsFullRotation() && !Series(0)->DrawSeriesAscending())
        std::reverse(order.begin(), order.end());
    for (TChartSeries* s : order)
        if (s->Active())
            DrawOneSeries(s);
    // Marks that go on top are drawn in a second pass, after all series, so that no series can
    // cover them.
    for (TChartSeries* s : order)
        if (s->Active() && s->HasMarks() && s->Marks()->OnTop()) {
            FClipped = false;
            if (canvas->SupportsID)
                canvas->BeginEntity(SeriesNameOrIndex(s) + QStringLiteral("_Top"), nullptr, nullptr);
            DrawMarksSeries(s);
            if (canvas->SupportsID)
                canvas->EndEntity();
        }
    canvas->EndEntity();
}

void TCustomAxisPanel::CalcInvertedRotation()
{
    InvertedRotation = false;
    if (!View3D())
        return;
    const TView3DOptions* view = View3DOptions();
    // An orthogonal view is inverted above 90 degrees, for example at 135; a free one below 180,
    // so a rotation of 45 is inverted and one of 345 is not.
    InvertedRotation = view->Orthogonal() ? view->OrthoAngle() > 90 : view->Rotation() < 180;
}

// Draws the whole chart once. Each stage uses what the one before it left behind, so a step should
// not be moved without checking what it reads.
void TCustomAxisPanel::InternalDraw(const TRect& UserRect)
{
    const bool oldAutoRepaint = AutoRepaint;
    // The calculations below may change properties; with repainting off, this does not ask for
    // another drawing while one is running.
    AutoRepaint = false;
    CalcInvertedRotation();
    const bool fullRotation = Canvas()->SupportsFullRotation();
    if (!fullRotation)
        PanelPaint(UserRect);
    FTools.BroadcastChartEvent(cteBeforeDraw);
    FAnimations.BroadcastChartEvent(cteBeforeDraw);
    if (OnBeforeDrawChart)
        OnBeforeDrawChart(this);
    for (TChartSeries* s : FSeriesList.Items())
        if (s->Active())
            s->DoBeforeDrawChart();
    // With full rotation the panel and titles are themselves drawn under the projection, which is
    // given Width3D and ChartRect. The depth order and walls are therefore worked out before them
    // here, and after the titles otherwise.
    if (fullRotation) {
        SetSeriesZOrder();
        CalcWallsRect();
    }
    // An embedded chart draws into a picture that is already set up, so it sets no projection and
    // leaves out this first round of titles and legend.
    if (!IsEmbedded) {
        if (fullRotation) {
            Canvas()->Projection(Width3D, ChartBounds(), ChartRect);
            PanelPaint(UserRect);
        }
        DrawTitlesAndLegend(true);
    }
    if (!fullRotation) {
        SetSeriesZOrder();
        CalcWallsRect();
    }
    // Series get their chance to prepare before the axes read their limits, and place themselves
    // in depth once the axes are fixed.
    for (TChartSeries* s : FSeriesList.Items())
        if (s->Active())
            s->BeforeCalcAxis();
    CalcAxisRect();
    for (TChartSeries* s : FSeriesList.Items())
        if (s->Active())
            s->CalcDepthPositions();
    CalcSeriesRect();
    // Text labels of the axes come from the visible points: when the axes are drawn before
    // the series, the visible range must already be the one of this drawing.
    if (FAxisBehind)
        for (TChartSeries* s : FSeriesList.Items())
            if (s->Active())
                s->CalcFirstLastVisibleIndex();
    // Set only now, because the layout above was still changing ChartRect.
    if (!IsEmbedded && !fullRotation)
        Canvas()->Projection(Width3D, ChartBounds(), ChartRect);

    DrawWalls();
    if (FAxisBehind) {
        // Tools hear of the axes right before they are drawn, whether that is ahead of the series
        // or after them.
        FTools.BroadcastChartEvent(cteBeforeDrawAxes);
        FAnimations.BroadcastChartEvent(cteBeforeDrawAxes);
        DrawAxes();
    }
    FTools.BroadcastChartEvent(cteBeforeDrawSeries);
    FAnimations.BroadcastChartEvent(cteBeforeDrawSeries);
    if (ParallelThreads > 1)
        TryParallelSeries();
    if (OnBeforeDrawSeries)
        OnBeforeDrawSeries(this);
    DrawSeries();
    FTools.BroadcastChartEvent(cteAfterDrawSeries);
    FAnimations.BroadcastChartEvent(cteAfterDrawSeries);
    if (!FAxisBehind) {
        FTools.BroadcastChartEvent(cteBeforeDrawAxes);
        FAnimations.BroadcastChartEvent(cteBeforeDrawAxes);
        DrawAxes();
    }

    // The second round, for titles and legend that belong over the series.
    DrawTitlesAndLegend(false);
    if (Zoom()->Active)
        DrawZoomRectangle();
    FTools.BroadcastChartEvent(cteAfterDraw);
    FAnimations.BroadcastChartEvent(cteAfterDraw);
    Canvas()->ResetState();
    if (OnAfterDraw)
        OnAfterDraw(this);
    AutoRepaint = oldAutoRepaint;
}

// --- what the series ask of their chart ---------------------------------------------------

TSeriesHost* SeriesHostOf(TCustomAxisPanel* Chart)
{
    return Chart;
}

QString TCustomAxisPanel::HostAxisLabel(TChartAxis* Axis, double Value)
{
    return Axis->LabelValue(Value);
}

bool TCustomAxisPanel::IsValidDataSource(TChartSeries* ASeries, TComponent* AComponent)
{
    // A series can feed another one but not itself, and the receiving series must accept it; a
    // source component must be available for this chart. Anything else is refused.
    bool valid = false;
    if (auto* s = dynamic_cast<TChartSeries*>(AComponent))
        valid = s != ASeries && ASeries->IsValidSeriesSource(s);
    else if (auto* src = dynamic_cast<TDuzSeriesSource*>(AComponent))
        valid = src->Available(this);
    // The handler is asked about accepted sources only, so it can turn one down but cannot let a
    // refused one in.
    if (valid && OnValidDataSource)
        OnValidDataSource(ASeries, AComponent, valid);
    return valid;
}

void TCustomAxisPanel::CheckOtherSeries(TChartSeries* ASeries, TComponent* Source)
{
    ASeries->CheckSourceCircle(Source);
}

void TCustomAxisPanel::CheckDatasource(TChartSeries* ASeries)
{
    ASeries->ReloadPoints();
}

void TCustomAxisPanel::RemovedDataSource(TChartSeries* ASeries, TComponent* AComponent)
{
    // Acts only when the component is the series' present source; one it has already left is not
    // touched.
    if (auto* src = dynamic_cast<TDuzSeriesSource*>(AComponent); src && ASeries->DataSource() == src)
        src->SetSeries(nullptr);
}

}  // namespace duz
