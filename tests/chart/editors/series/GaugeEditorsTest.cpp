// The numeric, linear, circular and knob gauge editors, embedded as on the series page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/FramedBorderEditor.h"
#include "chart/editors/series/GaugeEditors.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/Palettes.h"
#include "chart/editors/series/CalendarEditor.h"
#include "chart/editors/series/GaugeSeriesEditor.h"
#include "chart/editors/series/TagCloudEditor.h"
#include "chart/diagrams/DuzCalendar.h"
#include "chart/gauges/DuzCircularGauge.h"
#include "chart/gauges/DuzGauges.h"
#include "chart/diagrams/DuzTagCloud.h"
#include "chart/gauges/DuzKnobGauge.h"
#include "chart/gauges/DuzLinearGauge.h"
#include "chart/gauges/DuzNumericGauge.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace gaugeeditorstest {
using namespace duz;

// Instantiated per editor class, it gives plain functions of one signature, so a case table can
// hold them as pointers. The cast also succeeds for a form derived from F, so a match means F or
// something more derived.
template <class F>
bool IsA(TForm* Form)
{
    return dynamic_cast<F*>(Form) != nullptr;
}

// Takes chart_ and host_ from the base fixture. The usual order is to add a gauge, set what the
// editor should show, then embed the editor with host_. Values set before embedding test what the
// form displays; edits made afterwards test what it writes to the gauge.
class GaugeEditors : public editortest::SeriesEditorsFixture {
protected:
    // Puts a new gauge on chart_ with sample values and returns a plain pointer that the tests use
    // without deleting. Sample values are filled in before the return, so a test that needs fixed
    // numbers sets them afterwards and overrides the samples.
    template <class S>
    S* AddGauge()
    {
        auto* gauge = new S(&chart_);
        gauge->SetParentChart(&chart_);
        gauge->FillSampleValues(1);
        return gauge;
    }
    // The range list's entry chosen as a user clicks it.
    static void Pick(::TListBox* List, int Index)
    {
        // The index has to change before Click, because Click carries no position and its handler
        // can only look at the current selection.
        List->SetItemIndex(Index);
        List->Click();
    }
};

TEST_F(GaugeEditors, EachSeriesFindsTheEditorItNames)
{
    // Pairs a way to make a series with the check for its editor. The series is made inside the
    // loop, so one case leaves nothing behind for the next. The clock has no editor of its own
    // here: it expects the circular gauge's.
    struct Case {
        std::function<TChartSeries*()> make;
        bool (*isItsEditor)(TForm*);
    };
    const Case cases[] = {
        {[] { return new TNumericGauge; }, &IsA<TNumericGaugeEditor>},
        {[] { return new TLinearGauge; }, &IsA<TLinearGaugeEditor>},
        {[] { return new TCircularGauge; }, &IsA<TCircularGaugeEditor>},
        {[] { return new TClockGauge; }, &IsA<TCircularGaugeEditor>},
        {[] { return new TKnobGauge; }, &IsA<TKnobGaugeEditor>},
        {[] { return new TGaugeSeries; }, &IsA<TGaugeSeriesEditor>},
        {[] { return new TCalendarSeries; }, &IsA<TCalendarSeriesEditor>},
        {[] { return new TTagCloudSeries; }, &IsA<TTagCloudEditor>},
    };
    for (const Case& c : cases) {
        // Declared before the form on purpose: locals are destroyed in reverse order, so the form,
        // which keeps a pointer to the series in its tag, goes first.
        std::unique_ptr<TChartSeries> series(c.make());
        // The class name comes from the series itself, so this covers both the name it reports and
        // the lookup of that name. No owner is passed, which leaves the unique_ptr to delete the
        // form.
        std::unique_ptr<TForm> form(DuzCreateEditorForm(series->GetEditorClass(), nullptr, series.get()));
        // A missing form ends the whole test here, since the checks below would use it; a wrong
        // editor type is only recorded and the loop goes on.
        ASSERT_NE(form, nullptr) << series->GetEditorClass().toStdString();
        EXPECT_TRUE(c.isItsEditor(form.get())) << series->GetEditorClass().toStdString();
        EXPECT_EQ(TagObject<TChartSeries>(form.get()), series.get());
    }
}

