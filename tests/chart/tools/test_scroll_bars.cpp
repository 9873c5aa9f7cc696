// The scroll bar drawn on the chart, its axis and legend forms, and the thumb pictures.
#include "ToolsFixture.h"

#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/engine/AxisPanel.h"
#include "chart/support/PropertyStream.h"
#include "chart/tools/ScrollBarTools.h"
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"

#include <QFile>

namespace duz::toolstest {

namespace {

// A bar over a fixed rectangle and count, as a descendant supplies them.
class TFixedBar : public TDuzScrollBar {
public:
    using TDuzScrollBar::TDuzScrollBar;
    TRect Where{20, 40, 220, 60};
    bool Shown = true;
    bool ShouldDraw(TRect& Rect) override
    {
        Rect = Where;
        return Shown && TotalCount() > 0;
    }
};

class ScrollBarTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        bar = AddTool<TFixedBar>();
        bar->Max = 100;
        bar->ThumbLength = 20;
    }
    TFixedBar* bar = nullptr;
};

}  // namespace

TEST_F(ScrollBarTest, GeometryAlongTheAttachmentRectangle)
{
    ASSERT_TRUE(bar->CalcGeometry());
    // Horizontal: below the rectangle, arrows S wide at both ends.
    EXPECT_EQ(bar->MainRectangle(), (TRect{20, 60, 220, 78}));
    EXPECT_EQ(bar->ScrollRectangle(), (TRect{38, 60, 202, 78}));
    EXPECT_EQ(bar->DecRectangle(), (TRect{20, 60, 38, 78}));
    EXPECT_EQ(bar->IncRectangle(), (TRect{202, 60, 220, 78}));
    const auto dec = bar->DecArrow();
    EXPECT_EQ(dec[0], (TPoint{23, 69}));
    EXPECT_EQ(dec[1], (TPoint{35, 63}));
    // Thumb: 20 of 100 over a 164 pixel track.
    struct Case {
        int position, begin, end;
    } cases[] = {{0, 38, 38 + 33 + 1}, {50, 38 + 82, 38 + 82 + 33 + 1}, {80, 38 + 131, 202}};
    for (const Case& c : cases) {
        bar->SetPosition(c.position);
        ASSERT_TRUE(bar->CalcGeometry());
        EXPECT_EQ(std::pair(bar->ThumbBegin(), bar->ThumbEnd()), std::pair(c.begin, c.end)) << c.position;
    }
    // Vertical: inside the rectangle at its right edge.
    bar->SetHorizontal(false);
    bar->Where = {20, 40, 60, 240};
    bar->CalcGeometry();
    EXPECT_EQ(bar->MainRectangle(), (TRect{41, 40, 60, 240}));
    EXPECT_EQ(bar->IncRectangle(), (TRect{41, 222, 60, 240}));
}

// Exact halves round to even: 8 counts over the 164 pixel track are 20.5 pixels each.
TEST_F(ScrollBarTest, ThumbPixelsRoundHalvesToEven)
{
    bar->Max = 8;
    bar->ThumbLength = 1;
    bar->SetPosition(1);
    ASSERT_TRUE(bar->CalcGeometry());
    EXPECT_EQ(bar->ThumbBegin(), 38 + 20);
    EXPECT_EQ(bar->ThumbEnd(), 38 + 20 + 20 + 1);
    bar->InflateThumbLength(true, 2.5);
    EXPECT_EQ(bar->ThumbLength, 3);
}

// A release ends the press and repaints the chart, whatever the press was on.
TEST_F(ScrollBarTest, EveryReleaseRepaints)
{
    class TInvalidationCount : public TDuzCanvas3D {
    public:
        void Invalidate() override
        {
            ++Count;
            TDuzCanvas3D::Invalidate();
        }
        int Count = 0;
    };
    auto* canvas = new TInvalidationCount;
    chart->SetInternalCanvas(canvas);
    ASSERT_TRUE(bar->CalcGeometry());
    const TRect inc = bar->IncRectangle();
    for (const TPoint at : {TPoint{300, 200}, TPoint{inc.Left + 5, inc.Top + 5}}) {
        Down(at.X, at.Y);
        const int before = canvas->Count;
        Up(at.X, at.Y);
        EXPECT_GT(canvas->Count, before) << at.X << "," << at.Y;
    }
}

