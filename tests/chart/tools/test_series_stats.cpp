// Series statistics tool: the report lines and the statistics series.
#include "ToolsFixture.h"

#include "chart/analysis/DuzFunci.h"
#include "chart/engine/DuzFunction.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/tools/SeriesStatsTool.h"

namespace duz::toolstest {

// An average of another kind: not an average row's function.
class TAverageKinFunction : public TAverageDuzFunction {
    // Gives the kin its own class info, apart from its base's, so that a lookup can tell the two
    // classes apart.
    DUZ_CLASS(TAverageKinFunction)
public:
    using TAverageDuzFunction::TAverageDuzFunction;
};
DUZ_IMPLEMENT_CLASS(TAverageKinFunction, TAverageDuzFunction)

class SeriesStatsTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // Comes before the tests look up function classes by name with FindClass.
        RegisterDuzExtraLibrary();
        tool = AddTool<TSeriesStatsTool>();
    }
    // Leaves its series on the chart, so a test that calls it in a loop frees the series at the
    // start of each pass.
    QStringList Report(std::initializer_list<double> Values)
    {
        tool->SetSeries(AddLine(Values));
        QStringList lines;
        tool->Statistics(lines);
        return lines;
    }
    // The text after a line's label.
    static QString ValueOf(const QStringList& Lines, const QString& Label)
    {
        // The label must include its trailing blank, or the blank ends up in the returned text.
        // The first matching line wins.
        for (const QString& line : Lines)
            if (line.startsWith(Label))
                return line.mid(Label.size());
        // A text no statistic produces, so a lost line does not pass for an empty value.
        return QStringLiteral("<missing>");
    }
    TSeriesStatsTool* tool = nullptr;
};

TEST_F(SeriesStatsTest, ReportLinesInOrder)
{
    // The sum is 40 over 8 values, so the mean is 5. The squared deviations 9, 1, 1, 1, 0, 0, 4
    // and 16 add up to 32. The variance line divides by 8 and gives 4, while the standard
    // deviation divides by 7.
    const QStringList lines = Report({2, 4, 4, 4, 5, 5, 7, 9});
    ASSERT_EQ(lines.size(), 15);
    const QStringList expected{QStringLiteral("Number of values: 8"),
                               QStringLiteral("Maximum value: 9 at position 7"),
                               QStringLiteral("Minimum value: 2 at position 0"),
                               QString(),
                               QStringLiteral("Range: 7"),
                               QString(),
                               QStringLiteral("Average: 5"),
                               QStringLiteral("Median: 4.5"),  // the mean of 4 and 5
                               QStringLiteral("Mode: 4"),
                               QStringLiteral("Std. Deviation: 2.138"),  // sqrt(32 / 7)
                               QStringLiteral("Variance: 4")};
    // Covers the first 11 lines, with the two blank separators. The last four are checked below by
    // their labels alone.
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral("Root Mean Square: ")));
    EXPECT_TRUE(lines[12].startsWith(QStringLiteral("Correlation: ")));
    EXPECT_TRUE(lines[13].startsWith(QStringLiteral("Skewness: ")));
    EXPECT_TRUE(lines[14].startsWith(QStringLiteral("Kurtosis: ")));
    EXPECT_DOUBLE_EQ(tool->Mean(), 5);
    // The getter keeps full precision; rounding to 2.138 happens in the report text.
    EXPECT_NEAR(tool->StdDeviation(), std::sqrt(32.0 / 7.0), 1e-12);
}

