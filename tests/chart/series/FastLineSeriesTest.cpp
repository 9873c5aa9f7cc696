#include "chart/series/FastLineSeries.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartElements.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/support/PropertyStream.h"
#include "chart/support/RecordingCanvas.h"
#include "chart/support/RenderFixture.h"
#include "support/PictureCompare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace duz {
namespace {

class FastLineSeriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        charttest::EnsureChartEnvironment();
        chart = std::make_unique<TChart>();
        chart->SetBounds(0, 0, 500, 300);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
        s = new TFastLineSeries(chart.get());
        s->SetParentChart(chart.get());
        s->SetSeriesColor(clRed);
    }

    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    }

    void AddWave(int N)
    {
        for (int i = 0; i < N; ++i)
            s->AddXY(i, std::sin(i * 0.01) * 100 + (i % 7));
    }

    std::unique_ptr<TChart> chart;
    TFastLineSeries* s = nullptr;
};

TEST_F(FastLineSeriesTest, DrawsTheLineInTheSeriesColour)
{
    s->AddXY(0, 0);
    s->AddXY(10, 10);
    auto bmp = Draw();
    const int x = s->GetHorizAxis()->CalcXPosValue(5);
    // The chart's canvas smooths lines: look for a red-dominated pixel on the line.
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy) {
        const TColor c = gdi::FromPixel(bmp->Image().pixel(x, s->GetVertAxis()->CalcYPosValue(5) + dy));
        found = found || ((c & 0xFF) > 2 * ((c >> 8) & 0xFF) && (c & 0xFF) > 2 * ((c >> 16) & 0xFF));
    }
    EXPECT_TRUE(found);
}

TEST_F(FastLineSeriesTest, PixelSkippingAndPolyline)
{
    AddWave(10000);
    struct Case { const char* Name; bool DrawAll; TDrawAllPointsStyle Style; TFastLineDrawStyle DrawStyle; bool Stairs; };
    const Case Cases[] = {
        {"every point", true, daFirst, flSegments, false},
        {"first of each column", false, daFirst, flSegments, false},
        {"min/max of each column", false, daMinMax, flSegments, false},
        {"one polyline", true, daFirst, flAll, false},
        {"stairs fall back to segments", true, daFirst, flAll, true},
    };
    for (const Case& C : Cases) {
        s->SetDrawAllPoints(C.DrawAll);
        s->SetDrawAllPointsStyle(C.Style);
        s->SetDrawStyle(C.DrawStyle);
        s->SetStairs(C.Stairs);
        Draw();
        const int columns = s->GetHorizAxis()->IAxisSize + 1;
        if (C.DrawStyle == flAll && !C.Stairs)
            EXPECT_EQ(s->LineCalls(), 1) << C.Name;
        else if (C.DrawAll)
            EXPECT_GE(s->LineCalls(), 9999) << C.Name;
        else if (C.Style == daFirst)
            EXPECT_LE(s->LineCalls(), columns) << C.Name;
        else
            EXPECT_LE(s->LineCalls(), 3 * columns) << C.Name;
    }
}

TEST_F(FastLineSeriesTest, PreparedPolylineStartsAtThePointBefore)
{
    AddWave(100);
    s->SetDrawStyle(flAll);
    Draw();
    ASSERT_EQ(s->PreparedPoints().size(), 100u);
    EXPECT_EQ(s->PreparedPoints()[0], (TPoint{s->CalcXPos(0), s->CalcYPos(0)}));
    EXPECT_EQ(s->PreparedPoints()[99], (TPoint{s->CalcXPos(99), s->CalcYPos(99)}));
}

