// The drawing pipeline: the order tools see, axes after the series when they are not
// behind, drawing limited to the visible points, event-supplied axis labels; and making
// series: new names, retyping and cloning a chart with its data links.
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/engine/Axis.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesSource.h"
#include "chart/engine/TestSeries.h"

#include <gtest/gtest.h>

#include <cmath>

namespace duz::enginetest {
namespace {

class TEventTool : public TDuzCustomTool {
    DUZ_CLASS(TEventTool)
public:
    using TDuzCustomTool::TDuzCustomTool;
    void ChartEvent(TChartToolEvent AEvent) override { Events.push_back(AEvent); }
    std::vector<TChartToolEvent> Events;
};
DUZ_IMPLEMENT_CLASS(TEventTool, TDuzCustomTool)

TEST(Pipeline, ToolsSeeTheStepsInOrder)
{
    ChartFixture fx;
    fx.AddSeries({0, 1}, {0, 1});
    TEventTool tool(nullptr);
    tool.SetParentChart(&fx.chart);
    fx.Render();
    EXPECT_EQ(tool.Events, (std::vector<TChartToolEvent>{cteBeforeDraw, cteBeforeDrawAxes, cteBeforeDrawSeries,
                                                         cteAfterDrawSeries, cteAfterDraw}));
    tool.Events.clear();
    fx.chart.SetAxisBehind(false);
    fx.Render();
    EXPECT_EQ(tool.Events, (std::vector<TChartToolEvent>{cteBeforeDraw, cteBeforeDrawSeries, cteAfterDrawSeries,
                                                         cteBeforeDrawAxes, cteAfterDraw}));
    tool.SetParentChart(nullptr);
}

TEST(Pipeline, OnlyPointsInsideTheAxisRangeAreDrawn)
{
    ChartFixture fx;
    std::vector<double> x(10), y(10);
    for (int i = 0; i < 10; ++i)
        x[std::size_t(i)] = y[std::size_t(i)] = i;
    TTestSeries* s = fx.AddSeries(x, y);
    fx.chart.BottomAxis()->SetMinMax(3, 6);
    fx.Render();
    EXPECT_EQ(s->Drawn, (std::vector<int>{3, 4, 5, 6}));
    int before = 0;
    s->BeforeDrawValues = [&](TChartSeries*) { ++before; };
    s->Drawn.clear();
    fx.chart.BottomAxis()->SetMinMax(20, 30);
    fx.Render();
    EXPECT_TRUE(s->Drawn.empty());
    EXPECT_EQ(before, 0) << "nothing visible: no drawing events";
}

TEST(Pipeline, TextLabelsOfThePointsStandOnTheFirstDrawing)
{
    ChartFixture fx;
    TTestSeries* s = fx.AddSeries({}, {});
    for (int i = 0; i < 3; ++i)
        s->AddXY(i, i, QString(QLatin1Char(char('a' + i))));
    TChartAxis* bottom = fx.chart.BottomAxis();
    bottom->LabelStyle = talText;
    for (const bool behind : {true, false}) {
        SCOPED_TRACE(behind ? "axes behind the series" : "axes over the series");
        fx.chart.SetAxisBehind(behind);
        s->Clear();  // new points: no visible range from an earlier drawing
        for (int i = 0; i < 3; ++i)
            s->AddXY(i, i, QString(QLatin1Char(char('a' + i))));
        fx.Render();
        ASSERT_EQ(bottom->Items().Count(), 3);
        EXPECT_EQ(bottom->Items()[0]->Text(), QStringLiteral("a"));
    }
}

TEST(Pipeline, EventLabelsFallBackToTheDefaultOnes)
{
    ChartFixture fx;
    fx.AddSeries({0, 100}, {0, 100});
    int calls = 0;
    fx.chart.OnGetNextAxisLabel = [&](TChartAxis*, int, double&, bool&) { ++calls; };
    fx.Render();
    EXPECT_GT(calls, 0);
    EXPECT_GT(fx.chart.BottomAxis()->Items().Count(), 1) << "Stop never cleared: the default labels";
    fx.chart.OnGetNextAxisLabel = [](TChartAxis*, int Index, double& Value, bool& Stop) {
        Stop = Index > 2;
        Value = Index * 25.0;
    };
    fx.Render();
    TAxisItems& items = fx.chart.BottomAxis()->Items();
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items[2]->Value(), 50);
}

// A logarithmic axis asks the event for its labels too; an event that never clears Stop
// leaves it its powers.
TEST(Pipeline, EventLabelsOnALogarithmicAxis)
{
    ChartFixture fx;
    fx.AddSeries({1, 1000}, {0, 100});
    TChartAxis* bottom = fx.chart.BottomAxis();
    bottom->SetLogarithmic(true);
    fx.chart.OnGetNextAxisLabel = [](TChartAxis* Axis, int Index, double& Value, bool& Stop) {
        if (!Axis->Horizontal())
            return;
        Stop = Index > 1;
        Value = Index == 0 ? 3 : 30;
    };
    fx.Render();
    ASSERT_EQ(bottom->Items().Count(), 2);
    EXPECT_EQ(bottom->Items()[0]->Value(), 3);
    EXPECT_EQ(bottom->Items()[1]->Value(), 30);

    fx.chart.OnGetNextAxisLabel = [](TChartAxis*, int, double&, bool&) {};
    fx.Render();
    ASSERT_GT(bottom->Items().Count(), 1);
    for (int i = 0; i < bottom->Items().Count(); ++i) {
        const double power = std::log10(bottom->Items()[i]->Value());
        EXPECT_NEAR(power, std::round(power), 1e-9) << bottom->Items()[i]->Value();
    }
}

TEST(SeriesMaking, NamesRetypingAndClones)
{
    ChartFixture fx;
    TComponent owner(nullptr);
    TChartSeries* a = CreateNewSeries(&owner, &fx.chart, TTestSeries::StaticClassInfo());
    TChartSeries* b = CreateNewSeries(&owner, &fx.chart, TTestSeries::StaticClassInfo());
    EXPECT_EQ(a->Name(), QStringLiteral("Series1"));
    EXPECT_EQ(b->Name(), QStringLiteral("Series2"));
    a->AddXY(1, 2);
    TChartSeries* same = a;
    EXPECT_EQ(ChangeSeriesType(same, TTestSeries::StaticClassInfo()), a);
    TChartSeries* retyped = a;
    ChangeSeriesType(retyped, TOtherTestSeries::StaticClassInfo());
    ASSERT_NE(retyped, a);
    EXPECT_EQ(retyped->ClassName(), QStringLiteral("TOtherTestSeries"));
    EXPECT_EQ(retyped->Name(), QStringLiteral("Series1"));
    EXPECT_EQ(fx.chart.SeriesList().IndexOf(retyped), 0) << "in the old series' place";
    EXPECT_EQ(retyped->Count(), 1);

    b->DataSources()->Add(retyped);
    ChartFixture copy;
    CloneChart(&copy.chart, &fx.chart, &owner, false);
    ASSERT_EQ(copy.chart.SeriesCount(), 2);
    TChartSeries* clonedB = copy.chart.Series(1);
    ASSERT_EQ(clonedB->DataSources()->Count(), 1);
    EXPECT_EQ(clonedB->DataSources()->Get(0), copy.chart.Series(0)) << "links point into the copy";
    copy.chart.RemoveAllSeries();
    fx.chart.RemoveAllSeries();
}

// A retyped series whose points were given by hand refreshes the series fed from it,
// once they follow it; one filled otherwise does not.
TEST(SeriesMaking, RetypingAManualSeriesRefreshesTheSeriesItFeeds)
{
    for (const bool manual : {true, false}) {
        SCOPED_TRACE(manual);
        ChartFixture fx;
        TComponent owner(nullptr);
        TChartSeries* s = CreateNewSeries(&owner, &fx.chart, TTestSeries::StaticClassInfo());
        s->AddXY(1, 2);
        s->ManualData = manual;
        TChartSeries* fed = fx.AddSeries({}, {});
        fed->SetDataSource(s);
        int refills = 0;
        fed->OnClearValues = [&](TChartSeries*) { ++refills; };
        ChangeSeriesType(s, TOtherTestSeries::StaticClassInfo());
        ASSERT_EQ(fed->DataSource(), s);
        EXPECT_EQ(refills, manual ? 1 : 0);
        EXPECT_EQ(fed->Count(), 1);
        fx.chart.RemoveAllSeries();
    }
}

// A series that only overrides the operations the chart must reach through the
// series' own class: each records that it ran, then does the base behaviour.
class TOverridingSeries : public TChartSeries {
    DUZ_CLASS(TOverridingSeries)
public:
    using TChartSeries::TChartSeries;
    void CalcFirstLastVisibleIndex() override
    {
        Log.push_back(QStringLiteral("visible"));
        TChartSeries::CalcFirstLastVisibleIndex();
    }
    void DoBeforeDrawValues() override
    {
        Log.push_back(QStringLiteral("before"));
        TChartSeries::DoBeforeDrawValues();
    }
    void DrawAllValues() override
    {
        Log.push_back(QStringLiteral("all"));
        TChartSeries::DrawAllValues();
    }
    void DrawValue(int ValueIndex) override { Log.push_back(QString::number(ValueIndex)); }
    void DoAfterDrawValues() override
    {
        Log.push_back(QStringLiteral("after"));
        TChartSeries::DoAfterDrawValues();
    }
    TAxisLabelStyle AxisLabelStyle(const TChartAxis* Axis) const override
    {
        return Axis->Horizontal() ? talText : TChartSeries::AxisLabelStyle(Axis);
    }
    void DrawLegend(int ValueIndex, const TRect& R) override
    {
        LegendCalls.push_back(ValueIndex);
        TChartSeries::DrawLegend(ValueIndex, R);
    }
    QStringList Log;
    std::vector<int> LegendCalls;
};
DUZ_IMPLEMENT_CLASS(TOverridingSeries, TChartSeries)

TEST(Pipeline, TheChartReachesTheSeriesOwnOperations)
{
    ChartFixture fx;
    auto* s = new TOverridingSeries(nullptr);
    fx.chart.AddSeries(s);
    s->AddXY(1, 10);
    s->AddXY(2, 20);
    s->AddXY(3, 15);
    std::vector<QString> events;
    s->BeforeDrawValues = [&](TObject*) { events.push_back(QStringLiteral("before event")); };
    s->AfterDrawValues = [&](TObject*) { events.push_back(QStringLiteral("after event")); };
    fx.Render();
    // The visible range is taken once for the axes' text labels, drawn behind the series,
    // and once as the series is drawn.
    EXPECT_EQ(s->Log, (QStringList{QStringLiteral("visible"), QStringLiteral("visible"), QStringLiteral("before"),
                                   QStringLiteral("all"),
                                   QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("after")}));
    // The base operations still raise the series' own events.
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("before event"), QStringLiteral("after event")}));
    EXPECT_EQ(fx.chart.BottomAxis()->CalcLabelStyle(), talText);
    EXPECT_EQ(fx.chart.LeftAxis()->CalcLabelStyle(), talValue);
    EXPECT_FALSE(s->LegendCalls.empty()) << "the legend symbol is the series' own";
    fx.chart.FreeAllSeries();
}