TEST_F(ScrollBarTest, WithoutArrowsTheTrackIsTheWholeBar)
{
    bar->SetArrows(false);
    bar->ThumbLength = 100;
    ASSERT_TRUE(bar->CalcGeometry());
    EXPECT_EQ(bar->ScrollRectangle(), bar->MainRectangle());
    EXPECT_EQ(bar->ThumbBegin(), 20);
    EXPECT_EQ(bar->ThumbEnd(), 220);
    EXPECT_FALSE(bar->ClickedDec({25, 65}));
}

TEST_F(ScrollBarTest, FullThumbAndDisabledIncArrow)
{
    bar->ThumbLength = 100;
    bar->ArrowBrush()->SetColor(0x0000FF);
    bar->DisabledArrow()->SetColor(0x00FF00);
    bar->Thumb()->Brush()->SetColor(0xFF0000);
    const QImage image = Paint();
    EXPECT_EQ(bar->ThumbBegin(), 38);
    EXPECT_EQ(bar->ThumbEnd(), 202);
    const TRect inc = bar->IncRectangle();
    // Both arrows are disabled: at position 0 and at the last position at once.
    EXPECT_EQ(Pixel(image, inc.Left + 9, inc.Top + 9), TColor(0x00FF00));
    EXPECT_EQ(Pixel(image, 120, 69), TColor(0xFF0000));
}

TEST_F(ScrollBarTest, HoldingTheIncButtonRepeats)
{
    bar->Max = 23;
    bar->ThumbLength = 20;
    ASSERT_TRUE(bar->CalcGeometry());
    const TRect inc = bar->IncRectangle();
    int scrolled = 0;
    bar->OnScrolled = [&](TObject*) { ++scrolled; };
    Down(inc.Left + 5, inc.Top + 5);
    EXPECT_EQ(bar->Position(), 1);  // at once
    ASSERT_NE(bar->Timer(), nullptr);
    EXPECT_EQ(bar->Timer()->Interval(), 250);
    EXPECT_TRUE(bar->Timer()->Fire());
    EXPECT_EQ(bar->Position(), 2);
    EXPECT_EQ(bar->Timer()->Interval(), 50);
    EXPECT_TRUE(bar->Timer()->Fire());
    EXPECT_EQ(bar->Position(), 3);  // the last position
    EXPECT_TRUE(bar->Timer()->Fire());
    EXPECT_EQ(bar->Position(), 3);  // and the repeat stops there
    EXPECT_FALSE(bar->Timer()->Enabled());
    Up(inc.Left + 5, inc.Top + 5);
    EXPECT_EQ(scrolled, 4);

    // A bar that stops being drawn while held goes on repeating where it was pressed.
    bar->Max = 30;
    bar->SetPosition(0);
    Down(inc.Left + 5, inc.Top + 5);
    bar->Shown = false;
    EXPECT_TRUE(bar->Timer()->Fire());
    EXPECT_EQ(bar->Position(), 2);
    EXPECT_TRUE(bar->Timer()->Enabled());
    Up(inc.Left + 5, inc.Top + 5);
}

TEST_F(ScrollBarTest, TrackClicksStepByAQuarterOfTheVisibleCount)
{
    bar->SetPosition(50);
    ASSERT_TRUE(bar->CalcGeometry());
    Down(bar->ThumbBegin() - 5, 69);
    Up(bar->ThumbBegin() - 5, 69);
    EXPECT_EQ(bar->Position(), 45);
    bar->CalcGeometry();
    Down(bar->ThumbEnd() + 5, 69);
    Up(bar->ThumbEnd() + 5, 69);
    EXPECT_EQ(bar->Position(), 50);
    // At the start a backward step changes nothing.
    bar->SetPosition(0);
    bar->CalcGeometry();
    Down(bar->DecRectangle().Left + 5, 69);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_TRUE(bar->Timer() == nullptr || !bar->Timer()->Enabled());
    Up(bar->DecRectangle().Left + 5, 69);
}