// Leaving out the inner points of straight runs must not change a single pixel; where the
// canvas or pen could change them the full polyline is drawn.
TEST_F(FastLineSeriesTest, MergedRunsDrawTheSamePicture)
{
    enum Data { Wave, Steep, Flat, Noisy, Nulls };
    struct Case {
        const char* Name;
        Data Kind;
        double DrawnShare;  // at most this share of the prepared points is drawn; 1: all of them
        int PenWidth = 1;
        int Transparency = 0;
        bool View3D = false;
        bool Inverted = false;
        bool Aliased = false;
        TPenStyle Style = psSolid;
        TPenEndStyle Ends = esRound;
    };
    const Case Cases[] = {
        {"wave", Wave, 0.25},
        {"steep saw", Steep, 0.25},
        {"flat", Flat, 0.01},
        {"noise", Noisy, 0.9},
        {"nulls", Nulls, 0.5},
        {"flat ends keep every point", Wave, 1, 1, 0, false, false, false, psSolid, esFlat},
        {"square ends keep every point", Steep, 1, 1, 0, false, false, false, psSolid, esSquare},
        {"transparent", Wave, 0.25, 1, 50},
        {"transparent noise", Noisy, 0.9, 1, 50},
        {"inverted axis", Steep, 0.25, 1, 0, false, true},
        {"wide pen keeps every point", Wave, 1, 3},
        {"wide transparent pen on noise", Noisy, 1, 3, 50},
        {"3D draws point by point", Wave, 1, 1, 0, true},
        {"aliased keeps every point", Wave, 1, 1, 0, false, false, true},
        {"dashes keep every point", Wave, 1, 1, 0, false, false, false, psDash},
    };
    s->SetDrawStyle(flAll);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        s->Clear();
        for (int i = 0; i < 20000; ++i) {
            double y = 0;
            switch (C.Kind) {
            case Wave: y = std::sin(i * 5e-4) * 100 + (i % 13); break;
            case Steep: y = (i % 2000) * 0.25; break;
            case Flat: y = 7; break;
            case Noisy: y = double((i * 7919u) % 500u); break;
            case Nulls: y = std::cos(i * 1e-3) * 50 + (i % 5); break;
            }
            if (C.Kind == Nulls && i % 700 < 40)
                s->AddNullXY(i, y);
            else
                s->AddXY(i, y);
        }
        chart->SetView3D(C.View3D);
        s->GetVertAxis()->SetInverted(C.Inverted);
        s->SetTransparency(C.Transparency);
        s->Pen()->SetWidth(C.PenWidth);
        s->Pen()->SetStyle(C.Style);
        s->Pen()->SetEndStyle(C.Ends);
        if (auto* g = dynamic_cast<TGDIPlusCanvas*>(chart->Canvas()))
            g->SetAnti(!C.Aliased);
        else
            FAIL() << "the chart draws through another canvas";
        s->MergeStraightRuns = false;
        Draw();  // the first pass after a change settles the axes' margins
        const QImage all = Draw()->Image().copy();
        s->MergeStraightRuns = true;
        const QImage merged = Draw()->Image().copy();
        ASSERT_EQ(all.size(), merged.size());
        EXPECT_EQ(testsupport::DifferingPixels(all, merged), 0);
        const int prepared = int(s->PreparedPoints().size());
        if (C.View3D)
            EXPECT_GT(s->LineCalls(), 1);
        else if (C.DrawnShare >= 1)
            EXPECT_EQ(s->DrawnPoints(), prepared);
        else
            EXPECT_LT(s->DrawnPoints(), C.DrawnShare * prepared);
    }
}

// With several threads the line is drawn in column strips at once: every picture must be
// the one the serial drawing gives, also where the line leaves the chart, runs backwards
// or is drawn some other way.
TEST_F(FastLineSeriesTest, ParallelDrawingGivesTheSerialPicture)
{
    struct Case {
        const char* Name;
        bool Zoomed = false;      // the line leaves the chart on every side
        bool Backwards = false;   // an inverted bottom axis: x falls along the line
        bool Nulls = false;
        int Transparency = 0;
        int PenWidth = 1;
        bool NoClip = false;
        bool View3D = false;
        bool Gaps = false;  // long steps between clusters of points
    };
    const Case Cases[] = {
        {"plain"},
        {"long steps", false, false, false, 0, 1, false, false, true},
        {"long steps, zoomed", true, false, false, 0, 1, false, false, true},
        {"zoomed", true},
        {"backwards", false, true},
        {"nulls", false, false, true},
        {"transparent", false, false, false, 50},
        {"zoomed without clipping", true, false, false, 0, 1, true},
        {"hairline", false, false, false, 0, 0},
        {"wide pen", false, false, false, 0, 2},
        {"3D", false, false, false, 0, 1, false, true},
    };
    s->SetDrawStyle(flAll);
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        s->Clear();
        for (int i = 0; i < 30000; ++i) {
            const double y = std::sin(i * 4e-4) * 100 + (i % 13) + (i % 1000 == 0 ? 60 : 0);
            const double x = C.Gaps ? i + (i / 1000) * 2000.0 : i;
            if (C.Nulls && i % 900 < 30)
                s->AddNullXY(x, y);
            else
                s->AddXY(x, y);
        }
        chart->SetView3D(C.View3D);
        chart->ClipPoints = !C.NoClip;
        s->GetHorizAxis()->SetInverted(C.Backwards);
        if (C.Zoomed) {
            s->GetHorizAxis()->SetMinMax(C.Gaps ? 9000 : 3000, C.Gaps ? 63000 : 21000);
            s->GetVertAxis()->SetMinMax(-60, 70);
        } else {
            s->GetHorizAxis()->SetAutomatic(true);
            s->GetVertAxis()->SetAutomatic(true);
        }
        s->SetTransparency(C.Transparency);
        s->Pen()->SetWidth(C.PenWidth);
        chart->ParallelThreads = 0;
        Draw();  // the first pass after a change settles the axes' margins
        const QImage serial = Draw()->Image().copy();
        chart->ParallelThreads = 4;
        const QImage parallel = Draw()->Image().copy();
        chart->ParallelThreads = 0;
        ASSERT_EQ(serial.size(), parallel.size());
        EXPECT_EQ(testsupport::DifferingPixels(serial, parallel), 0);
        if (!C.View3D)
            EXPECT_GT(s->DrawnPoints(), 1024) << "long enough to be drawn in strips";
    }
}

