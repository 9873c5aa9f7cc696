// The polar, rose, wind rose and donut series editors, embedded as on the series page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/CircledSeriesEditor.h"
#include "chart/editors/series/DonutEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/series/PieSeriesEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/series/PolarSeriesEditor.h"
#include "chart/editors/series/RoseEditors.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/polar/DuzDonut.h"
#include "chart/polar/DuzPolar.h"
#include "chart/polar/DuzRose.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace polareditorstest {
using namespace duz;

using PolarEditors = editortest::SeriesEditorsFixture;

// Embedding the polar editor also creates the Circled and Point pages, and the first of them must
// really hold a circled editor. The rest follows values from controls to the series, with colour
// each steering whether the line box can be used.
TEST_F(PolarEditors, PolarOptionsAndExtraPages)
{
    auto* polar = AddSeries<TPolarSeries>();
    auto* editor = host_.Embed<TPolarSeriesEditor>(polar);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(host_.Page(QStringLiteral("Circled")), nullptr);
    ASSERT_NE(host_.Page(QStringLiteral("Point")), nullptr);
    EXPECT_NE(dynamic_cast<TCircledSeriesEditor*>(host_.Page(QStringLiteral("Circled"))->Controls(0)), nullptr);

    // The increments are typed as text and read back as numbers, so "30" must become 30.0 in the
    // series.
    editor->SEAngleInc->SetText(QStringLiteral("30"));
    EXPECT_EQ(polar->AngleIncrement(), 30.0);
    editor->SERadiusInc->SetText(QStringLiteral("5"));
    EXPECT_EQ(polar->RadiusIncrement(), 5.0);
    editor->CBClose->SetChecked(!polar->CloseCircle());
    EXPECT_EQ(polar->CloseCircle(), editor->CBClose->Checked());
    EXPECT_EQ(editor->TBTransp->PageSize(), 5);
    editor->TBTransp->SetPosition(25);
    EXPECT_EQ(polar->Transparency(), 25);
    EXPECT_EQ(editor->LTransp->Caption(), QStringLiteral("25 %"));
    // Null treatment is picked by row: row 2 must mean tnIgnore. Reordering the list would
    // silently change what a choice writes.
    editor->CBNulls->SelectByUser(2);
    EXPECT_EQ(polar->TreatNulls(), tnIgnore);
    editor->CBPointerBehind->SetChecked(true);
    EXPECT_TRUE(polar->PointerBehind());
    // The row index is cast straight to the enum, so the list must keep the order of
    // TCustomSeriesDrawStyle.
    editor->CBDrawStyle->SelectByUser(2);
    EXPECT_EQ(polar->DrawStyle(), TCustomSeriesDrawStyle(2));

    // Colour each: the line box follows it without changing its value.
    editor->CBColorEach->SetChecked(true);
    // Colour each controls only whether the line box is enabled. The value is set to false in
    // between and must still be false after colour each is switched off.
    EXPECT_TRUE(editor->CBEachLine->Enabled());
    editor->CBEachLine->SetChecked(false);
    EXPECT_FALSE(polar->ColorEachLine());
    editor->CBColorEach->SetChecked(false);
    EXPECT_FALSE(editor->CBEachLine->Enabled());
    EXPECT_FALSE(polar->ColorEachLine());

    // Each tab is checked after being selected, and must then hold exactly one child: zero would
    // mean its editor was not made, two that it was made twice.
    for (TTabSheet* tab : {editor->TabPen, editor->TabPattern, editor->TabBack, editor->TabBorder}) {
        editor->PageControl1->SelectPageByUser(tab);
        EXPECT_EQ(tab->ControlCount(), 1) << tab->Caption().toStdString();
    }
}

// Text that can't be read as a number must neither change the increment nor raise a message. The
// value in use is noted before typing, so the comparison holds apart from the separate check that
// it is 10.
TEST_F(PolarEditors, AngleIncrementTextThatIsNoNumberWritesBackTheIncrementInUse)
{
    auto* polar = AddSeries<TPolarSeries>();
    auto* editor = host_.Embed<TPolarSeriesEditor>(polar);
    ASSERT_NE(editor, nullptr);
    const double inUse = polar->AngleIncrement();
    editor->SEAngleInc->SetText(QStringLiteral("abc"));
    EXPECT_EQ(polar->AngleIncrement(), inUse);
    EXPECT_EQ(inUse, 10.0) << "an automatic increment reads as 10";
    EXPECT_TRUE(answers_.messages().empty());
}

