#include "chart/statistical/ErrorBar.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/points/Bar3D.h"
#include "chart/points/BubbleCh.h"
#include "chart/series/LineSeries.h"
#include "chart/support/PropertyStream.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartValueList.h"
#include "chart/extra/ExtraSeriesFixture.h"
#include "chart/support/RecordingCanvas.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <functional>

namespace error_bar_test {
using namespace duz;
using namespace duz::charttest;

using ErrorBarTest = ExtraSeriesTest;

// The error family and the bar 3D offer the bar variants without the stacked ones; the
// sides variants follow the plain ones and lay the bars out side by side.
TEST_F(ErrorBarTest, BarVariantsWithoutStacking)
{
    const QStringList expected{DuzMsg_Normal,     DuzMsg_Colors, DuzMsg_Pyramid, DuzMsg_Ellipse,
                               DuzMsg_InvPyramid, DuzMsg_Sides,  DuzMsg_SideAll};
    const std::pair<const char*, std::function<TBarSeries*()>> makers[] = {
        {"error", [&] { return NewSeries<TErrorSeries>(); }},
        {"error bar", [&] { return NewSeries<TErrorBarSeries>(); }},
        {"bar 3D", [&] { return NewSeries<TBar3DSeries>(); }},
    };
    for (const auto& [name, make] : makers) {
        TBarSeries* s = make();
        QStringList names;
        s->CreateSubGallery([&](const QString& c) { names << c; });
        EXPECT_EQ(names, expected) << name;
        s->SetSubGallery(2);
        EXPECT_EQ(s->BarStyle(), bsPyramid) << name;
        s->SetSubGallery(5);
        EXPECT_EQ(s->MultiBar(), TMultiBar::mbSide) << name;
        s->SetSubGallery(6);
        EXPECT_EQ(s->MultiBar(), TMultiBar::mbSideAll) << name;
    }
}

// The high list is published under its own name beside the low one.
TEST_F(ErrorBarTest, HighLowListsArePublishedByName)
{
    auto* s = NewSeries<THighLowSeries>();
    s->YValues()->SetValueSource(QStringLiteral("Top"));
    const QByteArray bytes = PropertiesOf(s);
    EXPECT_TRUE(bytes.contains("HighValues.ValueSource"));
    EXPECT_TRUE(bytes.contains("LowValues"));
    auto* copy = NewSeries<THighLowSeries>();
    ReadInto(copy, bytes);
    EXPECT_EQ(copy->YValues()->ValueSource(), QStringLiteral("Top"));
}

TEST_F(ErrorBarTest, ErrorsAreStoredPositiveAndCapsFollowTheWidth)
{
    auto* s = NewSeries<TErrorSeries>();
    s->AddErrorBar(0, 10, -5);
    EXPECT_EQ(s->ErrorValue(0), 5);
    EXPECT_EQ(s->ErrorStyle(), essTopBottom);
    struct Case {
        int Width;
        TErrorWidthUnits Units;
        int Cap;
    };
    for (const Case& c : {Case{50, ewuPercent, 10}, {0, ewuPercent, 20}, {100, ewuPercent, 20}, {7, ewuPixels, 7}}) {
        s->SetErrorWidth(c.Width);
        s->SetErrorWidthUnits(c.Units);
        EXPECT_EQ(s->CapWidth(20), c.Cap) << c.Width;
    }
    auto* bars = NewSeries<TErrorBarSeries>();
    EXPECT_EQ(bars->ErrorStyle(), essTop);
    EXPECT_TRUE(bars->DrawsBars());
}

TEST_F(ErrorBarTest, RangesReachTheErrorEnds)
{
    auto* s = NewSeries<TErrorSeries>();
    s->SetErrorStyle(essTop);
    s->AddErrorBar(0, 10, 2);
    s->AddErrorBar(1, 5, 1);
    EXPECT_EQ(s->MaxYValue(), 12);
    EXPECT_EQ(s->MinYValue(), 5);
    s->SetErrorStyle(essTopBottom);
    EXPECT_EQ(s->MinYValue(), 4);
    TErrorSeries empty;
    EXPECT_EQ(empty.MaxYValue(), 0);

    auto* bars = NewSeries<TErrorBarSeries>();
    bars->AddErrorBar(0, -4, 1);
    bars->AddErrorBar(1, 3, 1);
    EXPECT_LE(bars->MinYValue(), -5);
    EXPECT_GE(bars->MaxYValue(), 4);
}

TEST_F(ErrorBarTest, WhiskersHaveCapsAndZeroErrorsNone)
{
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = NewSeries<TErrorSeries>();
    s->SetSeriesColor(0x0000FE);  // the whiskers' pen: no axis or wall draws in it
    s->AddErrorBar(0, 10, 2);
    s->AddErrorBar(1, 20, 0);
    s->AddErrorBar(2, 30, 4);
    Draw();
    // Each whisker is its line from the point, then its cap across the line's end.
    const auto lines = canvas->Segments(0x0000FE);
    ASSERT_EQ(lines.size(), 8u) << "two sides of two points; the zero error draws none";
    const auto& up = lines[0];
    const auto& cap = lines[1];
    const TChartAxis* v = s->GetVertAxis();
    EXPECT_EQ(up.From.Y, v->CalcYPosValue(10));
    EXPECT_EQ(up.From.X, up.To.X);
    EXPECT_NEAR(up.To.Y, v->CalcYPosValue(12), 1);
    EXPECT_EQ(cap.From.Y, up.To.Y);
    EXPECT_EQ(cap.To.Y, up.To.Y);
    EXPECT_EQ(cap.From.X + cap.To.X, 2 * up.To.X) << "the cap is centred on the line";
    EXPECT_EQ(cap.To.X - cap.From.X, (s->CapWidth(s->BarBounds().Right - s->BarBounds().Left) / 2) * 2);
    EXPECT_NEAR(lines[2].To.Y, v->CalcYPosValue(8), 1) << "then the bottom side";
    EXPECT_NEAR(lines[6].To.Y, v->CalcYPosValue(26), 1) << "the third point's bottom side";
    // Clicking the top cap of the first point.
    chart->SetBufferedDisplay(false);
    EXPECT_EQ(s->Clicked(s->CalcXPos(0) + 1, v->CalcYPosValue(12)), 0);
    EXPECT_EQ(s->Clicked(0, 0), -1);

    // Bars are drawn whatever the error.
    auto* bars = NewSeries<TErrorBarSeries>();
    s->SetActive(false);
    bars->AddErrorBar(0, 10, 0);
    bars->SetSeriesColor(0x00FF00);
    bars->ErrorPen()->SetColor(0x0000FE);
    canvas->ClearLog();
    auto picture = Draw();
    const TPoint inside{bars->CalcXPos(0), (bars->CalcYPos(0) + bars->GetOriginPos(0)) / 2};
    EXPECT_TRUE(canvas->Segments(0x0000FE).empty());
    EXPECT_EQ(bars->Clicked(inside.X, inside.Y), 0);
}

// Sample values span the range the chart's other series give, also a range that runs
// downwards: a chart whose only value is -5 gives -5 (from -5 to -10), so every random
// value below it is 0 and the spreads are small and negative.
TEST_F(ErrorBarTest, SampleValuesFollowTheOtherSeriesRange)
{
    AttachSeries<TLineSeries>(*chart)->Add(-5);
    auto* error = NewSeries<TErrorSeries>();
    error->FillSampleValues(6);
    ASSERT_EQ(error->Count(), 6);
    for (int i = 0; i < error->Count(); ++i) {
        EXPECT_EQ(error->GetyValue(i), 0) << i;
        EXPECT_GE(error->ErrorValue(i), 5.0 / 23) << i;
        EXPECT_LE(error->ErrorValue(i), 5.0 / 20) << i;
    }
    error->SetActive(false);
    auto* highLow = NewSeries<THighLowSeries>();
    highLow->FillSampleValues(4);
    ASSERT_EQ(highLow->Count(), 4);
    for (int i = 0; i < highLow->Count(); ++i) {
        EXPECT_EQ(highLow->HighValues()->GetValue(i), 0.5 * (i + 1)) << i;
        EXPECT_EQ(highLow->LowValues()->GetValue(i), 0.5 * (i + 1)) << i;
    }
    highLow->SetActive(false);
    auto* bubble = NewSeries<TBubbleSeries>();
    bubble->FillSampleValues(5);
    ASSERT_EQ(bubble->Count(), 5);
    for (int i = 0; i < bubble->Count(); ++i) {
        EXPECT_EQ(bubble->GetyValue(i), 0) << i;
        EXPECT_DOUBLE_EQ(bubble->RadiusValues()->GetValue(i), -5.0 / 15) << i;
    }
}

// The legend symbol is the whisker alone: the error pen, the back colour and brush style
// left as the legend gives them; the whisker's gaps (a dashed pen) stay see-through there
// as on the chart.
TEST_F(ErrorBarTest, TheLegendSymbolTakesOnlyTheErrorPen)
{
    for (const bool bars : {false, true}) {
        TCustomErrorSeries* s = bars ? static_cast<TCustomErrorSeries*>(NewSeries<TErrorBarSeries>())
                                     : NewSeries<TErrorSeries>();
        s->AddErrorBar(0, 10, 2);
        s->ErrorPen()->SetColor(0x0000FF);
        s->ErrorPen()->SetWidth(3);
        TColor back = 0x123456;
        int style = bsClear;
        s->PrepareLegendCanvas(0, back, style);
        EXPECT_EQ(back, TColor(0x123456)) << bars;
        EXPECT_EQ(style, int(bsClear)) << bars;
        EXPECT_EQ(chart->Canvas()->Pen()->Color(), TColor(0x0000FF)) << bars;
        EXPECT_EQ(chart->Canvas()->Pen()->Width(), 3) << bars;
        chart->Canvas()->SetBackMode(cbmOpaque);
        s->DrawLegendShape(0, {0, 0, 20, 10});
        EXPECT_EQ(chart->Canvas()->BackMode(), cbmTransparent) << bars;
    }
}

TEST_F(ErrorBarTest, HighLowBandTakesTheLowBrushWhereHighIsBelow)
{
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = NewSeries<THighLowSeries>();
    // The two brushes told apart on the canvas by their hatch.
    s->Brush()->SetStyle(bsSolid);
    s->LowBrush()->SetStyle(bsDiagCross);
    s->AddHighLow(0, 10, 5);
    s->AddHighLow(1, 12, 6);
    s->AddHighLow(2, 4, 8);
    EXPECT_EQ(s->MaxYValue(), 12);
    EXPECT_EQ(s->MinYValue(), 4);
    Draw();
    std::vector<TCanvasCall> bands;
    for (const TCanvasCall& c : canvas->CallsOf(QStringLiteral("Polygon")))
        if (!c.PenVisible && c.Args.size() == 8u)
            bands.push_back(c);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].BrushStyle, bsSolid);
    EXPECT_EQ(bands[0].Args[6], s->CalcXPos(1)) << "the first band ends at the second point";
    EXPECT_EQ(bands[1].BrushStyle, bsDiagCross) << "the high below the low";
    EXPECT_EQ(bands[1].Args[6], s->CalcXPos(2));
    chart->SetBufferedDisplay(false);
    const int x = (s->CalcXPos(0) + s->CalcXPos(1)) / 2;
    EXPECT_EQ(s->Clicked(x, s->CalcYPosValue(8)), 1);
    EXPECT_EQ(s->Clicked(x, s->CalcYPosValue(11.5)), -1);
}