TEST_F(GaugeEditors, NumericValuePaletteAndDigitalFont)
{
    auto* gauge = AddGauge<TNumericGauge>();
    // Both properties are set before embedding, so the checks below test what the form reads from
    // the gauge when it is shown. The dot font is entry 1 of the radio group, and the custom font,
    // chosen further down, is entry 2.
    gauge->SetDigitalFont(dfDot);
    gauge->SetValue(12.5);
    auto* editor = host_.Embed<TNumericGaugeEditor>(gauge);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->RGFont->ItemIndex(), 1);
    EXPECT_EQ(editor->EValue->Text(), QStringLiteral("12.5"));
    EXPECT_TRUE(editor->TabMarkers->TabVisible());
    EXPECT_TRUE(editor->PanelDigitalFont->Visible());

    editor->EValue->SetText(QStringLiteral("30"));
    EXPECT_EQ(gauge->Value(), 30.0);
    // Text that does not parse as a whole is ignored: the gauge stays at 30 and does not take the
    // leading 3.
    editor->EValue->SetText(QStringLiteral("3x"));
    EXPECT_EQ(gauge->Value(), 30.0) << "not a number keeps the value";
    // The edit still holds "3x" at this point, yet the step gives 31, so it counts from the
    // gauge's value of 30 and not from the text. The edit is then rewritten to match. Two clicks
    // on the other button go from 31 to 29.
    editor->SpeedButton1->Click();
    EXPECT_EQ(gauge->Value(), 31.0);
    EXPECT_EQ(editor->EValue->Text(), QStringLiteral("31"));
    editor->SpeedButton2->Click();
    editor->SpeedButton2->Click();
    EXPECT_EQ(gauge->Value(), 29.0);

    editor->RGFont->SetItemIndex(2);
    EXPECT_EQ(gauge->DigitalFont(), dfCustom);

    // Two fixed entries, LCD at 0 and LED at 1, come before the named palettes, so named palette n
    // sits at item 2 + n. Another fixed entry would shift this offset in the editor and in the
    // test.
    ASSERT_EQ(editor->CBPalette->Items()->Count(), 2 + ColorPalettes().Count());
    EXPECT_EQ(editor->CBPalette->Items()->Strings(0), QStringLiteral("LCD"));
    editor->CBPalette->SelectByUser(1);
    EXPECT_EQ(gauge->GaugeColorPalette()[0], LEDPalette[0]);
    editor->CBPalette->SelectByUser(0);
    EXPECT_EQ(gauge->GaugeColorPalette()[0], LCDPalette[0]);
    // Read from the palette list independently of the editor, so the comparison shows that the
    // offset of 2 leads to the intended palette. The first colour stands for the whole palette.
    const TColorArray named = ColorPalettes().GetPalette(DuzDefaultPaletteIndex);
    editor->CBPalette->SelectByUser(2 + DuzDefaultPaletteIndex);
    EXPECT_EQ(gauge->GaugeColorPalette()[0], named[0]);
}

