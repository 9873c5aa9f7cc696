// The editors of the lighting, custom legend, 3D text, anti-alias, frame, banner, magnify,
// fader, link, video and clustering tools, embedded with their tool and driven through
// their controls.
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPath.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/Filters.h"
#include "chart/editors/tools/DecorToolEditors.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/ToolEditorFixture.h"
#include "chart/editors/tools/VideoToolEditors.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/Titles.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/CustomLegendTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/Text3DTool.h"
#include "chart/tools/VideoTool.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <QImage>
#include <QPainter>

namespace decortooleditorstest {
using namespace duz;
using editortest::ToolEditors;

// The tool is opened untouched, so the bars have to work out their positions: half of 400 for Left
// and half of 300 for Top. After that each control is driven in turn and the tool is read back,
// which checks the way from form to tool.
TEST_F(ToolEditors, LightEditorStartsAtTheChartsCentre)
{
    // The bounds are set before the editor opens because the slider's range and centre are taken
    // from them: the maximum of 400 below is the chart's width.
    chart_->SetBounds(0, 0, 400, 300);
    auto* tool = AddTool<TLightTool>();
    {
        // This editor has no tool and lives in its own block, so it is destroyed before the
        // embedded one is opened.
        TLightToolEditor alone(nullptr);
        EXPECT_EQ(alone.Position(), poScreenCenter) << "opened on its own, it comes up centred";
    }
    auto* form = Open<TLightToolEditor>(tool);
    for (const TSlider* s : {&form->LeftBar, &form->TopBar, &form->FactorBar})
        EXPECT_EQ(s->Value, nullptr) << "a slider and its caption only, no figure beside it";
    EXPECT_EQ(form->LeftBar.Bar->Max(), 400);
    EXPECT_EQ(form->LeftBar.Bar->Position(), 200) << "Left -1 is the chart's centre";
    EXPECT_EQ(form->TopBar.Bar->Position(), 150);
    // The bar stands at 200 while the tool still holds -1. If filling the bar wrote its position
    // back, the "centre" marker would be lost and the light would be pinned to a fixed place.
    EXPECT_EQ(tool->Left(), -1) << "showing writes nothing";
    EXPECT_EQ(form->CBStyle->ItemIndex(), 0);
    form->CBStyle->SelectByUser(1);
    EXPECT_EQ(tool->Style(), lsSpotLight);
    form->FactorBar.Bar->SetPosition(40);
    EXPECT_EQ(tool->Factor(), 40);
    form->LeftBar.Bar->SetPosition(30);
    EXPECT_EQ(tool->Left(), 30);
    form->CBDrawStyle->SelectByUser(int(ldsBeforeSeries));
    EXPECT_EQ(tool->DrawStyle(), ldsBeforeSeries);
}

// While the form is being filled only the sliders hold back; the check box and the lists
// write into the tool at once.
TEST_F(ToolEditors, LightEditorWhileFillingOnlyTheSlidersWait)
{
    auto* tool = AddTool<TLightTool>();
    auto* form = Open<TLightToolEditor>(tool);
    // The flag is raised by hand on a form that is already open, which brings back the state it
    // has while being filled, so each control's handler can be tried in it.
    form->CreatingForm = true;
    form->FactorBar.Bar->SetPosition(60);
    // The bar now stands at 60 but the tool keeps the 10 it had before: the slider's handler gave
    // way to the flag.
    EXPECT_EQ(tool->Factor(), 10);
    form->CBFollowMouse->Click();
    EXPECT_TRUE(tool->FollowMouse());
    form->CBStyle->SelectByUser(1);
    EXPECT_EQ(tool->Style(), lsSpotLight);
    form->CBDrawStyle->SelectByUser(int(ldsAfterSeries));
    EXPECT_EQ(tool->DrawStyle(), ldsAfterSeries);
    TLightToolEditor unfilled(nullptr);  // no tool yet: nothing to write into
    // Clicking runs the handlers of a form that was never given a tool, so they have to cope with
    // having none.
    EXPECT_NO_THROW(unfilled.CBFollowMouse->Click());
    EXPECT_NO_THROW(unfilled.CBStyle->SelectByUser(1));
}

TEST_F(ToolEditors, CustomLegendGridCountsAndFixedCells)
{
    auto* tool = AddTool<TCustomLegendTool>();
    ::TStringGrid* grid = tool->Grid();
    // The counts go in before the fixed rows because fixed rows must stay below the row count: 2
    // of 4 is allowed here, and becomes too many once the count drops to 2 below.
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetFixedRows(2);
    auto* form = Open<TCustomLegendToolEditor>(tool);
    EXPECT_EQ(form->TabShape->Caption(), QStringLiteral("Options"));
    EXPECT_EQ(form->RowCount.Position(), 4);
    // Setting the edit's text acts as typing, so the new count goes to the grid at once. The
    // refused -3 leaves 4 in the grid, and the box is then put back to that 4.
    form->RowCount.Edit->SetText(QStringLiteral("-3"));
    EXPECT_EQ(grid->RowCount(), 4) << "a negative count is refused";
    EXPECT_EQ(form->RowCount.Position(), 4);
    // With 2 rows left, the 2 fixed rows set earlier no longer fit, so the grid cuts them to 2 - 1
    // = 1. A change in one box can therefore alter the value another box has to show.
    form->RowCount.Edit->SetText(QStringLiteral("2"));
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->FixedRows(), 1) << "fixed rows stay below the count";
    EXPECT_EQ(form->FixedRows.Position(), 1) << "the box shows what the grid kept";
    // The grid has 3 columns, so a request for 9 fixed ones is cut to 3 - 1 = 2.
    form->FixedCols.Edit->SetText(QStringLiteral("9"));
    EXPECT_EQ(grid->FixedCols(), 2);
    // A value the grid takes as typed leaves the text as typed.
    form->GridWidth.Edit->SetText(QStringLiteral("080"));
    EXPECT_EQ(grid->Width(), 80);
    // The text "080" reads as 80 and the grid keeps 80, so there is nothing to correct. Rewriting
    // the box here would drop the leading zero while the user is still typing; the boxes above are
    // rewritten because the grid held a different value from the one asked for.
    EXPECT_EQ(form->GridWidth.Edit->Text(), QStringLiteral("080"));
    form->CBDrag1->Click();
    EXPECT_FALSE(tool->AllowDrag());
}

