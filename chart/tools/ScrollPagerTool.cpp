// The scroll pager tool.
#include "chart/tools/ScrollPagerTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/SubChartTool.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace duz {

// Places a small overview chart beside the main chart and lets a colour band on it choose the
// range of the main chart's scrolled axis. The overview holds a copy of the series linked to the
// original as its data source. Dragging the band sets the axis, and zooming or panning the main
// chart moves the band back into line. Strip, overview, band and markers are made on first use,
// and their getters call one another. While a chart is being read the set-up is put off, and
// CheckPending completes it once reading has ended.
const TEnumType TScrollPagerAlignType{"TScrollPagerAlign", {"saAfter", "saBefore", "saCustom"}};

DUZ_IMPLEMENT_CLASS(TScrollPagerPointer, TSeriesPointer)

namespace {

// Writes the object's published properties to memory exactly as they would be stored, so two
// objects can be compared by what a file would hold, without a field-by-field test.
QByteArray PropertyBytes(const TPersistent* Object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    writer.WriteProperties(Object);
    writer.WriteListEnd();
    return bytes;
}

// A marker is written only when its settings are no longer those it was made with, so
// that merely showing or drawing it changes nothing in the chart file.
bool ChangedMarker(const TScrollPagerPointer* Pointer)
{
    if (!Pointer)
        return false;
    // The yardstick must be built the same way as in StoredPointer: no parent, triangle style. If
    // only one of the two places changed, every untouched marker would count as changed and be
    // written.
    TScrollPagerPointer fresh(nullptr);
    fresh.SetStyle(psTriangle);
    return PropertyBytes(Pointer) != PropertyBytes(&fresh);
}

}  // namespace

void TScrollPagerTool::Publish(TPublisher& p)
{
    auto b = p.For<TScrollPagerTool>();
    b.Enum("Align", TScrollPagerAlignType, &TScrollPagerTool::Align, &TScrollPagerTool::SetAlign).Default(saAfter);
    b.Float("DivisionRatio", &TScrollPagerTool::DivisionRatio, &TScrollPagerTool::SetDivisionRatio)
        .FloatDefault(3.0);
    // Reading this property can complete a pending set-up and create the band, hence the cast away
    // from const.
    b.Boolean("NoLimitDrag", [](const TScrollPagerTool& t) { return const_cast<TScrollPagerTool&>(t).NoLimitDrag(); },
              &TScrollPagerTool::SetNoLimitDrag)
        .Default(1);
    b.Color("PointerHighlightColor", &TScrollPagerTool::PointerHighlightColor,
            &TScrollPagerTool::SetPointerHighlightColor)
        .Default(0x0000FF);
    b.Component<TChartSeries>("Series", &TScrollPagerTool::Series, &TScrollPagerTool::SetSeries);
    using T = TScrollPagerTool;
    // The companions are read-only and never written: a loaded chart finds them by their tag.
    b.Component<TColorBandTool>("ColorBandTool",
                                [](const T& t) -> TColorBandTool* { return const_cast<T&>(t).ColorBandTool(); }, nullptr)
        .NeverStored();
    // The markers' settings are kept with the tool; nothing is written before they exist.
    b.Object<TSeriesPointer>("StartLinePointer",
                             [](const T& t) -> TSeriesPointer* { return const_cast<T&>(t).StoredPointer(const_cast<T&>(t).FStartPointer); },
                             [](T& t, TSeriesPointer* v) { t.StoredPointer(t.FStartPointer)->Assign(v); })
        .StoredBy<T>([](const T& t) { return ChangedMarker(t.FStartPointer.get()); });
    // Goes through StoredPointer, not EndLinePointer(), because the latter also creates the
    // overview. The setter copies into the tool's own marker and does not take over the one passed
    // in.
    b.Object<TSeriesPointer>("EndLinePointer",
                             [](const T& t) -> TSeriesPointer* { return const_cast<T&>(t).StoredPointer(const_cast<T&>(t).FEndPointer); },
                             [](T& t, TSeriesPointer* v) { t.StoredPointer(t.FEndPointer)->Assign(v); })
        .StoredBy<T>([](const T& t) { return ChangedMarker(t.FEndPointer.get()); });
    b.Component<TSubChartTool>("SubChartTool",
                               [](const T& t) -> TSubChartTool* { return const_cast<T&>(t).SubChartTool(); }, nullptr)
        .NeverStored();
    b.Component<TChart>("SubChartTChart", [](const T& t) -> TChart* { return const_cast<T&>(t).SubChartTChart(); },
                        nullptr)
        .NeverStored();
}
DUZ_IMPLEMENT_CLASS(TScrollPagerTool, TDuzCustomToolSeries)