TEST_F(GaugeEditors, NumericMarkersFrameAndFace)
{
    auto* gauge = AddGauge<TNumericGauge>();
    auto* editor = host_.Embed<TNumericGaugeEditor>(gauge);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Tools, nullptr) << "made on the tab's first visit";
    // Selecting the page as a user does is what creates Tools; the pointer is null until then, so
    // code that uses it must come after a visit to the tab.
    editor->PageControl1->SelectPageByUser(editor->TabMarkers);
    ASSERT_NE(editor->Tools, nullptr);
    // Counts below are relative to this one, so the test holds whatever number of markers a new
    // gauge starts with. It is also the index at which the added marker must appear.
    const int before = gauge->Markers()->Count();
    EXPECT_EQ(editor->Tools->LBTools->Items()->Count(), before);

    editor->Tools->BAddClick();
    ASSERT_EQ(gauge->Markers()->Count(), before + 1);
    TNumericMarker* added = gauge->Markers()->Items(before);
    EXPECT_EQ(added->Text(), QStringLiteral("Marker"));
    EXPECT_EQ(added->Gauge(), gauge);

    // The copy must be a separate object with the same text, appended after the original and tied
    // to the same gauge. Returning the original pointer again would pass the text check but fail
    // the identity check.
    editor->Tools->BCloneClick();
    ASSERT_EQ(gauge->Markers()->Count(), before + 2);
    TNumericMarker* copy = gauge->Markers()->Items(before + 1);
    EXPECT_NE(copy, added);
    EXPECT_EQ(copy->Text(), QStringLiteral("Marker"));
    EXPECT_EQ(copy->Gauge(), gauge);

    editor->PageControl1->SelectPageByUser(editor->TabFrame);
    // The tab's sub-editor is its first child. A child of another type makes the cast null, and
    // the assertion stops the test before the pointer is used.
    auto* frame = dynamic_cast<TFramedBorderEditor*>(editor->TabFrame->Controls(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Frame, gauge->Frame());
    editor->PageControl1->SelectPageByUser(editor->TabFace);
    auto* face = dynamic_cast<TFormDuzShape*>(editor->TabFace->Controls(0));
    ASSERT_NE(face, nullptr);
    // Compares pointers, not contents: the shape editor has to work on the gauge's own face, or
    // its edits would not reach the gauge.
    EXPECT_EQ(face->TheShape, gauge->Face());
    EXPECT_FALSE(face->TabChildren->TabVisible());
}

TEST_F(GaugeEditors, EachGaugeShowsItsOwnControls)
{
    // The flags give the expected visibility of controls. The markers flag covers both the Markers
    // tab and the digital font panel, and area covers both the Area and Max tabs.
    struct Case {
        const char* name;
        TChartSeries* gauge;
        bool markers, palette, area, clock, axisTitle, circled;
    };
    // Kept in a variable of its own because the loop needs it to find the linear gauge's hand, and
    // the checks after the loop use the same gauge again.
    TLinearGauge* linear = AddGauge<TLinearGauge>();
    const Case cases[] = {
        {"linear", linear, false, true, true, false, true, false},
        {"circular", AddGauge<TCircularGauge>(), false, false, false, false, true, true},
        {"clock", AddGauge<TClockGauge>(), false, false, false, true, false, true},
        {"knob", AddGauge<TKnobGauge>(), false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A local host per gauge keeps the pages of one editor from mixing with those of the next,
        // as it ends with the iteration.
        editortest::SeriesEditorHost host;
        // The editors of all four gauges can be held as a linear gauge editor, so the shared
        // controls are tested through one pointer type.
        auto* editor = host.Embed<TLinearGaugeEditor>(c.gauge);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->TabMarkers->TabVisible(), c.markers);
        EXPECT_EQ(editor->PanelDigitalFont->Visible(), c.markers);
        EXPECT_EQ(editor->CBUseColorPalette->Visible(), c.palette);
        EXPECT_EQ(editor->TabArea->TabVisible(), c.area);
        EXPECT_EQ(editor->TabMax->TabVisible(), c.area);
        EXPECT_EQ(editor->PanelAxisTitle->Visible(), c.axisTitle);
        // The clock and circled columns are checked only when this cast succeeds, because these
        // two controls belong to the circular editor.
        if (auto* circular = dynamic_cast<TCircularGaugeEditor*>(editor)) {
            EXPECT_EQ(circular->PanelClock->Visible(), c.clock);
            EXPECT_EQ(circular->CBCircled->Visible(), c.circled);
        }
        // Every gauge keeps its Hand tab, and it edits the hand the gauge draws: a
        // dial's first hand, a linear gauge's own.
        ASSERT_TRUE(editor->TabHand->TabVisible());
        // Hand is an inner tab, so the outer Options page is opened first and then the inner one,
        // as a user would reach it. The hand editor is expected as the tab's single child after
        // that.
        editor->PageControl1->SelectPageByUser(editor->TabOptions);
        editor->PageOptions->SelectPageByUser(editor->TabHand);
        ASSERT_EQ(editor->TabHand->ControlCount(), 1);
        auto* hand = dynamic_cast<TSeriesPointerEditor*>(editor->TabHand->Controls(0));
        ASSERT_NE(hand, nullptr);
        auto* dial = dynamic_cast<TCircularGauge*>(c.gauge);
        // A dial keeps its hands in a collection and the drawn pointer is the format of item 0,
        // while the linear gauge has one hand directly. The cast gives both branches of the
        // conditional a common pointer type.
        TSeriesPointer* drawn = dial ? dial->Hands()->Items(0)->Format() : static_cast<TSeriesPointer*>(linear->Hand());
        EXPECT_EQ(hand->ThePointer, drawn);
    }

    // The linear gauge's title edit and palette box.
    linear->GetHorizAxis()->Title()->SetCaption(QStringLiteral("Speed"));
    // The caption was changed after the loop had already shown this gauge once, so a new host and
    // editor are needed to see it read afresh.
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TLinearGaugeEditor>(linear);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EAxisTitle->Text(), QStringLiteral("Speed"));
    editor->EAxisTitle->SetText(QStringLiteral("Load"));
    EXPECT_EQ(linear->GetHorizAxis()->Title()->Caption(), QStringLiteral("Load"));
    // The visibility of this box was tested in the loop; here its tick has to reach the gauge.
    editor->CBUseColorPalette->SetChecked(true);
    EXPECT_TRUE(linear->UseValueColorPalette());
}

