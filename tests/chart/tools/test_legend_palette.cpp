// Legend palette tool: entries, placement, drawing and the mouse.
#include "ToolsFixture.h"

#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/Titles.h"
#include "chart/series/Contour.h"
#include "chart/series/Surface.h"
#include "chart/tools/LegendPaletteTool.h"

#include <QBuffer>

namespace duz::toolstest {

// Gives each test a palette tool on the chart but no series, so a test chooses its own source of
// entries. The tool is held by a plain pointer that a test may clear after deleting it.
class LegendPaletteTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        tool = AddTool<TLegendPaletteTool>();
    }
    // Builds a 5 x 5 grid with heights x + z, so from 0 to 8, and a palette of red at 2, green at
    // 5 and blue at 8. The caller still has to hand the surface to the tool with SetSeries.
    TSurfaceSeries* Surface()
    {
        auto* surface = new TSurfaceSeries(chart.get());
        surface->SetParentChart(chart.get());
        surface->Clear();
        for (int x = 0; x < 5; ++x)
            for (int z = 0; z < 5; ++z)
                surface->AddXYZ(x, x + z, z);
        // Empties the palette first, so that exactly the three entries below are in it; the entry
        // count and the band colours in the tests depend on that.
        surface->ClearPalette();
        surface->AddPalette(2, 0x0000FF);
        surface->AddPalette(5, 0x00FF00);
        surface->AddPalette(8, 0xFF0000);
        surface->SetUsePalette(true);
        return surface;
    }
    TLegendPaletteTool* tool = nullptr;
};

TEST_F(LegendPaletteTest, Defaults)
{
    EXPECT_EQ(tool->Axis(), laBoth);
    EXPECT_EQ(tool->Left(), 10);
    EXPECT_EQ(tool->Top(), 10);
    EXPECT_EQ(tool->Width(), 100);
    EXPECT_EQ(tool->Height(), 200);
    EXPECT_TRUE(tool->Vertical());
    EXPECT_FALSE(tool->Smooth());
    EXPECT_FALSE(tool->Transparent());
    EXPECT_EQ(tool->Color(), TColor(0xFFFFFF));
    EXPECT_EQ(tool->Description(), QStringLiteral("Legend Palette"));
    EXPECT_FALSE(tool->HasPointer());
    EXPECT_EQ(tool->Pointer()->Style(), psDonut);
    EXPECT_EQ(tool->Pointer()->HorizSize(), 8);
    // Transparency shows in the colour as well: once it is on, Color() no longer gives white but
    // clNone.
    tool->SetTransparent(true);
    EXPECT_EQ(tool->Color(), clNone);
}

// The small chart's titles, shadow, emboss and gradient are the tool's own properties and
// go into the stream with it.
TEST_F(LegendPaletteTest, ThePaletteSeriesBelongsToTheToolAndGoesWithIt)
{
    EXPECT_EQ(tool->PaletteSeries()->Owner(), tool);
    EXPECT_EQ(tool->PaletteSeries()->ParentChart(), tool->Chart());
    Surface();
    Paint();
    // The host has been painted with the tool on it, so the second Paint shows that the chart no
    // longer reaches for the tool or its palette series once they are gone.
    delete tool;
    // The member would otherwise point to the deleted tool.
    tool = nullptr;
    Paint();
}

TEST_F(LegendPaletteTest, SmallChartDecorationsAreStoredWithTheTool)
{
    tool->Chart()->Title()->SetCaption(QStringLiteral("Levels"));
    tool->Chart()->SubTitle()->SetCaption(QStringLiteral("sub"));
    tool->Chart()->Foot()->SetCaption(QStringLiteral("foot"));
    tool->Chart()->SubFoot()->SetCaption(QStringLiteral("subfoot"));
    // SetSize gives one size for the shadow, which is read back below through HorizSize.
    tool->Chart()->Shadow()->SetSize(7);
    tool->Chart()->Emboss()->SetHorizSize(5);
    tool->Chart()->Gradient()->SetVisible(true);
    tool->Chart()->Gradient()->SetStartColor(0x123456);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    writer.WriteComponent(tool);
    // Closing the buffer and opening it again for reading puts the position back to the start,
    // where the reader must begin.
    buffer.close();
    TLegendPaletteTool copy;
    buffer.open(QIODevice::ReadOnly);
    TReader reader(buffer);
    reader.ReadComponent(&copy);
    EXPECT_EQ(copy.Chart()->Title()->Caption(), QStringLiteral("Levels"));
    EXPECT_EQ(copy.Chart()->SubTitle()->Caption(), QStringLiteral("sub"));
    EXPECT_EQ(copy.Chart()->Foot()->Caption(), QStringLiteral("foot"));
    EXPECT_EQ(copy.Chart()->SubFoot()->Caption(), QStringLiteral("subfoot"));
    EXPECT_EQ(copy.Chart()->Shadow()->HorizSize(), 7);
    EXPECT_EQ(copy.Chart()->Emboss()->HorizSize(), 5);
    // The gradient's settings are looked at only after it is known that reading has given the
    // small chart a gradient.
    ASSERT_TRUE(copy.Chart()->HasGradient());
    EXPECT_TRUE(copy.Chart()->Gradient()->Visible());
    EXPECT_EQ(copy.Chart()->Gradient()->StartColor(), TColor(0x123456));
}

