#include "chart/series/HistogramSeries.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/series/SeriesChartFixture.h"
#include "chart/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace duz {
namespace {

class HistogramSeriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart = charttest::MakeFlatChart(400, 300, /*ShowLegend=*/true);
    }

    template <class T>
    T* AddSeries()
    {
        return charttest::AttachSeries<T>(*chart);
    }

    std::unique_ptr<TBitmap> Draw()
    {
        return std::unique_ptr<TBitmap>(chart->DuzCreateBitmap(0xFFFFFF, chart->GetRectangle()));
    }

    static TColor Pixel(TBitmap& B, int X, int Y) { return gdi::FromPixel(B.Image().pixel(X, Y)); }

    std::unique_ptr<TChart> chart;
};

TEST_F(HistogramSeriesTest, DrawsTouchingFilledBars)
{
    auto* s = AddSeries<THistogramSeries>();
    s->SetSeriesColor(clRed);
    s->Pen()->SetColor(clBlue);
    for (int i = 0; i < 4; ++i)
        s->AddXY(i, 2 + i);
    auto bmp = Draw();
    s->CalcFirstLastVisibleIndex();
    const TChartAxis* h = s->GetHorizAxis();
    const TChartAxis* v = s->GetVertAxis();
    ASSERT_NE(h, nullptr);
    // Between two neighbouring points the bars touch: no background column between them.
    const int mid = (s->CalcXPos(1) + s->CalcXPos(2)) / 2;
    const int low = v->CalcYPosValue(2.1);
    EXPECT_EQ(Pixel(*bmp, s->CalcXPos(1), low), clRed);
    EXPECT_EQ(Pixel(*bmp, mid + 3, low), clRed);
    EXPECT_EQ(Pixel(*bmp, mid - 3, low), clRed);
    // The top of the third bar is outlined with the series pen.
    // (the device draws the blue pen slightly mixed, so test that blue dominates)
    const TColor top = Pixel(*bmp, s->CalcXPos(2), s->CalcYPos(2));
    EXPECT_GT((top >> 16) & 0xFF, 2 * (top & 0xFF)) << std::hex << top;
    // Above the bar: background.
    EXPECT_NE(Pixel(*bmp, s->CalcXPos(0), s->CalcYPos(3)), clRed);

    // Clicks: inside bar 1, on the last bar, outside every bar.
    EXPECT_EQ(s->Clicked(s->CalcXPos(1), low), 1);
    EXPECT_EQ(s->Clicked(s->CalcXPos(3), low), 3);
    EXPECT_EQ(s->Clicked(s->CalcXPos(0), s->CalcYPos(3) - 5), -1);
}