TEST_F(GaugeEditors, LinearScaleAxisAndTicks)
{
    auto* gauge = AddGauge<TLinearGauge>();
    auto* editor = host_.Embed<TLinearGaugeEditor>(gauge);
    ASSERT_NE(editor, nullptr);
    TChartAxis* axis = gauge->Axis();
    ASSERT_NE(axis, nullptr);
    // QString::number writes a double with up to six significant digits and no trailing zeros, so
    // a maximum of 100 is expected as "100" and not "100.0".
    EXPECT_EQ(editor->EMax->Text(), QString::number(gauge->Maximum()));

    editor->EMax->SetText(QStringLiteral("150"));
    EXPECT_EQ(gauge->Maximum(), 150.0);
    // The last character is the letter o. A parser that stopped at the first bad character would
    // set the maximum to 15; the edit must reject the text as a whole and leave 150.
    editor->EMax->SetText(QStringLiteral("15o"));
    EXPECT_EQ(gauge->Maximum(), 150.0) << "not a number changes nothing";
    editor->EMin->SetText(QStringLiteral("-10"));
    EXPECT_EQ(gauge->Minimum(), -10.0);
    editor->EIncr->SetText(QStringLiteral("20"));
    EXPECT_EQ(axis->Increment(), 20.0);
    editor->EFormat->SetText(QStringLiteral("0.0"));
    EXPECT_EQ(gauge->ValueFormat(), QStringLiteral("0.0"));
    // Setting the opposite of the current state makes this a real change whatever the default is.
    // Setting the same state could pass without the handler running.
    editor->CBLabels->SetChecked(!axis->Labels());
    EXPECT_EQ(axis->Labels(), editor->CBLabels->Checked());
    // The scale's controls write to different objects: tick sizes go to the gauge's tick pointers,
    // the minor tick distance to the gauge, and increment, labels and minor tick count to the
    // axis. A change to one edit should keep its own target.
    editor->ETicks->SetText(QStringLiteral("7"));
    EXPECT_EQ(gauge->Ticks()->VertSize(), 7);
    editor->ETicksDist->SetText(QStringLiteral("4"));
    EXPECT_EQ(gauge->MinorTickDistance(), 4);
    editor->EMinor->SetText(QStringLiteral("5"));
    EXPECT_EQ(axis->MinorTickCount, 5);
    editor->EMinLength->SetText(QStringLiteral("3"));
    EXPECT_EQ(gauge->MinorTicks()->VertSize(), 3);

    // The axis editor's title pages live in the Title tab.
    ASSERT_NE(editor->IAxisEditor, nullptr);
    // The page belongs to the axis editor but has this form's tab as its parent, so the title
    // controls are shown here while the axis editor still handles them.
    EXPECT_EQ(editor->IAxisEditor->PageTitle->Parent(), editor->TabTitle);
    EXPECT_EQ(editor->IAxisEditor->TheAxis, axis);

    // Sub-editors on first visit.
    editor->PageControl1->SelectPageByUser(editor->TabAxis);
    struct Page {
        ::TTabSheet* tab;
        ::TWinControl* holder;
    };
    // The holder is where the sub-editor is placed: a panel for labels, ticks and minor ticks, but
    // the tab itself for the axis pen.
    for (const Page& p : {Page{editor->TabLabels, editor->PanelLabelsFont}, Page{editor->TabAxisPen, editor->TabAxisPen},
                          Page{editor->TabTicks, editor->PanelTicks}, Page{editor->TabMinor, editor->PanelMinor}}) {
        // No child before the visit and exactly one after it shows that the sub-editor is made on
        // demand. The holders must therefore stay empty when the form is built.
        EXPECT_EQ(p.holder->ControlCount(), 0) << p.tab->Caption().toStdString();
        editor->PageAxis->SelectPageByUser(p.tab);
        EXPECT_EQ(p.holder->ControlCount(), 1) << p.tab->Caption().toStdString();
    }
    EXPECT_EQ(dynamic_cast<TSeriesPointerEditor*>(editor->PanelTicks->Controls(0))->ThePointer, gauge->Ticks());
    EXPECT_EQ(dynamic_cast<TPenDialog*>(editor->TabAxisPen->Controls(0))->ThePen, axis->AxisPen());
    editor->PageControl1->SelectPageByUser(editor->TabOptions);
    editor->PageOptions->SelectPageByUser(editor->TabMax);
    EXPECT_EQ(dynamic_cast<TSeriesPointerEditor*>(editor->TabMax->Controls(0))->ThePointer,
              gauge->MaxValueIndicator());

    // Hidden, the form writes nothing.
    editor->Hide();
    // With the form hidden, 90 is a valid number and would be accepted if it were showing, so the
    // 150 that remains shows that visibility is what blocks the write.
    editor->EMax->SetText(QStringLiteral("90"));
    EXPECT_EQ(gauge->Maximum(), 150.0);
}

