/*
 * Creates, clones and replaces series, functions and tools, and paints a series' legend symbol on
 * a given canvas. New objects are built from their class info, named uniquely within their owner,
 * and only then attached to a chart or series. Cloning builds on that creation path and adds
 * Assign; cloning a chart then redirects links between series to the copies, matching them by
 * index. Changing a type creates the new series first, lets AssignSeries move everything that
 * refers to the old one, and deletes the old one last. The legend painter borrows the chart's
 * canvas and puts it back on leaving.
 */
#include "chart/engine/SeriesCreate.h"

#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Canvas.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesSource.h"

#include <memory>

namespace duz {

QString GetNewSeriesName(TComponent* AOwner)
{
    return DuzGetUniqueName(AOwner, QStringLiteral("Series"));
}

// Gives the function the same owner as its series and attaches it to the series. Returns nullptr
// when AClass does not produce a function.
TDuzFunction* CreateNewDuzFunction(TChartSeries* ASeries, const TClassInfo& AClass)
{
    TComponent* owner = ASeries->Owner();
    auto* function = dynamic_cast<TDuzFunction*>(CreateObject(AClass, owner));
    if (!function)
        return nullptr;
    if (owner)
        function->SetName(DuzGetUniqueName(owner, QStringLiteral("DuzFunction")));
    function->SetParentSeries(ASeries);
    return function;
}

TChartSeries* CreateNewSeries(TComponent* AOwner, TCustomAxisPanel* AChart, const TClassInfo& AClass,
                              const TClassInfo* AFunctionClass)
{
    // AOwner is only a preference: the chart stands in when it is null, and also overrides it once
    // the chart holds a series it owns itself, so new series join the same owner.
    TComponent* owner = AOwner ? AOwner : AChart;
    if (AChart)
        for (TChartSeries* s : AChart->SeriesList().Items())
            if (s->Owner() == AChart) {
                owner = AChart;
                break;
            }
    auto* series = dynamic_cast<TChartSeries*>(CreateObject(AClass, owner));
    if (!series)
        return nullptr;
    if (owner)
        series->SetName(GetNewSeriesName(owner));
    if (AChart)
        series->SetParentChart(AChart);
    // Comes last, because the function takes its owner from the finished series.
    if (AFunctionClass)
        CreateNewDuzFunction(series, *AFunctionClass);
    return series;
}

TChartSeries* CloneChartSeries(TChartSeries* ASeries, TComponent* AOwner, TCustomAxisPanel* AChart)
{
    TDuzFunction* function = ASeries->FunctionType();
    // The copy gets a function of the same class before Assign runs, so one is already in place
    // when the settings are copied.
    TChartSeries* result =
        CreateNewSeries(AOwner, AChart, ASeries->ClassInfo(), function ? &function->ClassInfo() : nullptr);
    if (result)
        result->Assign(ASeries);
    return result;
}

TChartSeries* CloneChartSeries(TChartSeries* ASeries)
{
    return CloneChartSeries(ASeries, ASeries->Owner(), ASeries->ParentChart());
}

// The copy is not yet on a chart; the caller attaches it, as CloneChart does.
TDuzCustomTool* CloneChartTool(TDuzCustomTool* ATool, TComponent* AOwner)
{
    auto* tool = dynamic_cast<TDuzCustomTool*>(CreateObject(ATool->ClassInfo(), AOwner));
    if (!tool)
        return nullptr;
    if (AOwner)
        tool->SetName(DuzGetUniqueName(AOwner, QStringLiteral("ChartTool")));
    tool->Assign(ATool);
    return tool;
}

void CloneChart(TCustomChart* ADest, TCustomChart* ASource, TComponent* AOwner, bool ForceManualData)
{
    // The destination starts without series, so that the copies below line up with the source by
    // index.
    ADest->FreeAllSeries();
    ADest->Tools().Clear();
    ADest->Assign(ASource);
    for (TChartSeries* s : ASource->SeriesList().Items()) {
        const bool oldManual = s->ManualData;
        // The flag is raised on the source only while it is copied, so that the clone takes it
        // over, and then gets its old value back.
        if (ForceManualData)
            s->ManualData = true;
        CloneChartSeries(s, AOwner, ADest);
        s->ManualData = oldManual;
    }
    // data links point at the copies, not at the source chart's series
    for (int i = 0; i < ASource->SeriesCount(); ++i) {
        TChartSeries* source = ASource->Series(i);
        if (!source->HasDataSources() || source->DataSources()->Count() == 0)
            continue;
        TChartSeries* clone = ADest->Series(i);
        // The links are rebuilt from the source's list. If source series 2 is fed from series 0,
        // clone 2 is fed from clone 0; a link to anything outside the source chart has index -1
        // and is not carried over.
        clone->DataSources()->Clear();
        for (TComponent* link : source->DataSources()->List) {
            const int at = ASource->SeriesList().IndexOf(dynamic_cast<TChartSeries*>(link));
            if (at >= 0)
                clone->DataSources()->Add(ADest->Series(at));
        }
    }
    // A copy may join the source chart while it takes its settings (a series tool follows
    // its series there): the source's list is walked as it was.
    const std::vector<TDuzCustomTool*> tools = ASource->Tools().Items();
    for (TDuzCustomTool* tool : tools) {
        TDuzCustomTool* copy = CloneChartTool(tool, AOwner);
        if (!copy)
            continue;
        copy->SetParentChart(ADest);
        // series tools work on the copies, like the data links
        if (auto* seriesTool = dynamic_cast<TDuzCustomToolSeries*>(copy))
            if (const int at = ASource->SeriesList().IndexOf(seriesTool->Series()); at >= 0 && at < ADest->SeriesCount())
                seriesTool->SetSeries(ADest->Series(at));
    }
}

// Puts NewSeries in the place of OldSeries: settings, handlers, linked series, tools, list
// position and name. OldSeries is deleted and the caller's variable set to nullptr; any other
// pointer to it is dead afterwards. NewSeries must already exist, and on the same chart if it is
// to take over the position.
void AssignSeries(TChartSeries*& OldSeries, TChartSeries*& NewSeries)
{
    if (OldSeries == NewSeries)
        return;
    NewSeries->Assign(OldSeries);
    NewSeries->AfterDrawValues = OldSeries->AfterDrawValues;
    NewSeries->BeforeDrawValues = OldSeries->BeforeDrawValues;
    NewSeries->OnAfterAdd = OldSeries->OnAfterAdd;
    NewSeries->OnBeforeAdd = OldSeries->OnBeforeAdd;
    NewSeries->OnClearValues = OldSeries->OnClearValues;
    NewSeries->OnClick = OldSeries->OnClick;
    NewSeries->OnDblClick = OldSeries->OnDblClick;
    NewSeries->OnGetMarkText = OldSeries->OnGetMarkText;
    // Kept as a copy, since the old series is gone by the time the name is given to the new one.
    const QString name = OldSeries->Name();
    // A copy of the list, because the loop removes entries from the original.
    const std::vector<TChartSeries*> linked = OldSeries->LinkedSeries();
    for (TChartSeries* s : linked) {
        // The new source goes in before the old one leaves, so the dependent series is never
        // without a source; the test avoids listing it twice.
        if (s->DataSources()->IndexOf(NewSeries) < 0)
            s->DataSources()->InheritedAdd(NewSeries);
        s->DataSources()->Remove(OldSeries);
        NewSeries->AddLinkedSeries(s);
        OldSeries->RemoveLinkedSeries(s);
    }
    TCustomAxisPanel* chart = OldSeries->ParentChart();
    if (chart) {
        for (TDuzCustomTool* tool : chart->Tools().Items())
            if (auto* seriesTool = dynamic_cast<TDuzCustomToolSeries*>(tool); seriesTool && seriesTool->Series() == OldSeries)
                seriesTool->SetSeries(NewSeries);
        const int oldIndex = chart->SeriesList().IndexOf(OldSeries);
        const int newIndex = chart->SeriesList().IndexOf(NewSeries);
        // Keeps the position in the chart: replacing B in A, B, C with N, appended at the end,
        // swaps 1 and 3 to give A, N, C, B, and B is then deleted.
        if (oldIndex >= 0 && newIndex >= 0)
            chart->SeriesList().Exchange(oldIndex, newIndex);
    }
    delete OldSeries;
    OldSeries = nullptr;
    // Set only after the delete, so that two components never carry the name at once.
    NewSeries->SetName(name);
    if (chart)
        chart->BroadcastSeriesEvent(NewSeries, seChangeTitle);
    NewSeries->CheckDataSource();
    // The series fed from it and the chart's listeners hear of the points it brought.
    if (NewSeries->ManualData)
        NewSeries->RefreshSeries();
}

// ASeries is replaced in the caller's variable too. When the class is already the wanted one, or
// the new series cannot be created, the old one is kept and returned.
TChartSeries* ChangeSeriesType(TChartSeries*& ASeries, const TClassInfo& NewClass)
{
    if (&ASeries->ClassInfo() == &NewClass)
        return ASeries;
    TChartSeries* created = CreateNewSeries(ASeries->Owner(), ASeries->ParentChart(), NewClass);
    if (created) {
        AssignSeries(ASeries, created);
        // AssignSeries has just set the variable to nullptr through the same reference.
        ASeries = created;
    }
    return ASeries;
}

void ChangeAllSeriesType(TCustomChart* AChart, const TClassInfo& NewClass)
{
    // Walking by index works because each replacement takes the position of the series it
    // replaces.
    for (int i = 0; i < AChart->SeriesCount(); ++i) {
        TChartSeries* s = AChart->Series(i);
        ChangeSeriesType(s, NewClass);
    }
}

void PaintSeriesLegend(TChartSeries* ASeries, TCanvas* ACanvas, const TRect& R)
{
    if (!ASeries || !ACanvas)
        return;
    // A series on its own borrows a chart for the symbol.
    std::unique_ptr<TChart> temporary;
    TCustomAxisPanel* chart = ASeries->ParentChart();
    if (!chart) {
        temporary = std::make_unique<TChart>();
        ASeries->SetParentChart(temporary.get());
        chart = temporary.get();
    }
    // The chart's own device canvas draws the symbol; any other canvas (one that turns
    // fully, or of another class) gives its place to a device canvas for the call.
    TCanvas3D* own = chart->Canvas();
    std::unique_ptr<TDuzCanvas3D> replacement;
    TDuzCanvas3D* device = nullptr;
    if (own && &own->ClassInfo() == &TDuzCanvas3D::StaticClassInfo() && !own->SupportsFullRotation()) {
        device = static_cast<TDuzCanvas3D*>(own);
    } else {
        replacement = std::make_unique<TDuzCanvas3D>();
        device = replacement.get();
        // From here the chart draws on the replacement; the original stays in own for the way
        // back.
        chart->SwapCanvas(device);
    }
    // Drawn straight onto the target: the buffer bitmap is set aside meanwhile.
    TBitmap* buffer = device->Bitmap();
    device->SetBitmap(nullptr);
    TCanvas* reference = device->ReferenceCanvas();
    // Undoes the borrowing on every exit, exceptions included. It is declared after replacement
    // and temporary, so it is destroyed before them: the chart has its own canvas back, and a lone
    // series has left the temporary chart, before either is freed.
    struct Restore {
        TCustomAxisPanel* chart;
        TCanvas3D* own;
        TDuzCanvas3D* device;
        TCanvas* reference;
        TBitmap* buffer;
        bool replaced;
        TChartSeries* series;
        bool detach;
        ~Restore()
        {
            device->SetCanvas(reference);
            device->SetBitmap(buffer);
            if (replaced)
                chart->SwapCanvas(own);
            if (detach)
                series->SetParentChart(nullptr);
        }
    } restore{chart, own, device, reference, buffer, replacement != nullptr, ASeries, temporary != nullptr};
    // Redirects the device canvas only once the guard stands, so that a failure while drawing
    // still restores it.
    device->SetCanvas(ACanvas);
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(chart->LegendColor);
    // The preview takes the symbol pen the chart's legend gives its rows.
    if (auto* owner = dynamic_cast<TCustomChart*>(chart)) {
        const TLegendSymbol* symbol = owner->Legend()->Symbol();
        chart->LegendPen = symbol->DefaultPen() ? nullptr : symbol->Pen();
    }
    device->FrontPlaneBegin();
    ASeries->DrawLegend(-1, R);
    device->FrontPlaneEnd();
}

}  // namespace duz