TEST_F(ToolEditors, Text3DMemoPositionAndRotation)
{
    auto* tool = AddTool<TText3DTool>();
    // The tool parts its lines with a carriage return alone, which the memo has to split into two
    // lines when it is filled and put back when it is edited.
    tool->SetText(QStringLiteral("One\rTwo"));
    // Rotations the bars cannot show survive the opening of the editor.
    tool->Rotation()->SetX(370);
    tool->Rotation()->SetY(12.5f);
    // Halves are shown rounded to the even neighbour.
    tool->Position()->SetX(12.5f);
    tool->Position()->SetY(-2.5f);
    tool->Position()->SetZ(13.5f);
    tool->Rotation()->SetZ(0.5f);
    auto* form = Open<TText3DEditor>(tool);
    // These values are read from the tool after the form has been filled. A bar or box that wrote
    // back what it shows would turn 12.5 into 12 and bring 370 into the bar's range.
    EXPECT_FLOAT_EQ(tool->Rotation()->X(), 370);
    EXPECT_FLOAT_EQ(tool->Rotation()->Y(), 12.5f);
    EXPECT_FLOAT_EQ(tool->Position()->X(), 12.5f);
    // Rounding halves away from zero would give 13 and -3 for the first two, so they tell the two
    // rules apart; 13.5 gives 14 under either.
    EXPECT_EQ(form->PosLeft.Position(), 12);
    EXPECT_EQ(form->PosTop.Position(), -2);
    EXPECT_EQ(form->PosZ.Position(), 14);
    // Elevation shows the Y rotation and Tilt the Z rotation: 12.5 becomes 12 and 0.5 becomes 0,
    // by the same rounding as the position boxes.
    EXPECT_EQ(form->Elevation.Bar->Position(), 12);
    EXPECT_EQ(form->Tilt.Bar->Position(), 0);
    EXPECT_EQ(form->MemoText->Lines()->Count(), 2);
    // The memo is given line feeds, so the tool's text can match only if the editor converts the
    // separators and adds none after the last line.
    form->MemoText->Lines()->SetText(QStringLiteral("A\nB\nC"));
    EXPECT_EQ(tool->Text(), QStringLiteral("A\rB\rC")) << "lines end in carriage returns";
    form->PosZ.Edit->SetText(QStringLiteral("35"));
    EXPECT_FLOAT_EQ(tool->Position()->Z(), 35);
    form->Tilt.Bar->SetPosition(120);
    EXPECT_FLOAT_EQ(tool->Rotation()->Z(), 120);
    // The caption beside the bar is renewed by the same move that writes the rotation, so the two
    // figures stay in step.
    EXPECT_EQ(form->Tilt.Value->Caption(), QStringLiteral("120"));
}

// The same form serves two kinds of target. It has to find out which one it was opened on, show
// the filter button for the tool alone, and send the check box's state to the right place.
TEST_F(ToolEditors, AntiAliasEditorOnAToolOrARenderCanvas)
{
    auto* tool = AddTool<TAntiAliasTool>();
    auto* form = Open<TAntiAliasEditor>(tool);
    EXPECT_TRUE(form->BFilters->Visible());
    EXPECT_TRUE(form->CBAnti->Checked());
    form->CBAnti->Click();
    EXPECT_FALSE(tool->AntiAlias());

    TAntiAliasCanvas canvas;
    auto* onCanvas = Open<TAntiAliasEditor>(&canvas);
    EXPECT_FALSE(onCanvas->BFilters->Visible()) << "a render canvas has no filters";
    onCanvas->CBAnti->Click();
    // One click is enough to reach aaNo, so the box must have come up checked from the canvas's
    // own state.
    EXPECT_EQ(canvas.AntiAliasState(), aaNo);
}

// "Filters..." edits the filters over a picture of the chart without them, with the chart's
// repaint held meanwhile; afterwards the tool is as it was, its smoothing included.
TEST_F(ToolEditors, AntiAliasFiltersPreviewTheChartWithoutTheTool)
{
    chart_->SetBounds(0, 0, 200, 150);
    auto* tool = AddTool<TAntiAliasTool>();
    // A grey filter makes red and green equal in each pixel it touches, so one pixel where they
    // differ is proof that the preview was drawn without it.
    tool->Filters()->Add(TGrayScaleFilter::StaticClassInfo());
    auto* form = Open<TAntiAliasEditor>(tool);
    // One form goes through all four pairs of smoothing and answer, so whatever a pass failed to
    // put back would also upset the next one.
    for (const bool smooth : {true, false})
        for (const bool confirm : {false, true}) {
            SCOPED_TRACE(QStringLiteral("smooth %1, OK %2").arg(smooth).arg(confirm).toStdString());
            // A click toggles, so it is made only when the box differs from the state wanted; the
            // tool is then checked before the dialog opens.
            if (form->CBAnti->Checked() != smooth)
                form->CBAnti->Click();
            ASSERT_EQ(tool->AntiAlias(), smooth);
            int shown = 0;
            // The driver is called in place of the user when a modal form comes up. It looks at
            // the state of the chart and the tool during the dialog, then closes the dialog
            // through its modal result.
            const TModalDriver previous = SetModalDriver([&](::TForm* f) {
                auto* editor = dynamic_cast<TFiltersEditor*>(f);
                // A failed ASSERT leaves the lambda alone, not the test. The counter is raised
                // after this check, so a wrong form, or none at all, shows up later as a count
                // other than 1.
                ASSERT_TRUE(editor);
                ++shown;
                EXPECT_FALSE(chart_->AutoRepaint) << "no repaint while the filters are edited";
                // The tool has to be left out of the preview picture, yet be active again by the
                // time the dialog is up.
                EXPECT_TRUE(tool->Active());
                ASSERT_TRUE(editor->Picture);
                const QImage picture = editor->Picture->ToImage();
                bool coloured = false;
                // Every second pixel in both directions is sampled, and both loops end at the
                // first coloured one.
                for (int y = 0; y < picture.height() && !coloured; y += 2)
                    for (int x = 0; x < picture.width() && !coloured; x += 2)
                        coloured = qRed(picture.pixel(x, y)) != qGreen(picture.pixel(x, y));
                EXPECT_TRUE(coloured) << "the preview is the chart without the grey filter";
                editor->SetModalResult(confirm ? mrOk : mrCancel);
            });
            form->BFilters->Click();
            // The lambda holds references to locals of this pass, such as the counter, so it must
            // be taken out before they go out of scope.
            SetModalDriver(previous);
            EXPECT_EQ(shown, 1);
            EXPECT_TRUE(chart_->AutoRepaint);
            EXPECT_TRUE(tool->Active());
            // Leaving the tool out of the preview must not cost it its smoothing, whether the
            // dialog ended with OK or Cancel.
            EXPECT_EQ(tool->AntiAlias(), smooth) << "the smoothing chosen in the form stays";
            EXPECT_EQ(form->CBAnti->Checked(), smooth);
        }
}