TEST_F(GaugeEditors, RangesAddSelectAndDelete)
{
    auto* gauge = AddGauge<TLinearGauge>();
    // The rest of the test relies on these two ranges: item 0 ends at 40, and item 1, the red
    // line, starts at 80. Neither can be deleted.
    ASSERT_EQ(gauge->Ranges()->Count(), 2);
    auto* editor = host_.Embed<TLinearGaugeEditor>(gauge);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->LBRanges->ItemIndex(), 0);
    ASSERT_NE(editor->IRangeEditor, nullptr);
    EXPECT_EQ(editor->IRangeEditor->ThePointer, gauge->Ranges()->Items(0)->Format());
    EXPECT_EQ(editor->EEndRange->Text(), QStringLiteral("40"));
    EXPECT_FALSE(editor->BDeleteRange->Enabled());

    Pick(editor->LBRanges, 1);
    EXPECT_FALSE(editor->BDeleteRange->Enabled()) << "the red line stays";
    EXPECT_EQ(editor->EStartRange->Text(), QStringLiteral("80"));

    // A new range goes to the end, is listed under its index, here "2", and becomes the selection.
    // Being beyond the first two, it can be deleted.
    editor->SBAddRange->Click();
    ASSERT_EQ(gauge->Ranges()->Count(), 3);
    EXPECT_EQ(editor->LBRanges->Items()->Strings(2), QStringLiteral("2"));
    EXPECT_EQ(editor->LBRanges->ItemIndex(), 2);
    EXPECT_TRUE(editor->BDeleteRange->Enabled());
    EXPECT_EQ(gauge->Ranges()->Items(2)->Format()->Color(), TColor(0x00FFFF));

    editor->EStartRange->SetText(QStringLiteral("55"));
    editor->EEndRange->SetText(QStringLiteral("66"));
    // Rejected as not a number, so the end value checked below is still the 66 typed just before.
    editor->EEndRange->SetText(QStringLiteral("x"));
    editor->ERangePos->SetText(QStringLiteral("30"));
    editor->CBSpiralled->SetChecked(!gauge->Ranges()->Items(2)->Format()->Spiralled());
    TGaugeRange* range = gauge->Ranges()->Items(2);
    EXPECT_EQ(range->StartValue(), 55.0);
    EXPECT_EQ(range->EndValue(), 66.0);
    EXPECT_EQ(range->Format()->Position(), 30);
    EXPECT_EQ(range->Format()->Spiralled(), editor->CBSpiralled->Checked());
    EXPECT_EQ(gauge->Ranges()->Items(1)->StartValue(), 80.0) << "only the selected range changes";

    // The same page of the pointer editor stays open from range to range.
    editor->IRangeEditor->PageControl1->SelectPageByUser(editor->IRangeEditor->PageControl1->Pages(2));
    // Page 2 of the pointer editor was opened while range 2 was selected. Moving to range 0 must
    // change which pointer is edited without returning to the first page.
    Pick(editor->LBRanges, 0);
    EXPECT_EQ(editor->IRangeEditor->ThePointer, gauge->Ranges()->Items(0)->Format());
    EXPECT_EQ(editor->IRangeEditor->PageControl1->ActivePageIndex(), 2);

    // Deleting the last selects the one before it.
    Pick(editor->LBRanges, 2);
    // Item 2 is the last of three, so the selection falls back to item 1. That is the red line,
    // which is why the delete button is disabled again at the end.
    editor->BDeleteRange->Click();
    EXPECT_EQ(gauge->Ranges()->Count(), 2);
    EXPECT_EQ(editor->LBRanges->Items()->Count(), 2);
    EXPECT_EQ(editor->LBRanges->ItemIndex(), 1);
    EXPECT_EQ(editor->IRangeEditor->ThePointer, gauge->Ranges()->Items(1)->Format());
    EXPECT_EQ(editor->IRangeEditor->PageControl1->ActivePageIndex(), 2) << "the page stays open after a deletion";
    EXPECT_FALSE(editor->BDeleteRange->Enabled());
}

