// The histogram series editor, embedded as on the series page: origin, colour and the
// pen and pattern tabs.
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/series/HistogramEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/Chart.h"
#include "chart/series/HistogramSeries.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace histogrameditortest {
using namespace duz;

// Checks that the histogram's editor shows the series on opening, writes each change back to it,
// and enables controls according to the switches they depend on. Every test starts from a new
// histogram with two points on the fixture's chart and embeds the editor itself, so it can change
// the series before the form first reads it. Pen and pattern editors do not exist until their tab
// is selected, which the last test relies on.
class HistogramEditor : public editortest::SeriesEditorsFixture {
protected:
    // The base set-up runs first, before the histogram is put on the fixture's chart.
    void SetUp() override
    {
        SeriesEditorsFixture::SetUp();
        series_ = new THistogramSeries(&chart_);
        series_->SetParentChart(&chart_);
        series_->AddXY(1, 3);
        series_->AddXY(2, 5);
    }
    THistogramSeries* series_ = nullptr;
};

TEST_F(HistogramEditor, OriginShownRoundedAndStoredWhole)
{
    series_->SetUseYOrigin(true);
    // 2.5 lies exactly between 2 and 3, so the displayed 2 tells rounding to even apart from
    // rounding up. The series must keep 2.5 until the user changes something.
    series_->SetYOrigin(2.5);
    auto* editor = host_.Embed<THistogramSeriesEditor>(series_);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->UDOrigin->Position(), 2) << "halves go to the even neighbour";
    EXPECT_EQ(series_->YOrigin(), 2.5) << "showing the form stores nothing";
    editor->EOrigin->SetText(QStringLiteral("7"));
    EXPECT_EQ(series_->YOrigin(), 7.0);
    // The up-down allows an origin below zero and stores it just as typed text does.
    editor->UDOrigin->SetPosition(-3);
    EXPECT_EQ(series_->YOrigin(), -3.0);
}

TEST_F(HistogramEditor, ControlsFollowTheirSwitches)
{
    auto* editor = host_.Embed<THistogramSeriesEditor>(series_);
    ASSERT_NE(editor, nullptr);
    // A new histogram has one colour for all points and no origin in use, hence the colour button
    // is enabled and the origin controls are not.
    EXPECT_TRUE(editor->BAreaColor->Enabled());
    EXPECT_FALSE(editor->EOrigin->Enabled()) << "no origin without Use Origin";
    EXPECT_FALSE(editor->UDOrigin->Enabled());

    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(series_->ColorEachPoint());
    EXPECT_FALSE(editor->BAreaColor->Enabled());
    editor->CBUseOrigin->SetChecked(true);
    EXPECT_TRUE(series_->UseYOrigin());
    EXPECT_TRUE(editor->EOrigin->Enabled());
    editor->UDTransp->SetPosition(35);
    EXPECT_EQ(series_->Transparency(), 35);

    // The series changed elsewhere: showing the form again shows it.
    series_->SetColorEachPoint(false);
    series_->SetTransparency(10);
    // Hiding and showing makes the form read the series again; the direct changes above do not go
    // through its controls.
    editor->Hide();
    editor->Show();
    EXPECT_FALSE(editor->CBColorEach->Checked());
    EXPECT_TRUE(editor->BAreaColor->Enabled());
    EXPECT_EQ(editor->UDTransp->Position(), 10);
}

TEST_F(HistogramEditor, TabsEditTheirPenOrBrushOnFirstVisit)
{
    auto* editor = host_.Embed<THistogramSeriesEditor>(series_);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->TabLines->ControlCount(), 0);
    editor->PageControl1->SelectPageByUser(editor->TabLines);
    ASSERT_EQ(editor->TabLines->ControlCount(), 1);
    // The cast doubles as the check that the tab received a pen editor; the pattern tab must hold
    // a brush editor instead.
    auto* lines = dynamic_cast<TPenDialog*>(editor->TabLines->Controls(0));
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->ThePen, series_->LinesPen());

    editor->PageControl1->SelectPageByUser(editor->TabBorder);
    auto* border = dynamic_cast<TPenDialog*>(editor->TabBorder->Controls(0));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->ThePen, series_->Pen());
    editor->PageControl1->SelectPageByUser(editor->TabPattern);
    auto* pattern = dynamic_cast<TBrushDialog*>(editor->TabPattern->Controls(0));
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->TheBrush, series_->Brush());

    // Returning to a filled tab must reuse its editor, so the count stays at 1.
    editor->PageControl1->SelectPageByUser(editor->TabLines);
    EXPECT_EQ(editor->TabLines->ControlCount(), 1) << "made once";
}

}  // namespace histogrameditortest
