/*
 * Builds the charts that the chart file tests save, load and compare, and turns them into file
 * bytes or text. NewChart starts the libraries first, so the class registries are filled before a
 * chart is made, and the small and the rich chart both grow from it. TextOf goes through
 * SaveBytes, so comparing by text covers what a save with points writes and nothing beyond it.
 * ExtraLibraryScope works on registries shared by the whole process: it notes their contents,
 * registers the extra library, and at its end takes out what was added. RichChart reads the same
 * registries, so its series depend on whether such a scope is open.
 */
#include "chart/io/ChartFileFixture.h"

#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/Legend.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/io/DuzIO.h"
#include "chart/io/DuzStore.h"
#include "chart/series/LineSeries.h"
#include "chart/series/SmoothingFunction.h"
#include "chart/series/StandardSeries.h"
#include "chart/support/RenderFixture.h"
#include "chart/tools/DuzTools.h"
#include "chart/tools/ToolsFixture.h"

#include <QBuffer>

#include <algorithm>
#include <set>

namespace duz::iotest {

void TTestAnimation::Publish(TPublisher& p)
{
    auto b = p.For<TTestAnimation>();
    // The default must agree with the initial value of FSpeed, also 10. RichChart sets 42, so a
    // load that misses the property is seen.
    b.Integer("Speed", &TTestAnimation::Speed, &TTestAnimation::SetSpeed).Default(10);
}
DUZ_IMPLEMENT_CLASS(TTestAnimation, TDuzCustomAnimation)

void StartChartIO()
{
    // NewChart runs this for each chart, so the three registrations have to bear being repeated.
    toolstest::StartToolsLibrary();
    RegisterDuzIOLibrary();
    RegisterDuzAnimations({&TTestAnimation::StaticClassInfo()});
}

std::unique_ptr<TChart> NewChart()
{
    StartChartIO();
    auto chart = std::make_unique<TChart>();
    chart->SetBounds(0, 0, 400, 300);
    return chart;
}

std::unique_ptr<TChart> SmallChart()
{
    auto chart = NewChart();
    chart->Title()->SetCaption(QStringLiteral("Loads"));
    auto* first = new TLineSeries(chart.get());
    first->SetName(QStringLiteral("Series1"));
    first->SetParentChart(chart.get());
    first->Add(3);
    first->Add(5);
    auto* second = new TLineSeries(chart.get());
    second->SetName(QStringLiteral("Series2"));
    second->SetParentChart(chart.get());
    second->AddXY(1.5, 2, QStringLiteral("a 'quoted' label"), 0xFF);
    second->AddXY(2.5, -4);
    TChartAxis* axis = chart->CustomAxes()->Add();
    axis->Title()->SetCaption(QStringLiteral("kN"));
    second->SetCustomVertAxis(axis);
    auto* note = new TAnnotationTool(chart.get());
    note->SetName(QStringLiteral("Note"));
    note->SetText(QStringLiteral("Peak"));
    chart->Tools().Add(note);
    return chart;
}

std::unique_ptr<TChart> RichChart()
{
    auto chart = NewChart();
    chart->Title()->SetCaption(QStringLiteral("Rich & \"loaded\" <chart> – ž"));
    chart->Legend()->SetVisible(false);
    chart->SetView3D(false);
    TChartAxis* right = chart->CustomAxes()->Add();
    right->Title()->SetCaption(QStringLiteral("right"));
    chart->CustomAxes()->Add()->SetHorizontal(true);

    std::set<const TClassInfo*> done;
    int n = 0;
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TClassInfo* cls = types[i]->SeriesClass;
        // The insertion comes last in the condition. A type with a function is passed over before
        // its class is marked as done, so a plain type of the same class met later still gets its
        // series.
        if (!cls || types[i]->FunctionClass || !done.insert(cls).second)
            continue;
        auto* series = dynamic_cast<TChartSeries*>(CreateObject(*cls, chart.get()));
        if (!series)
            continue;
        series->SetName(QStringLiteral("Series%1").arg(++n));
        series->SetParentChart(chart.get());
        series->FillSampleValues(6);
        if (series->Count() > 0)
            series->SetXLabel(0, QStringLiteral("first <%1>").arg(n));
    }
    TChartSeries* first = chart->Series(0);
    first->SetCustomVertAxis(right);