TEST_F(ScrollBarTest, DraggingTheThumbAndItsEnds)
{
    bar->AllowResize = true;
    ASSERT_TRUE(bar->CalcGeometry());
    const int mid = (bar->ThumbBegin() + bar->ThumbEnd()) / 2;
    Down(mid, 69);
    EXPECT_EQ(bar->PressedPart(), spThumb);
    Move(mid + 41, 69);  // a quarter of the track
    EXPECT_EQ(bar->Position(), 25);
    Up(mid + 41, 69);
    bar->CalcGeometry();
    Down(bar->ThumbEnd() - 1, 69);
    EXPECT_EQ(bar->PressedPart(), spResizeInc);
    const int end = bar->ThumbEnd();
    Move(end + 40, 69);  // 41 pixels from the press: a quarter of the count
    EXPECT_EQ(bar->ThumbLength, 20 + 25);
    Up(end + 40, 69);
    EXPECT_EQ(bar->PressedPart(), spNone);
}

TEST_F(ScrollBarTest, HoverOutlinesTheArrowByXor)
{
    bar->SetPosition(10);
    Paint();
    const auto dec = bar->DecArrow();
    const TPoint edge{(dec[1].X + dec[2].X) / 2, (dec[1].Y + dec[2].Y) / 2};
    const TColor before = ScreenPixel(edge.X, edge.Y);
    Move(bar->DecRectangle().Left + 9, 69);
    EXPECT_NE(ScreenPixel(edge.X, edge.Y), before);
    Move(120, 200);
    EXPECT_EQ(ScreenPixel(edge.X, edge.Y), before);
}

// A bar shorter than its two arrows is still drawn; with no track, a pixel moved counts
// for nothing and the position stays.
TEST_F(ScrollBarTest, ABarShorterThanItsArrowsDrawsButMovesNothing)
{
    bar->Where = {20, 40, 50, 60};
    EXPECT_TRUE(bar->CalcGeometry());
    EXPECT_EQ(bar->CalcDelta(30, 20), 0);
    const QImage image = Paint();
    EXPECT_NE(Pixel(image, 20, 69), TColor(0xFFFFFF)) << "the bar's outline";
    Down(35, 69);
    Move(45, 69);
    Up(45, 69);
    EXPECT_EQ(bar->Position(), 0);
}

// --- thumb pictures ----------------------------------------------------------------------------------------

TEST(ThumbPicturesTest, ResourcesAndTheSizeRule)
{
    StartToolsLibrary();
    struct Case {
        TScrollThumbStyle style;
        qint64 fileSize;
        int width, height;
    } cases[] = {{stsThumb1, 1384, 28, 16}, {stsThumb2, 472, 8, 18}, {stsThumb3, 1480, 26, 18}, {stsThumb4, 320, 6, 14}};
    for (const Case& c : cases) {
        const QString name = QStringLiteral("DuzThumb%1").arg(int(c.style));
        EXPECT_EQ(QFile(QStringLiteral(":/duz/") + name).size(), c.fileSize) << c.style;
        TBitmap bitmap;
        ASSERT_NO_THROW(LoadBitmapFromResourceName(&bitmap, name));
        EXPECT_EQ(std::pair(bitmap.Width(), bitmap.Height()), std::pair(c.width, c.height));

        TDuzScrollBar bar;
        bar.Thumb()->SetStyle(c.style);
        EXPECT_EQ(bar.Thumb()->Size(), c.width);
        EXPECT_EQ(bar.Size(), c.height);
        EXPECT_TRUE(bar.ThumbBrush()->HasGraphic());
    }
    TDuzScrollBar bar;
    bar.Thumb()->SetStyle(stsThumb2);
    bar.Thumb()->SetStyle(stsCustom);
    EXPECT_FALSE(bar.ThumbBrush()->HasGraphic());
    TBitmap none;
    EXPECT_THROW(LoadBitmapFromResourceName(&none, QStringLiteral("NoSuchThumb")), EResNotFound);
}