TEST_F(FastLineSeriesTest, RealTimeAddingDrawsOnlyTheNewSegment)
{
    AddWave(50);
    Draw();
    s->SetAutoRepaint(false);
    const int before = s->LineCalls();
    s->AddXY(50, 0);
    EXPECT_EQ(s->LineCalls(), before + 1);
}

TEST_F(FastLineSeriesTest, ClickOnTheLineAndOnStairs)
{
    s->AddXY(0, 0);
    s->AddXY(10, 10);
    s->AddXY(20, 0);
    Draw();
    s->CalcFirstLastVisibleIndex();
    const TPoint p0{s->CalcXPos(0), s->CalcYPos(0)};
    const TPoint p1{s->CalcXPos(1), s->CalcYPos(1)};
    EXPECT_EQ(s->Clicked(p1.X, p1.Y), 1);
    EXPECT_EQ(s->Clicked((p0.X + p1.X) / 2, (p0.Y + p1.Y) / 2), 0);
    EXPECT_EQ(s->Clicked(p0.X + 3, p1.Y), -1);
    s->SetStairs(true);
    // Normal stairs: the horizontal leg at the first point's height.
    EXPECT_EQ(s->Clicked((p0.X + p1.X) / 2, p0.Y), 0);
    s->SetInvertedStairs(true);
    EXPECT_EQ(s->Clicked((p0.X + p1.X) / 2, p0.Y), -1);
    EXPECT_EQ(s->Clicked(p0.X, (p0.Y + p1.Y) / 2), 0);
}

TEST_F(FastLineSeriesTest, MarginsGrowWithThePen)
{
    struct Case { int Width; int Margin; };
    for (const Case& C : {Case{1, 1}, Case{4, 3}}) {
        s->Pen()->SetWidth(C.Width);
        int a = 0, b = 0;
        s->CalcHorizMargins(a, b);
        EXPECT_EQ(a, C.Margin);
        EXPECT_EQ(b, C.Margin);
    }
}

// The legend symbol is drawn with the pen the legend prepared: no wider than half the
// item's height, and the legend's own symbol pen where it has one.
TEST_F(FastLineSeriesTest, TheLegendSymbolKeepsThePenTheLegendPrepared)
{
    Draw();  // the canvas
    s->Pen()->SetWidth(10);
    s->DrawLegend(-1, {0, 0, 30, 8});
    EXPECT_EQ(chart->Canvas()->Pen()->Width(), 4) << "half the height";

    TDuzPen symbolPen;
    symbolPen.SetColor(clBlue);
    symbolPen.SetWidth(2);
    chart->LegendPen = &symbolPen;
    s->DrawLegend(-1, {0, 0, 30, 20});
    chart->LegendPen = nullptr;
    EXPECT_EQ(chart->Canvas()->Pen()->Width(), 2);
    EXPECT_EQ(chart->Canvas()->Pen()->Color(), clBlue);
}

// The pen's reach widens the top when the series reaches the axis maximum and the bottom
// when it reaches the minimum; a series without points stands at 0.
TEST_F(FastLineSeriesTest, VerticalMarginsWhereTheLineReachesTheAxisEnds)
{
    s->Pen()->SetWidth(4);  // reach 3
    struct Row {
        const char* Case;
        std::vector<double> Values;
        double Min, Max;
        int Top, Bottom;
    };
    for (const Row& r : {Row{"inside", {10, 20}, 0, 100, 0, 0}, Row{"at the maximum", {10, 20}, 0, 20, 3, 0},
                         Row{"at both ends", {10, 20}, 10, 20, 3, 3}, Row{"no points at 0", {}, 0, 5, 0, 3}}) {
        SCOPED_TRACE(r.Case);
        s->Clear();
        for (double v : r.Values)
            s->Add(v);
        chart->LeftAxis()->SetMinMax(r.Min, r.Max);
        int top = 0, bottom = 0;
        s->CalcVerticalMargins(top, bottom);
        EXPECT_EQ(top, r.Top);
        EXPECT_EQ(bottom, r.Bottom);
    }
}

} // namespace