// Walks from a preset style to the custom one, then to the colour filter, which does not exist
// until the check box asks for it.
TEST_F(ToolEditors, FrameEditorStyleAndColourFilter)
{
    auto* tool = AddTool<TFrameTool>();
    auto* form = Open<TFrameToolEditor>(tool);
    // Entry 1 is the style of a new tool and entry 0 is the custom one, so browsing starts
    // disabled and comes on when 0 is chosen.
    EXPECT_EQ(form->CBStyle->ItemIndex(), 1);
    EXPECT_FALSE(form->BBrowse->Enabled()) << "browsing is for the custom style";
    form->CBStyle->SelectByUser(0);
    EXPECT_EQ(tool->Style(), 0);
    EXPECT_TRUE(form->BBrowse->Enabled());
    form->SizeBar.Bar->SetPosition(30);
    EXPECT_EQ(tool->Size(), 30);
    EXPECT_EQ(form->SizeBar.Value->Caption(), QStringLiteral("30"));
    // With no colour filter there is nothing for the shift bars to write into, so they stay
    // disabled until the box below is checked.
    EXPECT_FALSE(form->Shifts[0].Bar->Enabled());
    // Sizes and colour shifts are set with scroll bars.
    for (const char* name : {"SBSize", "SBPasSize", "SBRed", "SBGreen", "SBBlue"})
        EXPECT_NE(dynamic_cast<::TScrollBar*>(form->FindComponent(QString::fromLatin1(name))), nullptr) << name;

    form->CBChangeColor->Click();
    TColorFilter* filter = form->ColorFilter();
    ASSERT_NE(filter, nullptr) << "a colour filter is added once";
    EXPECT_TRUE(filter->Enabled());
    EXPECT_TRUE(form->Shifts[2].Bar->Enabled());
    // The shift bars run red, green, blue, so index 2 is blue; the value goes straight into the
    // filter that the click created.
    form->Shifts[2].Bar->SetPosition(-100);
    EXPECT_EQ(filter->Blue, -100);
    form->CBChangeColor->Click();
    EXPECT_FALSE(filter->Enabled());
    form->CBChangeColor->Click();
    // Three clicks went on, off and on again, and the count is still 1: unchecking switches the
    // filter off and checking again finds the same one, so its shifts are not lost.
    EXPECT_EQ(tool->Frame()->Filters()->Count(), 1);
}

// The "Color" page shows the picture's first colour filter only while it is switched on;
// one switched off shows as none: unchecked, shifts at 0.
TEST_F(ToolEditors, FrameColourPageShowsOnlyAColourFilterSwitchedOn)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        auto* tool = AddTool<TFrameTool>();
        // Add takes the filter's class and returns the new filter, which is cast to reach its
        // three shifts. It is set up before the editor opens, since the page is filled from it at
        // that moment.
        auto* filter = dynamic_cast<TColorFilter*>(tool->Frame()->Filters()->Add(TColorFilter::StaticClassInfo()));
        ASSERT_NE(filter, nullptr);
        filter->Red = 10;
        filter->Green = -20;
        filter->Blue = 30;
        filter->SetEnabled(enabled);
        auto* form = Open<TFrameToolEditor>(tool);
        EXPECT_EQ(form->CBChangeColor->Checked(), enabled);
        // Switched on, the bars must read 10, -20 and 30; switched off, all three must read 0
        // although the filter still holds those numbers.
        const int shown[] = {enabled ? 10 : 0, enabled ? -20 : 0, enabled ? 30 : 0};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(form->Shifts[i].Bar->Position(), shown[i]) << i;
            EXPECT_EQ(form->Shifts[i].Bar->Enabled(), enabled) << i;
        }
        // In the second pass the red bar stands at 0 while the filter holds 10. Writing the bar
        // back during filling would wipe out shifts the user may want again.
        EXPECT_EQ(filter->Red, 10) << "showing leaves the filter alone";
    }
}

// A change on the "Filters" page repaints the chart and shows on the "Color" page.
TEST_F(ToolEditors, FrameFiltersPageRepaintsAndRefreshesTheColourPage)
{
    auto* tool = AddTool<TFrameTool>();
    auto* form = Open<TFrameToolEditor>(tool);
    // The filter is created first, so that the list on the "Filters" page has exactly one entry to
    // uncheck.
    form->CBChangeColor->Click();
    ASSERT_NE(form->ColorFilter(), nullptr);
    // The filter editor is looked for after its page has been selected, and must exist by then.
    form->PageControl1->SelectPageByUser(form->TabFilters);
    ASSERT_NE(form->Filters, nullptr);
    ::TCheckListBox* list = form->Filters->Filters;
    ASSERT_EQ(list->Items()->Count(), 1);
    auto* canvas = dynamic_cast<TDuzCanvas3D*>(chart_->Canvas());
    ASSERT_NE(canvas, nullptr);
    TBitmap target(200, 150);
    // Drawing once clears the canvas's dirty mark. Without that, a mark left from the set-up could
    // pass for the repaint that the unchecking has to cause.
    chart_->Draw(target.Canvas(), duz::TRect{0, 0, 200, 150});
    ASSERT_FALSE(canvas->Dirty());
    // The box is cleared and its handler then called by hand; together the two lines stand for a
    // user's click on the entry.
    list->SetChecked(0, false);
    list->OnClickCheck(list);
    EXPECT_FALSE(form->ColorFilter()->Enabled());
    EXPECT_TRUE(canvas->Dirty()) << "the chart is repainted";
    // The two pages show the same filter, so a change on one has to refill the other: the check
    // box goes off and the shift bars are disabled with it.
    EXPECT_FALSE(form->CBChangeColor->Checked()) << "the colour page follows";
    EXPECT_FALSE(form->Shifts[0].Bar->Enabled());
}

