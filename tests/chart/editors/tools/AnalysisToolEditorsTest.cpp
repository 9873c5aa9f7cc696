// The editors of the transpose, extra legend, surface nearest, statistics, series region,
// legend palette and Fibonacci tools, embedded with their tool and driven through their
// controls.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/editors/tools/AnalysisToolEditors.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/pages/LegendPage.h"
#include "chart/editors/ToolEditorFixture.h"
#include "chart/engine/DuzFunction.h"
#include "chart/series/Surface.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/LegendPaletteTool.h"
#include "chart/tools/SeriesRegionTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/SurfaceNearestTool.h"
#include "chart/tools/TransposeTools.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QScopeGuard>

#include <vector>

namespace analysistooleditorstest {
using namespace duz;
using editortest::ToolEditors;

// Stand for the statistics functions of the extra library, which the editor finds by name.
class TAverageDuzFunction : public TDuzFunction {
    // Just the class name counts: the editor looks the function up under it, and the statistics
    // test compares it. The class adds no calculation of its own.
    DUZ_CLASS(TAverageDuzFunction)
public:
    using TDuzFunction::TDuzFunction;
};
DUZ_IMPLEMENT_CLASS(TAverageDuzFunction, TDuzFunction)

class AnalysisEditors : public ToolEditors {
protected:
    // Adds a series with a grid to the fixture's chart. The sample values give the grid its rows
    // and columns, without which there would be nothing to transpose. The editors opened
    // afterwards are expected to list it.
    TSurfaceSeries* AddSurface()
    {
        auto* surface = new TSurfaceSeries(&owner_);
        surface->SetName(QStringLiteral("Surface1"));
        surface->SetParentChart(chart_);
        surface->FillSampleValues(5);
        return surface;
    }
};

TEST_F(AnalysisEditors, GridTransposeButtonWaitsForAGridSeries)
{
    auto* tool = AddTool<TGridTransposeTool>();
    auto* form = Open<TGridTransposeToolEdit>(tool);
    EXPECT_EQ(form->CBSeries->Items()->Count(), 0) << "lines and bars are no 3D grids";
    EXPECT_FALSE(form->BTranspose->Enabled());

    TSurfaceSeries* surface = AddSurface();
    // The editor is opened anew after the surface has joined the chart, so that its list is built
    // with the surface in it.
    auto* again = Open<TGridTransposeToolEdit>(tool);
    ASSERT_EQ(again->CBSeries->Items()->Count(), 1);
    EXPECT_FALSE(again->BTranspose->Enabled()) << "nothing chosen yet";
    again->CBSeries->SelectByUser(0);
    EXPECT_EQ(tool->Series(), surface);
    EXPECT_TRUE(again->BTranspose->Enabled());
    // Both sizes are read before the click, because the transposing changes the surface itself.
    const int columns = surface->NumXValues(), rows = surface->NumZValues();
    again->BTranspose->Click();
    EXPECT_EQ(surface->NumXValues(), rows);
    EXPECT_EQ(surface->NumZValues(), columns);
}

TEST_F(AnalysisEditors, TransposeSeriesButtonSwapsRowsAndColumns)
{
    auto* tool = AddTool<TTransposeSeriesTool>();
    auto* form = Open<TTransposeSeriesToolEdit>(tool);
    // No series is chosen first: this tool works on the chart as a whole.
    form->BTranspose->Click();
    ASSERT_EQ(chart_->SeriesCount(), 5) << "two series of five points become five of two";
    EXPECT_EQ(chart_->Series(0)->Count(), 2);
}

TEST_F(AnalysisEditors, ExtraLegendEmbedsTheLegendPageOnce)
{
    auto* tool = AddTool<TExtraLegendTool>();
    tool->SetSeries(bar_);
    auto* form = Open<TExtraLegendEditor>(tool);
    ASSERT_NE(form->ILegend, nullptr);
    EXPECT_EQ(form->ILegend->Legend(), tool->Legend());
    // The bar series is entry 2 and the line series entry 1, so entry 0 stands for neither of the
    // chart's two series.
    EXPECT_EQ(form->CBSeries->ItemIndex(), 2);
    form->CBSeries->SelectByUser(1);
    EXPECT_EQ(tool->Series(), line_);
    TFormDuzLegend* first = form->ILegend;
    // Called directly to stand for a second showing of the form. The page made the first time has
    // to be kept, or the legend page would be there twice.
    form->FormShow();
    EXPECT_EQ(form->ILegend, first);
}

TEST_F(AnalysisEditors, SurfaceNearestColoursDefaultAndNone)
{
    TSurfaceSeries* surface = AddSurface();
    auto* tool = AddTool<TSurfaceNearestTool>();
    // Set before the editor opens, so that a None box has something to show. The boxes and colour
    // buttons share one numbering: 0 is the cell, 1 the row and 2 the column.
    tool->SetRowColor(clNone);
    {
        TSurfaceNearest alone(nullptr);
        EXPECT_EQ(alone.Position(), poScreenCenter) << "opened on its own, it comes up centred";
    }
    auto* form = Open<TSurfaceNearest>(tool);
    EXPECT_EQ(form->Label1->Caption(), DuzMsg_GallerySurface);
    ASSERT_EQ(form->CBSeries->Items()->Count(), 1) << "surface series only";
    form->CBSeries->SelectByUser(0);
    EXPECT_EQ(tool->Series(), surface);
    EXPECT_FALSE(form->DefaultBoxes[0]->Checked());
    EXPECT_TRUE(form->NoneBoxes[1]->Checked());
    EXPECT_EQ(form->Colors[2]->Instance(), tool);
    EXPECT_EQ(form->Colors[2]->PropName(), QStringLiteral("ColumnColor"));

    // Ticking the box writes the default colour into the tool at once; there is no apply step in
    // this editor.
    form->DefaultBoxes[0]->Click();
    EXPECT_EQ(tool->CellColor(), clDuzColor);
    EXPECT_TRUE(form->DefaultBoxes[0]->Checked());
    form->NoneBoxes[2]->Click();
    EXPECT_EQ(tool->ColumnColor(), clNone);
    form->DefaultBoxes[1]->Click();
    EXPECT_EQ(tool->RowColor(), clDuzColor);
    EXPECT_TRUE(form->NoneBoxes[1]->Checked()) << "a click sets the colour only; the other box stays";
    form->DefaultBoxes[1]->Click();  // unticking it sets the default all the same
    EXPECT_EQ(tool->RowColor(), clDuzColor);
    EXPECT_FALSE(form->DefaultBoxes[1]->Checked());

    // The answer for the colour dialog has to be in place before the button is clicked. It holds
    // the acceptance and the colour.
    answers_.colorAnswers = {{true, 0x00FF00}};
    form->Colors[0]->Click();
    EXPECT_EQ(tool->CellColor(), 0x00FF00);
    EXPECT_FALSE(form->DefaultBoxes[0]->Checked()) << "a chosen colour clears Default";
}

TEST_F(AnalysisEditors, StatisticsSeriesAddedHiddenThenSwitchedAndRemoved)
{
    // Has to come before the opening, because the box for the average is enabled only if the
    // function class can be found by name. The trend function is left out, and its box stays
    // disabled to the end.
    RegisterClass(TAverageDuzFunction::StaticClassInfo());
    auto* tool = AddTool<TSeriesStatsTool>();
    auto* form = Open<TSeriesStatsEditor>(tool);
    EXPECT_FALSE(form->Boxes[0]->Enabled()) << "no series, no statistics";
    EXPECT_FALSE(form->BRemoveAll->Enabled());

    // Entry 1 is the line series, which is also the class the statistics series is expected to
    // have.
    form->CBSeries->SelectByUser(1);
    ASSERT_TRUE(form->Boxes[0]->Enabled());
    EXPECT_FALSE(form->Edits[0]->Enabled());
    std::vector<bool> shownWhenAdded;
    // Notes the state at the very moment the series joins the chart. Looking after the click would
    // not tell whether it was hidden in time.
    chart_->OnAddSeries = [&](TChartSeries* s) { shownWhenAdded.push_back(s->ShowInEditor); };
    form->Boxes[0]->Click();
    // The handler refers to a local vector and the chart outlives the test body, so it is removed
    // as soon as it has served.
    chart_->OnAddSeries = nullptr;
    // Comparing with a list of one also shows that a single series was added by the click.
    EXPECT_EQ(shownWhenAdded, std::vector<bool>{false}) << "kept out of the editor's lists before it joins the chart";
    ASSERT_EQ(chart_->SeriesCount(), 3);
    TChartSeries* average = chart_->Series(2);
    EXPECT_FALSE(average->ShowInEditor) << "kept out of the editor's series list";
    EXPECT_EQ(&average->ClassInfo(), &line_->ClassInfo());
    ASSERT_NE(average->FunctionType(), nullptr);
    EXPECT_STREQ(average->FunctionType()->ClassInfo().Name, "TAverageDuzFunction");
    // The editor keeps the function under the number of its box, so that later clicks find the
    // same series again.
    EXPECT_EQ(form->Functions[0], average->FunctionType());
    EXPECT_TRUE(form->Edits[0]->Enabled());
    EXPECT_FALSE(form->BRemoveAll->Enabled()) << "a click leaves it; showing the page again sets it";

    // The second click keeps the series and makes it inactive, so its settings are not lost. The
    // third click makes the same object active.
    form->Boxes[0]->Click();
    EXPECT_EQ(chart_->SeriesCount(), 3) << "unticking switches the series off";
    EXPECT_FALSE(average->Active());
    form->Boxes[0]->Click();
    EXPECT_TRUE(average->Active());

    // Reopened, a box is ticked whenever its statistics series exists, hidden or not; the
    // next clicks switch that same series off and on again.
    form->Boxes[0]->Click();
    ASSERT_FALSE(average->Active());
    // The box comes up ticked although the series is inactive. The first click therefore unticks
    // it and the average stays off, and it takes a second click to bring it back.
    auto* again = Open<TSeriesStatsEditor>(tool);
    EXPECT_TRUE(again->Boxes[0]->Checked()) << "the hidden average still exists";
    EXPECT_TRUE(again->Edits[0]->Enabled());
    EXPECT_TRUE(again->BRemoveAll->Enabled());
    again->Boxes[0]->Click();
    EXPECT_FALSE(average->Active());
    again->Boxes[0]->Click();
    EXPECT_TRUE(average->Active());
    EXPECT_EQ(chart_->SeriesCount(), 3) << "the hidden series is shown again, not made twice";
    form = Open<TSeriesStatsEditor>(tool);
    EXPECT_TRUE(form->BRemoveAll->Enabled());

    form->PageControl1->SelectPageByUser(form->TabInfo);
    // The expected lines are asked from the tool itself, so the test holds no fixed numbers and
    // follows the sample data.
    QStringList expected;
    tool->Statistics(expected);
    EXPECT_EQ(form->Memo1->Lines()->ToStringList(), expected);
    // Takes the chart from three series back to its own two. The pointer to the average must not
    // be used from here on.
    form->BRemoveAll->Click();
    EXPECT_EQ(chart_->SeriesCount(), 2);
    EXPECT_FALSE(form->Boxes[0]->Checked());
    EXPECT_FALSE(form->BRemoveAll->Enabled());
    EXPECT_FALSE(form->Boxes[1]->Enabled()) << "the trend function is not registered here";
    // The class registry is shared by the whole program, so the entry is withdrawn for the tests
    // that come after.
    UnRegisterClass(TAverageDuzFunction::StaticClassInfo());
}

TEST_F(AnalysisEditors, SeriesRegionBoundsFollowAutomatic)
{
    auto* tool = AddTool<TSeriesRegionTool>();
    // The origin is set before the opening, as the edit is expected to show the tool's value when
    // it comes up.
    tool->SetOrigin(1.5);
    auto* form = Open<TSeriesRegionEditor>(tool);
    EXPECT_EQ(form->EOrigin->Text(), QStringLiteral("1.5"));
    EXPECT_FALSE(form->ELower->Enabled());
    // Automatic bounds are on at first, so this click turns them off, and the bound edits become
    // usable.
    form->CBAutoBounds->Click();
    EXPECT_FALSE(tool->AutoBounds());
    EXPECT_TRUE(form->ELower->Enabled());
    // The bound reaches the tool as the text changes, without a button. That is why half-typed or
    // wrong text has to be borne, as the next step checks.
    form->EUpper->SetText(QStringLiteral("3.25"));
    EXPECT_DOUBLE_EQ(tool->UpperBound(), 3.25);
    form->EUpper->SetText(QStringLiteral("3,x"));
    EXPECT_DOUBLE_EQ(tool->UpperBound(), 3.25) << "a text that is no number leaves the bound";
    {
        // Typed numbers follow the format settings' decimal separator.
        const QChar saved = FormatSettings().DecimalSeparator;
        // The separator is a global setting. The guard puts it back when the block is left, also
        // if that happens early, and holds its own copy of the old character.
        const auto restore = qScopeGuard([saved] { FormatSettings().DecimalSeparator = saved; });
        FormatSettings().DecimalSeparator = QLatin1Char(',');
        // With the comma as separator 4,5 is read as 4.5. The text 5.5 then fails, so the bound
        // stays at 4.5 and does not become 5.5 or 55.
        form->EUpper->SetText(QStringLiteral("4,5"));
        EXPECT_DOUBLE_EQ(tool->UpperBound(), 4.5);
        form->EUpper->SetText(QStringLiteral("5.5"));
        EXPECT_DOUBLE_EQ(tool->UpperBound(), 4.5) << "a point is no decimal separator here";
    }
    form->CBUseOrigin->Click();
    EXPECT_FALSE(tool->UseOrigin());
    form->Transp.Bar->SetPosition(60);
    EXPECT_EQ(tool->Transparency(), 60);
    EXPECT_EQ(form->ButtonColor1->PropName(), QStringLiteral("Color"));
}

TEST_F(AnalysisEditors, LegendPalettePercentUnitsLeaveThePosition)
{
    TSurfaceSeries* surface = AddSurface();
    auto* tool = AddTool<TLegendPaletteTool>();
    tool->SetPositionUnits(muPixels);
    // The position is chosen above 100, so that a limit applied to the stored value would show
    // when the units change to percent.
    tool->SetLeft(250);
    auto* form = Open<TLegendPaletteEditor>(tool);
    ASSERT_EQ(form->CBSeries->Items()->Count(), 1) << "3D palette series only";
    // The list starts with the surface itself, so entry 0 is already a series, unlike in the extra
    // legend editor.
    form->CBSeries->SelectByUser(0);
    EXPECT_EQ(tool->Series(), surface);
    EXPECT_EQ(form->Left.Position(), 250);
    // The entries stand in the order of the units' enumeration, which lets the value be used as
    // the index. Reordering either one would break the choice.
    form->CBUnits->SelectByUser(int(muPercent));
    EXPECT_EQ(tool->PositionUnits(), muPercent);
    EXPECT_EQ(tool->Left(), 250) << "choosing the units leaves the position as it is";
    EXPECT_EQ(form->Left.UpDown->Max(), 100) << "the stepper stops at 100";
    form->RGAxis->SetItemIndex(int(laBoth));
    EXPECT_EQ(tool->Axis(), laBoth);
    form->Width.Edit->SetText(QStringLiteral("80"));
    EXPECT_EQ(tool->Width(), 80);
    form->CBVertical->Click();
    // Compared with the box and not with a fixed value, so the test does not depend on which way
    // the palette starts.
    EXPECT_EQ(tool->Vertical(), form->CBVertical->Checked());
}

TEST_F(AnalysisEditors, LegendPalettePercentUnitsBoundTheSteppers)
{
    auto* tool = AddTool<TLegendPaletteTool>();
    tool->SetPositionUnits(muPixels);
    // Both positions lie below 100 and are therefore possible in either unit.
    tool->SetLeft(40);
    tool->SetTop(30);
    auto* form = Open<TLegendPaletteEditor>(tool);
    struct Step {
        TDuzUnits units;
        int typed;
        // The positions expected in the tool once the stepper has cut the typed number to its
        // range.
        int left, top;
    };
    // Each row chooses the units, then types the position into both boxes.
    const Step steps[] = {
        {muPercent, 150, 100, 100},  // percent stops at 100
        {muPixels, 250, 250, 250},   // pixels get their range back
        {muPercent, 90, 90, 90},
    };
    for (const Step& step : steps) {
        // The units are chosen before the typing, as the choice sets the range: 150 is cut to 100
        // under percent, while 250 passes under pixels. The last row shows that 90 is left alone
        // when it is within the range.
        form->CBUnits->SelectByUser(int(step.units));
        form->Left.UpDown->SetPosition(step.typed);
        form->Top.UpDown->SetPosition(step.typed);
        EXPECT_EQ(tool->Left(), step.left) << "units " << int(step.units) << ", typed " << step.typed;
        EXPECT_EQ(tool->Top(), step.top) << "units " << int(step.units) << ", typed " << step.typed;
    }

    // Opening on a percent palette shows its stored position; only choosing the units
    // bounds the steppers.
    tool->SetLeft(20);
    auto* again = Open<TLegendPaletteEditor>(tool);
    EXPECT_EQ(again->Left.Position(), 20);
    // The tool is still in percent from the last row, but no units were chosen in this new editor,
    // so its stepper has no limit of 100 and 500 goes through.
    again->Left.UpDown->SetPosition(500);
    EXPECT_EQ(tool->Left(), 500);
}

TEST_F(AnalysisEditors, FibonacciLevelsAndCoordinates)
{
    auto* tool = AddTool<TFibonacciTool>();
    // Starts from no levels, so that the disabled controls can be seen before the default levels
    // are added.
    tool->Levels()->Clear();
    auto* form = Open<TFibonacciEditor>(tool);
    EXPECT_FALSE(form->GroupLevel->Enabled()) << "no levels";
    EXPECT_FALSE(form->BRemoveLevel->Enabled());

    form->Button3->Click();
    // The count is kept and not written as a number, so the test stays true if the set of default
    // levels changes. More than one is needed because level 1 is read further down.
    const int defaults = tool->Levels()->Count();
    ASSERT_GT(defaults, 1);
    EXPECT_TRUE(form->GroupLevel->Enabled());
    EXPECT_EQ(form->Level.Position(), 0);
    EXPECT_EQ(form->ELevelValue->Text(), FloatToStr(tool->Levels()->Get(0)->Value()));

    // Each button that changes the levels shows the change at once.
    auto* canvas = dynamic_cast<TDuzCanvas3D*>(chart_->Canvas());
    ASSERT_NE(canvas, nullptr);
    // The chart is drawn once into a bitmap so that the canvas is no longer dirty. That state is
    // asserted before the click, or the dirty mark afterwards would prove nothing.
    TBitmap target(200, 150);
    chart_->Draw(target.Canvas(), duz::TRect{0, 0, 200, 150});
    ASSERT_FALSE(canvas->Dirty());
    form->Button1->Click();
    EXPECT_TRUE(canvas->Dirty()) << "the added level is painted";
    ASSERT_EQ(tool->Levels()->Count(), defaults + 1);
    // Levels count from 0, so the added one has the former count as its index.
    EXPECT_EQ(form->Level.Position(), defaults) << "the added level is selected";
    form->ELevelValue->SetText(QStringLiteral("42.5"));
    EXPECT_DOUBLE_EQ(tool->Levels()->Get(defaults)->Value(), 42.5);
    form->ELevelValue->SetText(QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(tool->Levels()->Get(defaults)->Value(), 42.5) << "a bad text keeps the value";
    // Typing a number into the level box selects that level, and the value edit has to follow. The
    // level then removed is this one and not the one added above.
    form->Level.Edit->SetText(QStringLiteral("1"));
    EXPECT_EQ(form->ELevelValue->Text(), FloatToStr(tool->Levels()->Get(1)->Value()));
    form->BRemoveLevel->Click();
    EXPECT_EQ(tool->Levels()->Count(), defaults);

    // A coordinate follows the same rule as a level's value: a number is taken over as it is
    // typed, and a text that is no number leaves the last one in place.
    form->EXEnd->SetText(QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(tool->EndX(), 7);
    form->EXEnd->SetText(QStringLiteral("seven"));
    EXPECT_DOUBLE_EQ(tool->EndX(), 7);
    // As with the units, the index in the list is the value of the enumeration, so the two must
    // keep the same order.
    form->CBStyle->SelectByUser(int(fsRetracement));
    EXPECT_EQ(tool->DrawStyle(), fsRetracement);
    form->Angle.Edit->SetText(QStringLiteral("90"));
    EXPECT_EQ(tool->LabelsAngle(), 90);
}

}  // namespace analysistooleditorstest