// Null handling other than the default survives storing; the default is not stored.
TEST_F(FastLineSeriesTest, StoredNullHandlingAgainstItsOwnDefault)
{
    const TPropInfo* prop = s->ClassInfo().FindProperty(u"TreatNulls");
    ASSERT_NE(prop, nullptr);
    struct Row {
        TTreatNullsStyle Value;
        bool Stored;
    };
    for (const Row& r : {Row{tnIgnore, false}, Row{tnDontPaint, true}, Row{tnSkip, true}}) {
        s->SetTreatNulls(r.Value);
        EXPECT_EQ(PropShouldBeWritten(*s, *prop), r.Stored) << r.Value;
    }
    EXPECT_NE(s->ClassInfo().FindProperty(u"LinePen"), nullptr);
}

TEST_F(FastLineSeriesTest, PenAndSeriesColourFollowEachOther)
{
    s->SetSeriesColor(clBlue);
    EXPECT_EQ(s->Pen()->Color(), clBlue);
    TDuzPen green;
    green.SetColor(clGreen);
    s->SetPen(&green);
    EXPECT_EQ(s->SeriesColor(), clGreen);
    TDuzPen automatic;
    automatic.SetColor(clDuzColor);
    s->SetPen(&automatic);
    EXPECT_EQ(s->ExplicitColor(), clDuzColor) << "an automatic pen makes the colour automatic";
    TFastLineSeries fresh;
    EXPECT_FALSE(fresh.Selected()->Hover()->Visible());
}

// The hover highlight is off by default here: only a change of that is written, and a
// highlight switched on comes back on.
TEST_F(FastLineSeriesTest, HoverHighlightAgainstItsOwnDefault)
{
    TDuzHover* hover = s->Selected()->Hover();
    const TPropInfo* prop = hover->ClassInfo().FindProperty(u"Visible");
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(PropShouldBeWritten(*hover, *prop)) << "hidden is the default";
    hover->SetVisible(true);
    ASSERT_TRUE(PropShouldBeWritten(*hover, *prop));
    TFastLineSeries read;
    charttest::ReadInto(&read, charttest::PropertiesOf(s));
    EXPECT_TRUE(read.Selected()->Hover()->Visible());
}

TEST_F(FastLineSeriesTest, GalleryVariants)
{
    EXPECT_EQ(TFastLineSeries::SubGalleryNames(),
              (QStringList{QStringLiteral("Normal"), QStringLiteral("Marks"), QStringLiteral("Dotted"),
                           QStringLiteral("Stairs")}));
    TFastLineSeries::SetSubGallery(s, 1);
    EXPECT_TRUE(s->Marks()->Visible());
    TFastLineSeries::SetSubGallery(s, 2);
    EXPECT_TRUE(s->Pen()->SmallDots());
    TFastLineSeries::SetSubGallery(s, 3);
    EXPECT_TRUE(s->Stairs());
}

} // namespace duz