TEST(Pipeline, TheSeriesBasePlacesPointsThroughItsAxes)
{
    ChartFixture fx;
    auto* s = new TOverridingSeries(nullptr);
    fx.chart.AddSeries(s);
    s->AddXY(0, 0);
    s->AddXY(10, 100);
    fx.Render();
    TChartSeries* base = s;
    EXPECT_EQ(base->CalcXPos(1), fx.chart.BottomAxis()->CalcXPosValue(10));
    EXPECT_EQ(base->CalcYPos(1), fx.chart.LeftAxis()->CalcYPosValue(100));
    EXPECT_EQ(base->CalcXPosValue(5), fx.chart.BottomAxis()->CalcXPosValue(5));
    EXPECT_EQ(base->CalcYPosValue(50), fx.chart.LeftAxis()->CalcYPosValue(50));
    EXPECT_NEAR(base->XScreenToValue(base->CalcXPosValue(5)), 5, 0.1);
    EXPECT_NEAR(base->YScreenToValue(base->CalcYPosValue(50)), 50, 1);
    int x = 0, y = 0;
    base->CalcSelectionPos(1, x, y);
    EXPECT_EQ(x, base->CalcXPos(1));
    EXPECT_EQ(y, base->CalcYPos(1));
    fx.chart.FreeAllSeries();
}