TScrollPagerTool::TScrollPagerTool(TComponent* AOwner) : TDuzCustomToolSeries(AOwner) {}

TScrollPagerTool::~TScrollPagerTool()
{
    // The markers go first because their parent is the overview, which is destroyed along with the
    // strip below.
    FStartPointer.reset();
    FEndPointer.reset();
    // The band's handlers capture this tool. They are cleared before the strip is deleted, so no
    // change during the teardown can call into a half-destroyed pager.
    if (FColorBand) {
        FColorBand->OnChanged = nullptr;
        FColorBand->OnDragging = nullptr;
        FColorBand->OnResizing = nullptr;
    }
    // The member is null before the delete begins, so a removal notice arriving meanwhile does not
    // match it.
    delete std::exchange(FSubChartTool, nullptr);
}

QString TScrollPagerTool::Description() const
{
    return DuzMsg_ScrollPagerTool;
}

QString TScrollPagerTool::LongDescription() const
{
    return DuzMsg_ScrollPagerDesc;
}

void TScrollPagerTool::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzCustomToolSeries::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // The band sits on the strip's overview, so it is forgotten together with the strip. The next
    // ColorBandTool() call looks for one or makes one.
    if (AComponent == FSubChartTool) {
        FSubChartTool = nullptr;
        FColorBand = nullptr;
    } else if (AComponent == FColorBand) {
        FColorBand = nullptr;
    }
}

// --- the parts ------------------------------------------------------------------------

TSubChartTool* TScrollPagerTool::SubChartTool()
{
    if (!FSubChartTool) {
        FSubChartTool = new TSubChartTool(this);
        // Tag 1 is how AdoptStoredSubChart recognises a pager's strip among the tools of a chart
        // that has been read.
        FSubChartTool->SetTag(1);
        FSubChartTool->ShowInEditor = false;
        FSubChartTool->SetActive(Active());
        FreeNotification(FSubChartTool);
        FSubChartTool->SetParentChart(ParentPanel());
        // This leads back here through SubChartTChart. The nested call ends at once because
        // FSubChartTool is already set, so the assignment must stay above this line.
        ColorBandTool();
    }
    return FSubChartTool;
}

// Looks through the chart's tools for a strip tagged 1 that no pager uses yet and makes it this
// pager's own. Returns false when there is none or no chart, leaving the current strip as it is.
bool TScrollPagerTool::AdoptStoredSubChart()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return false;
    for (TDuzCustomTool* t : chart->Tools().Items()) {
        auto* sub = dynamic_cast<TSubChartTool*>(t);
        if (!sub || sub->Tag() != 1 || sub == FSubChartTool)
            continue;
        // With two pagers in a chart each keeps its own strip: sharing one would leave the
        // other with an empty overview once one pager is deleted.
        const auto& tools = chart->Tools().Items();
        if (std::any_of(tools.begin(), tools.end(), [sub](TDuzCustomTool* o) {
                auto* pager = dynamic_cast<TScrollPagerTool*>(o);
                return pager && pager->FSubChartTool == sub;
            }))
            continue;
        // The stored one replaces any made before the chart was read.
        delete std::exchange(FSubChartTool, sub);
        // This pointer belonged to the replaced strip. Cleared, it makes ColorBandTool() below
        // search the adopted overview for its stored band.
        FColorBand = nullptr;
        FreeNotification(sub);
        sub->ShowInEditor = false;
        // An adopted strip without a chart needs no hooks yet; SubChartTChart sets them when it
        // adds one.
        if (sub->Charts()->Count() > 0)
            HookSubChart(static_cast<TChart*>(sub->Charts()->Items(0)->Chart()));
        ColorBandTool();
        // Leaving the loop here matters: the delete above may have changed the tool list being
        // walked.
        return true;
    }
    return false;
}

