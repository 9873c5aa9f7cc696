// The error point, gantt, arrow, bubble, point 3D, line-point, bar-join and high-low line
// series editors, embedded as on the series page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/ArrowSeriesEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/series/ErrorPointEditors.h"
#include "chart/editors/series/GanttSeriesEditor.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/series/HighLowLineEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/Point3DSeriesEditor.h"
#include "chart/editors/series/PointerSeriesEditors.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/points/ArrowCha.h"
#include "chart/points/BubbleCh.h"
#include "chart/statistical/DuzErrorPoint.h"
#include "chart/statistical/DuzHighLowLine.h"
#include "chart/points/DuzPoin3.h"
#include "chart/points/GanttCh.h"
#include "chart/points/MyPoint.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace pointfamilyeditorstest {
using namespace duz;

using PointFamilyEditors = editortest::SeriesEditorsFixture;

// LBBorders chooses a side and the one IPenEditor is pointed at that side's pen. With no row
// clicked yet it holds the Left pen, and row 2 moves it to Right, so a colour picked afterwards
// must land on Right alone.
TEST_F(PointFamilyEditors, ErrorPointSidesPickThePenTheEditorShows)
{
    auto* series = AddSeries<TErrorPointSeries>();
    auto* editor = host_.Embed<TErrorPointSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(host_.Page(QStringLiteral("Point")), nullptr);
    EXPECT_EQ(editor->LBBorders->Items()->Count(), 4);
    // Zero is a legal bar width here: it has to arrive in Errors()->Size() as 0 and not be raised
    // to some minimum.
    editor->UDBarWidth->SetPosition(0);
    EXPECT_EQ(series->Errors()->Size(), 0);
    // The unit is chosen by item index, so the order of the radio items matters: item 1 must stay
    // the one for ewuPixels.
    editor->RGWidthUnit->SetItemIndex(1);
    EXPECT_EQ(series->Errors()->SizeUnits(), ewuPixels);
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(series->ColorEachPoint());

    // The Borders page is selected before IPenEditor is touched, and the null check guards the
    // dereferences that follow.
    editor->PageControl1->SelectPageByUser(editor->TabBorders);
    ASSERT_NE(editor->IPenEditor, nullptr);
    EXPECT_EQ(editor->IPenEditor->ThePen, series->Errors()->Format()->Left());
    editor->LBBorders->ClickItem(2);
    EXPECT_EQ(editor->IPenEditor->ThePen, series->Errors()->Format()->Right());
    // The Left colour is copied before the edit, so the last check compares it with its own
    // earlier value and needs no knowledge of the default.
    const TColor left = series->Errors()->Format()->Left()->Color();
    // The answer has to be queued before the click, because the colour question is asked and
    // answered while Click runs.
    answers_.colorAnswers.push_back({true, 0x2040F0});
    editor->IPenEditor->BColor->Click();
    EXPECT_EQ(series->Errors()->Format()->Right()->Color(), 0x2040F0);
    EXPECT_EQ(series->Errors()->Format()->Left()->Color(), left) << "only the right side changes";
}

// The depth variant lists six sides where the flat one lists four, and row 5 must lead to the Back
// pen. The row is clicked after the Borders page is selected, and the width still reaches the same
// Errors()->Size() as in the flat editor.
TEST_F(PointFamilyEditors, ErrorPoint3DListsTheDepthSides)
{
    auto* series = AddSeries<TErrorPoint3DSeries>();
    auto* editor = host_.Embed<TErrorPoint3DSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->LBBorders->Items()->Count(), 6);
    editor->PageControl1->SelectPageByUser(editor->TabBorders);
    editor->LBBorders->ClickItem(5);
    ASSERT_NE(editor->IPenEditor, nullptr);
    EXPECT_EQ(editor->IPenEditor->ThePen, series->Errors()->Format()->Back());
    editor->UDBarWidth->SetPosition(40);
    EXPECT_EQ(series->Errors()->Size(), 40);
}