TEST_F(GaugeEditors, CircularOptionsAndHands)
{
    auto* gauge = AddGauge<TCircularGauge>();
    // The fraction is there to expose unwanted writes. The up-down can show only 270, and if
    // filling it triggered its change handler, the gauge would drop from 270.4 to 270.
    gauge->SetTotalAngle(270.4);
    auto* editor = host_.Embed<TCircularGaugeEditor>(gauge);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->UDTotalAngle->Position(), 270);
    EXPECT_EQ(gauge->TotalAngle(), 270.4) << "showing writes nothing back";

    editor->Edit4->SetText(QStringLiteral("45"));
    EXPECT_EQ(gauge->RotationAngle(), 45.0);
    editor->ETotalAngle->SetText(QStringLiteral("180"));
    EXPECT_EQ(gauge->TotalAngle(), 180.0);
    editor->CBCircled->SetChecked(!gauge->Circled());
    EXPECT_EQ(gauge->Circled(), editor->CBCircled->Checked());
    editor->CBRotateLabels->SetChecked(!gauge->RotateLabels());
    EXPECT_EQ(gauge->RotateLabels(), editor->CBRotateLabels->Checked());
    editor->CBLabelsInside->SetChecked(!gauge->LabelsInside());
    EXPECT_EQ(gauge->LabelsInside(), editor->CBLabelsInside->Checked());
    editor->EDisplayTotalAngle->SetText(QStringLiteral("200"));
    EXPECT_EQ(gauge->DisplayTotalAngle(), 200);

    // Hands: hand 0 also moves the gauge's value, a later one does not.
    ASSERT_GE(gauge->Hands()->Count(), 1);
    // The first hand is selected on showing and cannot be deleted, so a dial keeps at least one
    // hand.
    EXPECT_EQ(editor->LBHands->ItemIndex(), 0);
    EXPECT_FALSE(editor->BDeleteHand->Enabled());
    ASSERT_NE(editor->IHandEditor, nullptr);
    // The pointer editor's own style page is hidden here; the style is chosen in the form's hand
    // style box instead, which is tested further down.
    EXPECT_FALSE(editor->IHandEditor->TabStyle->TabVisible());
    editor->EHandValue->SetText(QStringLiteral("33.25"));
    EXPECT_EQ(gauge->Hands()->Items(0)->Value(), 33.25);
    EXPECT_EQ(gauge->Value(), 33.25);

    editor->BAddHand->Click();
    // The index of the new hand, which equals the number of hands before the click. That is why
    // the count after the deletion below is compared with it.
    const int added = gauge->Hands()->Count() - 1;
    EXPECT_EQ(editor->LBHands->ItemIndex(), added);
    EXPECT_TRUE(editor->BDeleteHand->Enabled());
    // The new hand moves to 70 while the gauge stays at 33.25, the value typed for hand 0. Writing
    // through to the gauge for a later hand would move the first one.
    editor->EHandValue->SetText(QStringLiteral("70"));
    EXPECT_EQ(gauge->Hands()->Items(added)->Value(), 70.0);
    EXPECT_EQ(gauge->Value(), 33.25);
    editor->EHandDistance->SetText(QStringLiteral("12"));
    editor->EHandOffset->SetText(QStringLiteral("60"));
    TGaugeHand* hand = gauge->Hands()->Items(added)->Format();
    EXPECT_EQ(hand->Distance(), 12);
    EXPECT_EQ(hand->Offset(), 60);
    struct Style {
        int item;
        TSeriesPointerStyle style;
    };
    // Item 0 comes last so that it is picked after another entry and counts as a change. The box
    // lists rectangle, triangle and arrow at 0, 1 and 2.
    for (const Style& s : {Style{1, psTriangle}, Style{2, psArrow}, Style{0, psRectangle}}) {
        editor->CBHandStyle->SelectByUser(s.item);
        EXPECT_EQ(hand->Style(), s.style) << s.item;
    }
    // These changes bypass the editor, so its controls still show the old state. Selecting hand 0
    // and then this hand again makes them reread it. The diamond has no entry in the box, and
    // 1.123456 is shown rounded to four decimals.
    hand->SetStyle(psDiamond);
    hand->SetValue(1.123456);
    Pick(editor->LBHands, 0);
    Pick(editor->LBHands, added);
    EXPECT_EQ(editor->CBHandStyle->Text(), QStringLiteral("Arrow")) << "any other style shows as an arrow";
    EXPECT_EQ(editor->EHandValue->Text(), QStringLiteral("1.1235"));

    editor->IHandEditor->PageControl1->SelectPageByUser(editor->IHandEditor->PageControl1->Pages(3));
    editor->BDeleteHand->Click();
    EXPECT_EQ(gauge->Hands()->Count(), added);
    EXPECT_EQ(editor->LBHands->ItemIndex(), added - 1);
    ASSERT_NE(editor->IHandEditor, nullptr);
    // The hand editor must now point at the hand that took over the selection; the pointer it
    // edited before belonged to the deleted one.
    EXPECT_EQ(editor->IHandEditor->ThePointer, gauge->Hands()->Items(added - 1)->Format());
    EXPECT_EQ(editor->IHandEditor->PageControl1->ActivePageIndex(), 3) << "the page stays open after a deletion";

    editor->PageOptions->SelectPageByUser(editor->TabFace2);
    auto* face = dynamic_cast<TBrushDialog*>(editor->TabFace2->Controls(0));
    ASSERT_NE(face, nullptr);
    // This tab offers the brush of the face and not the whole shape, and it has to be the gauge's
    // own brush object for edits to take effect.
    EXPECT_EQ(face->TheBrush, gauge->Face()->Brush());
    editor->PageOptions->SelectPageByUser(editor->TabEndPoint);
    EXPECT_EQ(dynamic_cast<TSeriesPointerEditor*>(editor->TabEndPoint->Controls(0))->ThePointer, gauge->EndPoint());
}