// Draws its legend symbol as a line in whatever pen the canvas holds.
class TLineSymbolSeries : public TTestSeries {
public:
    using TTestSeries::TTestSeries;
    void DrawLegendShape(int, const TRect& R) override
    {
        ParentChart()->Canvas()->DoHorizLine(R.Left, R.Right, (R.Top + R.Bottom) / 2);
    }
};

TEST(Pipeline, ASeriesLegendSymbolIsPaintedOnAnyCanvas)
{
    charttest::EnsureChartEnvironment();
    TBitmap target(40, 30);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect({0, 0, 40, 30});

    // A series on its own: a chart is borrowed for the call only.
    TTestSeries alone(nullptr);
    alone.SetSeriesColor(clRed);
    PaintSeriesLegend(&alone, target.Canvas(), {5, 5, 25, 20});
    EXPECT_EQ(alone.ParentChart(), nullptr);
    EXPECT_EQ(ChartFixture::Pixel(target.Image(), 15, 12), clRed);
    EXPECT_EQ(ChartFixture::Pixel(target.Image(), 35, 25), clWhite) << "only the rectangle";

    // A series of a chart: the chart keeps its own canvas.
    ChartFixture fx;
    TTestSeries* s = fx.AddSeries({0, 1}, {0, 1});
    s->SetSeriesColor(clBlue);
    TCanvas3D* own = fx.chart.Canvas();
    PaintSeriesLegend(s, target.Canvas(), {26, 5, 38, 20});
    EXPECT_EQ(fx.chart.Canvas(), own);
    EXPECT_EQ(s->ParentChart(), &fx.chart);
    EXPECT_EQ(ChartFixture::Pixel(target.Image(), 32, 12), clBlue);

    // The legend's own symbol pen outlines the preview, as in the legend rows.
    // A series whose symbol is a line in the canvas pen: the legend's own symbol pen
    // draws it, as in the legend rows, also before the chart has drawn its legend.
    TLineSymbolSeries* line = new TLineSymbolSeries(nullptr);
    fx.chart.AddSeries(line);
    line->SetSeriesColor(clBlue);
    fx.chart.Legend()->Symbol()->SetDefaultPen(false);
    fx.chart.Legend()->Symbol()->Pen()->SetColor(clLime);
    fx.chart.LegendPen = nullptr;
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect({0, 0, 40, 30});
    PaintSeriesLegend(line, target.Canvas(), {10, 5, 30, 25});
    EXPECT_EQ(ChartFixture::Pixel(target.Image(), 20, 15), clLime);
    fx.chart.Legend()->Symbol()->SetDefaultPen(true);
    PaintSeriesLegend(line, target.Canvas(), {10, 5, 30, 25});
    EXPECT_NE(ChartFixture::Pixel(target.Image(), 20, 15), clLime) << "the series' own pen";
}