namespace duz {
namespace {

// Keeps the fast line mode and the line calls the series asks of the canvas.
class FastPenCanvas : public charttest::TRecordingCanvas {
public:
    void SetFastLine(bool Value) override
    {
        modes.push_back(Value);
        TRecordingCanvas::SetFastLine(Value);
    }
    void FastLineTo(int X, int Y) override
    {
        ++fastLines;
        TRecordingCanvas::FastLineTo(X, Y);
    }
    void Polyline(const TPoint* Points, int Count) override
    {
        if (Pen()->IsGradientVisible())
            targets.push_back(Pen()->Fill()->Gradient()->CustomTargetRectangle);
        TRecordingCanvas::Polyline(Points, Count);
    }
    std::vector<bool> modes;
    int fastLines = 0;
    std::vector<TRectFloat> targets;
};

class FastPenTest : public FastLineSeriesTest {};

// The pass runs in the canvas' fast line mode, segment by segment or as one polyline.
TEST_F(FastPenTest, FastPenDrawsThePassInTheFastLineMode)
{
    auto* canvas = new FastPenCanvas;
    chart->SetInternalCanvas(canvas);
    for (int i = 0; i < 5; ++i)
        s->AddXY(i, i * i);
    Draw();
    EXPECT_TRUE(canvas->modes.empty()) << "no fast lines without FastPen";
    s->SetFastPen(true);
    Draw();
    EXPECT_EQ(canvas->modes, (std::vector<bool>{true, false}));
    EXPECT_EQ(canvas->fastLines, 4);
    canvas->modes.clear();
    s->SetDrawStyle(flAll);
    Draw();
    EXPECT_EQ(canvas->modes, (std::vector<bool>{true, false}));
    EXPECT_EQ(s->LineCalls(), 1) << "one polyline";
}

// On the smoothing canvas the fast line mode switches smoothing off, but the line pen taken
// after it brings the canvas' own smoothing back: only a hairline is drawn unsmoothed.
TEST_F(FastPenTest, FastPenSmoothsAllButAHairline)
{
    s->AddXY(0, 0);
    s->AddXY(10, 7);
    auto halftones = [&] {
        auto bmp = Draw();
        const TChartAxis* h = s->GetHorizAxis();
        const TChartAxis* v = s->GetVertAxis();
        int n = 0;
        for (int x = h->CalcXPosValue(3); x < h->CalcXPosValue(7); ++x)
            for (int y = v->CalcYPosValue(7); y < v->CalcYPosValue(0); ++y) {
                const QRgb c = bmp->Image().pixel(x, y);
                // Between the red line and a grey or white background.
                if (qRed(c) > qGreen(c) + 8 && qGreen(c) > 8)
                    ++n;
            }
        return n;
    };
    EXPECT_GT(halftones(), 0) << "smoothed by default";
    s->SetFastPen(true);
    EXPECT_GT(halftones(), 0) << "the pen of width 1 takes the canvas' smoothing";
    s->Pen()->SetWidth(0);
    EXPECT_EQ(halftones(), 0);
    s->SetFastPen(false);
    s->Pen()->SetWidth(1);
    EXPECT_GT(halftones(), 0) << "the canvas smooths again after the pass";
}

// A gradient pen spans the whole series, also where only part of it is in view.
TEST_F(FastPenTest, AGradientPenSpansTheWholeSeries)
{
    auto* canvas = new FastPenCanvas;
    chart->SetInternalCanvas(canvas);
    s->SetDrawStyle(flAll);
    for (int i = 0; i <= 10; ++i)
        s->AddXY(i, i);
    s->Pen()->SetWidth(4);
    s->Pen()->Fill()->Gradient()->SetVisible(true);
    chart->BottomAxis()->SetMinMax(0, 5);
    Draw();
    ASSERT_EQ(canvas->targets.size(), 1u);
    const TChartAxis* h = s->GetHorizAxis();
    const TChartAxis* v = s->GetVertAxis();
    const TRectFloat want{double(h->CalcXPosValue(0) - 3), double(v->CalcYPosValue(10) - 3),
                          double(h->CalcXPosValue(10) + 3), double(v->CalcYPosValue(0) + 3)};
    EXPECT_EQ(canvas->targets[0], want);
    EXPECT_EQ(s->Pen()->Fill()->Gradient()->CustomTargetRectangle, TRectFloat{}) << "put back";
}

// A chart that counts the repaints asked of it.
class RepaintCountingChart : public TChart {
public:
    void Invalidate() override { ++repaints; }
    int repaints = 0;
};

// Each setting repaints the chart when it changes, and only then.
TEST(FastLineSettings, RepaintOnlyOnAChange)
{
    charttest::EnsureChartEnvironment();
    RepaintCountingChart chart;
    auto* s = new TFastLineSeries(&chart);
    s->SetParentChart(&chart);
    const struct {
        const char* Name;
        std::function<void(bool)> Set;
        bool Default;
    } rows[] = {
        {"AutoRepaint", [&](bool v) { s->SetAutoRepaint(v); }, true},
        {"DrawAllPoints", [&](bool v) { s->SetDrawAllPoints(v); }, true},
        {"FastPen", [&](bool v) { s->SetFastPen(v); }, false},
        {"IgnoreNulls", [&](bool v) { s->SetIgnoreNulls(v); }, true},
        {"Stairs", [&](bool v) { s->SetStairs(v); }, false},
        {"InvertedStairs", [&](bool v) { s->SetInvertedStairs(v); }, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Name);
        chart.repaints = 0;
        r.Set(r.Default);
        EXPECT_EQ(chart.repaints, 0) << "the same value";
        r.Set(!r.Default);
        EXPECT_EQ(chart.repaints, 1) << "a new value";
        r.Set(r.Default);
    }
}

}  // namespace
}  // namespace duz
