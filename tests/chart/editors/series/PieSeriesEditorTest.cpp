// The pie series editor and its Circled page, embedded as on the series page.
#include "chart/canvas/Canvas3D.h"
#include "chart/editors/series/CircledSeriesEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/series/PieSeriesEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/Chart.h"
#include "chart/series/PieSeries.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace pieserieseditortest {
using namespace duz;

// Gives each test a pie with six sample values in the fixture's chart, but leaves embedding the
// editor to the test, because several set up the pie or the chart before the editor opens.
class PieSeriesEditor : public editortest::SeriesEditorsFixture {
protected:
    void SetUp() override
    {
        SeriesEditorsFixture::SetUp();
        pie_ = new TPieSeries(&chart_);
        pie_->SetParentChart(&chart_);
        pie_->FillSampleValues(6);
    }
    // Needs the pie editor to be embedded first, since that brings the page in. A missing page, an
    // empty one and a control of another type all give null, so callers need just one check.
    TCircledSeriesEditor* CircledPage()
    {
        TTabSheet* page = host_.Page(QStringLiteral("Circled"));
        if (!page || page->ControlCount() == 0)
            return nullptr;
        // The page is picked as a user would do it before its editor is handed out, so the tests
        // work on the active page.
        host_.Pages->SelectPageByUser(page);
        return dynamic_cast<TCircledSeriesEditor*>(page->Controls(0));
    }
    TPieSeries* pie_ = nullptr;
};

TEST_F(PieSeriesEditor, DarkThreeDOnlyInThreeD)
{
    // Set before embedding, so the first check sees the state the editor works out on opening.
    chart_.SetView3D(false);
    auto* editor = host_.Embed<TPieSeriesEditor>(pie_);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->CBDark3d->Enabled());
    chart_.SetView3D(true);
    // The chart was changed from code, so the editor is hidden and shown again to read it anew.
    editor->Hide();
    editor->Show();
    EXPECT_TRUE(editor->CBDark3d->Enabled());
    editor->CBDark3d->SetChecked(!pie_->Dark3D());
    EXPECT_EQ(pie_->Dark3D(), editor->CBDark3d->Checked());
}

TEST_F(PieSeriesEditor, TrackBarsRangesAndSteps)
{
    auto* editor = host_.Embed<TPieSeriesEditor>(pie_);
    ASSERT_NE(editor, nullptr);
    // The two brightness bars run both ways from 0 and move by 5, which makes 102 steps from -255
    // to 255. The others start at 0 and move by 1.
    const struct {
        TTrackBar* bar;
        int min, max, line;
    } cases[] = {
        {editor->TBTransp, 0, 100, 1},      {editor->TBBevel, 0, 100, 1},   {editor->TBBevelBright, -255, 255, 5},
        {editor->TBDark, 0, 255, 1},        {editor->TBLegSize, 0, 100, 1}, {editor->TBBright, -255, 255, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bar->Min(), c.min) << qPrintable(c.bar->Name());
        EXPECT_EQ(c.bar->Max(), c.max) << qPrintable(c.bar->Name());
        EXPECT_EQ(c.bar->LineSize(), c.line) << qPrintable(c.bar->Name());
    }
}