// A series that notes the canvas its legend symbol is drawn with.
class CanvasNotingSeries : public TTestSeries {
public:
    using TTestSeries::TTestSeries;
    void DrawLegend(int ValueIndex, const TRect& R) override
    {
        auto* canvas = dynamic_cast<TDuzCanvas3D*>(ParentChart()->Canvas());
        drawnWith = canvas;
        reference = canvas ? canvas->ReferenceCanvas() : nullptr;
        buffer = canvas ? canvas->Bitmap() : nullptr;
        TTestSeries::DrawLegend(ValueIndex, R);
    }
    TDuzCanvas3D* drawnWith = nullptr;
    TCanvas* reference = nullptr;
    TBitmap* buffer = nullptr;
};

// The chart's own device canvas draws the preview, pointed at the target with its buffer
// set aside; a canvas of another class gives its place to a device canvas for the call.
// Both are as they were afterwards.
TEST(Pipeline, ALegendPreviewUsesTheChartsOwnDeviceCanvas)
{
    ChartFixture fx;
    auto* s = new CanvasNotingSeries(nullptr);
    fx.chart.AddSeries(s);
    s->AddXY(0, 1);
    s->SetSeriesColor(clRed);
    fx.Render();
    auto* own = dynamic_cast<TDuzCanvas3D*>(fx.chart.Canvas());
    ASSERT_NE(own, nullptr);
    auto* ownBuffer = new TBitmap(40, 30);  // as after a paint on screen
    own->SetBitmap(ownBuffer);
    own->SetCanvas(ownBuffer->Canvas());
    TCanvas* ownReference = own->ReferenceCanvas();
    TBitmap target(30, 20);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect({0, 0, 30, 20});
    PaintSeriesLegend(s, target.Canvas(), {5, 5, 25, 15});
    EXPECT_EQ(s->drawnWith, own);
    EXPECT_EQ(s->reference, target.Canvas());
    EXPECT_EQ(s->buffer, nullptr);
    EXPECT_EQ(ChartFixture::Pixel(target.Image(), 15, 10), clRed);
    EXPECT_EQ(own->Bitmap(), ownBuffer);
    EXPECT_EQ(own->ReferenceCanvas(), ownReference);

    // A fully turning canvas is not used: a device canvas stands in, and goes again.
    fx.chart.SetInternalCanvas(new TGDIPlusCanvas());
    TCanvas3D* plus = fx.chart.Canvas();
    PaintSeriesLegend(s, target.Canvas(), {5, 5, 25, 15});
    ASSERT_NE(s->drawnWith, nullptr) << "a device canvas drew it";
    EXPECT_NE(static_cast<TCanvas3D*>(s->drawnWith), plus);
    EXPECT_EQ(s->reference, target.Canvas());
    EXPECT_EQ(fx.chart.Canvas(), plus);
}