TEST_F(ToolEditors, BannerPageComesFirst)
{
    auto* tool = AddTool<TBannerTool>();
    auto* form = Open<TBannerEditor>(tool);
    EXPECT_EQ(form->PageControl1->Pages(0), form->TabBanner);
    // The timer is fired by hand instead of waiting for it; the banner page must be the active one
    // after its tick.
    form->Timer1->Fire();
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabBanner);
    EXPECT_NE(form->IShapeEditor, nullptr);
    EXPECT_EQ(form->Step.Position(), 5);
    // A step of 0 would leave the text standing still while scrolling; the tool ends up with 1.
    form->Step.Edit->SetText(QStringLiteral("0"));
    EXPECT_EQ(tool->ScrollStep(), 1);
    form->CBDirection->SelectByUser(int(sdLeftRight));
    EXPECT_EQ(tool->ScrollDirection(), sdLeftRight);
    form->CBBlink->Click();
    EXPECT_TRUE(tool->Blink());
    tool->SetBlink(false);
    tool->SetScroll(false);

    // Each show puts the page in front again.
    form->TabBanner->SetPageIndex(2);
    // The banner page was just moved to index 2, so index 0 is now another page. FormShow has to
    // undo both things: the order of the pages and the choice of the active one.
    form->PageControl1->SetActivePageIndex(0);
    form->FormShow();
    EXPECT_EQ(form->PageControl1->Pages(0), form->TabBanner);
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabBanner);
}

// The form holds a second editor, IAnnotation, and places some of its pages in its own page
// control. The test checks where those pages ended up and that they work on the same tool.
TEST_F(ToolEditors, MagnifyEditorBorrowsThePositionAndSizePages)
{
    auto* tool = AddTool<TMagnifyTool>();
    auto* form = Open<TMagnifyToolEditor>(tool);
    ASSERT_NE(form->IAnnotation, nullptr);
    EXPECT_EQ(form->PageControl1->PageCount(), 4);
    // IAnnotation still holds the page as its member, but the page now sits in this form's
    // control.
    EXPECT_EQ(form->IAnnotation->TabPosition->PageControl(), form->PageControl1);
    EXPECT_FALSE(form->IAnnotation->CBAutoSize->Visible());
    EXPECT_EQ(form->TBFactor->Position(), 50);
    EXPECT_EQ(form->TBFactor->Parent(), form->GroupFactor);
    EXPECT_EQ(form->GroupFactor->Caption(), QStringLiteral("&Zoom %:"));
    QStringList marks;
    for (::TLabel* mark : form->FactorMarks)
        marks << mark->Caption();
    EXPECT_EQ(marks, QStringList({QStringLiteral("0"), QStringLiteral("25"), QStringLiteral("50"),
                                  QStringLiteral("100%")}));
    form->TBFactor->SetPosition(80);
    EXPECT_DOUBLE_EQ(tool->Percent(), 80);
    // The wheel zoom may be negative and has to reach the tool with its sign.
    form->Wheel.Edit->SetText(QStringLiteral("-20"));
    EXPECT_EQ(tool->WheelZoom(), -20);
    form->CBCircled->Click();
    EXPECT_TRUE(tool->Circled());
    // The state is read first and the click is expected to reverse it, so the check holds
    // whichever way the tool starts.
    const bool custom = tool->Shape()->CustomPosition();
    EXPECT_EQ(form->IAnnotation->CBCustPos->Checked(), custom);
    form->IAnnotation->CBCustPos->Click();
    EXPECT_EQ(tool->Shape()->CustomPosition(), !custom) << "the borrowed pages edit the loupe";
}

// The bar counts in whole tenths and the tool in real numbers: bar 30 is speed 3.0 and bar 25 is
// 2.5. The caption shows the speed, not the bar's position.
TEST_F(ToolEditors, FaderSpeedIsATenthOfTheBar)
{
    auto* tool = AddTool<TFaderTool>();
    auto* form = Open<TFaderEditor>(tool);
    EXPECT_EQ(form->SBSpeed->Position(), 30);
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("3.0"));
    form->SBSpeed->SetPosition(25);
    EXPECT_DOUBLE_EQ(tool->Speed(), 2.5);
    EXPECT_EQ(form->Label2->Caption(), QStringLiteral("2.5"));
    form->RGStyle->SetItemIndex(int(fsFadeOut));
    EXPECT_EQ(tool->Style(), fsFadeOut);
    form->Delay.Edit->SetText(QStringLiteral("700"));
    EXPECT_EQ(tool->InitialDelay(), 700);

    form->BStart->Click();
    EXPECT_FALSE(form->BStart->Enabled()) << "no second fade while one runs";
    EXPECT_FALSE(form->BReset->Enabled());
    // The fade is ended from the tool, not the form, so the buttons can come back only through the
    // stop event that the form listens to.
    tool->Stop();
    EXPECT_TRUE(form->BStart->Enabled());
    EXPECT_TRUE(form->BReset->Enabled());
}