TEST_F(SeriesStatsTest, FunctionResultsOnSmallSeries)
{
    // In the mode case 1 and 2 both occur twice and the smaller is reported. The maximum 9 stands
    // at indexes 1 and 3 and the first is named. The format rounds 1.23456 to three decimals.
    struct Case {
        const char* name;
        std::initializer_list<double> values;
        const char* label;
        const char* text;
    } cases[] = {
        {"mode: equal runs give the smaller value", {1, 1, 2, 2, 3}, "Mode: ", "1"},
        {"first index of a repeated maximum", {1, 9, 3, 9}, "Maximum value: ", "9 at position 1"},
        {"values in the series' format", {1.23456, 2}, "Minimum value: ", "1.235 at position 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart->FreeAllSeries();
        EXPECT_EQ(ValueOf(Report(c.values), QLatin1String(c.label)), QLatin1String(c.text));
    }
}

// The median function and the report's median line give the same, true median.
TEST_F(SeriesStatsTest, MedianOfTheFunctionAndOfTheReportLine)
{
    // The inputs are mostly unsorted, because the median has to order them itself: {1, 9, 9, 2}
    // becomes 1, 2, 9, 9 and gives (2 + 9) / 2 = 5.5.
    struct Case {
        const char* name;
        std::initializer_list<double> values;
        double median;
        const char* text;
    } cases[] = {
        {"two values: their mean", {2, 1}, 1.5, "1.5"},
        {"three values: the middle one", {3, 1, 2}, 2, "2"},
        {"four values: the mean of the middle two", {4, 1, 3, 2}, 2.5, "2.5"},
        {"five values: the middle one", {5, 4, 3, 2, 1}, 3, "3"},
        {"a repeated middle value", {1, 9, 9, 2}, 5.5, "5.5"},
        {"negative values", {-3, -1}, -2, "-2"},
        {"one value: itself", {7}, 7, "7"},
        {"no values: 0", {}, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart->FreeAllSeries();
        EXPECT_DOUBLE_EQ(MedianReduce(TChartValues(c.values)), c.median);
        TLineSeries* series = AddLine(c.values);
        TMedianDuzFunction function;
        // With -1 for both ends the function works on the whole series, so its result can be
        // compared with the reduction of the plain values.
        EXPECT_DOUBLE_EQ(function.Calculate(series, -1, -1), c.median);
        EXPECT_EQ(ValueOf(Report(c.values), QStringLiteral("Median: ")), QLatin1String(c.text));
    }
}

TEST_F(SeriesStatsTest, EmptySeriesAndNoSeries)
{
    // The tool has no series yet, and the list stays empty. An empty series is another matter: it
    // still gives the full 15 lines, with zeros.
    QStringList none;
    tool->Statistics(none);
    EXPECT_TRUE(none.isEmpty());
    const QStringList lines = Report({});
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(lines[0], QStringLiteral("Number of values: 0"));
    // Without values there is no index to name, so the "at position" part is left out.
    EXPECT_EQ(lines[1], QStringLiteral("Maximum value: 0"));
    EXPECT_EQ(ValueOf(lines, QStringLiteral("Average: ")), QStringLiteral("0"));
    EXPECT_EQ(ValueOf(lines, QStringLiteral("Median: ")), QStringLiteral("0"));
    EXPECT_EQ(ValueOf(lines, QStringLiteral("Std. Deviation: ")), QStringLiteral("0"));
    EXPECT_EQ(ValueOf(lines, QStringLiteral("Variance: ")), QStringLiteral("0"));
}

TEST_F(SeriesStatsTest, StatisticsSeriesAreFoundAndFreed)
{
    TLineSeries* source = AddLine({1, 5, 3});
    TLineSeries* other = AddLine({2, 2});
    tool->SetSeries(source);
    // Builds a series whose function is created from its class name and fed by the given series.
    // This pair of data source and function class is what the tool searches for.
    auto addFunctionSeries = [&](const char* cls, TChartSeries* from) {
        auto* s = AddLine({});
        auto* f = dynamic_cast<TDuzFunction*>(CreateObject(*FindClass(QString::fromLatin1(cls)), chart.get()));
        s->SetDataSource(from);
        s->SetFunction(f);
        return f;
    };
    TDuzFunction* average = addFunctionSeries("TAverageDuzFunction", source);
    addFunctionSeries("THighDuzFunction", other);
    const TClassInfo& averageClass = *FindClass(u"TAverageDuzFunction");
    const TClassInfo& highClass = *FindClass(u"THighDuzFunction");
    EXPECT_EQ(tool->GetStatFunction(averageClass), average);
    EXPECT_EQ(tool->GetStatFunction(highClass), nullptr);  // fed by another series
    EXPECT_EQ(chart->SeriesCount(), 4);
    // Frees the average series alone, so the count drops from 4 to 3. The high series is fed by
    // another source and stays, as do both plain series.
    tool->FreeStatsSeries();
    EXPECT_EQ(chart->SeriesCount(), 3);
    EXPECT_EQ(tool->GetStatFunction(averageClass), nullptr);
}

TEST_F(SeriesStatsTest, StatisticsSeriesMatchTheExactFunctionClass)
{
    TLineSeries* source = AddLine({1, 5, 3});
    tool->SetSeries(source);
    TLineSeries* kinSeries = AddLine({});
    auto* kin = new TAverageKinFunction(chart.get());
    kinSeries->SetDataSource(source);
    kinSeries->SetFunction(kin);
    // The kin is an average by inheritance, so a lookup that accepted derived classes would return
    // it here.
    EXPECT_EQ(tool->GetStatFunction(*FindClass(u"TAverageDuzFunction")), nullptr);
    EXPECT_EQ(tool->GetStatFunction(TAverageKinFunction::StaticClassInfo()), kin);
}

}  // namespace duz::toolstest