// Edits go from control to series and are read back from the series. The pen button and the
// callout editor are compared by pointer, which proves that they work on the series' own objects
// and not on copies.
TEST_F(PointFamilyEditors, GanttHeightColoursAndPages)
{
    auto* series = AddSeries<TGanttSeries>();
    auto* editor = host_.Embed<TGanttSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(host_.Page(QStringLiteral("Gantt")), nullptr);
    EXPECT_EQ(editor->BConnLines->GetPen(), series->ConnectingPen());
    editor->UDPointVertSize->SetPosition(12);
    EXPECT_EQ(series->Pointer()->VertSize(), 12);
    // Colouring each point leaves no use for one single colour, so ticking the box disables the
    // colour button. Both directions are tried, since a handler that only disables would pass the
    // first half.
    editor->CBColorEach->SetChecked(true);
    EXPECT_FALSE(editor->BColor->Enabled());
    editor->CBColorEach->SetChecked(false);
    EXPECT_TRUE(editor->BColor->Enabled());
    editor->TBTransp->SetPosition(35);
    EXPECT_EQ(series->Transparency(), 35);
    // The callout is edited as a pointer: ICallout->ThePointer must be the very object that
    // series->Callout() returns. The page is selected before ICallout is checked and used.
    editor->PageControl1->SelectPageByUser(editor->TabCallout);
    ASSERT_NE(editor->ICallout, nullptr);
    EXPECT_EQ(editor->ICallout->ThePointer, series->Callout());
}

// Width, height, percent and transparency go straight to the series, while colour each has two
// side effects besides its own flag: it disables the colour button and resets the pointer's
// colour.
TEST_F(PointFamilyEditors, ArrowSizesPercentAndColourEach)
{
    auto* series = AddSeries<TArrowSeries>();
    auto* editor = host_.Embed<TArrowSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    // The expected caption is built from the series' current percentage, so the check holds
    // whatever the default is.
    EXPECT_EQ(editor->LPercent->Caption(), QStringLiteral("%1%").arg(series->ArrowPercent()));
    editor->UDArrowWidth->SetPosition(14);
    EXPECT_EQ(series->ArrowWidth(), 14);
    editor->UDArrowHeight->SetPosition(9);
    EXPECT_EQ(series->ArrowHeight(), 9);
    // One move of the scroll bar must update both sides: 70 goes to ArrowPercent and the label
    // becomes "70%", with no space before the sign.
    editor->SBPercent->SetPosition(70);
    EXPECT_EQ(series->ArrowPercent(), 70);
    EXPECT_EQ(editor->LPercent->Caption(), QStringLiteral("70%"));
    editor->UDTransp->SetPosition(20);
    EXPECT_EQ(series->Transparency(), 20);
    // The new state is the opposite of the current one, so the box really changes whichever way
    // Fill2D starts.
    editor->CBFill2D->SetChecked(!series->Fill2D());
    EXPECT_EQ(series->Fill2D(), editor->CBFill2D->Checked());
    // A colour is set explicitly first, so that clDuzColor below is the result of ticking colour
    // each and not a value left from construction.
    series->Pointer()->SetColor(0x123456);
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(series->ColorEachPoint());
    EXPECT_FALSE(editor->BArrowColor->Enabled());
    EXPECT_EQ(series->Pointer()->Color(), clDuzColor);
    editor->PageControl1->SelectPageByUser(editor->TabBorder);
    // The pen dialog is expected as the first child of the Border page. The cast gives null if
    // another control sits there, and the assertion then stops the test before ThePen is read.
    auto* border = dynamic_cast<TPenDialog*>(editor->TabBorder->Controls(0));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->ThePen, series->Pointer()->Pen());
}

// Showing reads the colour-each box only; the colour button follows the box when it is
// clicked, not when the editor opens.
TEST_F(PointFamilyEditors, ArrowShowLeavesTheColourButtonToTheColourEachClick)
{
    auto* series = AddSeries<TArrowSeries>();
    // The flag is set before embedding, so the box comes up checked through showing and not
    // through a click.
    series->SetColorEachPoint(true);
    auto* editor = host_.Embed<TArrowSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->CBColorEach->Checked());
    EXPECT_TRUE(editor->BArrowColor->Enabled());
    // The box is already checked, so it is cleared first; that makes the later SetChecked(true) a
    // real change, and the button must go disabled at that point.
    editor->CBColorEach->SetChecked(false);
    EXPECT_TRUE(editor->BArrowColor->Enabled());
    editor->CBColorEach->SetChecked(true);
    EXPECT_FALSE(editor->BArrowColor->Enabled());
}

