// The bar series editor and its Stack page, embedded as on the series page.
#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/properties/VisualsEditor.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/series/StackBarEditor.h"
#include "chart/engine/Chart.h"
#include "chart/series/BarSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace barserieseditortest {
using namespace duz;

// Checks that moving or choosing in the bar series editor reaches the series, and that dependent
// controls are enabled to match. Each test puts bars on a chart, embeds the editor through a host,
// drives its controls and then reads the series back. The stacking controls sit on a separate
// Stack page that appears with the embedding, so a series must be embedded before that page is
// looked up. Changes made directly on the series reach the controls when the form is shown again.
// Gallery previews are checked for both vertical and horizontal bars.
class BarSeriesEditor : public editortest::SeriesEditorsFixture {
protected:
    // Gives the chart a series with two points, 4 and 7. The template argument lets a test ask for
    // another bar class; without one it makes a TBarSeries.
    template <class S = TBarSeries>
    S* AddBars()
    {
        auto* series = new S(&chart_);
        series->SetParentChart(&chart_);
        series->Add(4);
        series->Add(7);
        return series;
    }
    // Finds the stack editor on the host's Stack page. It returns null when there is no such page,
    // when the page is empty, or when its first control is of another type, so callers assert on
    // the result before using it.
    TStackBarSeriesEditor* StackPage()
    {
        TTabSheet* page = host_.Page(QStringLiteral("Stack"));
        // The count is tested before Controls(0), so an empty page gives null instead of an index
        // out of range.
        return page && page->ControlCount() ? dynamic_cast<TStackBarSeriesEditor*>(page->Controls(0)) : nullptr;
    }
};

TEST_F(BarSeriesEditor, ConeTrackBarSwitchesOnlyPartialConesToTheConeStyle)
{
    auto* bar = AddBars();
    auto* editor = host_.Embed<TBarSeriesEditor>(bar);
    ASSERT_NE(editor, nullptr);
    struct Case {
        int percent;
        TBarStyle expected;
    };
    // Both ends of the range come before 50 so that they are tried while the bars are still
    // rectangles. After 50 the style is bsCone, and a later 0 or 100 would start from there.
    for (const Case& c : {Case{100, bsRectangle}, Case{0, bsRectangle}, Case{50, bsCone}}) {
        editor->TBCone->SetPosition(c.percent);
        EXPECT_EQ(bar->ConePercent(), c.percent);
        EXPECT_EQ(bar->BarStyle(), c.expected) << c.percent;
        EXPECT_EQ(editor->CBBarStyle->ItemIndex(), int(c.expected)) << c.percent;
    }
}

TEST_F(BarSeriesEditor, BevelAndRoundControlsFollowTheStyle)
{
    auto* bar = AddBars();
    auto* editor = host_.Embed<TBarSeriesEditor>(bar);
    ASSERT_NE(editor, nullptr);
    // The bevel size is open for editing only while the style is bsBevel, and the new series
    // starts with another one.
    EXPECT_FALSE(editor->EBevel->Enabled());
    editor->CBBarStyle->SelectByUser(int(bsBevel));
    EXPECT_EQ(bar->BarStyle(), bsBevel);
    EXPECT_TRUE(editor->EBevel->Enabled());
    EXPECT_TRUE(editor->UDBevel->Enabled());
    editor->UDBevel->SetPosition(6);
    EXPECT_EQ(bar->BevelSize(), 6);

    // The round box replaces the style outright: the bars were bevelled a moment ago, so the bevel
    // edit has to close as the rounding combo opens.
    editor->CBRound->SetChecked(true);
    EXPECT_EQ(bar->BarStyle(), bsRoundRectangle);
    EXPECT_FALSE(editor->EBevel->Enabled());
    EXPECT_TRUE(editor->cbBarRound->Enabled());
    // Unchecking leads to the plain rectangle, not back to the bevel that was chosen before the
    // box was checked.
    editor->CBRound->SetChecked(false);
    EXPECT_EQ(bar->BarStyle(), bsRectangle);
    EXPECT_FALSE(editor->cbBarRound->Enabled());
}

