// The editors of the page number, drag point, selector, series band, gantt and pie tools,
// embedded with their tool and driven through their controls.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/tools/InteractionToolEditors.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/ToolEditorFixture.h"
#include "chart/points/GanttCh.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/GanttTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/PieTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace interactiontooleditorstest {
using namespace duz;
using editortest::ToolEditors;

// Counts the direct children of Tab that are a T or derive from it. Controls nested deeper are not
// visited, so a sub-editor counts only when its parent is the page itself. The tests use it to
// tell one embedded editor from none or from a duplicate.
template <class T>
int CountEmbedded(::TWinControl* Tab)
{
    int n = 0;
    for (int i = 0; i < Tab->ControlCount(); ++i)
        n += dynamic_cast<T*>(Tab->Controls(i)) != nullptr;
    return n;
}

// The tool is given values that differ from those the controls are driven to later, so the first
// half checks loading from tool to form and the second half checks writing from form to tool.
TEST_F(ToolEditors, PageNumberEditorButtonsPageComesFirstAndIsTheMainOne)
{
    auto* tool = AddTool<TPageNumTool>();
    tool->SetButtonWidth(20);
    tool->SetShowButtons(false);
    auto* form = Open<TPageNumToolEdit>(tool);
    EXPECT_EQ(form->PageControl1->Pages(0), form->TagPaging);
    EXPECT_EQ(form->PageControl1->Pages(1), form->TabShape) << "the annotation's pages follow";
    EXPECT_FALSE(form->CBButtons->Checked());
    EXPECT_EQ(form->ButtonWidth.Position(), 20);
    EXPECT_EQ(CountEmbedded<TBrushDialog>(form->TabEnabled), 1) << "the enabled button's brush shows at once";
    // The tick is fired by hand, so the test does not wait for real time. The embedded shape
    // editor is checked only after this call.
    form->Timer1->Fire();
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TagPaging);
    ASSERT_NE(form->IShapeEditor, nullptr) << "the text page is embedded by the delayed tick";

    form->CBButtons->Click();
    EXPECT_TRUE(tool->ShowButtons());
    // 150 lies above the upper limit, so the value that reaches the tool is the corrected 100, not
    // the typed number.
    form->ButtonWidth.Edit->SetText(QStringLiteral("150"));
    EXPECT_EQ(tool->ButtonWidth(), 100) << "the up-down holds 0 .. 100";
    form->PageControl4->SelectPageByUser(form->TabButtonBorder);
    // The page is chosen a second time on purpose: a page handler that embedded its editor on each
    // visit would give a count of 2 below.
    form->PageControl4->SelectPageByUser(form->TabButtonBorder);
    EXPECT_EQ(CountEmbedded<TPenDialog>(form->TabButtonBorder), 1);

    // The form must also open without a tool, and a click on its check box must then have nothing
    // to write to and still return normally.
    auto* empty = Open<TPageNumToolEdit>(nullptr);
    empty->CBButtons->Click();
    EXPECT_EQ(empty->TabEnabled->ControlCount(), 0) << "no tool, no sub-editor";
}

TEST_F(ToolEditors, DragPointEditorStyleAndTheSeriesCursor)
{
    auto* tool = AddTool<TDragPointTool>();
    tool->SetDragStyle(dsY);
    auto* form = Open<TDragPointToolEdit>(tool);
    EXPECT_EQ(form->RGStyle->ItemIndex(), int(dsY));
    EXPECT_FALSE(form->CBCursor->Enabled()) << "no series, no cursor";
    EXPECT_FALSE(form->SpeedButton1->Enabled());
    EXPECT_EQ(form->CBCursor->Text(), QStringLiteral("Default"));

    line_->SeriesCursor = ::crHandPoint;
    // Entry 1 is the line series. Entry 0 stands for no series, as the last step of this test
    // shows by disabling the cursor list again.
    form->CBSeries->SelectByUser(1);
    EXPECT_EQ(tool->Series(), line_);
    EXPECT_TRUE(form->CBCursor->Enabled());
    EXPECT_EQ(form->CBCursor->Text(), QStringLiteral("Default")) << "a new series only enables the list";
    // The list shows Default while the series holds the hand cursor. This line makes sure that
    // enabling the list did not write the shown text back to the series.
    EXPECT_EQ(line_->SeriesCursor, ::crHandPoint);
    // The entry is looked up by its text, so the test does not depend on the order of the cursor
    // list.
    form->CBCursor->SelectByUser(form->CBCursor->Items()->IndexOf(QStringLiteral("Cross")));
    EXPECT_EQ(line_->SeriesCursor, ::crCross);
    // The radio index is the enum's integer value in both directions, so the order of the radio
    // items must follow the order of the enum.
    form->RGStyle->SetItemIndex(int(dsBoth));
    EXPECT_EQ(tool->DragStyle(), dsBoth);
    form->CBSeries->SelectByUser(0);
    EXPECT_FALSE(form->CBCursor->Enabled());
}

