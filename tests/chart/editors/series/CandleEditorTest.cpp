// The candle series editor, embedded as on the series page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/CandleEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/CandleSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace candleeditortest {
using namespace duz;

// Drives the candle editor and compares it with one candle series that is made anew for each test.
// Choices in the editor must reach the series, and the style chosen decides which other controls
// are enabled. Showing the form again loads changes made behind it. Pen and gradient editors are
// created on the first visit to their tab, so tests select tabs in order and count the controls on
// them.
class CandleEditor : public editortest::SeriesEditorsFixture {
protected:
    // The base set-up runs first because AddSeries uses the fixture it prepares.
    void SetUp() override
    {
        SeriesEditorsFixture::SetUp();
        candle_ = AddSeries<TCandleSeries>(10);
    }
    TCandleSeries* candle_ = nullptr;
};

TEST_F(CandleEditor, StyleEnablesTicksThreeDAndWidth)
{
    // Automatic size disables the width whatever the style, so it is turned off to let the loop
    // see the effect of the style alone.
    candle_->SetAutoSize(false);
    auto* editor = host_.Embed<TCandleEditor>(candle_);
    ASSERT_NE(editor, nullptr);
    struct Case {
        int item;
        TCandleStyle style;
        bool ticks, threeD, width;
    };
    // Only the bar style has open and close ticks, and only the line has no width. The stick comes
    // last and has its width enabled, so the check after the loop can put a disabled width down to
    // automatic size alone.
    for (const Case& c : {Case{1, csCandleBar, true, false, true}, Case{2, csOpenClose, false, true, true},
                          Case{3, csLine, false, false, false}, Case{0, csCandleStick, false, true, true}}) {
        editor->RGStyle->SetItemIndex(c.item);
        EXPECT_EQ(candle_->CandleStyle(), c.style) << c.item;
        EXPECT_EQ(editor->CBShowOpen->Enabled(), c.ticks) << c.item;
        EXPECT_EQ(editor->CBShowClose->Enabled(), c.ticks) << c.item;
        EXPECT_EQ(editor->CBDraw3D->Enabled(), c.threeD) << c.item;
        EXPECT_EQ(editor->CBDark3D->Enabled(), c.threeD) << c.item;
        EXPECT_EQ(editor->SEWidth->Enabled(), c.width) << c.item;
        EXPECT_EQ(editor->UDWidth->Enabled(), c.width) << c.item;
    }
    editor->CBAutoSize->SetChecked(true);
    EXPECT_TRUE(candle_->AutoSize());
    EXPECT_FALSE(editor->SEWidth->Enabled()) << "the width is automatic";
    editor->CBAutoSize->SetChecked(false);
    EXPECT_TRUE(editor->SEWidth->Enabled());
}

TEST_F(CandleEditor, ControlsWriteTheSeries)
{
    auto* editor = host_.Embed<TCandleEditor>(candle_);
    ASSERT_NE(editor, nullptr);
    // The tick boxes are enabled only in the bar style, so it is chosen before they are used.
    editor->RGStyle->SetItemIndex(1);
    editor->CBShowOpen->SetChecked(false);
    EXPECT_FALSE(candle_->ShowOpenTick());
    editor->CBShowClose->SetChecked(false);
    EXPECT_FALSE(candle_->ShowCloseTick());
    editor->CBRemoveGaps->SetChecked(true);
    EXPECT_TRUE(candle_->RemoveGaps());
    EXPECT_EQ(editor->TBTransp->Frequency(), 1) << "no tick spacing of its own";
    editor->TBTransp->SetPosition(25);
    EXPECT_EQ(candle_->Transparency(), 25);
    editor->CBColorStyle->SelectByUser(1);
    EXPECT_EQ(candle_->ColorStyle(), cssRelativeToClose);
    // The width edit is closed while the size is automatic, so the box is cleared before a width
    // is typed.
    editor->CBAutoSize->SetChecked(false);
    editor->SEWidth->SetText(QStringLiteral("9"));
    EXPECT_EQ(candle_->CandleWidth(), 9);
    editor->UDDepth->SetPosition(30);
    EXPECT_EQ(candle_->CandleDepth(), 30);
    // The box is set to the opposite of the current margin setting, so the test sees a real change
    // whatever the default is.
    editor->CBInflate->SetChecked(!candle_->Pointer()->InflateMargins());
    EXPECT_EQ(candle_->Pointer()->InflateMargins(), editor->CBInflate->Checked());
    editor->CBBorderColor->SelectByUser(1);
    EXPECT_EQ(candle_->BorderColor(), cbSameAsCandle);
    editor->CBHighLowColor->SelectByUser(1);
    EXPECT_EQ(candle_->HighLowColor(), cbSameAsCandle);
    // The answer is queued before the click, because the colour dialog takes it while the click is
    // being handled. The two colours differ, so swapped buttons would be caught.
    answers_.colorAnswers.push_back({true, 0x00AA00});
    editor->BUpClose->Click();
    EXPECT_EQ(candle_->UpCloseColor(), 0x00AA00);
    answers_.colorAnswers.push_back({true, 0x0000AA});
    editor->BDownClose->Click();
    EXPECT_EQ(candle_->DownCloseColor(), 0x0000AA);

    // Changed behind the editor, shown again: the controls follow.
    candle_->SetCandleStyle(csOpenClose);
    candle_->SetDraw3D(false);
    // The combo was left on item 1 above; this puts the series back to its own colour, which is
    // item 0.
    candle_->SetHighLowColor(cbUseColor);
    editor->FormShow();
    EXPECT_EQ(editor->RGStyle->ItemIndex(), 2);
    EXPECT_FALSE(editor->CBDraw3D->Checked());
    EXPECT_EQ(editor->CBHighLowColor->ItemIndex(), 0);
}

TEST_F(CandleEditor, PenAndGradientTabsOnFirstVisit)
{
    auto* editor = host_.Embed<TCandleEditor>(candle_);
    ASSERT_NE(editor, nullptr);
    editor->PageControl1->SelectPageByUser(editor->TabBorder);
    ASSERT_EQ(editor->TabBorder->ControlCount(), 2) << "the colour panel and the pen editor";
    // The colour panel is control 0, so the pen editor made on the visit is control 1.
    auto* border = dynamic_cast<TPenDialog*>(editor->TabBorder->Controls(1));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->ThePen, candle_->CandlePen());
    editor->PageControl1->SelectPageByUser(editor->TabHighLow);
    ASSERT_EQ(editor->TabHighLow->ControlCount(), 2);
    auto* highLow = dynamic_cast<TPenDialog*>(editor->TabHighLow->Controls(1));
    ASSERT_NE(highLow, nullptr);
    EXPECT_EQ(highLow->ThePen, candle_->HighLowPen());
    // Leaving and returning must find the pen editor already there; a second one would raise the
    // count to 3.
    editor->PageControl1->SelectPageByUser(editor->TabBorder);
    EXPECT_EQ(editor->TabBorder->ControlCount(), 2) << "not made twice";

    editor->PageControl1->SelectPageByUser(editor->TabColors);
    // Tabs are nested here. Opening the gradients page fills the up gradient, its first visible
    // tab, while the down gradient stays empty until its own tab is selected.
    editor->PageControl2->SelectPageByUser(editor->TabGradients);
    EXPECT_EQ(editor->TabUpGradient->ControlCount(), 1);
    EXPECT_EQ(editor->TabDownGradient->ControlCount(), 0);
    editor->PageGradients->SelectPageByUser(editor->TabDownGradient);
    EXPECT_EQ(editor->TabDownGradient->ControlCount(), 1);
}

}  // namespace candleeditortest