// Asks the chart, not this tool: the tool can be finished while the chart around it is still being
// read. Without a parent the answer is false.
bool TScrollPagerTool::ChartLoading() const
{
    return ParentPanel() && (ParentPanel()->ComponentState() & csLoading);
}

void TScrollPagerTool::CheckPending()
{
    if (!FPending || ChartLoading())
        return;
    // Cleared before the work starts, because both calls below reach SubChartTChart, which calls
    // this method again. With the flag still set they would recurse without end.
    FPending = false;
    AdoptStoredSubChart();
    // Setting the same series again runs the set-up that was skipped during reading.
    SetSeries(Series());
}

TChart* TScrollPagerTool::SubChartTChart()
{
    // Done first, so that a stored strip is adopted before a new overview could be made in its
    // place.
    CheckPending();
    TChartCollection* charts = SubChartTool()->Charts();
    if (charts->Count() > 0)
        return charts->Items(0)->Chart();
    // Only a newly made overview gets these settings; a stored one keeps those it was read with.
    auto* chart = static_cast<TChart*>(charts->AddChart());
    chart->SetMarginLeft(3);
    chart->SetMarginTop(4);
    chart->SetMarginRight(3);
    chart->SetMarginBottom(4);
    chart->SetView3D(false);
    chart->Title()->SetVisible(false);
    // With panning and zooming off, a drag on the overview does not shift its own axes, and the
    // band keeps its full-range background.
    chart->AllowPanning = pmNone;
    chart->SetAllowZoom(false);
    HookSubChart(chart);
    return chart;
}

void TScrollPagerTool::HookSubChart(TChart* Chart)
{
    // The markers draw on whichever overview the strip holds now.
    for (TScrollPagerPointer* p : {FStartPointer.get(), FEndPointer.get()})
        if (p)
            p->SetParent(Chart);
    // Assigning replaces any handler already present. All four capture this tool, so the overview
    // must not outlive it. The first argument of SubChartMouse is 0 for a press, 1 for a move and
    // 2 for a release.
    Chart->OnAfterDraw = [this](TObject*) { SubChartAfterDraw(); };
    Chart->OnMouseDown = [this](TObject*, TDuzMouseButton, TDuzShiftState, int X, int Y) { SubChartMouse(0, X, Y); };
    Chart->OnMouseMove = [this](TObject*, TDuzShiftState, int X, int Y) { SubChartMouse(1, X, Y); };
    Chart->OnMouseUp = [this](TObject*, TDuzMouseButton, TDuzShiftState, int X, int Y) { SubChartMouse(2, X, Y); };
}

TColorBandTool* TScrollPagerTool::ColorBandTool()
{
    if (!FColorBand) {
        // On first use this call creates the strip, which in turn creates the band in a nested
        // call. The search below then finds that band by its tag, so a second one is not added.
        TChart* overview = SubChartTChart();
        for (TDuzCustomTool* t : overview->Tools().Items())
            if (auto* band = dynamic_cast<TColorBandTool*>(t); band && band->Tag() == 1) {
                FColorBand = band;
                FreeNotification(band);
                HookColorBand();
                return FColorBand;
            }
        CreateColorBand();
    }
    return FColorBand;
}

void TScrollPagerTool::CreateColorBand()
{
    TChart* overview = SubChartTChart();
    // Stored in the member before it is configured, so getters called from here on return this
    // band and do not make another.
    FColorBand = new TColorBandTool(this);
    FreeNotification(FColorBand);
    FColorBand->SetTag(1);
    FColorBand->SetParentChart(overview);
    FColorBand->Cursor = -21;  // crHandPoint
    FColorBand->Pen()->SetVisible(false);
    // Drawn in front of the series, at transparency 50 so that the curve still shows through.
    FColorBand->SetDrawBehind(false);
    FColorBand->SetResizeStart(true);
    FColorBand->SetResizeEnd(true);
    FColorBand->SetTransparency(50);
    FColorBand->StartLine()->AllowDrag = true;
    FColorBand->EndLine()->AllowDrag = true;
    FColorBand->NoLimitDrag = false;
    // The axis must be set before values are given to the band, since they are positions on this
    // axis; SetUpColorBand sets it again when the series is known.
    FColorBand->SetAxis(SubChartNotMandatoryAxis());
    // Hooked last, so none of the settings above is reported as a scroll of the main chart.
    HookColorBand();
}

