// The classic gauge series editor, embedded as on the series page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/series/CircledSeriesEditor.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/series/GaugeSeriesEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/Axis.h"
#include "chart/gauges/DuzGauges.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace gaugeserieseditortest {
using namespace duz;

// Tests of editing call Embed and then work through gauge_. Tests of what the form shows add a
// gauge of their own instead, because its values have to be set before the form appears.
class GaugeSeriesEditorTest : public editortest::SeriesEditorsFixture {
protected:
    // Adds the gauge, fixes its value and only then shows the editor, so the form starts from 5.5.
    // The result can be null, and callers assert on it before use.
    TGaugeSeriesEditor* Embed()
    {
        gauge_ = AddSeries<TGaugeSeries>(1);
        // A fixed start: a random sample value that shows as "42" would make typing "42" no change.
        gauge_->SetValue(5.5);
        return host_.Embed<TGaugeSeriesEditor>(gauge_);
    }
    // Null until Embed runs, so a test must call that first.
    TGaugeSeries* gauge_ = nullptr;
};

TEST_F(GaugeSeriesEditorTest, ShowsTheSeriesAndAddsTheCircledPage)
{
    TGaugeSeries* gauge = AddSeries<TGaugeSeries>(1);
    gauge->SetHandStyle(hsTriangle);
    // The fractions make rounding visible: -20.4 shows as -20, 80.6 as 81 and 12.6 as 13. They
    // also reveal a form that writes its rounded numbers back while being shown.
    gauge->SetMinimum(-20.4);
    gauge->SetMaximum(80.6);
    gauge->SetValue(12.6);
    gauge->SetTotalAngle(180);
    gauge->SetRotationAngle(40);
    gauge->SetShapeStyle(gsPolygon);
    gauge->SetHandDistance(7);
    gauge->Axis()->SetIncrement(10);
    auto* editor = host_.Embed<TGaugeSeriesEditor>(gauge);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->CBHandStyle->Text(), QStringLiteral("Triangle"));
    EXPECT_EQ(editor->UDMin->Position(), -20);
    EXPECT_EQ(editor->UDMax->Position(), 81);
    EXPECT_EQ(editor->UDValue->Position(), 13);
    EXPECT_EQ(editor->TBTotal->Position(), 180);
    EXPECT_EQ(editor->LTotal->Caption(), QStringLiteral("180"));
    EXPECT_EQ(editor->LRot->Caption(), QStringLiteral("40"));
    // The polygon is entry 2 of the group; the ellipse, chosen in the next test, is entry 1.
    EXPECT_EQ(editor->RGShape->ItemIndex(), 2);
    EXPECT_EQ(editor->UDDist->Position(), 7);
    EXPECT_EQ(editor->UDIncrement->Position(), 10);
    EXPECT_EQ(gauge->Value(), 12.6) << "showing writes nothing back";
    EXPECT_EQ(gauge->Minimum(), -20.4);
    // The buttons must hold the axis's own pens, compared by address, so that a pen changed
    // through them changes the axis.
    EXPECT_EQ(editor->BTicks->GetPen(), gauge->Axis()->Ticks());
    EXPECT_EQ(editor->BMinor->GetPen(), gauge->Axis()->MinorTicks());

    ::TTabSheet* circled = host_.Page(QStringLiteral("Circled"));
    ASSERT_NE(circled, nullptr);
    // Runs the show handler a second time. It adds the Circled page to the host's pages, so
    // without a check for an existing page there would now be two.
    editor->FormShow();
    int circledPages = 0;
    for (int i = 0; i < host_.Pages->PageCount(); ++i)
        circledPages += host_.Pages->Pages(i)->Caption() == QStringLiteral("Circled");
    EXPECT_EQ(circledPages, 1) << "made once";
}