// Two colours are involved: ExplicitColor tells whether a colour was chosen, SeriesColor gives the
// one drawn. The default box follows the first and the button's symbol the second. The label
// options are tried afterwards on the same editor.
TEST_F(PolarEditors, DefaultColourAndAngleLabels)
{
    auto* polar = AddSeries<TPolarSeries>();
    // An explicit colour before opening makes the default box start unchecked and enabled.
    polar->SetSeriesColor(0x3355AA);
    auto* editor = host_.Embed<TPolarSeriesEditor>(polar);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->CBDefColor->Checked());
    EXPECT_TRUE(editor->CBDefColor->Enabled());
    EXPECT_EQ(editor->BColor->SymbolColor(), TColor(0x3355AA));
    editor->CBDefColor->SetChecked(true);
    EXPECT_EQ(polar->ExplicitColor(), clDuzColor);
    // Once checked, the box disables itself. The way out of the default is to choose a colour,
    // which clears and enables the box again, as the click on BColor shows.
    EXPECT_FALSE(editor->CBDefColor->Enabled());
    // The button shows the colour the series draws with, not the "automatic" mark.
    EXPECT_NE(polar->SeriesColor(), clDuzColor);
    EXPECT_EQ(editor->BColor->SymbolColor(), polar->SeriesColor());
    answers_.colorAnswers.push_back({true, 0x00AA00});
    editor->BColor->Click();
    EXPECT_EQ(polar->SeriesColor(), 0x00AA00);
    EXPECT_FALSE(editor->CBDefColor->Checked()) << "a chosen colour is no longer the default";
    EXPECT_TRUE(editor->CBDefColor->Enabled());

    // Rotation and direction mean nothing without labels, so hiding the labels must also disable
    // both boxes.
    editor->CBAngleLabels->SetChecked(false);
    EXPECT_FALSE(polar->AngleLabels()->Visible());
    EXPECT_FALSE(editor->CBLabelsRot->Enabled());
    EXPECT_FALSE(editor->CBClockWise->Enabled());
    editor->CBAngleLabels->SetChecked(true);
    editor->CBLabelsRot->SetChecked(true);
    EXPECT_TRUE(polar->AngleLabels()->Rotated());
    editor->CBInside->SetChecked(true);
    EXPECT_TRUE(polar->AngleLabels()->Inside());
    // Margins may be negative: -20 has to pass through the control unclipped.
    editor->UDMargin->SetPosition(-20);
    EXPECT_EQ(polar->AngleLabels()->Margin(), -20);

    // The format tab lies inside a nested page control, so the outer page is selected first and
    // the inner one second, before its shape editor is looked for.
    editor->PageControl1->SelectPageByUser(editor->TabSheet2);
    editor->PageLabels->SelectPageByUser(editor->TabLabelsFormat);
    ASSERT_EQ(editor->TabLabelsFormat->ControlCount(), 1);
    EXPECT_NE(dynamic_cast<TFormDuzShape*>(editor->TabLabelsFormat->Controls(0)), nullptr);
}

// Covers a rose and then a wind rose, which has its own editor with mirroring options and without
// the clockwise box.
TEST_F(PolarEditors, RoseStackingAndWindRoseMirroring)
{
    auto* rose = AddSeries<TRoseSeries>();
    {
        auto* editor = host_.Embed<TRoseSeriesEditor>(rose);
        ASSERT_NE(editor, nullptr);
        // The row shown is the numeric value of MultiRose, so rows and enum values must stay in
        // step; row 1 is then mrStacked.
        EXPECT_EQ(editor->CBStack->ItemIndex(), int(rose->MultiRose()));
        editor->CBStack->SelectByUser(1);
        EXPECT_EQ(rose->MultiRose(), mrStacked);
    }
    // The wind rose editor gets its own host, so its pages don't mix with those of the rose editor
    // still in host_.
    editortest::SeriesEditorHost other;
    auto* wind = AddSeries<TWindRoseSeries>();
    auto* editor = other.Embed<TWindRoseEditor>(wind);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->CBClockWise->Visible());
    editor->CBMirror->SetChecked(true);
    EXPECT_TRUE(wind->MirrorLabels());
    editor->CBMirrorAngles->SetChecked(true);
    EXPECT_TRUE(wind->MirrorAngles());
    // The series is changed behind the editor's back. Running WindRoseShow must read the value
    // again and clear the box, not write the old tick back.
    wind->SetMirrorLabels(false);
    editor->WindRoseShow();
    EXPECT_FALSE(editor->CBMirror->Checked());
}

// The Donut page holds a pie editor, while the hole size stays on the donut's own editor. Its edit
// starts from the series' percentage and writes back to it.
TEST_F(PolarEditors, DonutHoleAndItsPiePage)
{
    auto* donut = AddSeries<TDonutSeries>();
    auto* editor = host_.Embed<TDonutSeriesEditor>(donut);
    ASSERT_NE(editor, nullptr);
    TTabSheet* page = host_.Page(QStringLiteral("Donut"));
    ASSERT_NE(page, nullptr);
    EXPECT_NE(dynamic_cast<TPieSeriesEditor*>(page->Controls(0)), nullptr);
    EXPECT_EQ(editor->UDDonut->Position(), donut->DonutPercent());
    editor->UDDonut->SetPosition(65);
    EXPECT_EQ(donut->DonutPercent(), 65);
    // Showing the form a second time must find the pie page already there and leave the number of
    // pages as it was.
    const int pages = host_.Pages->PageCount();
    editor->FormShow();
    EXPECT_EQ(host_.Pages->PageCount(), pages);
}

}  // namespace polareditorstest