// The thumb's picture is written under the thumb's own name also when a style chose it.
TEST(ThumbPicturesTest, TheThumbImageIsWrittenWhateverTheStyle)
{
    StartToolsLibrary();
    const QByteArray imageData = QByteArray(1, char(10)) + "Image.Data";
    TDuzScrollBar bar;
    EXPECT_FALSE(charttest::PropertiesOf(bar.Thumb()).contains(imageData)) << "no picture";
    bar.Thumb()->SetStyle(stsThumb2);
    EXPECT_TRUE(charttest::PropertiesOf(bar.Thumb()).contains(imageData));
}

// The bar's own brushes and pen start as designed; the outline follows the desktop's
// window-frame colour, as the system colour it is.
TEST(ScrollBarLookTest, StartingBrushesAndPen)
{
    StartToolsLibrary();
    TDuzScrollBar bar;
    EXPECT_EQ(bar.Pen()->Color(), clWindowFrame);
    EXPECT_EQ(bar.Brush()->Color(), TColor(0xFFFFFF));
    EXPECT_EQ(bar.BackColor(), TColor(0xF0F0F0));
    EXPECT_EQ(bar.ArrowBrush()->BackColor(), TColor(0x808080));
    EXPECT_EQ(bar.DisabledArrow()->BackColor(), TColor(0xFFFFFF));
    EXPECT_EQ(bar.ThumbBrush()->Color(), TColor(0xC0C0C0));
    EXPECT_EQ(bar.ThumbBrush()->BackColor(), TColor(0xC0C0C0));
    EXPECT_FALSE(bar.Thumb()->Pen()->Visible());
}

// The thumb's brush and length are written also under the bar's own names: the brush has
// no default, the length is written when it is not 0, and both read back.
TEST(ScrollBarLookTest, ThumbBrushAndThumbSizeAreWrittenUnderTheBarsNames)
{
    StartToolsLibrary();
    TDuzScrollBar bar;
    QByteArray bytes = charttest::PropertiesOf(&bar);
    EXPECT_TRUE(bytes.contains("ThumbBrush"));
    EXPECT_FALSE(bytes.contains("ThumbSize")) << "0 is its default";
    bar.SetThumbSize(7);
    bar.ThumbBrush()->SetColor(0x0000FF);
    bytes = charttest::PropertiesOf(&bar);
    EXPECT_TRUE(bytes.contains("ThumbSize"));
    TDuzScrollBar copy;
    charttest::ReadInto(&copy, bytes);
    EXPECT_EQ(copy.ThumbSize(), 7);
    EXPECT_EQ(copy.ThumbBrush()->Color(), TColor(0x0000FF));
}

// --- axis scroll bar --------------------------------------------------------------------------------------

class AxisScrollBarTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        TLineSeries* s = AddLine({});
        s->AddXY(100, 1);
        s->AddXY(200, 2);
        bar = AddTool<TAxisScrollBarTool>();
    }
    TAxisScrollBarTool* bar = nullptr;
};

TEST_F(AxisScrollBarTest, ThumbShowsTheAxisPartOfTheData)
{
    EXPECT_EQ(bar->Axis(), chart->GetBottomAxis());  // picked with the chart
    EXPECT_TRUE(bar->Horizontal());
    TChartAxis* axis = chart->GetBottomAxis();
    axis->SetMinMax(125, 150);
    Paint();
    EXPECT_EQ(bar->Position(), 250);
    EXPECT_EQ(bar->CurrentCount(), 250);
    EXPECT_EQ(bar->TotalCount(), 1000);
    bar->SetPosition(500);
    EXPECT_DOUBLE_EQ(axis->Minimum(), 150);
    EXPECT_DOUBLE_EQ(axis->Maximum(), 175);
    // The end pointing to larger values zooms the maximum.
    bar->InflateThumbLength(true, 100);
    EXPECT_DOUBLE_EQ(axis->Maximum(), 185);
    EXPECT_DOUBLE_EQ(axis->Minimum(), 150);
    bar->InflateThumbLength(false, 50);
    EXPECT_DOUBLE_EQ(axis->Minimum(), 155);
    EXPECT_EQ(bar->Position(), 550);
    // A zoom that would turn the range over is not taken.
    bar->InflateThumbLength(true, -400);
    EXPECT_DOUBLE_EQ(axis->Maximum(), 185);
}