TEST_F(PieSeriesEditor, OtherSliceControls)
{
    pie_->OtherSlice()->SetValue(12);
    auto* editor = host_.Embed<TPieSeriesEditor>(pie_);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->CBOther->ItemIndex(), 0);
    EXPECT_FALSE(editor->EOtherValue->Enabled()) << "style None";
    EXPECT_FALSE(editor->EOtherLabel->Enabled());
    EXPECT_TRUE(editor->Label6->Enabled() && editor->Label7->Enabled()) << "only the edits";
    editor->CBOther->SelectByUser(2);
    EXPECT_EQ(pie_->OtherSlice()->Style(), TPieOtherStyle::poBelowValue);
    EXPECT_TRUE(editor->EOtherValue->Enabled());
    EXPECT_TRUE(editor->EOtherLabel->Enabled());

    // Three kinds of input follow: a number is stored, an empty edit is ignored without a word,
    // and text that is no number is reported. In the last two cases 7.5 must survive.
    editor->EOtherValue->SetText(QStringLiteral("7.5"));
    EXPECT_EQ(pie_->OtherSlice()->Value(), 7.5);
    editor->EOtherValue->SetText(QString());
    EXPECT_EQ(pie_->OtherSlice()->Value(), 7.5) << "clearing the edit keeps the value";
    // Shows that clearing the edit was silent, so the single message counted below can only come
    // from "abc".
    EXPECT_TRUE(answers_.messages().empty());
    // The answer is prepared before the wrong input is entered, because reporting it brings up a
    // message.
    answers_.defaultMessageAnswer = mrOk;
    editor->EOtherValue->SetText(QStringLiteral("abc"));
    EXPECT_EQ(pie_->OtherSlice()->Value(), 7.5) << "not a number: reported, value kept";
    ASSERT_EQ(answers_.messages().size(), 1u);
    EXPECT_TRUE(answers_.messages()[0].text.contains(QStringLiteral("abc")));
    // The label has a letter outside ASCII, so it also checks that the text reaches the series
    // unchanged.
    editor->EOtherLabel->SetText(QStringLiteral("Ostatní"));
    EXPECT_EQ(pie_->OtherSlice()->Text(), QStringLiteral("Ostatní"));
}

TEST_F(PieSeriesEditor, EdgeStylesByName)
{
    auto* editor = host_.Embed<TPieSeriesEditor>(pie_);
    ASSERT_NE(editor, nullptr);
    struct Case {
        int item;
        TEdgeStyle style;
    };
    for (const Case& c : {Case{0, edNone}, Case{1, edFlat}, Case{2, edCurved}, Case{0, edNone}}) {
        editor->CBEdgeStyle->SelectByUser(c.item);
        EXPECT_EQ(pie_->EdgeStyle(), c.style) << c.item;
    }
    pie_->SetEdgeStyle(edFlat);
    editor->Hide();
    editor->Show();
    EXPECT_EQ(editor->CBEdgeStyle->ItemIndex(), 1);
}

TEST_F(PieSeriesEditor, ColoursAndPalette)
{
    auto* editor = host_.Embed<TPieSeriesEditor>(pie_);
    ASSERT_NE(editor, nullptr);
    // The checks below rest on this state: with a colour for each slice the single colour button
    // is off and the palette is on.
    ASSERT_TRUE(pie_->ColorEachPoint());
    EXPECT_FALSE(editor->BColor->Enabled());
    EXPECT_TRUE(editor->CBPalette->Enabled());
    EXPECT_EQ(editor->CBPalette->Items()->Strings(0), QStringLiteral("Default"));
    EXPECT_EQ(editor->CBPalette->ItemIndex(), chart_.ColorPaletteIndex() + 1);
    editor->CBPalette->SelectByUser(3);
    EXPECT_EQ(chart_.ColorPaletteIndex(), 2);
    editor->CBColorEach->SetChecked(false);
    EXPECT_FALSE(pie_->ColorEachPoint());
    EXPECT_TRUE(editor->BColor->Enabled());
    EXPECT_FALSE(editor->CBPalette->Enabled());
}

