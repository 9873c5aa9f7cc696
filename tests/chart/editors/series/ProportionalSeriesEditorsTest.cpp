// The pyramid, volume pipe and funnel series editors, embedded as on the series page.
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/ProportionalSeriesEditors.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/diagrams/DuzFunnel.h"
#include "chart/diagrams/DuzPyramid.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace proportionalserieseditorstest {
using namespace duz;

using ProportionalSeriesEditors = editortest::SeriesEditorsFixture;

// Puts three series editors to work through their own controls and reads the outcome back from the
// series. A test adds a series through the fixture, embeds the matching editor in the host and
// then checks boxes, types text, moves positions or clicks, as a user would. The colour a click
// picks comes from the queue in answers_, so it has to be pushed before the click. The steps of a
// test lean on each other, because one series and one editor are kept from start to end.
TEST_F(ProportionalSeriesEditors, PyramidSizeColoursAndDefault)
{
    auto* series = AddSeries<TPyramidSeries>();
    series->SetSeriesColor(0x4488CC);
    auto* editor = host_.Embed<TPyramidSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->CBDefColor->Enabled());
    EXPECT_FALSE(editor->CBDefColor->Checked());
    // Checking the box drops the explicit colour, and the box then disables itself because nothing
    // is left to reset. The colour picked further down reverses both states.
    editor->CBDefColor->SetChecked(true);
    EXPECT_EQ(series->ExplicitColor(), clDuzColor);
    EXPECT_FALSE(editor->CBDefColor->Enabled());
    // The colour button can be used only while colour-each is off. Checking colour-each again
    // later in the test has to disable the button once more.
    editor->CBColorEach->SetChecked(false);
    ASSERT_TRUE(editor->BColor->Enabled());
    answers_.colorAnswers.push_back({true, 0x2040A0});
    editor->BColor->Click();
    EXPECT_EQ(series->ExplicitColor(), TColor(0x2040A0));
    EXPECT_TRUE(editor->CBDefColor->Enabled()) << "a chosen colour can be made automatic again";
    EXPECT_FALSE(editor->CBDefColor->Checked());
    editor->UDSize->SetPosition(75);
    EXPECT_EQ(series->SizePercent(), 75);
    editor->CBColorEach->SetChecked(true);
    EXPECT_FALSE(editor->BColor->Enabled());
    editor->TBTransp->SetPosition(10);
    EXPECT_EQ(series->Transparency(), 10);
    editor->PageControl1->SelectPageByUser(editor->TabPattern);
    EXPECT_EQ(editor->TabPattern->ControlCount(), 1);
}

TEST_F(ProportionalSeriesEditors, VolumePipeConeIsStrictGradientAndBrush)
{
    // Set before any bad text is entered, so that the message about "4.5" gets its answer at once.
    answers_.defaultMessageAnswer = mrOk;
    auto* series = AddSeries<TVolumePipeSeries>();
    auto* editor = host_.Embed<TVolumePipeSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Edit2->Text(), QString::number(series->ConePercent()));
    editor->Edit2->SetText(QStringLiteral("45"));
    EXPECT_EQ(series->ConePercent(), 45);
    // "4.5" is a number but not a whole one, so the cone keeps the 45 entered just before. The
    // count of one message also shows that the valid "45" raised none.
    editor->Edit2->SetText(QStringLiteral("4.5"));
    EXPECT_EQ(series->ConePercent(), 45) << "not a whole number: reported, kept";
    EXPECT_EQ(answers_.messages().size(), 1u);

    editor->CheckGradient->SetChecked(false);
    EXPECT_FALSE(series->Brush()->Gradient()->Visible());
    editor->CBDirection->SelectByUser(1);
    EXPECT_EQ(series->Brush()->Gradient()->Direction(), gdRightLeft);
    editor->CheckBox1->SetChecked(true);
    EXPECT_EQ(series->Brush()->Style(), bsClear);
    editor->CheckBox1->SetChecked(false);
    EXPECT_EQ(series->Brush()->Style(), bsSolid);
    editor->TBTransp->SetPosition(60);
    EXPECT_EQ(editor->LTransp->Caption(), QStringLiteral("60"));
    editor->PageControl1->SelectPageByUser(editor->TabLines);
    auto* lines = dynamic_cast<TPenDialog*>(editor->TabLines->Controls(0));
    ASSERT_NE(lines, nullptr);
    // The pointers are compared, not the pen's values: the dialog has to work on the series' own
    // pen, or edits would not reach the series.
    EXPECT_EQ(lines->ThePen, series->LinesPen());
}

TEST_F(ProportionalSeriesEditors, FunnelPensColoursAndLimit)
{
    auto* series = AddSeries<TFunnelSeries>();
    auto* editor = host_.Embed<TFunnelSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ButtonPen1->GetPen(), series->LinesPen());
    EXPECT_EQ(editor->ButtonPen2->GetPen(), series->Pen());
    // The test has set no limit yet, so 30 is what the editor shows for a new funnel series.
    EXPECT_EQ(editor->DifLimit->Position(), 30);
    editor->DifLimit->SetPosition(12);
    EXPECT_EQ(series->DifferenceLimit(), 12.0);
    answers_.colorAnswers.push_back({true, 0x804020});
    editor->BelowColor->Click();
    EXPECT_EQ(series->BelowColor(), 0x804020);
}

}  // namespace proportionalserieseditorstest