// The low-high line of the last point is drawn in that point's colour, whatever the pen's;
// the earlier ones take the pen's colour.
TEST_F(ErrorBarTest, TheLastLowHighLineTakesThePointsColour)
{
    auto* s = NewSeries<THighLowSeries>();
    s->Pen()->SetColor(clRed);
    s->AddHighLow(0.3, 10, 2, {}, clBlue);  // off the grid lines
    s->AddHighLow(1.3, 12, 4, {}, clGreen);
    s->GetVertAxis()->SetMinMax(0, 14);
    s->GetHorizAxis()->SetMinMax(-1, 2);
    auto picture = Draw();
    const int y = s->CalcYPosValue(7.3);
    // The line is smoothed over two pixels: the colour of the channel that stands out.
    auto shows = [&](int X, int Channel) {
        for (int dx = -1; dx <= 1; ++dx) {
            const TColor c = Pixel(*picture, X + dx, y);
            const int ch[3] = {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
            if (ch[Channel] > ch[(Channel + 1) % 3] + 40 && ch[Channel] > ch[(Channel + 2) % 3] + 40)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(shows(s->CalcXPos(0), 0)) << "red: the pen's colour";
    EXPECT_TRUE(shows(s->CalcXPos(1), 1)) << "green: the point's own";
    EXPECT_FALSE(shows(s->CalcXPos(1), 0));
}

// The gallery's samples drawn together: a whisker over each error bar, and the solid
// high-low style filling the band between the highs and the lows in the series' colour.
TEST_F(ErrorBarTest, Pictures)
{
    auto* e = NewSeries<TErrorBarSeries>();
    e->FillSampleValues(8);
    e->ErrorPen()->SetColor(0x0000FE);  // no other line is drawn in it
    auto* h = NewSeries<THighLowSeries>();
    h->FillSampleValues(8);
    THighLowSeries::SetSubGallery(h, 1);
    const auto picture = Draw();
    testsupport::savePicture(picture->Image(), QStringLiteral("error-bars-high-low"));
    ASSERT_EQ(e->Count(), 8);
    // The middle of the first band filled, from the first point to the second.
    const int i = 1;
    const int x = (h->CalcXPos(i - 1) + h->CalcXPos(i)) / 2;
    const int y = (h->CalcYPosValue(h->HighValues()->GetValue(i - 1)) + h->CalcYPosValue(h->LowValues()->GetValue(i - 1)) +
                   h->CalcYPosValue(h->HighValues()->GetValue(i)) + h->CalcYPosValue(h->LowValues()->GetValue(i))) /
                  4;
    EXPECT_EQ(Pixel(*picture, x, y), h->GetValueColor(i - 1)) << "the solid style fills the band";
    // Drawn again on a canvas that keeps the lines: a line and a cap above each bar.
    auto* canvas = new TRecordingCanvas;
    chart->SetInternalCanvas(canvas);
    Draw();
    const auto whiskers = canvas->Segments(0x0000FE);
    ASSERT_EQ(whiskers.size(), 16u) << "one whisker above each bar";
    for (std::size_t k = 0; k < whiskers.size(); k += 2)
        EXPECT_LT(whiskers[k].To.Y, whiskers[k].From.Y) << "upwards, " << k / 2;
}

}  // namespace error_bar_test