TEST_F(PieSeriesEditor, PaletteComboFollowsTheChartOnOpening)
{
    // A pie in a chart opens with its palette choice free, one colour or many; the
    // Color Each box only governs it from then on.
    pie_->SetColorEachPoint(false);
    auto* editor = host_.Embed<TPieSeriesEditor>(pie_);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->BColor->Enabled());
    EXPECT_TRUE(editor->CBPalette->Enabled()) << "the pie is in a chart";
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(editor->CBPalette->Enabled());
    editor->CBColorEach->SetChecked(false);
    EXPECT_FALSE(editor->CBPalette->Enabled());

    // The pie is declared before its host and so is destroyed after it, which keeps it alive as
    // long as the editor that works on it.
    TPieSeries loose;
    editortest::SeriesEditorHost other;
    auto* alone = other.Embed<TPieSeriesEditor>(&loose);
    ASSERT_NE(alone, nullptr);
    EXPECT_FALSE(alone->CBPalette->Enabled()) << "no chart, no palette";
    // From then on Color Each alone governs it; a choice without a chart changes nothing.
    alone->CBColorEach->SetChecked(false);
    alone->CBColorEach->SetChecked(true);
    EXPECT_TRUE(alone->CBPalette->Enabled());
    // The fixture's chart has nothing to do with this pie. Its index is noted to show that the
    // choice does not end up in a chart the pie does not belong to.
    const int palette = chart_.ColorPaletteIndex();
    alone->CBPalette->SelectByUser(2);
    EXPECT_EQ(chart_.ColorPaletteIndex(), palette);
    alone->CBColorEach->SetChecked(false);
    EXPECT_FALSE(alone->CBPalette->Enabled());
}

// A custom radius of 0 stands for automatic, and the box and the number must agree whichever of
// them is changed: 120 clears the box, and checking the box brings back 0.
TEST_F(PieSeriesEditor, CircledPageRadiiAndAuto)
{
    ASSERT_NE(host_.Embed<TPieSeriesEditor>(pie_), nullptr);
    TCircledSeriesEditor* circled = CircledPage();
    ASSERT_NE(circled, nullptr) << "the Circled page lands beside the editor";
    EXPECT_TRUE(circled->CBAutoXR->Checked());
    circled->UDX->SetPosition(120);
    EXPECT_EQ(pie_->CustomXRadius(), 120);
    EXPECT_FALSE(circled->CBAutoXR->Checked());
    circled->CBAutoXR->SetChecked(true);
    EXPECT_EQ(pie_->CustomXRadius(), 0);
    circled->UDY->SetPosition(60);
    EXPECT_EQ(pie_->CustomYRadius(), 60);
    // Typing goes through the edit and not the up-down control used before, and it must reach the
    // same Y radius.
    circled->Edit3->SetText(QStringLiteral("0"));
    EXPECT_EQ(pie_->CustomYRadius(), 0);
    EXPECT_TRUE(circled->CBAutoYR->Checked()) << "typing 0 checks Auto";

    EXPECT_EQ(circled->TBRotation->PageSize(), 5);
    EXPECT_EQ(circled->TBRotation->Frequency(), 1) << "a tick at every degree, as any track bar";
    circled->TBRotation->SetPosition(90);
    EXPECT_EQ(pie_->RotationAngle(), 90);
    EXPECT_EQ(circled->LRotation->Caption(), QStringLiteral("90"));
    // The box is set to the opposite of the chart's present state, so the check needs no
    // assumption about the default.
    circled->CB3D->SetChecked(!chart_.View3D());
    EXPECT_EQ(chart_.View3D(), circled->CB3D->Checked()) << "the whole chart's 3D";
    EXPECT_EQ(circled->TabShadow->ControlCount(), 1);
}

// The counterpart of the test above, for an editor whose parent is a plain panel with no series
// page around it.
TEST_F(PieSeriesEditor, WithoutSeriesPageTheCircledPageIsItsOwnTab)
{
    auto* panel = duz::MakeCtl<TPanel>(host_.Host(), host_.Host(), "Plain", 0, 0, 400, 300);
    auto* editor = new TPieSeriesEditor(host_.Host());
    AddFormTo(editor, panel, pie_);
    // The Circled page is the last of eight, hence index 7 below.
    EXPECT_EQ(editor->PageControl1->PageCount(), 8);
    ::TTabSheet* own = editor->PageControl1->Pages(7);
    EXPECT_EQ(own->Caption(), QStringLiteral("Circled"));
    ASSERT_EQ(own->ControlCount(), 1);
    EXPECT_EQ(static_cast<TCircledSeriesEditor*>(own->Controls(0))->Circled, pie_);
    // The host's own pages must not have received a second Circled page.
    EXPECT_EQ(host_.Page(QStringLiteral("Circled")), nullptr);
}

}  // namespace pieserieseditortest
