// The symbol a series draws in a legend row: its own line or pointer where the series has
// one, the chart's filled box otherwise, and the colour range of a palette series.
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Chart.h"
#include "chart/series/BarSeries.h"
#include "chart/series/Contour.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/Surface.h"
#include "chart/support/RecordingCanvas.h"
#include "SeriesChartFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace duz {
namespace {

using charttest::TCanvasCall;

const TRect kBox{10, 10, 40, 20};
// Row on which a line symbol is expected to end: (10 + 20) / 2 = 15, the vertical middle of kBox.
constexpr int kMiddle = (10 + 20) / 2;

enum class Symbol { Box, Line, Pointer };

struct LegendCase {
    const char* name;
    std::function<TChartSeries*(TChart&)> make;
    Symbol expected;
};

// Two values give the series both an index 0 and an index 1; NullPointDrawsNothing colours and
// draws the second one.
template <class T>
T* Make(TChart& C)
{
    auto* s = charttest::AttachSeries<T>(C);
    s->SetSeriesColor(0x3366CC);
    s->Add(1);
    s->Add(2);
    return s;
}

// A call counts as the box when it is a filled rectangle covering kBox to within one pixel on each
// side, so {11, 11, 39, 19} still passes. A clear brush rules it out, since that leaves an outline
// only. The operation is tested first, so Args is indexed only for rectangle calls.
bool IsBox(const TCanvasCall& c)
{
    return (c.Op == "Rectangle" || c.Op == "FillRect") && c.Args[0] <= kBox.Left + 1 && c.Args[1] <= kBox.Top + 1 &&
           c.Args[2] >= kBox.Right - 1 && c.Args[3] >= kBox.Bottom - 1 && c.BrushStyle != bsClear;
}

// Only the end point is compared: a LineTo reaching (40, 15), the middle of the right edge, is
// enough. Where the line started is not looked at.
bool HasLineAcross(const charttest::TRecordingCanvas& canvas)
{
    for (const auto& c : canvas.CallsOf("LineTo"))
        if (c.Args[0] == kBox.Right && c.Args[1] == kMiddle)
            return true;
    return false;
}

const LegendCase kCases[] = {
    {"line", [](TChart& C) -> TChartSeries* { return Make<TLineSeries>(C); }, Symbol::Line},
    {"fast_line", [](TChart& C) -> TChartSeries* { return Make<TFastLineSeries>(C); }, Symbol::Line},
    {"point", [](TChart& C) -> TChartSeries* { return Make<TPointSeries>(C); }, Symbol::Pointer},
    {"line_with_pointer",
     [](TChart& C) -> TChartSeries* {
         auto* s = Make<TLineSeries>(C);
         s->Pointer()->SetVisible(true);
         return s;
     },
     Symbol::Pointer},
    {"contour_lines",
     [](TChart& C) -> TChartSeries* {
         // Built without Make because these points carry a Z value as well, and legend lines are
         // switched on before the line symbol is expected.
         auto* s = charttest::AttachSeries<TContourSeries>(C);
         s->SetLegendLines(true);
         s->AddXYZ(0, 1, 0);
         s->AddXYZ(1, 2, 1);
         return s;
     },
     Symbol::Line},
    {"bar", [](TChart& C) -> TChartSeries* { return Make<TBarSeries>(C); }, Symbol::Box},
    {"area", [](TChart& C) -> TChartSeries* { return Make<TAreaSeries>(C); }, Symbol::Box},
};

class LegendSymbol : public ::testing::TestWithParam<LegendCase> {};

TEST_P(LegendSymbol, SeriesDrawsItsOwnSymbol)
{
    auto chart = charttest::MakeFlatChart(300, 200);
    auto* canvas = new charttest::TRecordingCanvas;
    // The plain pointer stays in use after the hand-over, to read back what was drawn on the
    // canvas.
    chart->SetInternalCanvas(canvas);
    TChartSeries* s = GetParam().make(*chart);
    auto bmp = std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    // Drops the calls recorded so far, so that only those of DrawLegend are judged. A background
    // fill of {0, 0, 300, 200} would otherwise satisfy IsBox, as it covers kBox too.
    canvas->ClearLog();
    s->DrawLegend(-1, kBox);
    const QString log = canvas->Log().join(QLatin1Char(' '));
    bool box = false;
    for (const auto& c : canvas->Calls)
        box = box || IsBox(c);
    switch (GetParam().expected) {
    case Symbol::Box:
        EXPECT_TRUE(box) << qPrintable(log);
        break;
    case Symbol::Line:
        EXPECT_FALSE(box) << qPrintable(log);
        EXPECT_TRUE(HasLineAcross(*canvas)) << qPrintable(log);
        break;
    // The shape of the pointer is left open: some call must have been made, and none of them may
    // be the box.
    case Symbol::Pointer:
        EXPECT_FALSE(box) << qPrintable(log);
        EXPECT_FALSE(canvas->Calls.empty());
        break;
    }
}

// The generator's result becomes part of the test name, so each name in kCases must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Series, LegendSymbol, ::testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.name); });

// A null colour draws nothing at all, whatever the series' own symbol.
TEST(LegendSymbolNull, NullPointDrawsNothing)
{
    auto chart = charttest::MakeFlatChart(300, 200);
    auto* canvas = new charttest::TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = Make<TLineSeries>(*chart);
    // With the pointer visible as well as the line, an empty log cannot be put down to a series
    // that has no symbol.
    s->Pointer()->SetVisible(true);
    s->SetValueColor(1, clNone);
    canvas->ClearLog();
    s->DrawLegend(1, kBox);
    EXPECT_TRUE(canvas->Calls.empty()) << qPrintable(canvas->Log().join(QLatin1Char(' ')));
}

// Notes whether each fill paints the brush's gradient, and in which colours.
class TGradientFillCanvas : public charttest::TRecordingCanvas {
public:
    struct Fill {
        bool gradient = false;
        TColor start = clNone, end = clNone;
    };
    // Runs parallel to the FillRect entries of the log, one Fill per call in the same order. It is
    // a list of its own, so a test that clears the log has to clear this too.
    std::vector<Fill> fills;
    void FillRect(const TRect& R) override
    {
        Fill f;
        // The brush is read before the fill is passed on, in the state the caller gave it. For a
        // plain fill both colours stay clNone.
        f.gradient = IsGradientVisible();
        if (f.gradient) {
            f.start = Brush()->Gradient()->StartColor();
            f.end = Brush()->Gradient()->EndColor();
        }
        fills.push_back(f);
        charttest::TRecordingCanvas::FillRect(R);
    }
};

// The palette series' own symbol shows its colour range: the box outlined with a clear
// brush and, one pixel inside, a gradient from the lowest colour to the highest.
TEST(LegendSymbolPalette, ColourRangeIsAGradientInsideAnOutline)
{
    auto chart = charttest::MakeFlatChart(300, 200);
    auto* canvas = new TGradientFillCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = charttest::AttachSeries<TSurfaceSeries>(*chart);
    s->SetUseColorRange(true);
    s->SetStartColor(0x0000FF);
    s->SetEndColor(0xFF0000);
    s->AddXYZ(0, 1, 0);
    s->AddXYZ(1, 2, 1);
    canvas->ClearLog();
    canvas->fills.clear();
    s->DrawLegend(-1, kBox);
    const QString log = canvas->Log().join(QLatin1Char(' '));
    // Unlike IsBox, this allows no tolerance: the outline must match kBox exactly and have a clear
    // brush.
    bool outline = false;
    for (const auto& c : canvas->CallsOf("Rectangle"))
        outline = outline || (c.BrushStyle == bsClear && c.Args[0] == kBox.Left && c.Args[1] == kBox.Top &&
                              c.Args[2] == kBox.Right && c.Args[3] == kBox.Bottom);
    EXPECT_TRUE(outline) << qPrintable(log);
    const auto fills = canvas->CallsOf("FillRect");
    // Stops the test here if the count differs, because front() below needs an element.
    ASSERT_EQ(fills.size(), 1u) << qPrintable(log);
    EXPECT_EQ(fills.front().Args, (std::vector<double>{11, 11, 39, 19}));
    // The fill paints its gradient: under a clear brush it would leave the outline empty.
    ASSERT_EQ(canvas->fills.size(), 1u);
    EXPECT_TRUE(canvas->fills[0].gradient) << "the fill's brush is clear";
    // The series' colours appear crossed in the gradient: it starts with the value given to
    // SetEndColor and ends with the one given to SetStartColor.
    EXPECT_EQ(canvas->fills[0].start, TColor(0xFF0000)) << "starts at the lowest colour";
    EXPECT_EQ(canvas->fills[0].end, TColor(0x0000FF)) << "ends at the highest colour";
    EXPECT_FALSE(canvas->Gradient()->Visible()) << "later fills of the legend stay plain";

    // A point of the palette's legend is a plain box in its colour.
    canvas->ClearLog();
    s->DrawLegend(0, kBox);
    bool box = false;
    for (const auto& c : canvas->Calls)
        box = box || IsBox(c);
    EXPECT_TRUE(box) << qPrintable(canvas->Log().join(QLatin1Char(' ')));
    // IsBox would accept the inner rectangle of the colour range too, so its absence is checked
    // separately.
    for (const auto& c : canvas->CallsOf("FillRect"))
        EXPECT_NE(c.Args, (std::vector<double>{11, 11, 39, 19})) << "no colour range for one entry";
}

}  // namespace
}  // namespace duz
