// A chart holding series of the extra library writes the same file after it is read back
// into a new chart: nothing a series or the chart holds is lost or gained on the way.
#include "chart/engine/ChartSeries.h"
#include "chart/io/ChartFileFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace extra_series_file_test {

using namespace duz;
using namespace duz::iotest;

TChartSeries* AddSeries(TChart& Chart, const QString& ClassName, const QString& Name)
{
    const TClassInfo* cls = FindClass(ClassName);
    if (!cls)
        return nullptr;
    auto* series = dynamic_cast<TChartSeries*>(CreateObject(*cls, &Chart));
    if (!series)
        return nullptr;
    series->SetName(Name);
    series->SetParentChart(&Chart);
    series->FillSampleValues(6);
    return series;
}

// The file of a chart read back from Chart's file.
std::string ReloadedText(TChart& Chart)
{
    const QByteArray bytes = SaveBytes(&Chart);
    auto loaded = NewChart();
    LoadBytes(loaded.get(), bytes);
    return TextOf(loaded.get());
}

// A map read back holds manual data, so its empty sample outlines are written too.
std::string WithoutEmptyOutlines(std::string Text)
{
    const std::string empty = "        Data = {0000000000}\r\n";
    for (std::size_t at; (at = Text.find(empty)) != std::string::npos;)
        Text.erase(at, empty.size());
    return Text;
}

// One series per chart, with its sample points.
TEST(ExtraSeriesFile, OneSeriesChartComesBackAsSaved)
{
    const ExtraLibraryScope extra;
    for (const char* name : {"TGanttSeries", "TPolarSeries", "TRadarSeries", "TPolarBarSeries", "TWindRoseSeries",
                             "TRoseSeries", "TPolarGridSeries", "TPolarContourSeries", "TMapSeries",
                             "TSmithSeries"}) {
        SCOPED_TRACE(name);
        auto chart = NewChart();
        ASSERT_NE(AddSeries(*chart, QLatin1String(name), QStringLiteral("Series1")), nullptr);
        const std::string saved = TextOf(chart.get());
        EXPECT_EQ(WithoutEmptyOutlines(ReloadedText(*chart)), saved);
    }
}

// Every registered series class in one chart: a series read after another must not
// change what the other, or the chart, was read with (axis steps, fonts).
TEST(ExtraSeriesFile, ChartOfEverySeriesComesBackAsSaved)
{
    const ExtraLibraryScope extra;
    auto chart = NewChart();
    std::set<const TClassInfo*> done;
    int n = 0;
    const TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int i = 0; i < types.Count(); ++i) {
        const TClassInfo* cls = types[i]->SeriesClass;
        // A clock's hands show the time of day, which a file does not hold.
        if (!cls || types[i]->FunctionClass || !done.insert(cls).second ||
            cls->ClassName() == QLatin1String("TClockGauge"))
            continue;
        AddSeries(*chart, cls->ClassName(), QStringLiteral("Series%1").arg(++n));
    }
    ASSERT_GT(n, 10);
    const std::string saved = TextOf(chart.get());
    EXPECT_EQ(WithoutEmptyOutlines(ReloadedText(*chart)), saved);
}

}  // namespace extra_series_file_test