void TScrollPagerTool::HookColorBand()
{
    auto changed = [this](TObject*) { ColorBandChanged(); };
    // All three events may report the same movement; ColorBandChanged compares before acting, so
    // repeats have no effect.
    FColorBand->OnChanged = changed;
    FColorBand->OnDragging = changed;
    FColorBand->OnResizing = changed;
}

TScrollPagerPointer* TScrollPagerTool::StoredPointer(std::unique_ptr<TScrollPagerPointer>& Pointer)
{
    // Made without the overview: a chart being read fills the markers' settings before
    // the overview exists, and writing them must not create it.
    if (!Pointer) {
        // No parent yet; LinePointer or HookSubChart attaches the marker to the overview later.
        Pointer = std::make_unique<TScrollPagerPointer>(nullptr);
        Pointer->SetStyle(psTriangle);
    }
    return Pointer.get();
}

TScrollPagerPointer* TScrollPagerTool::LinePointer(std::unique_ptr<TScrollPagerPointer>& Pointer)
{
    TScrollPagerPointer* p = StoredPointer(Pointer);
    // Attaches the marker only when its parent differs, which covers both a marker just made and
    // one whose overview was replaced.
    if (TChart* overview = SubChartTChart(); p->ParentChart() != overview)
        p->SetParent(overview);
    return p;
}

TScrollPagerPointer* TScrollPagerTool::StartLinePointer()
{
    return LinePointer(FStartPointer);
}

TScrollPagerPointer* TScrollPagerTool::EndLinePointer()
{
    return LinePointer(FEndPointer);
}

TChartSeries* TScrollPagerTool::SubChartSeries()
{
    // Tested before SubChartTChart is called, since that would create the missing strip and
    // overview just to report no series.
    if (!FSubChartTool || FSubChartTool->Charts()->Count() == 0)
        return nullptr;
    TChart* overview = SubChartTChart();
    return overview->SeriesCount() > 0 ? overview->Series(0) : nullptr;
}

TChartAxis* TScrollPagerTool::ParentNotMandatoryAxis() const
{
    // The scrolled axis is the one without the mandatory values: horizontal for an ordinary series
    // with mandatory Y, vertical otherwise. Without a series the bottom axis stands in.
    if (TChartSeries* s = Series())
        return s->YMandatory() ? s->GetHorizAxis() : s->GetVertAxis();
    TCustomAxisPanel* chart = ParentChart();
    return chart ? chart->BottomAxis() : nullptr;
}

TChartAxis* TScrollPagerTool::SubChartNotMandatoryAxis()
{
    TChart* overview = SubChartTChart();
    TChartSeries* s = Series();
    // The condition groups as "no series, or Y mandatory", so a missing series gives the bottom
    // axis. The overview uses only bottom or left, even if the main series is on the top or right
    // axis.
    return !s || s->YMandatory() ? overview->BottomAxis() : overview->LeftAxis();
}

// --- settings -------------------------------------------------------------------------

void TScrollPagerTool::SetAlign(TScrollPagerAlign Value)
{
    if (DuzSetValue(FAlign, Value))
        SetUpChartLayout();
}

void TScrollPagerTool::SetDivisionRatio(double Value)
{
    // Kept at 1 or more, so the overview never gets larger than the chart and the layout cannot
    // divide by zero: 0.5 is stored as 1.
    if (DuzSetValue(FDivisionRatio, std::max(Value, 1.0))) {
        SetUpChartLayout();
        if (ParentPanel())
            ParentPanel()->Invalidate();
    }
}

bool TScrollPagerTool::NoLimitDrag()
{
    // The flag lives in the band, so a stored band has to be adopted before it is asked.
    CheckPending();
    return ColorBandTool()->NoLimitDrag;
}

void TScrollPagerTool::SetNoLimitDrag(bool Value)
{
    // A chart being read brings the band with its own flag.
    if (!Loading())
        ColorBandTool()->NoLimitDrag = Value;
}

void TScrollPagerTool::SetPointerHighlightColor(TColor Value)
{
    if (DuzSetValue(FPointHLColor, Value))
        Repaint();
}

void TScrollPagerTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TScrollPagerTool*>(Source)) {
        auto* other = const_cast<TScrollPagerTool*>(s);
        FDivisionRatio = s->FDivisionRatio;
        FPointHLColor = s->FPointHLColor;
        // Asking the source for its parts may create them there, which is why it is used without
        // const. The markers are copied setting by setting and stay owned by their own pager.
        StartLinePointer()->Assign(other->StartLinePointer());
        EndLinePointer()->Assign(other->EndLinePointer());
        SubChartTool()->Assign(other->SubChartTool());
    }
    TDuzCustomToolSeries::Assign(Source);
}

void TScrollPagerTool::SetActive(bool Value)
{
    TDuzCustomToolSeries::SetActive(Value);
    // A strip that does not exist yet takes the state from Active() when SubChartTool() makes it.
    if (FSubChartTool)
        FSubChartTool->SetActive(Active());
    SetUpChartLayout();
}

void TScrollPagerTool::SetParentChart(TCustomDuzPanel* Value)
{
    TDuzCustomToolSeries::SetParentChart(Value);
    // Attaching changes the main chart itself: legend and 3D view are switched off. A null Value
    // fails the cast and skips this.
    if (auto* chart = dynamic_cast<TCustomChart*>(Value)) {
        chart->Legend()->SetVisible(false);
        chart->SetView3D(false);
        // A series already chosen is kept. Otherwise the chart's first series is taken, but not
        // during reading, when the stored reference may still arrive.
        if (Series())
            ResetZoomPanning();
        else if (!Loading() && chart->SeriesCount() > 0)
            SetSeries(chart->Series(0));
    }
    if (FSubChartTool)
        FSubChartTool->SetParentChart(Value);
}

void TScrollPagerTool::Loaded()
{
    TDuzCustomToolSeries::Loaded();
    // The chart's other tools (the stored strip among them) and the series reference may
    // still be on their way: then the set-up waits until the chart is read.
    if (ChartLoading()) {
        FPending = true;
        return;
    }
    // Adopting comes first, so that the copy made by SetSeries goes into the stored overview.
    AdoptStoredSubChart();
    SetSeries(Series());
}

// --- series ---------------------------------------------------------------------------

void TScrollPagerTool::SetSeries(TChartSeries* Value)
{
    // Fetched before the base class replaces it; clearing the series needs it to find the matching
    // copy.
    TChartSeries* previous = Series();
    TDuzCustomToolSeries::SetSeries(Value);
    if (!Value) {
        if (previous)
            RemoveSeries(previous);
        return;
    }
    // Setting up now could build a strip that the stored one must soon replace, so only the wish
    // is noted.
    if (ChartLoading() || (!FSubChartTool && Loading())) {
        FPending = true;
    } else {
        // Copies of earlier series go first, so after this the overview's only linked copy is that
        // of Value.
        FreeClonedSeries();
        SetupSeries(Value);
    }
    // A pager without a chart joins the chart of its series; SetParentChart then sets the zoom and
    // pan directions itself.
    if (ParentPanel())
        ResetZoomPanning();
    else if (Value->ParentChart())
        SetParentChart(Value->ParentChart());
}

bool TScrollPagerTool::SeriesLinkExists(TChartSeries* ASeries)
{
    TChart* overview = SubChartTChart();
    for (TChartSeries* s : overview->SeriesList().Items())
        if (s->DataSource() == ASeries)
            return true;
    return false;
}

void TScrollPagerTool::SetupSeries(TChartSeries* ASeries)
{
    // The link test keeps a repeated set-up from adding a second copy of the same series.
    if (!SeriesLinkExists(ASeries))
        CopySeries(ASeries);
    SetUpScrollPager();
    Repaint();
}

void TScrollPagerTool::CopySeries(TChartSeries* ASeries)
{
    TChart* overview = SubChartTChart();
    // The copy follows the source through its data link: its own points are not copied.
    const bool manual = std::exchange(ASeries->ManualData, false);
    TChartSeries* copy = CloneChartSeries(ASeries, overview, overview);
    // Restored before the null test, so a failed copy does not leave the source with its flag
    // cleared.
    ASeries->ManualData = manual;
    if (!copy)
        return;
    // Keeps the copy out of the file and also marks it for FreeClonedSeries.
    copy->DontSerialize = true;
    copy->SetDataSource(ASeries);
    copy->SetSeriesColor(ASeries->SeriesColor());
}