TEST(AxisExponentLabels, TextSplitsAtItsFirstE)
{
    struct Case {
        const char* text;
        bool split;
        const char* base;
        const char* exponent;
    };
    const Case cases[] = {
        {"1E5", true, "1", "5"},       {"2.5e-3", true, "2.5", "-3"}, {"3E+12", true, "3", "+12"},
        {"1E2E3", true, "1", "2E3"},   {"125", false, "", ""},        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        QString base, exponent;
        EXPECT_EQ(DuzSplitExponent(QString::fromLatin1(c.text), base, exponent), c.split) << c.text;
        if (c.split) {
            EXPECT_EQ(base, QString::fromLatin1(c.base)) << c.text;
            EXPECT_EQ(exponent, QString::fromLatin1(c.exponent)) << c.text;
        }
    }
}

// Ink extent of the left axis labels (left of the axis and its ticks).
QRect LeftLabelsInk(ChartFixture& fx)
{
    const QImage image = fx.Render();
    const int limit = fx.chart.ChartRect.Left - 8;
    const QRgb back = image.pixel(1, 1);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < limit; ++x)
            if (image.pixel(x, y) != back)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(AxisExponentLabels, TheExponentIsDrawnSmallerAndWithoutTheLetter)
{
    auto inkOf = [](bool exponent) {
        ChartFixture fx;
        fx.chart.Legend()->SetVisible(false);
        fx.AddSeries({0, 1}, {0, 1});
        fx.chart.LeftAxis()->SetMinMax(0, 1);
        fx.chart.LeftAxis()->SetIncrement(1);
        fx.chart.LeftAxis()->LabelsExponent = exponent;
        fx.chart.OnGetAxisLabel = [&fx](TChartAxis* Axis, TChartSeries*, int, QString& Text) {
            if (Axis == fx.chart.LeftAxis())
                Text = QStringLiteral("8E88");
        };
        return LeftLabelsInk(fx);
    };
    const QRect plain = inkOf(false), raised = inkOf(true);
    ASSERT_FALSE(plain.isEmpty());
    ASSERT_FALSE(raised.isEmpty());
    // "8" then a three-quarter "88": narrower than "8E88" at full size.
    EXPECT_LT(raised.width(), plain.width());
    EXPECT_GT(raised.width(), plain.width() / 3);
    // Both stay right-aligned to the axis; the exponent rises above the digits.
    EXPECT_NEAR(raised.right(), plain.right(), 4);
    EXPECT_LT(raised.top(), plain.top());
}

}  // namespace
}  // namespace duz::enginetest