TEST_F(LegendPaletteTest, PercentUnitsPlaceThePaletteOnTheHostChart)
{
    chart->SetBounds(0, 0, 800, 400);
    tool->SetPositionUnits(muPercent);
    tool->SetLeft(50);
    tool->SetTop(50);
    // Half of 800 x 400 puts the corner at 400, 200. Percent applies to the position alone: the
    // size stays 100 x 200 pixels, so the far corner is 500, 400.
    EXPECT_EQ(tool->PaletteRect(), (TRect{400, 200, 500, 400}));
    // The stored 50 and 50 are not converted when the unit changes; they are now read as pixels.
    tool->SetPositionUnits(muPixels);
    EXPECT_EQ(tool->PaletteRect(), (TRect{50, 50, 150, 250}));
}

TEST_F(LegendPaletteTest, SwitchingVerticalSwapsTheSizeAndAxes)
{
    tool->SetVertical(false);
    EXPECT_EQ(tool->Width(), 200);
    EXPECT_EQ(tool->Height(), 100);
    EXPECT_TRUE(tool->Chart()->BottomAxis()->Visible());
    EXPECT_FALSE(tool->Chart()->LeftAxis()->Visible());
    // Setting the same direction again must not swap the sizes a second time, or the width would
    // fall back to 100.
    tool->SetVertical(false);
    EXPECT_EQ(tool->Width(), 200);
    tool->SetVertical(true);
    EXPECT_EQ(tool->Width(), 100);
    EXPECT_TRUE(tool->Chart()->LeftAxis()->Visible());
    EXPECT_FALSE(tool->Chart()->TopAxis()->Visible());
}

TEST_F(LegendPaletteTest, AxisChoiceMovesThePaletteSeries)
{
    const std::pair<TLegendPaletteAxis, TVertAxis> cases[] = {
        {laDefault, aLeftAxis}, {laOther, aRightAxis}, {laBoth, aBothVertAxis}};
    // Each choice is checked on the palette series and then read back from the tool, so the
    // mapping has to hold in both directions.
    for (const auto& [axis, vert] : cases) {
        tool->SetAxis(axis);
        EXPECT_EQ(tool->PaletteSeries()->VertAxis(), vert);
        EXPECT_EQ(tool->Axis(), axis);
    }
}

TEST_F(LegendPaletteTest, EntriesFromPaletteSeriesContoursAndOthers)
{
    TSurfaceSeries* surface = Surface();
    tool->SetSeries(surface);
    Paint();
    // The tool keeps this one series and refills it when painted, so the pointer stays good
    // through the changes of source below.
    auto* bands = tool->PaletteSeries();
    ASSERT_EQ(bands->Count(), 3);
    // An entry's value is stored as Y and its place in the palette as X, so the second entry, at
    // 5, is the point (1, 5).
    EXPECT_DOUBLE_EQ(bands->YValues()->GetValue(1), 5);
    EXPECT_DOUBLE_EQ(bands->XValues()->GetValue(1), 1);
    EXPECT_EQ(bands->GetValueColor(2), TColor(0xFF0000));

    auto* contour = new TContourSeries(chart.get());
    contour->SetParentChart(chart.get());
    contour->FillSampleValues(10);
    // A contour gives one entry for each level, hence the 10 expected after painting.
    contour->SetNumLevels(10);
    tool->SetSeries(contour);
    Paint();
    EXPECT_EQ(bands->Count(), 10);

    tool->SetSeries(AddLine({1, 2}));  // no palette: no entries, the small chart still draws
    Paint();
    EXPECT_EQ(bands->Count(), 0);
}

TEST_F(LegendPaletteTest, SeriesOfTheExtraLibraryThroughItsRoutine)
{
    TLineSeries* line = AddLine({1, 2});
    // The routine is a global, so it is saved here and put back at the end. Left in place, it
    // would keep a pointer to this test's line after the chart is gone.
    auto saved = DuzExtraPaletteEntries;
    // Returns false for a series it does not know and leaves Entries alone; true means that it has
    // filled them.
    DuzExtraPaletteEntries = [line](TChartSeries* S, std::vector<TLegendPaletteEntry>& Entries) {
        if (S != line)
            return false;
        Entries = {{10, 0x0000FF}, {20, 0x00FF00}};
        return true;
    };
    tool->SetSeries(line);
    // An EXPECT, so that the saved routine is put back below even when the count is wrong.
    EXPECT_EQ(tool->PaletteEntries().size(), 2u);
    DuzExtraPaletteEntries = saved;
}