void TScrollPagerTool::FreeClonedSeries()
{
    TChart* overview = SubChartTChart();
    // Walks a copy of the list, because deleting a series removes it from the overview's own list.
    const std::vector<TChartSeries*> all = overview->SeriesList().Items();
    for (TChartSeries* s : all)
        if (s->DontSerialize && s->DataSource())
            delete s;
}

void TScrollPagerTool::AddSeries(TChartSeries* ASeries)
{
    // The first series becomes the tool's own and drives the band; later ones only add a copy to
    // the overview.
    if (SubChartTChart()->SeriesCount() > 0)
        SetupSeries(ASeries);
    else
        SetSeries(ASeries);
}

void TScrollPagerTool::RemoveSeries(TChartSeries* ASeries)
{
    if (!FSubChartTool || FSubChartTool->Charts()->Count() == 0)
        return;
    const std::vector<TChartSeries*> all = SubChartTChart()->SeriesList().Items();
    for (TChartSeries* s : all)
        if (s->DataSource() == ASeries) {
            delete s;
            return;
        }
}

void TScrollPagerTool::ResetZoomPanning()
{
    auto* chart = dynamic_cast<TCustomChart*>(ParentPanel());
    if (!chart || !Series())
        return;
    const bool horizontal = Series()->YMandatory();
    chart->Zoom()->Direction = horizontal ? tzdHorizontal : tzdVertical;
    chart->AllowPanning = horizontal ? pmHorizontal : pmVertical;
}

// --- layout ---------------------------------------------------------------------------

void TScrollPagerTool::SetUpScrollPager()
{
    SetUpChartLayout();
    SetUpColorBand();
}

void TScrollPagerTool::SetUpChartLayout()
{
    if (!ParentPanel())
        return;
    if (FAlign == saCustom) {
        Repaint();
        return;
    }
    if (Active())
        SetupChartRect();
}

namespace {
int PagerMargin(const TCustomDuzPanel* Chart, int Margin, int Reference)
{
    // Percentages are taken of the reference and cut to whole pixels: 3 percent of 250 gives 7.
    return Chart->MarginUnits() == muPixels ? Margin : Margin * Reference / 100;
}
}  // namespace

void TScrollPagerTool::SetupChartRect()
{
    TCustomDuzPanel* main = ParentPanel();
    TChart* overview = SubChartTChart();
    // Item 0 is sure to exist only because SubChartTChart() above adds a chart when there is none.
    TSubChart* item = SubChartTool()->Charts()->Items(0);
    overview->SetMarginUnits(main->MarginUnits());
    const int w = main->Width(), h = main->Height();
    if (Series() && Series()->YMandatory()) {
        // With a height of 300 and a ratio of 3 the overview is 100 high. Placed after, it starts
        // at 200, and a bottom margin of 4 percent ends the main plot at 200 - 8 = 192.
        const int oh = DuzRound(h / FDivisionRatio);
        const int top = FAlign == saBefore ? 0 : h - oh;
        item->SetLeft(0);
        item->SetTop(top);
        item->SetWidth(w);
        item->SetHeight(oh);
        overview->SetMarginLeft(main->MarginLeft());
        overview->SetMarginRight(main->MarginRight());
        if (FAlign == saBefore)
            main->ChartRect.Top = oh + PagerMargin(main, main->MarginTop(), oh);
        else
            main->ChartRect.Bottom = top - PagerMargin(main, main->MarginBottom(), top);
    } else {
        const int ow = DuzRound(w / FDivisionRatio);
        const int left = FAlign == saBefore ? 0 : w - ow;
        item->SetLeft(left);
        item->SetTop(0);
        item->SetWidth(ow);
        item->SetHeight(h);
        overview->SetMarginTop(main->MarginTop());
        overview->SetMarginBottom(main->MarginBottom());
        if (FAlign == saBefore)
            main->ChartRect.Left = ow + PagerMargin(main, main->MarginLeft(), ow);
        else
            main->ChartRect.Right = left - PagerMargin(main, main->MarginRight(), left);
    }
    main->ReCalcWidthHeight();
}