// The zoom and speed bars show their real values rounded half to even, as the chart
// rounds everywhere: a half goes to the even neighbour, not away from zero.
TEST_F(ToolEditors, MagnifyAndFaderBarsRoundHalvesToEven)
{
    struct Case {
        double Value;
        int Shown;
    };
    // The two halves land on even numbers from opposite sides, 12.5 down to 12 and 13.5 up to 14;
    // 12.4 and 12.6 show that other values go to the nearest whole number.
    for (const Case c : {Case{12.5, 12}, Case{13.5, 14}, Case{12.4, 12}, Case{12.6, 13}}) {
        auto* tool = AddTool<TMagnifyTool>();
        tool->SetPercent(c.Value);
        auto* form = Open<TMagnifyToolEditor>(tool);
        EXPECT_EQ(form->TBFactor->Position(), c.Shown) << "Percent " << c.Value;
        delete form;
    }
    // The speed is multiplied by ten before rounding: 0.25 gives 2.5 and so 2, 0.75 gives 7.5 and
    // so 8. Both are exact in binary, so these are true halves and not values just beside one.
    for (const Case c : {Case{0.25, 2}, Case{0.75, 8}, Case{3.0, 30}}) {
        auto* tool = AddTool<TFaderTool>();
        tool->SetSpeed(c.Value);
        auto* form = Open<TFaderEditor>(tool);
        EXPECT_EQ(form->SBSpeed->Position(), c.Shown) << "Speed " << c.Value;
        delete form;
    }
}

// While the editor is open the end of a fade only gives its buttons back: the tool's own
// handler is put aside from the opening and put back when the editor goes.
TEST_F(ToolEditors, FaderEditorHoldsTheStopEventWhileOpen)
{
    auto* tool = AddTool<TFaderTool>();
    int stops = 0;
    // The handler must be in place before the editor opens, because that is when the form takes it
    // aside and puts its own there.
    tool->OnStop = [&stops](duz::TObject*) { ++stops; };
    auto* form = Open<TFaderEditor>(tool);
    form->BStart->Click();
    tool->Stop();
    EXPECT_TRUE(form->BStart->Enabled());
    EXPECT_EQ(stops, 0) << "the form's handler alone";
    // Stop raises its event even when no fade is running. This second call shows that the form did
    // not hand the handler back after the first end of a fade.
    tool->Stop();
    EXPECT_EQ(stops, 0) << "until the form goes";
    // Destroying the form gives the handler back. Otherwise the next Stop would call into a form
    // that no longer exists.
    delete form;
    tool->Stop();
    EXPECT_EQ(stops, 1) << "the tool's own handler is back";
}

TEST_F(ToolEditors, LinkEditorPage)
{
    auto* tool = AddTool<TLinkTool>();
    tool->SetURL(QStringLiteral("https://example.org"));
    auto* form = Open<TLinkToolEditor>(tool);
    EXPECT_EQ(form->EURL->Text(), QStringLiteral("https://example.org"));
    form->EHint->SetText(QStringLiteral("Go"));
    EXPECT_EQ(tool->Hint(), QStringLiteral("Go"));
    form->EText->SetText(QStringLiteral("Example"));
    EXPECT_EQ(tool->Text(), QStringLiteral("Example"));
    // The show's timer brings the text page; the timer started at creation, set to tick
    // after it, brings the link page, once.
    ASSERT_TRUE(form->Timer2->Enabled()) << "started when the form was made";
    // Both timers run in real use, and the one with the longer interval ticks last, so the link
    // page wins. The test fires them by hand in that same order.
    EXPECT_GT(form->Timer2->Interval(), form->Timer1->Interval());
    form->Timer1->Fire();
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabShape);
    form->Timer2->Fire();
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabLink);
    // The timer switches itself off after its tick; if it kept running, it would pull the user
    // back to the link page again and again.
    EXPECT_FALSE(form->Timer2->Enabled());
}

TEST_F(ToolEditors, VideoRecorderQualityAndCompression)
{
    auto* tool = AddTool<TVideoTool>();
    // 7000 is not among the listed qualities, which is what puts the quality box on its first
    // entry.
    tool->SetCompressionQuality(7000);
    auto* form = Open<TVideoToolEditor>(tool);
    EXPECT_EQ(form->CBQuality->Text(), QStringLiteral("Highest")) << "a value not listed shows the first entry";
    EXPECT_EQ(form->CBCompress->Items()->Strings(0), DuzMsg_NoCompression);
    EXPECT_FALSE(form->BStart->Enabled()) << "no file, no start";
    EXPECT_FALSE(form->BStop->Enabled());
    EXPECT_FALSE(form->BEdit->Enabled());
    form->CBQuality->SelectByUser(3);
    EXPECT_EQ(tool->CompressionQuality(), 6000);
    // The list always has "No Compression" as entry 0, but how many compressors follow depends on
    // the machine, so a real one is chosen only if there is one.
    if (form->CBCompress->Items()->Count() > 1) {
        form->CBCompress->SelectByUser(1);
        // An entry begins with the compressor's four-character code, and that code is all the tool
        // stores.
        EXPECT_EQ(tool->Compression(), form->CBCompress->Items()->Strings(1).left(4));
    }
    form->CBCompress->SelectByUser(0);
    EXPECT_TRUE(tool->Compression().isEmpty()) << "No Compression clears the code";
    form->SBMsec->SetPosition(120);
    EXPECT_EQ(tool->FrameDuration(), 120);
    const QString clip = home_.file(QStringLiteral("clip.avi"));
    // Typing a name enables Start but leaves the tool's FileName empty; the name is handed over
    // when Start is clicked, just before recording.
    form->EFile->SetText(clip);
    EXPECT_TRUE(form->BStart->Enabled());
    EXPECT_TRUE(tool->FileName().isEmpty()) << "the box names the file Start records to, nothing more";
    form->BStart->Click();
    EXPECT_TRUE(tool->IsRecording());
    EXPECT_EQ(tool->FileName(), clip);
    form->BStop->Click();
    EXPECT_FALSE(tool->IsRecording());

    // The compressors are asked for at the first showing only; a later one keeps the list.
    const int listed = form->CBCompress->Items()->Count();
    // The extra entry is a marker: a list filled anew would not contain it, and the count after
    // the second show would not be listed + 1.
    form->CBCompress->Items()->Add(QStringLiteral("ZZZZ kept from before"));
    // The code is set in lower case on purpose, so the show finds its entry only if it ignores
    // case. With no compressor listed, the code stays empty and entry 0 is expected.
    if (listed > 1)
        tool->SetCompression(form->CBCompress->Items()->Strings(1).left(4).toLower());
    form->FormShow();
    ASSERT_EQ(form->CBCompress->Items()->Count(), listed + 1);
    EXPECT_EQ(form->CBCompress->ItemIndex(), listed > 1 ? 1 : 0) << "the tool's code is found case-insensitively";
    EXPECT_EQ(form->BEdit->Enabled(), listed > 1) << "\"...\" follows the compressor shown";

    // A new editor on a tool that records through a compressor: "..." is on at once.
    auto* mjpg = AddTool<TVideoTool>();
    // The code is set before the form is opened, so the button's state has to come from filling
    // the form and not from a choice in the list.
    mjpg->SetCompression(QStringLiteral("MJPG"));
    auto* again = Open<TVideoToolEditor>(mjpg);
    EXPECT_EQ(again->CBCompress->Text().left(4), QStringLiteral("MJPG"));
    EXPECT_TRUE(again->BEdit->Enabled());
}