    // A series computed by a function of the first one.
    auto* computed = new TLineSeries(chart.get());
    computed->SetName(QStringLiteral("Computed"));
    computed->SetParentChart(chart.get());
    auto* function = new TSmoothingFunction(chart.get());
    function->SetName(QStringLiteral("Function1"));
    computed->SetFunction(function);
    computed->SetDataSource(first);

    auto* hidden = new TLineSeries(chart.get());
    hidden->SetName(QStringLiteral("Hidden"));
    hidden->SetParentChart(chart.get());
    // Being the last series, it leaves the numbers of the others unchanged when a file omits it.
    hidden->DontSerialize = true;

    auto* note = new TAnnotationTool(chart.get());
    note->SetName(QStringLiteral("Note"));
    note->SetText(QStringLiteral("Peak 'A'"));
    chart->Tools().Add(note);
    auto* cursor = new TCursorTool(chart.get());
    cursor->SetName(QStringLiteral("Cursor"));
    cursor->SetSeries(first);
    chart->Tools().Add(cursor);
    auto* animation = new TTestAnimation(chart.get());
    animation->SetName(QStringLiteral("Animation"));
    animation->SetSpeed(42);
    animation->SetParentChart(chart.get());
    return chart;
}

QByteArray SaveBytes(TCustomChart* Chart, bool IncludeData, bool Text)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveChartToStream(Chart, buffer, IncludeData, Text);
    return bytes;
}

QByteArray Convert(const QByteArray& In, void (*Converter)(QIODevice&, QIODevice&))
{
    // QBuffer takes a pointer to a byte array it may change, hence the copy of the constant input.
    QByteArray in = In, out;
    QBuffer input(&in), output(&out);
    input.open(QIODevice::ReadOnly);
    output.open(QIODevice::WriteOnly);
    Converter(input, output);
    return out;
}

std::string TextOf(TCustomChart* Chart)
{
    return SaveBytes(Chart, true, true).toStdString();
}

void LoadBytes(TCustomChart* Chart, const QByteArray& Bytes)
{
    LoadChartFromBytes(Chart, Bytes);
}

ExtraLibraryScope::ExtraLibraryScope()
{
    StartChartIO();
    const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        // The library is already registered. mine_ stays false, so the destructor leaves the
        // registries alone and the half-filled sets go unused.
        if (types[i]->SeriesClass && types[i]->SeriesClass->ClassName() == QLatin1String("TKnobGauge"))
            return;
        seriesBefore_.insert(types[i]->SeriesClass);
        functionsBefore_.insert(types[i]->FunctionClass);
    }
    for (TDuzToolTypes* list : {&CheckDuzToolTypes(), &CheckDuzAnimationTypes()})
        for (int i = 0; i < list->Count(); ++i)
            toolsBefore_.insert(list->Get(i));
    RegisterDuzExtraLibrary();
    mine_ = true;
}

ExtraLibraryScope::~ExtraLibraryScope()
{
    if (!mine_)
        return;
    UnRegisterDuzExtraLibrary();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    // RemoveIf can take out several entries at once, so the next index is held to the new end.
    // With ten entries, i at 9 and three removed, seven are left and the next i is min(8, 6) = 6.
    for (int i = types.Count() - 1; i >= 0; i = std::min(i - 1, types.Count() - 1)) {
        // Both pointers are read before the removal, after which types[i] may be another entry or
        // none.
        const TClassInfo* series = types[i]->SeriesClass;
        const TClassInfo* function = types[i]->FunctionClass;
        if (!seriesBefore_.count(series))
            types.RemoveIf(series, nullptr);
        else if (!functionsBefore_.count(function))
            types.RemoveIf(nullptr, function);
    }
    // Going backwards, a removal does not shift the entries still to be visited.
    for (TDuzToolTypes* list : {&CheckDuzToolTypes(), &CheckDuzAnimationTypes()})
        for (int i = list->Count() - 1; i >= 0; --i)
            if (!toolsBefore_.count(list->Get(i)))
                list->Remove(list->Get(i));
}

}  // namespace duz::iotest