void TScrollPagerTool::SetUpColorBand()
{
    TChartSeries* s = Series();
    if (!s)
        return;
    TColorBandTool* band = ColorBandTool();
    band->SetAxis(SubChartNotMandatoryAxis());
    const TChartValueList* v = s->NotMandatoryValueList();
    const double lo = v->Count() ? v->MinValue() : 0, hi = v->Count() ? v->MaxValue() : 0;
    // The band starts on the middle third: values from 0 to 90 give 30 to 60. An empty series
    // gives 0 to 0.
    const double t = (hi - lo) / 3;
    band->SetStartValue(lo + t);
    band->SetEndValue(hi - t);
    band->SetColor(s->SeriesColor());
    if (TChartAxis* axis = ParentNotMandatoryAxis())
        axis->SetMinMax(band->StartValue(), band->EndValue());
}

void TScrollPagerTool::ColorBandChanged()
{
    if (!FColorBand)
        return;
    TChartAxis* axis = ParentNotMandatoryAxis();
    if (!axis)
        return;
    // Acting only on a real difference keeps OnScrolled from firing for repeated reports of the
    // same range.
    if (axis->Minimum() != FColorBand->StartValue() || axis->Maximum() != FColorBand->EndValue()) {
        axis->SetMinMax(FColorBand->StartValue(), FColorBand->EndValue());
        if (OnScrolled)
            OnScrolled(this);
    }
}

// --- main chart events ----------------------------------------------------------------

void TScrollPagerTool::ChartEvent(TChartToolEvent AEvent)
{
    TDuzCustomToolSeries::ChartEvent(AEvent);
    TCustomDuzPanel* main = ParentPanel();
    if (AEvent != cteBeforeDraw || !Active() || !main)
        return;
    CheckPending();
    // The margins come first, because the layout then overrides the side of the plot next to the
    // overview.
    main->ApplyMargins();
    // With saCustom the layout call would only request a repaint, and from here that would happen
    // on every draw.
    if (FAlign != saCustom)
        SetUpChartLayout();
    if (Series() && ColorBandTool()->Axis() != SubChartNotMandatoryAxis()) {
        // The series changed its orientation: start again.
        const std::vector<TChartSeries*> all = SubChartTChart()->SeriesList().Items();
        for (TChartSeries* s : all)
            delete s;
        if (auto* chart = ParentChart())
            for (TChartAxis* axis : {chart->LeftAxis(), chart->RightAxis(), chart->TopAxis(), chart->BottomAxis()})
                axis->SetAutomatic(true);
        // This also moves the band to the new axis, so the test above is false on the next draw.
        SetSeries(Series());
    }
}

void TScrollPagerTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X,
                                       int Y)
{
    TDuzCustomToolSeries::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* main = ParentPanel();
    CheckPending();
    if (!Active() || !Series() || !main)
        return;
    TSubChartTool* sub = SubChartTool();
    sub->ChartMouseEvent(AEvent, Button, Shift, X, Y);
    if (sub->Charts()->Count() > 0) {
        TChart* overview = SubChartTChart();
        const TRect r = sub->Charts()->Items(0)->Bounds();
        const bool inside = X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom;
        if (inside && !FStartPointerClicked && !FEndPointerClicked) {
            main->SetCursor(overview->Cursor());
            main->CancelMouse = true;
        }
    }
    if ((AEvent == cmeMove && !main->CancelMouse) || AEvent == cmeUp) {
        TChartAxis* axis = ParentNotMandatoryAxis();
        TColorBandTool* band = ColorBandTool();
        if (!axis || (band->StartValue() == axis->Minimum() && band->EndValue() == axis->Maximum()))
            return;
        // The handler is off while both ends change. With the axis at 20 to 40 and the band at 30
        // to 60, setting the start alone would otherwise push 20 to 60 back to the axis and lose
        // the 40.
        auto changed = std::exchange(band->OnChanged, nullptr);
        band->SetStartValue(axis->Minimum());
        band->SetEndValue(axis->Maximum());
        band->OnChanged = std::move(changed);
    }
}

// --- the overview's markers -----------------------------------------------------------

int TScrollPagerTool::MarkerPosition(double Value)
{
    return ColorBandTool()->Axis()->CalcPosValue(Value);
}

