// The statistics report of a series.
#include "chart/tools/SeriesStatsTool.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/SeriesSource.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <memory>

namespace duz {

void TSeriesStatsTool::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesStatsTool>();
    b.Boolean("Active", &TSeriesStatsTool::Active, &TSeriesStatsTool::SetActive).Default(1);
    b.Component<TChartSeries>("Series", &TSeriesStatsTool::Series, &TSeriesStatsTool::SetSeries);
}
DUZ_IMPLEMENT_CLASS(TSeriesStatsTool, TDuzCustomToolSeries)

QString TSeriesStatsTool::Description() const
{
    return DuzMsg_Statistics;
}

QString TSeriesStatsTool::LongDescription() const
{
    return DuzMsg_StatsToolDesc;
}

// The lookup, the creation and the cast can each fail, and each failure ends in 0, as does a
// missing series. A 0 in the report can therefore mean either a real result or a function that
// could not be run.
double TSeriesStatsTool::CalculateByName(const char* ClassName) const
{
    TChartSeries* s = Series();
    const TClassInfo* cls = FindClass(QString::fromLatin1(ClassName));
    if (!s || !cls)
        return 0;
    // Created without an owner, so this pointer alone frees the function when the method returns.
    // Nothing is added to the chart or to the series.
    std::unique_ptr<TObject> object(CreateObject(*cls, nullptr));
    auto* function = dynamic_cast<TDuzFunction*>(object.get());
    return function ? function->Calculate(s, -1, -1) : 0;
}

// Divides the total of the mandatory list by the number of points: values 2, 4 and 9 give 15 / 3 =
// 5. The empty check comes first because the division would otherwise be by zero.
double TSeriesStatsTool::Mean() const
{
    const TChartSeries* s = Series();
    if (!s || s->Count() == 0)
        return 0;
    return s->MandatoryValueList()->Total() / s->Count();
}

double TSeriesStatsTool::StdDeviation() const
{
    return CalculateByName("TStdDeviationFunction");
}

double TSeriesStatsTool::Skewness() const
{
    return CalculateByName("TSkewnessFunction");
}

double TSeriesStatsTool::Kurtosis() const
{
    return CalculateByName("TKurtosisFunction");
}

void TSeriesStatsTool::Statistics(QStringList& Lines) const
{
    TChartSeries* s = Series();
    if (!s)
        return;
    // One format serves every number in the report, the count included, so a ValueFormat with
    // fixed decimals shows them there too.
    const QString format = s->ValueFormat();
    auto num = [&](double v) { return FormatFloat(format, v); };
    const TChartValueList* v = s->MandatoryValueList();
    // An empty series still gets the full report: the extremes are set to 0 without asking the
    // list, and their positions are left out.
    const bool empty = s->Count() == 0;
    const double maxV = empty ? 0 : double(v->MaxValue());
    const double minV = empty ? 0 : double(v->MinValue());
    auto position = [&](double value) {
        // The position is the index exactly as Locate returns it. A negative result adds no text,
        // so the line ends after the value.
        const int at = empty ? -1 : v->Locate(value);
        return at < 0 ? QString() : QStringLiteral(" at position ") + QString::number(at);
    };
    Lines << QStringLiteral("Number of values: ") + num(s->Count());
    Lines << QStringLiteral("Maximum value: ") + num(maxV) + position(maxV);
    Lines << QStringLiteral("Minimum value: ") + num(minV) + position(minV);
    Lines << QString();
    Lines << QStringLiteral("Range: ") + num(maxV - minV);
    Lines << QString();
    Lines << QStringLiteral("Average: ") + num(Mean());
    // Pairs of label and class name, resolved while the report is built. A name that is not
    // registered keeps its line and shows 0, so the number of lines does not depend on which
    // functions are present.
    const std::pair<const char*, const char*> functions[] = {
        {"Median:", "TMedianDuzFunction"},  {"Mode:", "TModeDuzFunction"},
        {"Std. Deviation:", "TStdDeviationFunction"}, {"Variance:", "TVarianceFunction"},
        {"Root Mean Square:", "TRMSFunction"}, {"Correlation:", "TCorrelationFunction"}};
    for (const auto& [label, cls] : functions)
        Lines << QLatin1String(label) + QLatin1Char(' ') + num(CalculateByName(cls));
    Lines << QStringLiteral("Skewness: ") + num(Skewness());
    Lines << QStringLiteral("Kurtosis: ") + num(Kurtosis());
}

// A statistics series has a function and lists the tool's series among its data sources, at
// whatever place in that list. The tool's own series is ruled out first, which also keeps
// FreeStatsSeries from deleting it.
bool TSeriesStatsTool::IsStatsSeries(const TChartSeries* S) const
{
    TChartSeries* source = Series();
    if (!S || !source || S == source || !S->FunctionType())
        return false;
    // The const is dropped only to call the data source accessors; the series is just queried
    // here.
    auto* s = const_cast<TChartSeries*>(S);
    if (!s->HasDataSources())
        return false;
    return s->DataSources()->IndexOf(source) >= 0;
}

TDuzFunction* TSeriesStatsTool::GetStatFunction(const TClassInfo& FunctionClass) const
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart)
        return nullptr;
    // Class descriptors are compared by address, so only the exact class matches: a function of a
    // derived class is passed over.
    for (TChartSeries* s : chart->SeriesList().Items())
        if (IsStatsSeries(s) && &s->FunctionType()->ClassInfo() == &FunctionClass)
            return s->FunctionType();
    return nullptr;
}

// Each pass deletes at most one series, and the loop ends with a pass that finds none: two
// statistics series take three passes.
void TSeriesStatsTool::FreeStatsSeries()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !Series())
        return;
    // The list changes with every removal: look again from the start.
    for (bool found = true; found;) {
        found = false;
        for (TChartSeries* s : chart->SeriesList().Items())
            if (IsStatsSeries(s)) {
                delete s;
                found = true;
                // Leaves the range loop at once, since its iterators may no longer be valid after
                // the deletion.
                break;
            }
    }
}

}  // namespace duz