// "Start" hands the buttons over to "Stop" whatever the tool did with it: a tool without a
// chart records nothing, yet the form waits for its "Stop".
TEST_F(ToolEditors, VideoRecorderStartSwapsTheButtons)
{
    // Unlike the other tests, this one creates the tool directly and not with AddTool, which
    // leaves it without a chart to record.
    auto* tool = new TVideoTool(&owner_);
    auto* form = Open<TVideoToolEditor>(tool);
    form->EFile->SetText(home_.file(QStringLiteral("none.avi")));
    ASSERT_TRUE(form->BStart->Enabled());
    // IsRecording stays false, yet the buttons swap: the form follows the click and not the tool's
    // state. Stop must therefore also work when nothing was recorded, or Start would stay
    // disabled.
    form->BStart->Click();
    EXPECT_FALSE(tool->IsRecording());
    EXPECT_FALSE(form->BStart->Enabled());
    EXPECT_TRUE(form->BStop->Enabled());
    form->BStop->Click();
    EXPECT_TRUE(form->BStart->Enabled());
    EXPECT_FALSE(form->BStop->Enabled());
}

TEST_F(ToolEditors, VideoPlayerShowsItsTargetWithoutChangingIt)
{
    auto* tool = AddTool<TVideoPlayerTool>();
    TDuzPicture* subTitle = chart_->SubTitle()->Picture();
    // The target is set before the editor opens, so the form has to work backwards from the
    // picture to the kind "Title" and the entry for the subtitle.
    tool->SetPicture(subTitle);
    auto* form = Open<TVideoPlayerEditor>(tool);
    EXPECT_TRUE(form->RBOther->Checked());
    EXPECT_EQ(form->CBDisplay->Text(), QStringLiteral("Title"));
    EXPECT_EQ(form->CBItem->Text(), DuzMsg_SubTitle);
    EXPECT_EQ(tool->Picture(), subTitle);
    EXPECT_FALSE(form->BPlay->Enabled()) << "no file, no play";

    // Choosing another kind drops the old target at once and refills the second box with that
    // kind's entries. The tool has no picture until one of them is chosen.
    form->CBDisplay->SelectByUser(4);
    EXPECT_EQ(tool->Picture(), nullptr) << "a new kind starts from the background, no picture of its own";
    EXPECT_EQ(subTitle->Graphic(), nullptr);
    ASSERT_EQ(form->CBItem->Items()->Count(), 4);
    // Entry 2 of the four is the left wall; picking it makes that wall's picture the tool's
    // target.
    form->CBItem->SelectByUser(2);
    EXPECT_EQ(tool->Picture(), chart_->LeftWall()->Picture());
    // Choosing the background sets two things: the target becomes the chart's back image, and that
    // image is drawn outside the frame, which is what sets it apart from the back wall.
    form->RBBack->Click();
    EXPECT_EQ(tool->Picture(), chart_->BackImage());
    EXPECT_FALSE(chart_->BackImage()->Inside());
    EXPECT_FALSE(form->CBDisplay->Enabled());
    EXPECT_TRUE(form->CBItem->Enabled()) << "the background turns off the kind box only";
}

// The legend has a single picture: choosing the kind takes it, with no entry to pick; a new
// form on that target shows the kind alone.
TEST_F(ToolEditors, VideoPlayerLegendIsTakenWithoutAnEntry)
{
    auto* tool = AddTool<TVideoPlayerTool>();
    auto* form = Open<TVideoPlayerEditor>(tool);
    form->RBOther->Click();
    form->CBDisplay->SelectByUser(2);
    EXPECT_EQ(tool->Picture(), chart_->Legend()->Picture());
    EXPECT_EQ(form->CBItem->Items()->Count(), 0);
    EXPECT_FALSE(form->CBItem->Enabled());
    // The tool outlives its form and keeps the legend's picture. The next form has that picture
    // alone to go by when it chooses the kind.
    delete form;

    auto* again = Open<TVideoPlayerEditor>(tool);
    EXPECT_TRUE(again->RBOther->Checked());
    EXPECT_EQ(again->CBDisplay->Text(), QStringLiteral("Legend"));
    EXPECT_EQ(again->CBItem->Items()->Count(), 0);
    EXPECT_EQ(again->CBItem->Text(), QString());
    EXPECT_EQ(tool->Picture(), chart_->Legend()->Picture());
}

// Without a picture of its own the player plays into the background picture: the form shows
// it as the background, or as the back wall when that picture is drawn inside the frame.
TEST_F(ToolEditors, VideoPlayerWithoutATargetShowsTheBackground)
{
    for (const bool inside : {false, true}) {
        auto* tool = AddTool<TVideoPlayerTool>();
        // The same picture stands for two places on the form, told apart by this flag, so it is
        // set before the editor opens and reads it.
        chart_->BackImage()->SetInside(inside);
        auto* form = Open<TVideoPlayerEditor>(tool);
        EXPECT_EQ(form->RBBack->Checked(), !inside) << inside;
        EXPECT_EQ(form->RBOther->Checked(), inside) << inside;
        EXPECT_EQ(form->CBDisplay->Enabled(), inside) << inside;
        EXPECT_EQ(form->CBDisplay->Text(), inside ? QStringLiteral("Wall") : QString()) << inside;
        EXPECT_EQ(form->CBItem->Text(), inside ? DuzTranslateString(QStringLiteral("Back")) : QString()) << inside;
        // The form shows a target although the tool has none; showing it must not turn the implied
        // background into an explicit choice.
        EXPECT_EQ(tool->Picture(), nullptr) << inside;
        // The form goes before the tool it edits, so its clean-up still finds the tool alive.
        delete form;
        delete tool;
    }
}