// A quarter unit of the 100 wide data range is 2.5 of the bar's 1000: both round to even.
TEST_F(AxisScrollBarTest, PositionAndVisibleCountRoundHalvesToEven)
{
    chart->GetBottomAxis()->SetMinMax(100.25, 100.5);
    Paint();
    EXPECT_EQ(bar->CurrentCount(), 2);
    EXPECT_EQ(bar->Position(), 2);
}

TEST_F(AxisScrollBarTest, RoomBesideTheAxis)
{
    TChartAxis* bottom = chart->GetBottomAxis();
    EXPECT_EQ(bottom->IExtraSpace, 18 + 5);
    bar->SetMargin(10);
    EXPECT_EQ(bottom->IExtraSpace, 28);
    bar->SetActive(false);
    EXPECT_EQ(bottom->IExtraSpace, 0);
    bar->SetActive(true);
    bar->SetAxis(chart->GetLeftAxis());
    EXPECT_EQ(bottom->IExtraSpace, 0);
    EXPECT_EQ(chart->GetLeftAxis()->IExtraSpace, 28);
    EXPECT_FALSE(bar->Horizontal());
    delete bar;
    EXPECT_EQ(chart->GetLeftAxis()->IExtraSpace, 0);
}

TEST_F(AxisScrollBarTest, TheBarLiesBelowTheLabels)
{
    PlainCanvas();
    chart->SetBounds(0, 0, 400, 340);
    chart->GetBottomAxis()->SetMinMax(125, 150);
    bar->Pen()->SetColor(0x0000FF);
    const QImage image = Paint();
    TRect R;
    ASSERT_TRUE(bar->ShouldDraw(R));
    const TRect axisRect = chart->GetBottomAxis()->AxisRect();
    EXPECT_EQ(R.Top, axisRect.Top + 5 + axisRect.Height());
    const TRect main = bar->MainRectangle();
    EXPECT_EQ(Pixel(image, (main.Left + main.Right) / 2, main.Bottom - 1), TColor(0x0000FF));
}

// --- legend scroll bar ------------------------------------------------------------------------------------

class LegendScrollBarTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        chart->SetBounds(0, 0, 400, 400);
        series = AddLine({});
        for (int i = 0; i < 30; ++i)
            series->Add(i);
        chart->Legend()->SetVisible(true);
        chart->Legend()->SetLegendStyle(lsValues);
        chart->Legend()->SetMaxNumRows(10);
        bar = AddTool<TLegendScrollBar>();
    }
    TLineSeries* series = nullptr;
    TLegendScrollBar* bar = nullptr;
};