TEST_F(GaugeEditors, ClockStyleAndSnap)
{
    auto* clock = AddGauge<TClockGauge>();
    // Decimal is item 0 and Roman item 1 of the box. Fixing the style before embedding makes the
    // first check independent of the clock's default.
    clock->SetStyle(cgsDecimal);
    auto* editor = host_.Embed<TCircularGaugeEditor>(clock);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ComboClock->ItemIndex(), 0);
    EXPECT_EQ(editor->CBSnap->Checked(), clock->SnapToSeconds());
    // A clock lists three hands without any being added by the test.
    EXPECT_EQ(editor->LBHands->Items()->Count(), 3);
    editor->ComboClock->SelectByUser(1);
    EXPECT_EQ(clock->Style(), cgsRoman);
    editor->CBSnap->SetChecked(!clock->SnapToSeconds());
    EXPECT_EQ(clock->SnapToSeconds(), editor->CBSnap->Checked());
}

TEST_F(GaugeEditors, KnobOptionsComeFirst)
{
    auto* knob = AddGauge<TKnobGauge>();
    // Turned on before embedding to test that the box shows it, then cleared through the box to
    // test the way back.
    knob->SetActiveCenter(true);
    auto* editor = host_.Embed<TKnobGaugeEditor>(knob);
    ASSERT_NE(editor, nullptr);
    // The knob's own tab must be moved to the front and also opened; the two are checked
    // separately because a page can be first without being active.
    EXPECT_EQ(editor->PageControl1->Pages(0), editor->TabKnob);
    EXPECT_EQ(editor->PageControl1->ActivePage(), editor->TabKnob);
    EXPECT_TRUE(editor->CBActiveCenter->Checked());
    EXPECT_FALSE(editor->CBCircled->Visible());
    editor->CBAxisInside->SetChecked(true);
    EXPECT_TRUE(knob->AxisInside());
    editor->CBActiveCenter->SetChecked(false);
    EXPECT_FALSE(knob->ActiveCenter());
    editor->PageKnob->SelectPageByUser(editor->TabHighlight);
    auto* highlight = dynamic_cast<TDuzGradientEditor*>(editor->TabHighlight->Controls(0));
    ASSERT_NE(highlight, nullptr);
}