TEST_F(GaugeSeriesEditorTest, OptionsEditTheSeries)
{
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    // The gauge starts at 5.5, so 42 is a change of text and the handler runs.
    editor->Edit8->SetText(QStringLiteral("42"));
    EXPECT_EQ(gauge_->Value(), 42.0);
    // The track bar has no edit beside it; the label is its readout and has to follow the position
    // as well as the gauge.
    editor->TBRot->SetPosition(90);
    EXPECT_EQ(gauge_->RotationAngle(), 90);
    EXPECT_EQ(editor->LRot->Caption(), QStringLiteral("90"));
    editor->TBTotal->SetPosition(270);
    EXPECT_EQ(gauge_->TotalAngle(), 270.0);
    EXPECT_EQ(editor->LTotal->Caption(), QStringLiteral("270"));
    editor->CheckBox4->SetChecked(true);
    EXPECT_TRUE(gauge_->FullRepaint());
    // A hand distance may be negative, so the minus sign must be accepted and kept.
    editor->Edit7->SetText(QStringLiteral("-12"));
    EXPECT_EQ(gauge_->HandDistance(), -12);
    // Item 1 is picked before item 0 so that going back to the line is a change too.
    editor->CBHandStyle->SelectByUser(1);
    EXPECT_EQ(gauge_->HandStyle(), hsTriangle);
    editor->CBHandStyle->SelectByUser(0);
    EXPECT_EQ(gauge_->HandStyle(), hsLine);
    editor->RGShape->SetItemIndex(1);
    EXPECT_EQ(gauge_->ShapeStyle(), gsEllipse);
    editor->Edit1->SetText(QStringLiteral("0.0"));
    EXPECT_EQ(gauge_->ValueFormat(), QStringLiteral("0.0"));
    editor->CBInside->SetChecked(!gauge_->LabelsInside());
    EXPECT_EQ(gauge_->LabelsInside(), editor->CBInside->Checked());
}

TEST_F(GaugeSeriesEditorTest, MinimumAndMaximumLimitEachOther)
{
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    // Showing leaves the up-downs' own ranges: only an edit of the other bound limits them.
    EXPECT_EQ(editor->UDMax->Min(), -32767);
    EXPECT_EQ(editor->UDMin->Max(), 32767);
    // A new minimum becomes the lower limit of the maximum's up-down. Asking that up-down for 5
    // afterwards therefore stops at 10. The same works the other way: a maximum of 60 becomes the
    // upper limit of the minimum's up-down.
    editor->Edit9->SetText(QStringLiteral("10"));
    EXPECT_EQ(gauge_->Minimum(), 10.0);
    EXPECT_EQ(editor->UDMax->Min(), 10) << "the maximum no longer goes below 10";
    editor->UDMax->SetPosition(5);
    EXPECT_EQ(editor->UDMax->Position(), 10);
    editor->Edit10->SetText(QStringLiteral("60"));
    EXPECT_EQ(gauge_->Maximum(), 60.0);
    EXPECT_EQ(editor->UDMin->Max(), 60);
}

TEST_F(GaugeSeriesEditorTest, AxisControlsEditTheGaugesAxis)
{
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    TChartAxis* axis = gauge_->Axis();
    ASSERT_NE(axis, nullptr);
    // Increment, tick lengths and minor tick count are stored on the axis, while the minor tick
    // distance is stored on the gauge, so the checks look at both objects.
    editor->Edit11->SetText(QStringLiteral("25"));
    EXPECT_EQ(axis->Increment(), 25.0);
    editor->Edit2->SetText(QStringLiteral("6"));
    EXPECT_EQ(axis->MinorTickCount, 6);
    editor->Edit4->SetText(QStringLiteral("9"));
    EXPECT_EQ(axis->TickLength, 9);
    editor->Edit5->SetText(QStringLiteral("4"));
    EXPECT_EQ(axis->MinorTickLength, 4);
    editor->Edit3->SetText(QStringLiteral("3"));
    EXPECT_EQ(gauge_->MinorTickDistance(), 3);
    editor->CheckBox1->SetChecked(!axis->Labels());
    EXPECT_EQ(axis->Labels(), editor->CheckBox1->Checked());

    // Hidden, the form writes nothing.
    editor->Hide();
    // The count stays at the 6 entered earlier, although 1 is a valid entry, because the form is
    // no longer showing.
    editor->Edit2->SetText(QStringLiteral("1"));
    EXPECT_EQ(axis->MinorTickCount, 6);
}

