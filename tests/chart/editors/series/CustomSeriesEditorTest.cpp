// The line-family editor, embedded as on the series page, with its pointer page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/CustomSeriesEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/Chart.h"
#include "chart/support/CountingChart.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace customserieseditortest {
using namespace duz;

// The tests make a series, embed the editor for it, work the controls as a user would and read the
// series back. The one about repainting brings a chart and a host of its own, because it needs a
// chart that counts.
class CustomSeriesEditor : public editortest::SeriesEditorsFixture {
};

TEST_F(CustomSeriesEditor, LineSeriesGetsTheFullSet)
{
    auto* line = AddSeries<TLineSeries>();
    auto* editor = host_.Embed<TCustomSeriesEditor>(line);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->GBStair->Visible());
    EXPECT_TRUE(editor->CBDrawStyle->Visible());
    EXPECT_TRUE(editor->TabPattern->TabVisible());
    EXPECT_TRUE(editor->TabOutline->TabVisible());
    EXPECT_TRUE(editor->CBDefColor->Checked()) << "automatic colour";
    // While the colour is automatic the box is ticked and locked. Picking a colour further down
    // unticks and frees it, and ticking it again locks it once more.
    EXPECT_FALSE(editor->CBDefColor->Enabled());

    EXPECT_FALSE(editor->CBInvStairs->Enabled());
    editor->CBStairs->SetChecked(true);
    EXPECT_TRUE(line->Stairs());
    EXPECT_TRUE(editor->CBInvStairs->Enabled());
    editor->CBInvStairs->SetChecked(true);
    EXPECT_TRUE(line->InvertedStairs());
    // The combo boxes count from zero and turn the item's index into a setting: item 3 is
    // cssStack100 here, item 2 of the nulls is tnIgnore and item 1 of the draw styles is dsAll.
    editor->CBStack->SelectByUser(3);
    EXPECT_EQ(line->Stacked(), cssStack100);
    editor->UDHeight->SetPosition(12);
    EXPECT_EQ(line->LineHeight(), 12);
    editor->UDTolerance->SetPosition(7);
    EXPECT_EQ(line->ClickTolerance(), 7);
    editor->CBNulls->SelectByUser(2);
    EXPECT_EQ(line->TreatNulls(), tnIgnore);
    editor->CBDrawStyle->SelectByUser(1);
    EXPECT_EQ(line->DrawStyle(), dsAll);
    editor->TBTransp->SetPosition(25);
    EXPECT_EQ(line->Transparency(), 25);

    // In 3D the brush is reset to follow the colour, and the chosen colour stays.
    ASSERT_TRUE(chart_.View3D());
    // A brush colour unlike both the automatic and the picked one, so that the reset to clDuzColor
    // can be seen.
    line->Brush()->SetColor(0x00FF00);
    answers_.colorAnswers.push_back({true, 0x4080C0});
    editor->BLineColor->Click();
    EXPECT_EQ(line->SeriesColor(), 0x4080C0);
    EXPECT_EQ(line->Brush()->Color(), clDuzColor);
    EXPECT_FALSE(editor->CBDefColor->Checked());
    EXPECT_TRUE(editor->CBDefColor->Enabled());
    editor->CBDefColor->SetChecked(true);
    // The colour as stored, not as drawn: clDuzColor here means that the series is back to its
    // automatic colour.
    EXPECT_EQ(line->ExplicitColor(), clDuzColor);
    EXPECT_FALSE(editor->CBDefColor->Enabled());

    editor->PageControl1->SelectPageByUser(editor->TabBorder);
    auto* border = dynamic_cast<TPenDialog*>(editor->IBorderEditor);
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->ThePen, line->LinePen());
}

TEST_F(CustomSeriesEditor, OtherSeriesOfTheFamilyHaveNoLineControls)
{
    auto* points = AddSeries<TPointSeries>();
    // Done step by step instead of through Embed: the form is made with the host's control as
    // owner and aligned, and then AddFormTo hands it the series.
    auto* editor = new TCustomSeriesEditor(host_.Host());
    editor->SetAlign(alClient);
    AddFormTo(editor, host_.Format, points);
    EXPECT_EQ(editor->TheSeries, points);
    // These controls are hidden, not just disabled, for a series that is no line.
    for (::TControl* c : std::initializer_list<::TControl*>{editor->GBStair, editor->CBDark3D, editor->LHeight,
                                                           editor->EHeight, editor->CBDrawStyle, editor->LDrawStyle})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    EXPECT_FALSE(editor->TabPattern->TabVisible());
    EXPECT_FALSE(editor->TabOutline->TabVisible());
    EXPECT_TRUE(editor->CBColorEach->Visible());
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(points->ColorEachPoint());
}

