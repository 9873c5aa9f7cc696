// The area and fast-line series editors, embedded as on the series page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/AreaSeriesEditor.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/series/FastLineEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/Chart.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace areafastlineeditortest {
using namespace duz;

// Each test adds a series to the fixture's chart and then embeds the editor for it. Values set on
// the controls are expected in the series at once, with no button to confirm them.
class AreaFastLineEditor : public editortest::SeriesEditorsFixture {
};

TEST_F(AreaFastLineEditor, AreaStackGroupOnlyWithMultipleAreas)
{
    auto* area = AddSeries<TAreaSeries>();
    auto* editor = host_.Embed<TAreaSeriesEditor>(area);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->RGMultiArea->ItemIndex(), 0);
    EXPECT_FALSE(editor->EGroup->Enabled());
    // Index 2 is the 100% stacked mode. A stack group has a meaning only when areas are stacked,
    // so its controls follow this choice.
    editor->RGMultiArea->SetItemIndex(2);
    EXPECT_EQ(area->MultiArea(), maStacked100);
    EXPECT_TRUE(editor->EGroup->Enabled());
    editor->UDGroup->SetPosition(3);
    EXPECT_EQ(area->StackGroup(), 3);
    // Going back to a single area disables the group without resetting it, so the 3 is still there
    // if stacking is chosen again.
    editor->RGMultiArea->SetItemIndex(0);
    EXPECT_FALSE(editor->UDGroup->Enabled());
    EXPECT_EQ(area->StackGroup(), 3) << "the group keeps its value";
}

TEST_F(AreaFastLineEditor, AreaColourButtonShowsWhatTheAreaIsFilledWith)
{
    auto* area = AddSeries<TAreaSeries>();
    area->SetSeriesColor(0x0000C0);
    auto* editor = host_.Embed<TAreaSeriesEditor>(area);
    ASSERT_NE(editor, nullptr);
    // clDuzColor marks the area colour as automatic. The button therefore has to show the colour
    // in effect, 0x0000C0 from the series, and not the marker.
    ASSERT_EQ(area->AreaColor(), clDuzColor);
    EXPECT_EQ(editor->BAreaColor->SymbolColor(), 0x0000C0) << "the series colour while the area's is automatic";
    // Changed on the series and not through the editor: the button must follow without the editor
    // being shown again.
    area->SetAreaColor(0x00C000);
    EXPECT_EQ(editor->BAreaColor->SymbolColor(), 0x00C000);
    EXPECT_FALSE(editor->CBDefColor->Checked());
    EXPECT_TRUE(editor->CBDefColor->Enabled());

    // With a colour for each point there is no single area colour to choose, so the button is
    // disabled.
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(area->ColorEachPoint());
    EXPECT_FALSE(editor->BAreaColor->Enabled());
}

TEST_F(AreaFastLineEditor, AreaOptionsWriteAndShowAgain)
{
    auto* area = AddSeries<TAreaSeries>();
    auto* editor = host_.Embed<TAreaSeriesEditor>(area);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->CBInvStairs->Enabled());
    editor->CBStairs->SetChecked(true);
    EXPECT_TRUE(area->Stairs());
    EXPECT_TRUE(editor->CBInvStairs->Enabled());
    editor->TBTransp->SetPosition(40);
    EXPECT_EQ(area->Transparency(), 40);
    EXPECT_EQ(editor->LTransp->Caption(), QStringLiteral("40"));
    editor->CBNulls->SelectByUser(1);
    EXPECT_EQ(area->TreatNulls(), tnSkip);
    editor->CBDrawStyle->SelectByUser(2);
    EXPECT_EQ(area->DrawStyle(), dsCurve);
    EXPECT_FALSE(editor->EOrigin->Enabled());
    editor->CBUseOrigin->SetChecked(true);
    editor->UDOrigin->SetPosition(-4);
    EXPECT_TRUE(area->UseYOrigin());
    EXPECT_EQ(area->YOrigin(), -4.0);

    // These two go past the editor on purpose. Hiding and showing it must read the series again,
    // clearing the stairs box it had checked itself.
    area->SetStairs(false);
    area->SetYOrigin(2.5);
    editor->Hide();
    editor->Show();
    EXPECT_FALSE(editor->CBStairs->Checked());
    // The up-down holds whole numbers, so an origin of 2.5 shows as 2.
    EXPECT_EQ(editor->UDOrigin->Position(), 2);

    editor->PageControl1->SelectPageByUser(editor->TabTop);
    // The brush editor is the first control on its tab. The two tabs edit different brushes: the
    // top one the series brush, the pattern one the area's chart brush.
    auto* top = dynamic_cast<TBrushDialog*>(editor->TabTop->Controls(0));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->TheBrush, area->Brush());
    editor->PageControl1->SelectPageByUser(editor->TabPattern);
    auto* pattern = dynamic_cast<TBrushDialog*>(editor->TabPattern->Controls(0));
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->TheBrush, area->AreaChartBrush());
}