TEST_F(HistogramSeriesTest, MarginsFollowPointsPerPage)
{
    auto* s = AddSeries<THistogramSeries>();
    for (int i = 0; i < 100; ++i)
        s->AddXY(i, 1);
    Draw();
    chart->Pages().SetMaxPointsPerPage(10);
    const int size = s->GetHorizAxis()->IAxisSize;
    int a = 0, b = 0;
    s->CalcHorizMargins(a, b);
    EXPECT_EQ(a, (size / 10) / 2);
    EXPECT_EQ(b, (size / 10) / 2 + s->Pen()->Width());
    s->Pen()->Hide();
    s->CalcHorizMargins(a, b);
    EXPECT_EQ(b, a);
    s->CalcVerticalMargins(a, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(HistogramSeriesTest, BarsBelowTheOriginAreFilledAndClickable)
{
    auto* s = AddSeries<THistogramSeries>();
    s->SetSeriesColor(clGreen);
    s->SetUseYOrigin(true);
    s->SetYOrigin(0);
    s->AddXY(0, 3);
    s->AddXY(1, -2);
    s->AddXY(2, 4);
    auto bmp = Draw();
    s->CalcFirstLastVisibleIndex();
    const int y = s->GetVertAxis()->CalcYPosValue(-1);
    EXPECT_EQ(Pixel(*bmp, s->CalcXPos(1), y), clGreen);
    EXPECT_EQ(s->Clicked(s->CalcXPos(1), y), 1);
}

// A drawing pass widens the visible range by one point on each side, once: with the
// axis showing 10..20 of 100 classes, the bars 9 and 21 take part and 8 and 22 do not,
// so a click beyond the axis end never reports a bar that lies two slots outside.
TEST_F(HistogramSeriesTest, DrawingWidensTheVisibleRangeOnce)
{
    auto* s = AddSeries<THistogramSeries>();
    s->SetSeriesColor(clRed);
    for (int i = 0; i < 100; ++i)
        s->AddXY(i, 1 + i % 7);
    chart->BottomAxis()->SetMinMax(10, 20);
    chart->ClipPoints = false;
    auto bmp = Draw();
    EXPECT_EQ(s->FirstVisibleIndex, 9);
    EXPECT_EQ(s->LastVisibleIndex, 21);
    // Left of bar 9 lies bar 8's slot, inside the chart's left margin.
    const int y = s->GetVertAxis()->IEndPos - 2;
    const int slot8 = s->CalcXPos(8);
    EXPECT_EQ(s->Clicked(slot8, y), -1);
    EXPECT_EQ(s->Clicked(s->CalcXPos(9), y), 9);
    // The two-slots-out bar is not painted either.
    if (slot8 >= 0)
        EXPECT_NE(Pixel(*bmp, slot8, y), clRed);
}

TEST_F(HistogramSeriesTest, SinglePointDrawsOneSlotWide)
{
    auto* s = AddSeries<THistogramSeries>();
    s->SetSeriesColor(clRed);
    s->AddXY(5, 3);
    auto bmp = Draw();
    s->CalcFirstLastVisibleIndex();
    const int x = s->CalcXPos(0);
    const int y = (s->CalcYPos(0) + s->GetVertAxis()->IEndPos) / 2;
    EXPECT_EQ(Pixel(*bmp, x, y), clRed);
    EXPECT_EQ(Pixel(*bmp, x + 10, y), clRed);
}

TEST_F(HistogramSeriesTest, HorizontalTwinGrowsFromTheLeft)
{
    auto* s = AddSeries<THorizHistogramSeries>();
    s->SetSeriesColor(clRed);
    for (int i = 0; i < 3; ++i)
        s->AddXY(2 + i, i);
    EXPECT_FALSE(s->YMandatory());
    auto bmp = Draw();
    s->CalcFirstLastVisibleIndex();
    const int x = s->GetHorizAxis()->CalcXPosValue(2.1);
    EXPECT_EQ(Pixel(*bmp, x, s->CalcYPos(1)), clRed);
    EXPECT_EQ(s->Clicked(x, s->CalcYPos(1)), 1);
}

TEST_F(HistogramSeriesTest, SettingsCopyAndSubGallery)
{
    auto* a = AddSeries<THistogramSeries>();
    a->SetUseYOrigin(true);
    a->SetYOrigin(2.5);
    THistogramSeries b;
    b.Assign(a);
    EXPECT_TRUE(b.UseYOrigin());
    EXPECT_EQ(b.YOrigin(), 2.5);

    struct Case { int Index; bool BrushClear; bool PenVisible; bool Lines; int Transparency; };
    const Case Cases[] = {{1, true, true, false, 0}, {2, false, false, false, 0}, {3, false, true, true, 0},
                          {4, false, true, false, 30}, {7, false, true, false, 0}};
    for (const Case& C : Cases) {
        THistogramSeries g;
        THistogramSeries::SetSubGallery(&g, C.Index);
        EXPECT_EQ(g.Brush()->Style() == bsClear, C.BrushClear) << C.Index;
        EXPECT_EQ(g.Pen()->Visible(), C.PenVisible) << C.Index;
        EXPECT_EQ(g.LinesPen()->Visible(), C.Lines) << C.Index;
        EXPECT_EQ(g.Transparency(), C.Transparency) << C.Index;
    }
    EXPECT_EQ(a->GetEditorClass(), QStringLiteral("THistogramSeriesEditor"));

    // The captions come from the message table, so a replaced table shows in the gallery.
    EXPECT_EQ(THistogramSeries::SubGalleryNames(),
              (QStringList{QStringLiteral("Normal"), QStringLiteral("Hollow"), QStringLiteral("No Border"),
                           QStringLiteral("Lines"), QStringLiteral("Transparency")}));
    const QString lines = DuzMsg_Lines, transparency = DuzMsg_Transparency;
    DuzMsg_Lines = QStringLiteral("Linien");
    DuzMsg_Transparency = QStringLiteral("Transparenz");
    const QStringList replaced = THistogramSeries::SubGalleryNames();
    DuzMsg_Lines = lines;
    DuzMsg_Transparency = transparency;
    EXPECT_EQ(replaced.mid(3), (QStringList{QStringLiteral("Linien"), QStringLiteral("Transparenz")}));
}

} // namespace
} // namespace duz