TEST_F(LegendPaletteTest, DrawsOneBandPerEntryIntoTheHostChart)
{
    PlainWhiteChart();
    tool->SetSeries(Surface());
    tool->SetLeft(20);
    tool->SetTop(20);
    const QImage image = Paint();
    // Entries 2, 5 and 8 on a 2 … 8 axis: the top band is blue (0xFF0000), the lowest red.
    const TRect R = tool->PaletteRect();
    // With the palette at 20, 20 and its size of 100 x 200, this is column 70, the middle of the
    // bands. The pixels below are taken at heights 40 and 200.
    const int x = (R.Left + R.Right) / 2;
    EXPECT_EQ(Pixel(image, x, R.Top + 20), TColor(0xFF0000));
    EXPECT_EQ(Pixel(image, x, R.Bottom - 20), TColor(0x00FF00));
}

// A transparent palette lets the host chart show through around its bands; an opaque one
// paints its own background there.
TEST_F(LegendPaletteTest, TransparentPaletteShowsTheHostThrough)
{
    PlainCanvas();
    // A host colour other than the palette's white is needed to tell which of the two shows at the
    // corner.
    chart->SetColor(0x00FFFF);
    tool->SetSeries(Surface());
    struct Case {
        bool transparent;
        TColor corner;
    } cases[] = {{false, 0xFFFFFF}, {true, 0x00FFFF}};
    for (const Case& c : cases) {
        tool->SetTransparent(c.transparent);
        const QImage image = Paint();
        const TRect R = tool->PaletteRect();
        // Two pixels in from the corner lies in the small chart's margin, outside the bands, so
        // the background alone decides the colour.
        EXPECT_EQ(Pixel(image, R.Left + 2, R.Top + 2), c.corner) << c.transparent;
        const int x = (R.Left + R.Right) / 2;
        // The band itself must look the same in both cases: transparency affects the background
        // and not the entries.
        EXPECT_EQ(Pixel(image, x, R.Top + 30), TColor(0xFF0000)) << c.transparent;
    }
}

// The small chart's margins of 8 are percent of its own size, and its title, visible
// as in any new chart, takes no room while it has no text.
TEST_F(LegendPaletteTest, SmallChartMarginsArePercentOfItsSize)
{
    PlainWhiteChart();
    tool->SetSeries(Surface());
    EXPECT_TRUE(tool->Chart()->Title()->Visible());
    Paint();
    // The small chart is drawn 100 x 200 into its place on the host.
    const TRect R = tool->PaletteRect();
    // The rectangle is in host coordinates, so the palette's own top is subtracted: 8 percent of
    // 200 gives 16 at the top and 184 at the bottom.
    const TRect inner = tool->Chart()->ChartRect;
    EXPECT_EQ(inner.Top - R.Top, 16) << "8 % of 200";
    EXPECT_EQ(inner.Bottom - R.Top, 200 - 16);
    tool->Chart()->Title()->SetCaption(QStringLiteral("Levels"));
    Paint();
    EXPECT_GT(tool->Chart()->ChartRect.Top - R.Top, 16) << "a title with a text takes its room";
}

TEST_F(LegendPaletteTest, PressInsideThePaletteDoesNotZoomTheHost)
{
    AddLine({1, 5, 3, 8});
    Paint();
    auto drag = [&] {
        // The palette covers 10..110 across and 10..210 down, so the press at 40, 40 and the
        // release at 100, 180 are both inside it.
        Down(40, 40);
        Move(100, 180);
        Up(100, 180);
    };
    drag();
    EXPECT_FALSE(chart->Zoomed);
    // With the tool off, the same gesture has to zoom the host. This proves that the drag is a
    // real zoom gesture and that it was the tool that held it back before.
    tool->SetActive(false);
    drag();
    EXPECT_TRUE(chart->Zoomed);
}

TEST_F(LegendPaletteTest, PaletteRightAndBottomEdgesAreOutside)
{
    // The palette covers 10..110 across and 10..210 down; its far edges belong to the host.
    AddLine({1, 5, 3, 8});
    Paint();
    // The pixel 109, 209 is the last one inside. Column 110 and row 210 are the far edges
    // themselves, so a press there already goes to the host.
    const struct {
        int x, y;
        bool zooms;
    } cases[] = {{109, 209, false}, {110, 40, true}, {40, 210, true}};
    for (const auto& c : cases) {
        // Removes the zoom of the case before, so that Zoomed tells of this drag alone.
        chart->UndoZoom();
        Down(c.x, c.y);
        // The same right and down drag is used throughout, so the place of the press is what makes
        // the difference.
        Move(c.x + 120, c.y + 60);
        Up(c.x + 120, c.y + 60);
        EXPECT_EQ(chart->Zoomed, c.zooms) << c.x << "," << c.y;
    }
}

}  // namespace duz::toolstest