TEST_F(ToolEditors, VideoPlayerButtonReadsPlayAndStopsWhatItStarted)
{
    const QString path = home_.file(QStringLiteral("clip.avi"));
    {
        // A video of two paints of a small chart.
        TChart source;
        source.SetBounds(0, 0, 120, 90);
        // The host is declared after the chart, so it is destroyed first, while the chart it
        // refers to still exists.
        TDuzPanelHost host(&source, nullptr);
        auto* recorder = new TVideoTool(&source);
        recorder->SetParentChart(&source);
        recorder->StartRecording(path);
        // Each paint during recording adds one frame, so two passes give the two frames counted
        // below. The chart is invalidated before each paint, so the second pass draws again too.
        for (int i = 0; i < 2; ++i) {
            QImage image(120, 90, QImage::Format_RGB32);
            QPainter painter(&image);
            source.Invalidate();
            source.Paint(&painter);
        }
        // Recording has to end before the player opens the same file further down.
        recorder->StopRecording();
        ASSERT_EQ(recorder->FrameCount(), 2);
    }
    auto* tool = AddTool<TVideoPlayerTool>();
    tool->SetFileName(path);
    auto* form = Open<TVideoPlayerEditor>(tool);
    EXPECT_EQ(form->BPlay->Caption(), QStringLiteral("&Play"));
    ASSERT_TRUE(form->BPlay->Enabled());
    form->BPlay->Click();
    EXPECT_TRUE(tool->Playing());
    EXPECT_EQ(form->BPlay->Caption(), QStringLiteral("Stop"));
    // The timer is fired by hand to advance the video by one tick. The label counts from zero, so
    // the first of two frames reads "0 / 1", the second number being the last frame's index.
    ASSERT_TRUE(tool->Timer()->Fire());
    EXPECT_EQ(form->LFrame->Caption(), QStringLiteral("0 / 1"));
    // The same button starts and stops; its caption tells which it will do next. Stopping also
    // clears the frame label.
    form->BPlay->Click();
    EXPECT_FALSE(tool->Playing());
    EXPECT_EQ(form->BPlay->Caption(), QStringLiteral("&Play"));
    EXPECT_TRUE(form->LFrame->Caption().isEmpty());
}

// An editor that goes while its tool records or plays leaves the tool running, with the
// tool's own frame handler back: a frame after that must not reach the gone form.
TEST_F(ToolEditors, VideoEditorsGoingLeaveTheToolRunningWithItsOwnHandler)
{
    chart_->SetBounds(0, 0, 120, 90);
    // The form can go in two ways. In the first pass Close comes before the destructor, so the
    // handler must come back correctly even if both have a part in it; in the second the
    // destructor does it alone.
    for (const bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst ? "closed, then destroyed" : "destroyed");
        const QString path = home_.file(closeFirst ? QStringLiteral("a.avi") : QStringLiteral("b.avi"));
        auto* recorder = AddTool<TVideoTool>();
        int recorded = 0;
        // The counter is installed before the editor opens, so it is the handler that the form
        // sets aside and owes back to the tool.
        recorder->OnNewFrame = [&recorded](duz::TObject*) { ++recorded; };
        auto* recorderForm = Open<TVideoToolEditor>(recorder);
        recorderForm->EFile->SetText(path);
        recorderForm->BStart->Click();
        ASSERT_TRUE(recorder->IsRecording());
        if (closeFirst)
            recorderForm->Close();
        delete recorderForm;
        EXPECT_TRUE(recorder->IsRecording());
        TBitmap frame(120, 90);
        // The frames are added directly, without painting the chart. Each one raises the event, so
        // the counter reaches 2 only if the tool's own handler is back after the form has gone.
        recorder->AddFrame(&frame);
        recorder->AddFrame(&frame);
        EXPECT_EQ(recorded, 2);
        // The recording is finished here because the player below opens the file it wrote.
        recorder->StopRecording();

        auto* player = AddTool<TVideoPlayerTool>();
        player->SetFileName(path);
        int shown = 0;
        player->OnFrame = [&shown](duz::TObject*) { ++shown; };
        auto* playerForm = Open<TVideoPlayerEditor>(player);
        playerForm->BPlay->Click();
        ASSERT_TRUE(player->Playing());
        if (closeFirst)
            playerForm->Close();
        delete playerForm;
        EXPECT_TRUE(player->Playing());
        // A tick after the form is gone stands for playing on: it must reach the test's counter
        // once and no member of the destroyed form.
        ASSERT_TRUE(player->Timer()->Fire());
        EXPECT_EQ(shown, 1);
        player->Stop();
    }
}