TEST_F(ToolEditors, SelectorEditorSizeIsAtLeastOne)
{
    auto* tool = AddTool<TSelectorTool>();
    auto* form = Open<TSelectorToolEditor>(tool);
    EXPECT_EQ(form->Size.Position(), 3);
    EXPECT_EQ(form->ButtonColor1->Instance(), tool->Brush());
    EXPECT_EQ(form->ButtonColor1->PropName(), QStringLiteral("Color"));
    // The correction happens before the value is stored: the typed 0 becomes 1, and the tool is
    // never left with a handle size of 0 here.
    form->Size.Edit->SetText(QStringLiteral("0"));
    EXPECT_EQ(tool->HandleSize(), 1) << "the up-down corrects 0 to 1";
    form->CBAllowDrag->Click();
    EXPECT_FALSE(tool->AllowDrag());
    form->CBResizeChart->Click();
    EXPECT_TRUE(tool->AllowResizeChart());
    form->CBCursor->SelectByUser(form->CBCursor->Items()->IndexOf(QStringLiteral("HandPoint")));
    EXPECT_EQ(tool->Cursor(), ::crHandPoint);

    auto* empty = Open<TSelectorToolEditor>(nullptr);
    EXPECT_TRUE(empty->ButtonPen1->Enabled()) << "without a tool the controls keep their design state";
    // Given another kind of tool the form edits nothing, the cursor picked with "..." neither.
    auto* other = AddTool<TGanttTool>();
    auto* wrong = Open<TSelectorToolEditor>(other);
    // The driver is registered before the click that opens the picker, because that click does not
    // come back until the modal form is closed. Setting the modal result to mrOk closes it as
    // accepted.
    DriveModal([](::TForm* picker) {
        auto* edit = dynamic_cast<TMouseCursorEdit*>(picker);
        ASSERT_NE(edit, nullptr);
        edit->CBCursor->SelectByUser(edit->CBCursor->Items()->IndexOf(QStringLiteral("Cross")));
        picker->SetModalResult(mrOk);
    });
    auto* dots = dynamic_cast<::TSpeedButton*>(wrong->FindComponent(QStringLiteral("SpeedButton1")));
    ASSERT_NE(dots, nullptr);
    dots->Click();
    // The picker was accepted with Cross, so an unchanged hand cursor shows that the form kept no
    // hold on a tool of the wrong kind.
    EXPECT_EQ(other->CursorDrag(), ::crHandPoint);
}

