// The series interaction and analysis tools: registration, descriptions, editor names,
// and their settings through the property stream of a chart file.
#include "ToolsFixture.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/tools/TransposeTools.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/support/PropertyStream.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SeriesStatsTool.h"

namespace duz::toolstest {

using charttest::PropertiesOf;
using charttest::ReadInto;

// Goes the way a chart file would: finds the class by its name, creates the object from its class
// info and then compares the texts. A new tool needs a row here with its two texts and its editor
// name.
TEST_F(ToolsTest, InteractionToolsAreRegisteredWithTheirTexts)
{
    struct Case {
        const char* cls;
        // The texts are held by address and read inside the loop, so the comparison uses their
        // value at that moment.
        const QString* description;
        const QString* longDescription;
        const char* editor;
    } cases[] = {
        {"TSelectorTool", &DuzMsg_SelectorTool, &DuzMsg_SelectorDesc, "TSelectorToolEditor"},
        {"TSeriesBandTool", &DuzMsg_SeriesBandTool, &DuzMsg_SeriesBandDesc, "TSeriesBandToolEdit"},
        {"TGanttTool", &DuzMsg_GanttTool, &DuzMsg_GanttToolDesc, "TGanttToolEditor"},
        {"TDragPointTool", &DuzMsg_DragPoint, &DuzMsg_DragPointDesc, "TDragPointToolEdit"},
        {"TPageNumTool", &DuzMsg_PageNumber, &DuzMsg_PageNumberDesc, "TPageNumToolEdit"},
        {"TGridTransposeTool", &DuzMsg_GridTranspose, &DuzMsg_GridTranspDesc, "TGridTransposeToolEdit"},
        {"TTransposeSeriesTool", &DuzMsg_TransposeSeries, &DuzMsg_TransposeSeriesDesc, "TTransposeSeriesToolEdit"},
        {"TExtraLegendTool", &DuzMsg_ExtraLegendTool, &DuzMsg_ExtraLegendDesc, "TExtraLegendEditor"},
        {"TSurfaceNearestTool", &DuzMsg_SurfaceNearestTool, &DuzMsg_SurfaceNearestDesc, "TSurfaceNearest"},
        {"TSeriesStatsTool", &DuzMsg_Statistics, &DuzMsg_StatsToolDesc, "TSeriesStatsEditor"},
        {"TSeriesRegionTool", &DuzMsg_SeriesRegion, &DuzMsg_SeriesRegionDesc, "TSeriesRegionEditor"},
        {"TLegendPaletteTool", &DuzMsg_LegendPalette, &DuzMsg_LegendPaletteDesc, "TLegendPaletteEditor"},
        {"TFibonacciTool", &DuzMsg_Fibonacci, &DuzMsg_FibonacciDesc, "TFibonacciEditor"},
    };
    for (const Case& c : cases) {
        // Adds the class name to a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.cls);
        const TClassInfo* cls = FindClass(QString::fromLatin1(c.cls));
        // The class info is dereferenced below, so a missing class has to end the test here; the
        // rows after it are then not checked.
        ASSERT_NE(cls, nullptr);
        EXPECT_GE(CheckDuzToolTypes().IndexOf(cls), 0);
        // The unique_ptr owns the created object; tool is just a view of it and ends with the loop
        // pass.
        std::unique_ptr<TObject> object(CreateObject(*cls, nullptr));
        auto* tool = dynamic_cast<TDuzCustomTool*>(object.get());
        ASSERT_NE(tool, nullptr);
        // Without this check, an empty description would pass the next line whenever the message
        // text was empty too.
        EXPECT_FALSE(tool->Description().isEmpty());
        EXPECT_EQ(tool->Description(), *c.description);
        EXPECT_EQ(tool->LongDescription(), *c.longDescription);
        EXPECT_EQ(tool->GetEditorClass(), QLatin1String(c.editor));
    }
    // The table compares texts with the message variables themselves, so a wrong wording would
    // pass there. This line pins one of them to its literal words.
    EXPECT_EQ(TGanttTool().LongDescription(), QStringLiteral("Allows dragging and resizing Gantt bars."));
    EXPECT_EQ(DuzPageNumToolClass, &TPageNumTool::StaticClassInfo());
}

TEST_F(ToolsTest, UnregisteringClearsThePageNumberClass)
{
    // The tool list and DuzPageNumToolClass are global, so the change reaches beyond this test
    // until the library is registered again below.
    UnRegisterDuzToolsLibrary();
    EXPECT_EQ(DuzPageNumToolClass, nullptr);
    // A negative index means the class is not in the list.
    EXPECT_LT(CheckDuzToolTypes().IndexOf(&TFibonacciTool::StaticClassInfo()), 0);
    // Puts the registry back for the tests that follow. The checks above use EXPECT rather than
    // ASSERT, so a failure there does not skip this call.
    RegisterDuzToolsLibrary();
    EXPECT_EQ(DuzPageNumToolClass, &TPageNumTool::StaticClassInfo());
}

// For each tool, settings are made on one object, written as properties and read into a second,
// newly made one. The second was never set directly, so it can have taken the values only from its
// own defaults or from the stream.
TEST_F(ToolsTest, InteractionToolSettingsSurviveTheStream)
{
    TSeriesBandTool band;
    band.SetCondition(bcHigher);
    band.SetBoundValue(2.5);
    band.SetDrawBehindSeries(false);
    band.SetTransparency(40);
    TSeriesBandTool bandCopy;
    ReadInto(&bandCopy, PropertiesOf(&band));
    EXPECT_EQ(bandCopy.Condition(), bcHigher);
    EXPECT_DOUBLE_EQ(bandCopy.BoundValue(), 2.5);
    EXPECT_FALSE(bandCopy.DrawBehindSeries());
    EXPECT_EQ(bandCopy.Transparency(), 40);

    TFibonacciTool fib;
    fib.SetDrawStyle(fsRetracement);
    fib.SetStartY(100);
    fib.SetEndY(200);
    // The new level goes behind the three a new tool starts with, so it has index 3. Its pen
    // colour is set too, to show that objects nested inside a list item are carried along.
    fib.Levels()->AddLevel(78.6)->Pen()->SetColor(0x00FF00);
    TFibonacciTool fibCopy;
    ReadInto(&fibCopy, PropertiesOf(&fib));
    EXPECT_EQ(fibCopy.DrawStyle(), fsRetracement);
    EXPECT_DOUBLE_EQ(fibCopy.EndY(), 200);
    // The copy already has its three default levels before reading. A count of 4 shows that the
    // stored levels replace them; added to them, they would make 7. The check also guards the
    // Get(3) calls below.
    ASSERT_EQ(fibCopy.Levels()->Count(), 4);
    EXPECT_DOUBLE_EQ(fibCopy.Levels()->Get(3)->Value(), 78.6);
    EXPECT_EQ(fibCopy.Levels()->Get(3)->Pen()->Color(), TColor(0x00FF00));

    TSeriesRegionTool region;
    region.SetAutoBounds(false);
    region.SetUpperBound(7);
    region.SetUseOrigin(false);
    // The pen is an object inside the tool, so this covers a nested property next to the plain
    // values.
    region.OriginPen()->SetVisible(true);
    TSeriesRegionTool regionCopy;
    ReadInto(&regionCopy, PropertiesOf(&region));
    EXPECT_FALSE(regionCopy.AutoBounds());
    EXPECT_DOUBLE_EQ(regionCopy.UpperBound(), 7);
    EXPECT_FALSE(regionCopy.UseOrigin());
    EXPECT_TRUE(regionCopy.OriginPen()->Visible());

    TLegendPaletteTool palette;
    palette.SetPositionUnits(muPercent);
    // The number is kept as given, together with its unit: 40 percent must come back as 40 and not
    // as a pixel position.
    palette.SetLeft(40);
    palette.SetSmooth(true);
    palette.SetAxis(laOther);
    TLegendPaletteTool paletteCopy;
    ReadInto(&paletteCopy, PropertiesOf(&palette));
    EXPECT_EQ(paletteCopy.PositionUnits(), muPercent);
    EXPECT_EQ(paletteCopy.Left(), 40);
    EXPECT_TRUE(paletteCopy.Smooth());
    EXPECT_EQ(paletteCopy.Axis(), laOther);

    TSelectorTool selector;
    selector.SetAllowResizeChart(true);
    selector.SetHandleSize(5);
    TGanttTool gantt;
    // A new tool has 5 here, so the 8 in the copy must have come through the stream.
    gantt.SetMinPixels(8);
    TDragPointTool drag;
    drag.SetDragStyle(dsX);
    TSelectorTool selectorCopy;
    TGanttTool ganttCopy;
    TDragPointTool dragCopy;
    ReadInto(&selectorCopy, PropertiesOf(&selector));
    ReadInto(&ganttCopy, PropertiesOf(&gantt));
    ReadInto(&dragCopy, PropertiesOf(&drag));
    EXPECT_TRUE(selectorCopy.AllowResizeChart());
    EXPECT_EQ(selectorCopy.HandleSize(), 5);
    EXPECT_EQ(ganttCopy.MinPixels(), 8);
    EXPECT_EQ(dragCopy.DragStyle(), dsX);
}

}  // namespace duz::toolstest