TEST_F(ToolEditors, ClusteringListAfterRecalculating)
{
    auto* points = AddSeries<TPointSeries>("Points1", "Points");
    points->Clear();
    // Odd and even indexes make two groups of 20 points far apart: odd ones have X from 10 to 14
    // and Y from 5 to 7, even ones start at 100 and 80. For example, i = 1 gives (11, 6) and i = 2
    // gives (102, 82).
    for (int i = 0; i < 40; ++i)
        points->AddXY(i % 2 ? 10 + i % 5 : 100 + i % 7, i % 2 ? 5 + i % 3 : 80 + i % 4);
    auto* tool = AddTool<TClusteringTool>();
    tool->SetSeries(points);
    auto* form = Open<TClusteringToolEditor>(tool);
    EXPECT_EQ(form->LBClusters->Items()->Count(), 0) << "nothing before the first calculation";
    EXPECT_EQ(form->Memo1->Lines()->Count(), 0);
    EXPECT_EQ(form->ECount->Text(), QStringLiteral("5"));
    form->ECount->SetText(QStringLiteral("2"));
    EXPECT_EQ(tool->KMeans()->NumClusters(), 2);
    // The bad text brings up a message, so its answer is laid ready before the text is typed.
    answers_.messageAnswers = {mrOk};
    form->ECount->SetText(QStringLiteral("two"));
    EXPECT_EQ(tool->KMeans()->NumClusters(), 2) << "a bad text changes nothing";
    ASSERT_FALSE(answers_.messages().empty());
    EXPECT_TRUE(answers_.messages().back().text.contains(QStringLiteral("two")));
    // The box still holds the rejected "two". Had the change of distance refilled the box, it
    // would read "2" again.
    form->CBDistance->SelectByUser(int(dmManhattan));
    EXPECT_EQ(form->ECount->Text(), QStringLiteral("two")) << "a new distance leaves the count alone";
    form->CBDistance->SelectByUser(int(dmEuclidean));

    // The calculation uses the 2 that the tool kept, not the text in the box, which is why two
    // clusters are listed.
    form->BRecalc->Click();
    ASSERT_EQ(form->LBClusters->Items()->Count(), 2);
    EXPECT_EQ(form->LBClusters->ItemIndex(), 0);
    ASSERT_EQ(form->Memo1->Lines()->Count(), 5);
    EXPECT_TRUE(form->Memo1->Lines()->Strings(0).startsWith(QStringLiteral("Points: ")));
    // The centre in the points' values: one group lies about (12, 6), the other (103, 81).
    const TXYZData centre = tool->Data(tool->Clusters()->Get(0));
    EXPECT_EQ(form->Memo1->Lines()->Strings(1), QStringLiteral("Center: ") + FormatFloat(QStringLiteral("0.000"), centre.X)
                                                    + QLatin1Char(' ') + FormatFloat(QStringLiteral("0.000"), centre.Y));
    // Which group becomes the first cluster is not fixed, so either centre is accepted, each
    // within a margin around its group's mean.
    EXPECT_TRUE((centre.X > 9 && centre.X < 15 && centre.Y > 4 && centre.Y < 8)
                || (centre.X > 99 && centre.X < 107 && centre.Y > 79 && centre.Y < 84))
        << centre.X << " " << centre.Y;

    // The list shows the result of the method now chosen, and QT has not been run, so it empties.
    // QT takes limits in place of a number of clusters, so the count is disabled and its maximum
    // enabled.
    form->CBMethod->SelectByUser(int(cmQT));
    EXPECT_EQ(tool->Method(), cmQT);
    EXPECT_FALSE(form->ECount->Enabled());
    EXPECT_TRUE(form->EQTMax->Enabled());
    EXPECT_FALSE(form->Depth.Edit->Enabled());
    EXPECT_EQ(form->LBClusters->Items()->Count(), 0) << "the QT method's last result: none yet";
    // Lambda belongs to the Minkowski distance, so its box comes on with that choice.
    form->CBDistance->SelectByUser(int(dmMinkowski));
    EXPECT_TRUE(form->ELambda->Enabled());
    form->ELambda->SetText(QStringLiteral("2.5"));
    EXPECT_FLOAT_EQ(tool->MinkowskiLambda(), 2.5f);
}

TEST_F(ToolEditors, ClusteringCountOfAToolSetToQT)
{
    auto* tool = AddTool<TClusteringTool>();
    tool->SetMethod(cmQT);
    tool->SetDistance(dmMinkowski);
    // The hierarchical method gets a count of its own, 3, different from the 5 shown under QT, so
    // it is clear later which one the box was filled from.
    tool->Hierarchical()->SetNumClusters(3);
    auto* form = Open<TClusteringToolEditor>(tool);
    EXPECT_EQ(form->FindComponent(QStringLiteral("LTransp")), nullptr) << "the track bar shows no figure beside it";
    ASSERT_NE(form->FindComponent(QStringLiteral("LDepth")), nullptr);
    EXPECT_EQ(static_cast<::TLabel*>(form->FindComponent(QStringLiteral("LDepth")))->Caption(), QStringLiteral("D&epth:"));
    for (::TComboBox* combo : {form->CBMethod, form->CBDistance, form->CBLinkage})
        EXPECT_NE(dynamic_cast<TComboFlat*>(combo), nullptr) << combo->Name().toStdString() << " is a flat combo";
    EXPECT_EQ(form->CBMethod->ItemIndex(), int(cmQT));
    EXPECT_FALSE(form->ECount->Enabled());
    EXPECT_EQ(form->ECount->Text(), QStringLiteral("5")) << "QT has no count: the edit keeps its own";
    // Showing sets only the count's state; the QT, lambda and depth controls stay as built
    // until the method or the distance is changed.
    struct State {
        const char* step;
        bool qt, lambda, depth;
    };
    // The four steps below share this check. It names the step in each failure message, since the
    // line reported is the same for all of them.
    const auto expect = [form](const State& s) {
        EXPECT_EQ(form->EQTMin->Enabled(), s.qt) << s.step;
        EXPECT_EQ(form->EQTMax->Enabled(), s.qt) << s.step;
        EXPECT_EQ(form->ELambda->Enabled(), s.lambda) << s.step;
        EXPECT_EQ(form->LLambda->Enabled(), s.lambda) << s.step;
        EXPECT_EQ(form->Depth.Edit->Enabled(), s.depth) << s.step;
    };
    // The tool is already set to QT and Minkowski, yet the matching controls are still disabled,
    // because opening the form runs neither of the two change handlers.
    expect({"shown", false, false, false});
    form->CBMethod->SelectByUser(int(cmHierarchical));
    // Lambda stays disabled although the distance is still Minkowski: a change of method settles
    // the QT, depth and count controls and leaves lambda to the distance box.
    expect({"hierarchical", false, false, true});
    EXPECT_TRUE(form->ECount->Enabled());
    EXPECT_EQ(form->ECount->Text(), QStringLiteral("3"));
    EXPECT_EQ(tool->Hierarchical()->NumClusters(), 3) << "refilling the count writes nothing";
    form->CBMethod->SelectByUser(int(cmQT));
    expect({"QT", true, false, false});
    // Minkowski is already the tool's distance, so the test goes to Manhattan first; coming back
    // is then a real change, and that is what enables lambda.
    form->CBDistance->SelectByUser(int(dmManhattan));
    form->CBDistance->SelectByUser(int(dmMinkowski));
    expect({"Minkowski", true, true, false});
}

}  // namespace decortooleditorstest