TEST_F(ToolEditors, SeriesBandEditorSecondSeriesAndBound)
{
    auto* tool = AddTool<TSeriesBandTool>();
    tool->SetSeries(line_);
    tool->SetBoundValue(2.5);
    auto* form = Open<TSeriesBandToolEdit>(tool);
    // The three entries are the "none" text and the two series of the fixture, which puts the bar
    // series at index 2.
    ASSERT_EQ(form->CBSeries2->Items()->Count(), 3);
    EXPECT_EQ(form->CBSeries2->Items()->Strings(0), DuzMsg_None);
    EXPECT_EQ(form->CBSeries2->ItemIndex(), 0);
    EXPECT_EQ(form->EBound->Text(), QStringLiteral("2.5"));
    EXPECT_TRUE(form->EBound->Enabled());

    form->CBSeries2->SelectByUser(2);
    EXPECT_EQ(tool->Series2(), bar_);
    EXPECT_FALSE(form->EBound->Enabled()) << "a second series replaces the bound";
    form->CBSeries2->SelectByUser(0);
    EXPECT_EQ(tool->Series2(), nullptr);
    EXPECT_TRUE(form->EBound->Enabled());

    form->EBound->SetText(QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(tool->BoundValue(), 4);
    // The valid 4 is stored first, so a failed conversion that fell back to 0 or to the earlier
    // 2.5 would be noticed.
    form->EBound->SetText(QStringLiteral("four"));
    EXPECT_DOUBLE_EQ(tool->BoundValue(), 4) << "a text that is no number changes nothing";
    form->RGCondition->SetItemIndex(int(bcHigher));
    EXPECT_EQ(tool->Condition(), bcHigher);
    // Moving the bar has two effects to check: the tool takes 35 and the caption beside the bar
    // shows it.
    form->Transp.Bar->SetPosition(35);
    EXPECT_EQ(tool->Transparency(), 35);
    EXPECT_EQ(form->Transp.Value->Caption(), QStringLiteral("35"));
}

TEST_F(ToolEditors, GanttEditorListsGanttSeriesOnly)
{
    auto* gantt = AddSeries<TGanttSeries>("Gantt1", "Tasks");
    auto* tool = AddTool<TGanttTool>();
    auto* form = Open<TGanttToolEditor>(tool);
    ASSERT_EQ(form->CBSeries->Items()->Count(), 1);
    EXPECT_EQ(form->CBSeries->Items()->Strings(0), QStringLiteral("Tasks"));
    // Unlike the second series list of the band editor, this list has no "none" entry. A tool
    // without a series is therefore shown as index -1, and index 0 is already the first Gantt
    // series.
    EXPECT_EQ(form->CBSeries->ItemIndex(), -1);
    form->CBSeries->SelectByUser(0);
    EXPECT_EQ(tool->Series(), gantt);
    EXPECT_EQ(form->MinPixels.Position(), 5);
    form->MinPixels.Edit->SetText(QStringLiteral("12"));
    EXPECT_EQ(tool->MinPixels(), 12);
    form->CBAllowResize->Click();
    EXPECT_FALSE(tool->AllowResize());
    EXPECT_EQ(form->CBCursorDrag->Text(), QStringLiteral("HandPoint"));
    form->CBCursorResize->SelectByUser(form->CBCursorResize->Items()->IndexOf(QStringLiteral("Cross")));
    EXPECT_EQ(tool->CursorResize(), ::crCross);
}

TEST_F(ToolEditors, PieEditorOffersPieSeriesOnly)
{
    auto* tool = AddTool<TPieTool>();
    auto* form = Open<TPieToolEditor>(tool);
    EXPECT_EQ(form->Label1->Caption(), DuzMsg_GalleryPie);
    EXPECT_EQ(form->CBPieSeries->Items()->Count(), 0);
    EXPECT_FALSE(form->CBPieSeries->Enabled()) << "no pie series: an empty, disabled list";

    auto* pie = AddSeries<TPieSeries>("Pie1", "Shares");
    // A new form is opened after the pie series has been added, and the remaining checks use this
    // one, because the first form was filled while the chart had no pie series.
    auto* again = Open<TPieToolEditor>(tool);
    ASSERT_EQ(again->CBPieSeries->Items()->Count(), 1);
    EXPECT_TRUE(again->CBPieSeries->Enabled());
    again->CBPieSeries->SelectByUser(0);
    EXPECT_EQ(tool->Series(), pie);
    // The style is stored without a repaint: it shows at the next paint.
    auto* canvas = dynamic_cast<TDuzCanvas3D*>(chart_->Canvas());
    ASSERT_NE(canvas, nullptr);
    TBitmap target(200, 150);
    // Drawing once into the bitmap leaves the canvas not dirty. Without this step a flag left from
    // building the chart could not be told from one raised by the style change.
    chart_->Draw(target.Canvas(), duz::TRect{0, 0, 200, 150});
    ASSERT_FALSE(canvas->Dirty());
    again->RGStyle->SetItemIndex(int(ptExplode));
    EXPECT_EQ(tool->Style(), ptExplode);
    EXPECT_FALSE(canvas->Dirty());
}

// Without a tool the boxes show their design values.
TEST_F(ToolEditors, SelectorAndGanttEditorsWithoutAToolShowTheirDesignValues)
{
    // No tool supplies a number here, so the 3, and the 5 on the next line, must come from the
    // forms. They equal what the earlier tests read with a freshly made tool.
    EXPECT_EQ(Open<TSelectorToolEditor>(nullptr)->Size.Position(), 3);
    EXPECT_EQ(Open<TGanttToolEditor>(nullptr)->MinPixels.Position(), 5);
}

}  // namespace interactiontooleditorstest