TEST_F(LegendScrollBarTest, ThirtyItemsTenShown)
{
    PlainCanvas();
    bar->ThumbBrush()->SetColor(0xFF0000);
    const QImage image = Paint();
    // The thumb, a third of the track, at the top of the bar inside the legend's right edge.
    const TRect thumb = bar->ThumbRectangle();
    EXPECT_EQ(Pixel(image, (thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2), TColor(0xFF0000));
    EXPECT_EQ(bar->MainRectangle().Right, chart->Legend()->ShapeBounds.Right);
    EXPECT_NEAR(thumb.Height(), bar->ScrollRectangle().Height() / 3, 2);
    EXPECT_EQ(bar->TotalCount(), 30);
    EXPECT_EQ(bar->CurrentCount(), 10);
    EXPECT_EQ(bar->DeltaMain(), 2);
    EXPECT_FALSE(bar->Horizontal());
    ASSERT_TRUE(bar->CalcGeometry());
    // A click on the track after the thumb scrolls by two items.
    Down(bar->MainRectangle().Left + 5, bar->ThumbEnd() + 5);
    Up(bar->MainRectangle().Left + 5, bar->ThumbEnd() + 5);
    EXPECT_EQ(chart->Legend()->FirstValue(), 2);
    Paint();
    EXPECT_EQ(bar->TotalCount(), 30);
    EXPECT_EQ(bar->Position(), 2);
}

TEST_F(LegendScrollBarTest, RoomOnlyWhenShownAndActive)
{
    Paint();
    const int withBar = chart->Legend()->ShapeBounds.Width();
    int size = 0;
    bar->LegendCalcSize(chart->Legend(), size);
    EXPECT_EQ(size, 18 + 1);
    bar->SetActive(false);
    Paint();
    EXPECT_EQ(chart->Legend()->ShapeBounds.Width(), withBar - 19);
    size = 0;
    bar->LegendCalcSize(chart->Legend(), size);
    EXPECT_EQ(size, 0);
    // All items fit and the list is at its start: no bar when only needed.
    bar->SetActive(true);
    chart->Legend()->SetMaxNumRows(0);
    bar->DrawStyle = dsWhenNeeded;
    series->Clear();
    for (int i = 0; i < 3; ++i)
        series->Add(i);
    Paint();
    TRect R;
    EXPECT_FALSE(bar->ShouldDraw(R));
    size = 0;
    bar->LegendCalcSize(chart->Legend(), size);
    EXPECT_EQ(size, 0);
}

TEST_F(LegendScrollBarTest, PagesOfAPagedChart)
{
    chart->Pages().SetMaxPointsPerPage(8);  // 30 points: 4 pages
    Paint();
    EXPECT_EQ(bar->TotalCount(), 4);
    EXPECT_EQ(bar->CurrentCount(), 1);
    EXPECT_EQ(bar->DeltaMain(), 1);
    int events = 0;
    bar->OnSetPosition = [&](TDuzScrollBar*, int) { ++events; };
    bar->SetPosition(2);
    EXPECT_EQ(chart->Pages().Current(), 3);
    EXPECT_EQ(bar->Position(), 2);
    EXPECT_EQ(events, 0) << "the legend's bar turns the page and nothing more";
}

// Shown only when needed: the legend's own items decide, paged or not.
TEST_F(LegendScrollBarTest, WhenNeededFollowsTheLegendItems)
{
    struct Case {
        const char* what;
        TLegendStyle style;
        int maxRows;  // 0: as many as fit
        int perPage;  // 0: not paged
        bool shown;
    };
    const Case cases[] = {
        {"30 values, 10 rows", lsValues, 10, 0, true},
        {"one series", lsSeries, 0, 0, false},
        // Paged: the page count the bar spans does not decide.
        {"one series, 4 pages", lsSeries, 0, 8, false},
        {"a page of 15 values, 10 rows, 2 pages", lsValues, 10, 15, true},
    };
    bar->DrawStyle = dsWhenNeeded;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chart->Legend()->SetLegendStyle(c.style);
        chart->Legend()->SetMaxNumRows(c.maxRows);
        chart->Pages().SetMaxPointsPerPage(c.perPage);
        chart->Invalidate();
        Paint();
        TRect R;
        EXPECT_EQ(bar->ShouldDraw(R), c.shown);
        int size = 0;
        bar->LegendCalcSize(chart->Legend(), size);
        EXPECT_EQ(size, c.shown ? 18 + 1 : 0);
    }
}

TEST_F(LegendScrollBarTest, ASecondBarTakesTheRoomAndKeepsItWhenTheFirstGoes)
{
    auto* second = new TLegendScrollBar(chart.get());
    second->SetParentChart(chart.get());
    Paint();
    int size = 0;
    ASSERT_TRUE(bool(chart->Legend()->OnCalcSize));
    second->SetSize(30);
    chart->Legend()->OnCalcSize(chart->Legend(), size);
    EXPECT_EQ(size, 30 + 1);  // the second bar's thickness
    delete bar;
    bar = nullptr;
    ASSERT_TRUE(bool(chart->Legend()->OnCalcSize));
    size = 0;
    chart->Legend()->OnCalcSize(chart->Legend(), size);
    EXPECT_EQ(size, 30 + 1);
    delete second;
    EXPECT_FALSE(bool(chart->Legend()->OnCalcSize));
}

TEST_F(LegendScrollBarTest, MovingToAnotherChartTakesTheHookAlong)
{
    EXPECT_TRUE(bool(chart->Legend()->OnCalcSize));
    TChart other;
    bar->SetParentChart(&other);
    EXPECT_FALSE(bool(chart->Legend()->OnCalcSize));
    EXPECT_TRUE(bool(other.Legend()->OnCalcSize));
    delete bar;
    EXPECT_FALSE(bool(other.Legend()->OnCalcSize));
}

}  // namespace duz::toolstest