void TScrollPagerTool::SubChartAfterDraw()
{
    // Tests the member, not the getter, so that drawing does not create a band.
    if (!Active() || !Series() || !FColorBand || !FColorBand->Axis())
        return;
    TChartAxis* axis = FColorBand->Axis();
    // Pixel positions can run backwards, as on a vertical axis, so the ends are sorted first.
    const int lo = std::min(axis->IStartPos, axis->IEndPos), hi = std::max(axis->IStartPos, axis->IEndPos);
    const auto draw = [&](TScrollPagerPointer* Pointer, double Value) {
        if (!Pointer->Visible())
            return;
        const int pos = MarkerPosition(Value);
        if (pos <= lo || pos >= hi)
            return;
        TCanvas3D* canvas = SubChartTChart()->Canvas();
        const TColor color = Pointer->Brush()->BackColor();
        Pointer->PrepareCanvas(canvas, color);
        if (axis->Horizontal())
            Pointer->Draw(pos, axis->FPosAxis, color, Pointer->Style());
        else
            Pointer->Draw(axis->FPosAxis, pos, color, Pointer->Style());
    };
    draw(StartLinePointer(), FColorBand->StartValue());
    draw(EndLinePointer(), FColorBand->EndValue());
}

bool TScrollPagerTool::SeriesPointerClick(TScrollPagerPointer* Pointer, double Value, int X, int Y)
{
    TChartAxis* axis = ColorBandTool()->Axis();
    if (!axis)
        return false;
    const int pos = MarkerPosition(Value);
    // The limits are exclusive: a marker at 100 with a horizontal size of 4 is hit from 97 to 103.
    if (axis->Horizontal())
        return std::abs(X - pos) < Pointer->HorizSize() && std::abs(Y - axis->FPosAxis) < Pointer->VertSize();
    return std::abs(Y - pos) < Pointer->VertSize() && std::abs(X - axis->FPosAxis) < Pointer->HorizSize();
}

void TScrollPagerTool::HighLight(TScrollPagerPointer* Pointer, double Value, int X, int Y)
{
    const bool in = SeriesPointerClick(Pointer, Value, X, Y);
    // Acts only on entering or leaving. Otherwise a second move inside would save the highlight
    // colour as the old one.
    if (in == Pointer->FMouseIn)
        return;
    Pointer->FMouseIn = in;
    if (in) {
        Pointer->FOldColor = Pointer->Pen()->Color();
        Pointer->FOldColorSaved = true;
        Pointer->Pen()->SetColor(FPointHLColor);
    } else if (Pointer->FOldColorSaved) {
        Pointer->Pen()->SetColor(Pointer->FOldColor);
    }
    Repaint();
}

void TScrollPagerTool::SubChartMouse(int Kind, int X, int Y)
{
    // Handled before the Active() test, so a release clears the grab even if the tool was switched
    // off meanwhile.
    if (Kind == 2) {
        FStartPointerClicked = FEndPointerClicked = false;
        return;
    }
    if (!Active())
        return;
    TColorBandTool* band = ColorBandTool();
    switch (Kind) {
    case 0:
        FStartPointerClicked = SeriesPointerClick(StartLinePointer(), band->StartValue(), X, Y);
        if (!band->StartLine()->Dragging() && FStartPointerClicked)
            band->StartLine()->SetDragging(true);
        FEndPointerClicked = SeriesPointerClick(EndLinePointer(), band->EndValue(), X, Y);
        if (!band->EndLine()->Dragging() && FEndPointerClicked)
            band->EndLine()->SetDragging(true);
        // The marker is bigger than the line's own grip: the overview's tools must not test
        // the press again and drop the grab (nor the main chart start a zoom under it).
        if (FStartPointerClicked || FEndPointerClicked)
            SubChartTChart()->CancelMouse = true;
        break;
    case 1:
        if (!SubChartSeries())
            return;
        // Tests the member so that a mere mouse move does not create a marker.
        if (FStartPointer)
            HighLight(StartLinePointer(), band->StartValue(), X, Y);
        if (FEndPointer)
            HighLight(EndLinePointer(), band->EndValue(), X, Y);
        break;
    }
}

}  // namespace duz