TEST_F(BarSeriesEditor, OptionsAndSizesWriteTheSeries)
{
    auto* bar = AddBars();
    auto* editor = host_.Embed<TBarSeriesEditor>(bar);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->CBDefColor->Checked()) << "the colour is the automatic one";
    // With the automatic colour in force the box has nothing to undo, so it is checked and
    // disabled. It opens once the series has a colour of its own.
    EXPECT_FALSE(editor->CBDefColor->Enabled());
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(bar->ColorEachPoint());
    // A single bar colour has no use while each point takes its own colour, so its button is
    // disabled.
    EXPECT_FALSE(editor->BBarColor->Enabled());
    editor->UDBarWidth->SetPosition(40);
    EXPECT_EQ(bar->BarWidthPercent(), 40);
    editor->UDBarOffset->SetPosition(-20);
    EXPECT_EQ(bar->OffsetPercent(), -20);
    // The location combo depends on the marks being on the bars, so it is read before and after
    // that box is checked.
    EXPECT_FALSE(editor->cbLocation->Enabled());
    editor->cbMarksOnBar->SetChecked(true);
    EXPECT_TRUE(bar->MarksOnBar());
    EXPECT_TRUE(editor->cbLocation->Enabled());
    editor->cbLocation->SelectByUser(1);
    EXPECT_EQ(bar->MarksLocation(), mlCenter);
    EXPECT_FALSE(editor->TabVisual->TabVisible()) << "no visual blocks";

    // These two changes bypass the editor. Hiding and showing it makes it read the series again,
    // which is why the width then reads 55 and not the 40 set earlier.
    bar->SetSeriesColor(0x00FF00);
    bar->SetBarWidthPercent(55);
    editor->Hide();
    editor->Show();
    EXPECT_FALSE(editor->CBDefColor->Checked());
    EXPECT_TRUE(editor->CBDefColor->Enabled());
    EXPECT_EQ(editor->UDBarWidth->Position(), 55);
    editor->CBDefColor->SetChecked(true);
    // clDuzColor is the value that stands for the automatic colour, so checking the box drops the
    // explicit green.
    EXPECT_EQ(bar->ExplicitColor(), clDuzColor);
    EXPECT_FALSE(editor->CBDefColor->Enabled());
}

// Where a host makes visual blocks the Visual tab shows: a block chosen there gives the
// bars the custom style, clearing it the rectangle.
TEST_F(BarSeriesEditor, TheVisualTabEditsTheSeriesBlockAndTheStyleFollows)
{
    // Made before the editor is embedded and kept for the whole test. The test above, which has no
    // such host, expects the Visual tab to be hidden.
    editortest::VisualBlocksHost host;
    auto* bar = AddBars();
    auto* editor = host_.Embed<TBarSeriesEditor>(bar);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->TabVisual->TabVisible());
    // The tab is visited before its content is read; it then holds one control, the visuals
    // editor.
    editor->PageControl1->SelectPageByUser(editor->TabVisual);
    ASSERT_EQ(editor->TabVisual->ControlCount(), 1);
    auto* visuals = dynamic_cast<TVisualsEditor*>(editor->TabVisual->Controls(0));
    ASSERT_NE(visuals, nullptr);
    visuals->Button3->Click();
    EXPECT_NE(bar->Visuals()->Template(), nullptr);
    EXPECT_EQ(bar->BarStyle(), bsCustom);
    EXPECT_EQ(editor->CBBarStyle->ItemIndex(), int(bsCustom));
    visuals->BClearVisual->Click();
    EXPECT_EQ(bar->BarStyle(), bsRectangle);
}

TEST_F(BarSeriesEditor, StackPageEnablesGroupAndSelfStackByMode)
{
    auto* bar = AddBars();
    ASSERT_NE(host_.Embed<TBarSeriesEditor>(bar), nullptr);
    TStackBarSeriesEditor* stack = StackPage();
    ASSERT_NE(stack, nullptr) << "the Stack page lands beside the editor";
    EXPECT_EQ(stack->Bar, bar);
    struct Case {
        int mode;
        bool group, selfStack;
    };
    // Modes 2 and 3 open the group controls, mode 5 opens the self stack box, and 0, 1 and 4 open
    // neither. Mode 5 is last because the checks after the loop need that box enabled.
    for (const Case& c : {Case{0, false, false}, Case{1, false, false}, Case{2, true, false}, Case{3, true, false},
                          Case{4, false, false}, Case{5, false, true}}) {
        stack->CBMultiBar->SelectByUser(c.mode);
        EXPECT_EQ(int(bar->MultiBar()), c.mode);
        EXPECT_EQ(stack->EGroup->Enabled(), c.group) << c.mode;
        EXPECT_EQ(stack->UDGroup->Enabled(), c.group) << c.mode;
        EXPECT_EQ(stack->CBSelfStackPos->Enabled(), c.selfStack) << c.mode;
    }
    // Mode 5 alone is not enough for the position edit: the box must be checked too.
    EXPECT_FALSE(stack->ESelfStackPos->Enabled()) << "no position without Use Position";
    stack->CBSelfStackPos->SetChecked(true);
    EXPECT_TRUE(bar->SelfStack()->UsePosition());
    EXPECT_TRUE(stack->ESelfStackPos->Enabled());
    stack->ESelfStackPos->SetText(QStringLiteral("2.5"));
    EXPECT_EQ(bar->SelfStack()->Position(), 2.5);
    // Text that does not parse is ignored, so the 2.5 from the line before stays.
    stack->ESelfStackPos->SetText(QStringLiteral("x"));
    EXPECT_EQ(bar->SelfStack()->Position(), 2.5);
}