// Three editors are tried in turn, each checked for what it changes on top of a more general
// editor: a hidden draw box for bubbles, a lines pen for line-points and a join pen for bar-joins.
TEST_F(PointFamilyEditors, InheritedEditorsAddTheirOneControl)
{
    {
        auto* bubble = AddSeries<TBubbleSeries>();
        auto* editor = host_.Embed<TBubbleSeriesEditor>(bubble);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->ThePointer, bubble->Pointer());
        EXPECT_FALSE(editor->CBDrawPoint->Visible()) << "a bubble always shows";
    }
    {
        // A separate host keeps the pages of this editor apart from those the bubble editor has in
        // host_.
        editortest::SeriesEditorHost host;
        auto* line = AddSeries<TMyPointSeries>();
        auto* editor = host.Embed<TLinePointEditor>(line);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->BLines->GetPen(), line->LinesPen());
    }
    // The "Stack" page is looked up by name in this host, so it must have come from embedding the
    // bar-join editor and not from an editor embedded earlier.
    editortest::SeriesEditorHost host;
    auto* join = AddSeries<TBarJoinSeries>();
    auto* editor = host.Embed<TBarJoinEditor>(join);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->BJoin->GetPen(), join->JoinPen());
    EXPECT_NE(host.Page(QStringLiteral("Stack")), nullptr) << "the bar editor's own page stays";
}

// Embedding one editor also brings the Point and Grid 3D pages into the host. The end of the test
// shows the form again to prove that those pages are not added a second time.
TEST_F(PointFamilyEditors, Point3DDepthAndPages)
{
    auto* series = AddSeries<TPoint3DSeries>();
    auto* editor = host_.Embed<TPoint3DSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(host_.Page(QStringLiteral("Point")), nullptr);
    ASSERT_NE(host_.Page(QStringLiteral("Grid 3D")), nullptr);
    // The edit works in whole numbers and the series stores a floating depth, so position 30 must
    // read back as exactly 30.0.
    editor->UDPointDepth->SetPosition(30);
    EXPECT_EQ(series->DepthSize(), 30.0);
    editor->CBColorEach->SetChecked(true);
    EXPECT_FALSE(editor->BColor->Enabled());
    editor->TBTransp->SetPosition(50);
    EXPECT_EQ(series->Transparency(), 50);
    editor->PageControl1->SelectPageByUser(editor->TabBaseLine);
    auto* base = dynamic_cast<TPenDialog*>(editor->TabBaseLine->Controls(0));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->ThePen, series->BaseLine());
    // The count is taken once the extra pages are there. FormShow runs the showing code again, and
    // a handler that adds pages without looking for existing ones would raise it.
    const int pages = host_.Pages->PageCount();
    editor->FormShow();
    EXPECT_EQ(host_.Pages->PageCount(), pages);
}

// The editor keeps two pointer forms, HighForm and LowForm, one for each pointer of the series.
// Swapping them would still look right on screen, so each is tied to its pointer by identity.
TEST_F(PointFamilyEditors, HighLowLinePenColourAndPointerPages)
{
    auto* series = AddSeries<THighLowLineSeries>();
    auto* editor = host_.Embed<THighLowLineEditor>(series);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->BPen->GetPen(), series->Pen());
    ASSERT_NE(editor->HighForm.Form(), nullptr);
    ASSERT_NE(editor->LowForm.Form(), nullptr);
    // The forms carry their pointer in Tag, converted by ObjectToTag, so the tags are compared and
    // not the pointers themselves.
    EXPECT_EQ(editor->HighForm.Form()->Tag(), ObjectToTag(series->HighPointer()));
    EXPECT_EQ(editor->LowForm.Form()->Tag(), ObjectToTag(series->LowPointer()));
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(series->ColorEachPoint());
    // Shown again (its page left and entered): the High and Low pages stay one each.
    const int pages = host_.Pages->PageCount();
    // Hiding and showing goes through the visibility change, as a page switch does, where the
    // point 3D test calls FormShow directly.
    editor->SetVisible(false);
    editor->SetVisible(true);
    EXPECT_EQ(host_.Pages->PageCount(), pages);
}

}  // namespace pointfamilyeditorstest