TEST_F(GaugeEditors, ShownWholeNumbersRoundHalvesToEven)
{
    auto* gauge = AddGauge<TCircularGauge>();
    // The values are exact halves with even and odd whole parts. Half to even gives 180.5 to 180
    // and 91.5 to 92; rounding halves up would give 181, and cutting off the fraction would give
    // 91.
    gauge->SetTotalAngle(180.5);
    gauge->SetRotationAngle(91.5);
    gauge->Ranges()->Items(0)->SetStartValue(2.5);
    gauge->Ranges()->Items(0)->SetEndValue(3.5);
    auto* editor = host_.Embed<TCircularGaugeEditor>(gauge);
    ASSERT_NE(editor, nullptr);
    struct Shown {
        const char* what;
        int position;
        int expected;
    };
    // The positions are read while the list is built, after embedding and before any edit, so they
    // are what the form displayed on showing.
    for (const Shown& c : {Shown{"total angle 180.5", editor->UDTotalAngle->Position(), 180},
                           Shown{"rotation 91.5", editor->UDRotAngle->Position(), 92},
                           Shown{"range start 2.5", editor->UDStartRange->Position(), 2},
                           Shown{"range end 3.5", editor->UDEndRange->Position(), 4}})
        EXPECT_EQ(c.position, c.expected) << c.what;
    // The edit shows the rounded position of its up-down, although the range itself was given 2.5.
    EXPECT_EQ(editor->EStartRange->Text(), QStringLiteral("2"));

    // A range value typed with a fraction is a number too, and is kept as typed.
    editor->EStartRange->SetText(QStringLiteral("12.5"));
    // Rounding applies to display only. What is typed goes to the range as a real number, so 12.5
    // is neither cut to 12 nor rejected, and the invalid text that follows leaves it alone.
    EXPECT_EQ(gauge->Ranges()->Items(0)->StartValue(), 12.5);
    editor->EStartRange->SetText(QStringLiteral("abc"));
    EXPECT_EQ(gauge->Ranges()->Items(0)->StartValue(), 12.5);
}

}  // namespace gaugeeditorstest