TEST_F(BarSeriesEditor, OriginTextThatIsNoNumberKeepsTheOrigin)
{
    auto* bar = AddBars();
    // Set before the embedding, so the edit must show 3 from the series and not a value of its
    // own.
    bar->SetYOrigin(3);
    ASSERT_NE(host_.Embed<TBarSeriesEditor>(bar), nullptr);
    TStackBarSeriesEditor* stack = StackPage();
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->EYOrigin->Text(), QStringLiteral("3"));
    stack->EYOrigin->SetText(QStringLiteral("-1.5"));
    EXPECT_EQ(bar->YOrigin(), -1.5);
    stack->EYOrigin->SetText(QStringLiteral("abc"));
    EXPECT_EQ(bar->YOrigin(), -1.5);
    stack->CBYOrigin->SetChecked(false);
    EXPECT_FALSE(bar->UseYOrigin());
    EXPECT_FALSE(stack->EYOrigin->Enabled());
}

TEST_F(BarSeriesEditor, GalleriesPreviewTheSeriesOwnOrientation)
{
    // Each pass has its own chart and host, so nothing chosen for the vertical bars carries over
    // to the horizontal ones.
    for (bool horizontal : {false, true}) {
        TChart chart;
        // The cast gives both branches of the conditional a common pointer type; the two classes
        // would not convert to each other.
        TCustomBarSeries* bar = horizontal ? static_cast<TCustomBarSeries*>(new THorizBarSeries(&chart))
                                           : new TBarSeries(&chart);
        bar->SetParentChart(&chart);
        bar->SetBarStyle(bsPyramid);
        editortest::SeriesEditorHost host;
        auto* editor = host.Embed<TBarSeriesEditor>(bar);
        ASSERT_NE(editor, nullptr);
        editor->PageControl1->SelectPageByUser(editor->TabStyle);
        ASSERT_EQ(editor->BarGallery->ChartCount(), 15);
        // A preview's index is the ordinal of its style, so the series' pyramid style must be the
        // selected chart.
        EXPECT_EQ(editor->BarGallery->SelectedChart(), editor->BarGallery->GetChart(int(bsPyramid)));
        for (int i = 0; i < editor->BarGallery->ChartCount(); ++i) {
            TChartSeries* preview = editor->BarGallery->GetChart(i)->Series(0);
            EXPECT_EQ(dynamic_cast<THorizBarSeries*>(preview) != nullptr, horizontal);
            EXPECT_EQ(static_cast<TCustomBarSeries*>(preview)->BarStyle(), TBarStyle(i));
        }
        // Picking a preview picks its style.
        editor->BarGallery->SelectChart(editor->BarGallery->GetChart(int(bsCilinder)));
        EXPECT_EQ(bar->BarStyle(), bsCilinder);
        EXPECT_EQ(editor->CBBarStyle->ItemIndex(), int(bsCilinder));

        // StackPage() looks in the fixture's host_, while this pass uses its own host, so the page
        // is fetched here directly.
        auto* stack = dynamic_cast<TStackBarSeriesEditor*>(host.Page(QStringLiteral("Stack"))->Controls(0));
        ASSERT_NE(stack, nullptr);
        // The timer is fired by hand instead of waited for, and the stacking gallery is read only
        // after that.
        stack->Timer1->Fire();
        ASSERT_EQ(stack->MultiBarGallery->ChartCount(), 6);
        // The index doubles as the mode, from 0 to 5. Each preview has two series: the orientation
        // is read from the second and the mode from the first.
        for (int i = 0; i < 6; ++i) {
            TCustomChart* preview = stack->MultiBarGallery->GetChart(i);
            ASSERT_EQ(preview->SeriesCount(), 2);
            EXPECT_EQ(dynamic_cast<THorizBarSeries*>(preview->Series(1)) != nullptr, horizontal);
            EXPECT_EQ(int(static_cast<TCustomBarSeries*>(preview->Series(0))->MultiBar()), i);
        }
        EXPECT_EQ(stack->MultiBarGallery->SelectedChart(), stack->MultiBarGallery->GetChart(int(bar->MultiBar())));
    }
}

}  // namespace barserieseditortest