TEST_F(AreaFastLineEditor, FastLineNullsSetBothNullProperties)
{
    auto* line = AddSeries<TFastLineSeries>();
    auto* editor = host_.Embed<TFastLineSeriesEditor>(line);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ThePen, line->Pen());
    EXPECT_FALSE(editor->PanelButtons->Visible());
    struct Case {
        int item;
        TTreatNullsStyle treat;
        bool ignore;
    };
    // Item 2 comes twice, with item 1 between and item 0 at the end, so IgnoreNulls is switched on
    // and off two times. An editor that set it but never cleared it would fail at the second step.
    // Only tnIgnore goes with true.
    for (const Case& c : {Case{2, tnIgnore, true}, Case{1, tnSkip, false}, Case{2, tnIgnore, true},
                          Case{0, tnDontPaint, false}}) {
        editor->CBNulls->SelectByUser(c.item);
        EXPECT_EQ(line->TreatNulls(), c.treat) << c.item;
        EXPECT_EQ(line->IgnoreNulls(), c.ignore) << c.item;
    }
}

TEST_F(AreaFastLineEditor, FastLineOptions)
{
    auto* line = AddSeries<TFastLineSeries>();
    auto* editor = host_.Embed<TFastLineSeriesEditor>(line);
    ASSERT_NE(editor, nullptr);
    // Drawing all points leaves nothing to thin out, so the style of thinning can be chosen only
    // after this box is cleared.
    EXPECT_TRUE(editor->CBDrawAll->Checked());
    EXPECT_FALSE(editor->CBDrawAllStyle->Enabled());
    editor->CBDrawAll->SetChecked(false);
    EXPECT_FALSE(line->DrawAllPoints());
    EXPECT_TRUE(editor->CBDrawAllStyle->Enabled());
    editor->CBDrawAllStyle->SelectByUser(1);
    EXPECT_EQ(line->DrawAllPointsStyle(), daMinMax);
    EXPECT_FALSE(editor->CBInvStairs->Enabled());
    editor->CBStairs->SetChecked(true);
    EXPECT_TRUE(line->Stairs());
    EXPECT_TRUE(editor->CBInvStairs->Enabled());
    editor->CBDrawStyle->SelectByUser(1);
    EXPECT_EQ(line->DrawStyle(), flAll);

    // The pen controls edit the series pen.
    editor->TBSize->SetPosition(3);
    EXPECT_EQ(line->Pen()->Width(), 3);
    // The colour dialog takes its answer from this queue, so it is pushed before the click that
    // opens the dialog.
    answers_.colorAnswers.push_back({true, 0x00A0A0});
    editor->BColor->Click();
    EXPECT_EQ(line->Pen()->Color(), 0x00A0A0);
    EXPECT_EQ(line->SeriesColor(), 0x00A0A0) << "the series colour follows its pen";
}

}  // namespace areafastlineeditortest