TEST_F(GaugeSeriesEditorTest, SubEditorsOnFirstVisit)
{
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    struct Case {
        ::TTabSheet* tab;
        ::TWinControl* holder;
    };
    // Before the first visit the holders are empty. This loop has to run ahead of the page
    // selections below, which fill them. The hand's pen editor goes into a panel, the others
    // straight into their tabs.
    for (const Case& c : {Case{editor->TabHand, editor->PanelHandPen}, Case{editor->TabEndPoint, editor->TabEndPoint},
                          Case{editor->TabCenter, editor->TabCenter}, Case{editor->TabAxis, editor->TabAxis}})
        EXPECT_EQ(c.holder->ControlCount(), 0) << c.tab->Caption().toStdString();

    editor->PageControl1->SelectPageByUser(editor->TabHand);
    auto* hand = dynamic_cast<TPenDialog*>(editor->PanelHandPen->Controls(0));
    ASSERT_NE(hand, nullptr);
    // Pointer equality shows that the dialog edits the series pen itself, which draws the hand,
    // and not a copy.
    EXPECT_EQ(hand->ThePen, gauge_->Pen());
    editor->PageControl1->SelectPageByUser(editor->TabEndPoint);
    auto* end = dynamic_cast<TSeriesPointerEditor*>(editor->TabEndPoint->Controls(0));
    ASSERT_NE(end, nullptr);
    editor->PageControl1->SelectPageByUser(editor->TabCenter);
    EXPECT_NE(dynamic_cast<TSeriesPointerEditor*>(editor->TabCenter->Controls(0)), nullptr);
    editor->PageControl1->SelectPageByUser(editor->TabAxis);
    auto* axisPen = dynamic_cast<TPenDialog*>(editor->TabAxis->Controls(0));
    ASSERT_NE(axisPen, nullptr);
    EXPECT_EQ(axisPen->ThePen, gauge_->Axis()->AxisPen());

    // The font tab lies inside an inner page control, so the outer page is selected first. The
    // background pages below follow the same two steps.
    editor->PageControl1->SelectPageByUser(editor->TabLabels);
    editor->PageLabels->SelectPageByUser(editor->TabLabelsFont);
    auto* font = dynamic_cast<TDuzFontEditor*>(editor->TabLabelsFont->Controls(0));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->TheFont, gauge_->Axis()->LabelsFont());

    editor->PageControl1->SelectPageByUser(editor->TabBack);
    editor->PageBack->SelectPageByUser(editor->TabBackBorder);
    auto* border = dynamic_cast<TPenDialog*>(editor->TabBackBorder->Controls(0));
    ASSERT_NE(border, nullptr);
    // The background's border and fill are the circle pen and circle brush of the series, so edits
    // here have to land on those two objects.
    EXPECT_EQ(border->ThePen, gauge_->CirclePen());
    editor->PageBack->SelectPageByUser(editor->TabBackBrush);
    auto* brush = dynamic_cast<TBrushDialog*>(editor->TabBackBrush->Controls(0));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->TheBrush, gauge_->CircleBrush());
}

TEST_F(GaugeSeriesEditorTest, ShownWholeNumbersRoundHalvesToEven)
{
    TGaugeSeries* gauge = AddSeries<TGaugeSeries>(1);
    // Exact halves, mostly with an even whole part, so that rounding up would be caught: 2.5 shows
    // as 2 and 80.5 as 80. The angle of 181.5 covers the odd case and shows as 182, which simply
    // cutting off the fraction would miss.
    gauge->SetMinimum(2.5);
    gauge->SetMaximum(80.5);
    gauge->SetValue(12.5);
    gauge->SetTotalAngle(181.5);
    gauge->Axis()->SetIncrement(12.5);
    auto* editor = host_.Embed<TGaugeSeriesEditor>(gauge);
    ASSERT_NE(editor, nullptr);
    struct Shown {
        const char* what;
        int position;
        int expected;
    };
    for (const Shown& c : {Shown{"minimum 2.5", editor->UDMin->Position(), 2},
                           Shown{"maximum 80.5", editor->UDMax->Position(), 80},
                           Shown{"value 12.5", editor->UDValue->Position(), 12},
                           Shown{"total angle 181.5", editor->TBTotal->Position(), 182},
                           Shown{"increment 12.5", editor->UDIncrement->Position(), 12}})
        EXPECT_EQ(c.position, c.expected) << c.what;
    // The label must use the same rounded number as the track bar, not the gauge's 181.5.
    EXPECT_EQ(editor->LTotal->Caption(), QStringLiteral("182"));
}

}  // namespace gaugeserieseditortest