using charttest::CountingChart;

TEST_F(CustomSeriesEditor, ClickSettingsAreWrittenWithoutRepaint)
{
    // Declared before the host, so it is destroyed after it: the editor and its host never outlive
    // the chart they work on.
    CountingChart chart;
    auto* line = new TLineSeries(&chart);
    line->SetParentChart(&chart);
    line->FillSampleValues(6);
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TCustomSeriesEditor>(line);
    ASSERT_NE(editor, nullptr);
    // Unticking the box must be a real change, otherwise the zero count below would prove nothing.
    ASSERT_TRUE(line->ClickableLine());

    // Filling the series and opening the editor may have asked for repaints too, so counting
    // starts only here.
    chart.invalidated = 0;
    editor->CBClick->SetChecked(false);
    EXPECT_FALSE(line->ClickableLine());
    editor->UDTolerance->SetPosition(9);
    EXPECT_EQ(line->ClickTolerance(), 9);
    EXPECT_EQ(chart.invalidated, 0) << "only the next click reads them";

    // The opposite of the current value makes sure that something changes. The count still stands
    // at 0, so a rise can only come from this box.
    editor->CBDark3D->SetChecked(!line->Dark3D());
    EXPECT_GT(chart.invalidated, 0) << "the other controls repaint";
    delete editor;
}

TEST_F(CustomSeriesEditor, PointerPageLandsBesideTheEditorOnce)
{
    auto* line = AddSeries<TLineSeries>();
    {
        // A host of its own in a block of its own, gone before the form class is registered below.
        editortest::SeriesEditorHost host;
        ASSERT_NE(host.Embed<TCustomSeriesEditor>(line), nullptr);
        // Whether a pointer editor is registered depends on what else the program holds, so the
        // missing page is checked only when there is none.
        if (!DuzGetFormClass(QStringLiteral("TSeriesPointerEditor")))
            EXPECT_EQ(host.Page(QStringLiteral("Point")), nullptr) << "no pointer editor, no page";
    }
    // A pointer editor registered under its name is given the series' pointer.
    const TEditorFormClass* real = DuzGetFormClass(QStringLiteral("TSeriesPointerEditor"));
    // Keeps the factory found under the name, or an empty one if there was none. The end of the
    // test tells the two cases apart by it.
    const TEditorFormFactory saved = real ? real->Create : TEditorFormFactory{};
    // This form ignores the object it is given, so the pointer found on it below must have been
    // put in its tag by the code that adds the page.
    RegisterEditorForm(QStringLiteral("TSeriesPointerEditor"), [](::TComponent* Owner, duz::TObject*) -> ::TForm* {
        return new ::TForm(Owner);
    });
    auto* editor = host_.Embed<TCustomSeriesEditor>(line);
    ASSERT_NE(editor, nullptr);
    TTabSheet* point = host_.Page(QStringLiteral("Point"));
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->ControlCount(), 1);
    EXPECT_EQ(TagObject<TSeriesPointer>(static_cast<::TForm*>(point->Controls(0))), line->Pointer());
    const int pages = host_.Pages->PageCount();
    // Showing the editor a second time runs its show code again, which must find the page already
    // there.
    editor->Hide();
    editor->Show();
    EXPECT_EQ(host_.Pages->PageCount(), pages) << "added once";
    delete editor;
    EXPECT_EQ(host_.Page(QStringLiteral("Point")), nullptr) << "the page goes with the editor";
    // The registry is shared by the whole program, so later tests must find it as it was: the
    // saved factory back in place, or no entry at all.
    if (saved)
        RegisterEditorForm(QStringLiteral("TSeriesPointerEditor"), saved);
    else
        UnRegisterEditorForm(QStringLiteral("TSeriesPointerEditor"));
}

}  // namespace customserieseditortest