namespace duz {
namespace {

// Keeps the vertical lines drawn in one pen colour, with their two ends.
class DividerCanvas : public charttest::TRecordingCanvas {
public:
    void MoveTo(int X, int Y) override
    {
        from = {X, Y};
        TRecordingCanvas::MoveTo(X, Y);
    }
    void LineTo(int X, int Y) override
    {
        if (Pen()->Color() == Colour && Pen()->Visible() && X == from.X)
            lines.push_back({from, {X, Y}});
        TRecordingCanvas::LineTo(X, Y);
    }
    TColor Colour = clNone;
    TPoint from;
    std::vector<std::pair<TPoint, TPoint>> lines;
};

// Where a dividing line ends depends on the series' own outline, not on the hover pen
// that outlines the hovered bar.
TEST_F(HistogramSeriesTest, TheHoveredBarsDividerEndsWhereTheOthersDo)
{
    auto* canvas = new DividerCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = AddSeries<THistogramSeries>();
    s->Pen()->Hide();
    s->LinesPen()->Show();
    s->LinesPen()->SetColor(0x123456);
    s->Selected()->Hover()->Pen()->SetColor(0x654321);
    for (double v : {4.0, 6.0, 6.0})
        s->Add(v);
    // The divider before a bar lies between its point and the one before, and starts on
    // the base line, below every other vertical line there.
    auto divider = [&](int Bar) {
        std::pair<TPoint, TPoint> best{{0, INT_MIN}, {0, 0}};
        for (const auto& l : canvas->lines)
            if (l.first.X > s->CalcXPos(Bar - 1) && l.first.X < s->CalcXPos(Bar) && l.first.Y > best.first.Y)
                best = l;
        return best;
    };
    canvas->Colour = 0x123456;
    Draw();
    const auto plain = divider(2);
    ASSERT_NE(plain.first.Y, INT_MIN);
    s->Selected()->SetHoverIndex(2);
    ASSERT_TRUE(s->HoverEnabled());
    canvas->lines.clear();
    canvas->Colour = 0x654321;
    Draw();
    const auto hovered = divider(2);
    ASSERT_NE(hovered.first.Y, INT_MIN);
    EXPECT_EQ(hovered.first, plain.first);
    EXPECT_EQ(hovered.second, plain.second);
}

// The hovered bar of a lying series keeps its side where the series' own pen puts it.
TEST_F(HistogramSeriesTest, TheHoveredLyingBarKeepsItsSide)
{
    auto* canvas = new DividerCanvas;
    chart->SetInternalCanvas(canvas);
    auto* s = AddSeries<THorizHistogramSeries>();
    s->Pen()->SetWidth(3);
    s->Selected()->Hover()->Pen()->SetColor(0x654321);
    s->Selected()->Hover()->Pen()->SetWidth(1);
    for (int i = 0; i < 3; ++i)
        s->AddXY(2 + i, i);
    s->Selected()->SetHoverIndex(1);
    ASSERT_TRUE(s->HoverEnabled());
    canvas->Colour = 0x654321;
    Draw();
    ASSERT_FALSE(canvas->lines.empty());
    EXPECT_EQ(canvas->lines.front().first.X, s->CalcXPos(1) + 1 - 3);
}

}  // namespace
}  // namespace duz
